/*
 * Turns the lines of the scratch table into a stored document and moves the stock, under a single
 * transaction guard. SaveStockDocument copies the lines into memory, takes a number and inserts
 * the header, then goes through the lines, applying the stock change and inserting the detail row
 * under the same number. The kind's table row decides the numbering, the counterparty, the money
 * columns and the direction of the stock, so those choices are not repeated per document type
 * here.
 */
#include "inventory/stock_document_save.h"

#include "core/current_operator.h"
#include "core/money.h"
#include "core/stock.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"

namespace {

// One row of [临时货单] held in memory, so that the save does not depend on an open cursor while it
// writes.
struct DocumentLine {
    QString code;
    QString name;
    QString unit;
    double price;
    double quantity;
    double amount;
    QVariant enteredAt;  // [当前时间] as stored
};

// The columns are read by position: the select list, the field indexes 0 to 6 and the member order
// of DocumentLine must change together. Sorting by rowid keeps the order of entry, and an empty
// table gives an empty vector.
std::vector<DocumentLine> ReadWorkingLines(Connection& connection) {
    Query lines(
        connection,
        QStringLiteral("select [项目编码],[项目名称],[单位],[单价],[数量],[金额],[当前时间] "
                       "from [临时货单] order by rowid"));
    lines.open();
    std::vector<DocumentLine> result;
    for (; !lines.eof(); lines.next()) {
        result.push_back({lines.field(0).asString(), lines.field(1).asString(),
                          lines.field(2).asString(), lines.field(3).asDouble(),
                          lines.field(4).asDouble(), lines.field(5).asDouble(),
                          lines.field(6).value()});
    }
    return result;
}

}  // namespace

// The sign comes from the kind, so a negative quantity turns the direction round: taking -3 adds
// 3. A transfer of 5 gives +5 in the receiving and -5 in the sending warehouse; it uses the
// warehouse-only call because the overall stock does not change.
void ApplyStockEffect(const StockDocumentKind& kind, const QString& goodsCode,
                      const QString& warehouse, const QString& sendingWarehouse, double quantity) {
    switch (kind.effect) {
        case StockEffect::AddToWarehouseAndTotal:
            AdjustStock(goodsCode, warehouse, quantity);
            break;
        case StockEffect::TakeFromWarehouseAndTotal:
            AdjustStock(goodsCode, warehouse, -quantity);
            break;
        case StockEffect::MoveBetweenWarehouses:
            AdjustWarehouseStock(goodsCode, warehouse, quantity);
            AdjustWarehouseStock(goodsCode, sendingWarehouse, -quantity);
            break;
    }
}

QString SaveStockDocument(const StockDocumentHeader& header) {
    const StockDocumentKind& kind = StockDocumentKindOf(header.type);
    Connection& connection = vexmorDMForm->mainADOC;
    // The guard has to exist before the number is taken; otherwise a failing insert further down
    // could not undo the counter.
    TransactionGuard guard(connection);
    const std::vector<DocumentLine> lines = ReadWorkingLines(connection);

    // The document date decides the sequence, so a backdated document is numbered within its own
    // day.
    const QString number = TakeDailyNumber(kind.numbering, header.date);
    const QString counterparty =
        kind.hasSupplier ? header.counterparty.trimmed() : kOwnCounterparty;
    // At most one of the two is true. A purchase of 100 with 80 paid stores 100 and 80 as payable
    // and paid and 0 in both receivable columns; a kind without money stores four zeros, whatever
    // the header holds.
    const bool payable = kind.money == DocumentMoney::Payable;
    const bool receivable = kind.money == DocumentMoney::Receivable;

    Query& insert = ChangeQuery(QStringLiteral(
        "insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[经手员工],[应付帐款],[已付帐款],"
        "[应收帐款],[已收帐款],[记录人],[登记时间],[备注]) values(:rq,:dh,:lx,:dwmc,:jhyg,:yfzk,"
        ":yifzk,:yszk,:yiszk,:jlr,:djsj,:bz)"));
    insert.bindDate(QStringLiteral("rq"), header.date);
    insert.bindText(QStringLiteral("dh"), number);
    insert.bindText(QStringLiteral("lx"), kind.typeName);
    insert.bindText(QStringLiteral("dwmc"), counterparty);
    insert.bindText(QStringLiteral("jhyg"), header.staff.trimmed());
    insert.bindDouble(QStringLiteral("yfzk"), payable ? RoundToCents(header.total) : 0.0);
    insert.bindDouble(QStringLiteral("yifzk"), payable ? RoundToCents(header.settled) : 0.0);
    insert.bindDouble(QStringLiteral("yszk"), receivable ? RoundToCents(header.total) : 0.0);
    insert.bindDouble(QStringLiteral("yiszk"), receivable ? RoundToCents(header.settled) : 0.0);
    insert.bindText(QStringLiteral("jlr"), CurrentOperatorName());
    insert.bindDateTime(QStringLiteral("djsj"), Now());
    insert.bindText(QStringLiteral("bz"),
                    StockDocumentRemark(kind, header.remark, header.warehouse.trimmed(),
                                        header.sendingWarehouse.trimmed()));
    insert.exec();

    for (const DocumentLine& line : lines) {
        ApplyStockEffect(kind, line.code, header.warehouse.trimmed(),
                         header.sendingWarehouse.trimmed(), line.quantity);
        Query& row = ChangeQuery(QStringLiteral(
            "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[单位],[单价],"
            "[数量],[金额],[时间],[单位名称]) values(:hdbh,:djlx,:xmbm,:xmmc,:dw,:dj,:sl,:je,:sj,"
            ":dwmc)"));
        row.bindText(QStringLiteral("hdbh"), number);
        row.bindText(QStringLiteral("djlx"), kind.typeName);
        row.bindText(QStringLiteral("xmbm"), line.code);
        row.bindText(QStringLiteral("xmmc"), line.name);
        row.bindText(QStringLiteral("dw"), line.unit);
        // Price and amount are rounded to cents separately; the amount is not worked out again
        // from the rounded price. The quantity stays unrounded, so the detail row shows exactly
        // what the stock was moved by.
        row.bindDouble(QStringLiteral("dj"), RoundToCents(line.price));
        row.bindDouble(QStringLiteral("sl"), line.quantity);
        row.bindDouble(QStringLiteral("je"), RoundToCents(line.amount));
        // Bound as the raw stored value, so the time of entry is not converted on its way to [时间].
        row.bind(QStringLiteral("sj"), line.enteredAt);
        row.bindText(QStringLiteral("dwmc"), counterparty);
        row.exec();
    }
    guard.commit();
    return number;
}
