#pragma once
#include <QString>

#include "core/daily_number.h"

// The five kinds of stock document and everything that tells them apart: one
// row each in one table, read by the document windows, the save, the picker
// and the printout.
enum class StockDocumentType { Purchase, PurchaseReturn, Transfer, Loss, Overflow };

// How a document's lines move the stock.
enum class StockEffect {
    AddToWarehouseAndTotal,     // + quantity in the warehouse and in [当前库存]
    TakeFromWarehouseAndTotal,  // - quantity in both
    MoveBetweenWarehouses,      // + in the receiving, - in the sending warehouse
};

// Which money columns of [单据汇总] the window's two amounts go to.
enum class DocumentMoney { Payable, Receivable, None };

struct StockDocumentKind {
    StockDocumentType type;
    QString typeName;  // [类型]: "进货"
    DailyNumberKind numbering;
    StockEffect effect;
    DocumentMoney money;
    bool hasSupplier;      // otherwise the counterparty is "本单位"
    QString remarkSuffix;  // ";进货仓库:" (a transfer's is built from both warehouses)
    QString question;      // "确定保存进货单吗？"
    QString printTitle;    // "采购进货单据"
    QString windowTitle;   // the title label: "采购进货"
    QString pickCaption;   // the picker's pick button: "采购"
    QString stagedTitle;   // the picker's staged list: "商品采购清单"
    int documentMode;      // the picker's DocumentMode: 1, 2 or 3
    int lineMode;          // the line editor's LineMode of an edit: 2, 3 or 4
};

inline const QString kOwnCounterparty = QStringLiteral("本单位");
inline const QString kDefaultSupplier = QStringLiteral("普通供货商");

const StockDocumentKind& StockDocumentKindOf(StockDocumentType type);
// The kind of a stored [类型]; nullptr for a text that is none.
const StockDocumentKind* StockDocumentKindNamed(const QString& typeName);

// The remark stored in [备注]: the trimmed remark and the kind's suffix,
// ";从" + sending + "调入" + receiving for a transfer.
QString StockDocumentRemark(const StockDocumentKind& kind, const QString& remark,
                            const QString& warehouse, const QString& sendingWarehouse = {});
