/*
 * Keeps one constant table with a row for each kind of stock document and answers lookups into it
 * by enum value or by the stored type text. Both lookups hand out a reference or pointer into that
 * table, so callers may hold on to it while windows are open and never free it. The remark builder
 * works on a row already looked up and joins the user's text with that kind's warehouse wording.
 */
#include "inventory/stock_document_kinds.h"

namespace {

// The rows are filled by position in the member order of StockDocumentKind, so a member added in
// the middle must go into each row at the same place. Loss and Overflow share one numbering and
// one question but move the stock in opposite directions.
const StockDocumentKind kKinds[] = {
    {StockDocumentType::Purchase, QStringLiteral("进货"), DailyNumberKind::Purchase,
     StockEffect::AddToWarehouseAndTotal, DocumentMoney::Payable, true,
     QStringLiteral(";进货仓库:"), QStringLiteral("确定保存进货单吗？"),
     QStringLiteral("采购进货单据"), QStringLiteral("采购进货"), QStringLiteral("采购"),
     QStringLiteral("商品采购清单"), 1, 2},
    {StockDocumentType::PurchaseReturn, QStringLiteral("退货"), DailyNumberKind::PurchaseReturn,
     StockEffect::TakeFromWarehouseAndTotal, DocumentMoney::Receivable, true,
     QStringLiteral(";退货仓库:"), QStringLiteral("确定保存退货单吗？"),
     QStringLiteral("采购退货单据"), QStringLiteral("采购退货"), QStringLiteral("退货"),
     QStringLiteral("商品退货清单"), 2, 3},
    {StockDocumentType::Transfer, QStringLiteral("调拨"), DailyNumberKind::Transfer,
     StockEffect::MoveBetweenWarehouses, DocumentMoney::None, false, QString(),
     QStringLiteral("确定保存调拨单吗？"), QStringLiteral("库存调拨单据"),
     QStringLiteral("库存调拨"), QStringLiteral("调拨"), QStringLiteral("库存调拨清单"), 3, 4},
    {StockDocumentType::Loss, QStringLiteral("报损"), DailyNumberKind::LossOverflow,
     StockEffect::TakeFromWarehouseAndTotal, DocumentMoney::None, false,
     QStringLiteral(";报损仓库:"), QStringLiteral("确定保存损溢单吗？"),
     QStringLiteral("商品报损单据"), QStringLiteral("商品报损"), QStringLiteral("报损"),
     QStringLiteral("商品报损清单"), 3, 4},
    {StockDocumentType::Overflow, QStringLiteral("报溢"), DailyNumberKind::LossOverflow,
     StockEffect::AddToWarehouseAndTotal, DocumentMoney::None, false, QStringLiteral(";报溢仓库:"),
     QStringLiteral("确定保存损溢单吗？"), QStringLiteral("商品报溢单据"),
     QStringLiteral("商品报溢"), QStringLiteral("报溢"), QStringLiteral("商品报溢清单"), 3, 4},
};

}  // namespace

const StockDocumentKind& StockDocumentKindOf(StockDocumentType type) {
    for (const StockDocumentKind& kind : kKinds) {
        if (kind.type == type) return kind;
    }
    // Reached only for a value without a row; a reference must be returned, so the Purchase row
    // stands in.
    return kKinds[0];
}

const StockDocumentKind* StockDocumentKindNamed(const QString& typeName) {
    for (const StockDocumentKind& kind : kKinds) {
        // The comparison is exact, so a text with extra blanks finds nothing and the caller has to
        // handle nullptr.
        if (kind.typeName == typeName) return &kind;
    }
    return nullptr;
}

// For the remark " 急 " a purchase into A gives "急;进货仓库:A", and a transfer from B to A gives
// "急;从B调入A". With an empty remark the text starts at the semicolon. The warehouse names are joined
// untrimmed, so the caller trims them.
QString StockDocumentRemark(const StockDocumentKind& kind, const QString& remark,
                            const QString& warehouse, const QString& sendingWarehouse) {
    if (kind.effect == StockEffect::MoveBetweenWarehouses) {
        return remark.trimmed() + QStringLiteral(";从") + sendingWarehouse +
               QStringLiteral("调入") + warehouse;
    }
    return remark.trimmed() + kind.remarkSuffix + warehouse;
}
