#include "inventory/cost_analysis.h"

#include <QHash>
#include <vector>

#include "core/money.h"
#include "core/quantity.h"
#include "core/written_order.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace {

// One row of [成本分析] as the lines of its item build it up.
struct CostRow {
    QVariant code;  // the first line's code
    QVariant category;
    QVariant name;
    QVariant unit;
    double unitCost = 0;
    bool stocked = false;
    double averagePrice = 0;
    double quantity = 0;
    double amount = 0;
    bool hasLine = false;
};

// The row of a line's item (its first [商品信息] row, `item`), made from
// that row when the item is first met; -1 when the code has no item (its
// lines do not count). Codes that the table's NOCASE key takes for the same
// meet in one row, as they find the same item row.
int RowOfItem(const QVariant& code, const Field& item, std::vector<CostRow>& rows,
              QHash<qint64, int>& byItem) {
    if (item.isNull()) return -1;
    const qint64 itemRow = item.asInt();
    const auto found = byItem.constFind(itemRow);
    if (found != byItem.constEnd()) return *found;
    Query& goods = vexmorDMForm->ADOQ_xmbmxx;
    goods.close();
    goods.bind(QStringLiteral("xmbm"), code);
    goods.open();
    CostRow row;
    row.code = code;
    row.category = goods.field(QStringLiteral("项目类别")).value();
    row.name = goods.field(QStringLiteral("项目名称")).value();
    row.unit = goods.field(QStringLiteral("单位")).value();
    row.unitCost = goods.field(QStringLiteral("单位成本")).asDouble();
    row.stocked = goods.field(QStringLiteral("进货标记")).asBool();
    goods.close();
    const int at = int(rows.size());
    rows.push_back(row);
    byItem.insert(itemRow, at);
    return at;
}

// The positions of a line's columns in the opened lines.
struct LineColumns {
    explicit LineColumns(const Query& q)
        : code(q.fieldIndex(QStringLiteral("项目编码"))),
          item(q.fieldIndex(QStringLiteral("商品行"))),
          price(q.fieldIndex(QStringLiteral("项目单价"))),
          rate(q.fieldIndex(QStringLiteral("打折比例"))),
          quantity(q.fieldIndex(QStringLiteral("消费数量"))),
          amount(q.fieldIndex(QStringLiteral("应收金额"))) {}
    int code, item, price, rate, quantity, amount;
};

// Line `at` (0-based) added to its row: the first line's price after its
// rate is the average price; later lines give amount / quantity, 0 when the
// quantities cancel. The quantity is kept to 6 decimals after each addition.
void AddLine(CostRow& row, const Query& lines, int at, const LineColumns& c) {
    const double quantity = lines.fieldAt(at, c.quantity).asDouble();
    const double amount = lines.fieldAt(at, c.amount).asDouble();
    if (!row.hasLine) {
        row.hasLine = true;
        row.quantity = RoundQuantity(quantity);
        row.amount = amount;
        row.averagePrice = RoundProductToCents(lines.fieldAt(at, c.price).asDouble(),
                                               lines.fieldAt(at, c.rate).asDouble());
        return;
    }
    row.quantity = RoundQuantity(quantity + row.quantity);
    row.amount = amount + row.amount;
    row.averagePrice = row.quantity != 0 ? RoundQuotientToCents(row.amount, row.quantity) : 0.0;
}

void InsertRow(const CostRow& row) {
    Query& insert = ChangeQuery(QStringLiteral(
        "insert into [成本分析] ([项目类别],[项目编码],[项目名称],[单位],[单位成本],[平均售价],"
        "[销售数量],[销售成本],[销售金额],[毛利],[进货标记]) values(:xmlb,:xmbm,:xmmc,:dw,:dwcb,"
        ":pjsj,:xssl,:xscb,:xsje,:ml,:jhbj)"));
    insert.bind(QStringLiteral("xmlb"), row.category);
    insert.bind(QStringLiteral("xmbm"), row.code);
    insert.bind(QStringLiteral("xmmc"), row.name);
    insert.bind(QStringLiteral("dw"), row.unit);
    insert.bindDouble(QStringLiteral("dwcb"), row.unitCost);
    insert.bindDouble(QStringLiteral("pjsj"), row.averagePrice);
    insert.bindDouble(QStringLiteral("xssl"), row.quantity);
    insert.bindDouble(QStringLiteral("xscb"), RoundProductToCents(row.quantity, row.unitCost));
    insert.bindDouble(QStringLiteral("xsje"), row.amount);
    insert.bindDouble(QStringLiteral("ml"), RoundToCents(row.amount - row.quantity * row.unitCost));
    insert.bindBool(QStringLiteral("jhbj"), row.stocked);
    insert.exec();
}

}  // namespace

void RebuildCostAnalysis(const QDateTime& begin, const QDateTime& end) {
    TvexmorDMForm& dm = *vexmorDMForm;
    TransactionGuard guard(dm.mainADOC);
    ChangeQuery(QStringLiteral("delete from [成本分析]")).exec();

    // One pass over the period's lines in the order they were written, one
    // look-up per item met and one insert per row: the quantity is rounded
    // after each addition and the first line gives the average price, so the
    // rows are added up here rather than by a "group by".
    Query& lines = dm.ADOQ_cbfxqd;
    lines.close();
    lines.bindDateTime(QStringLiteral("begintime"), begin);
    lines.bindDateTime(QStringLiteral("endtime"), end);
    lines.open();
    std::vector<CostRow> rows;
    QHash<qint64, int> byItem;
    const LineColumns columns(lines);
    for (const int line : RowsInWrittenOrder(lines)) {
        const int at = RowOfItem(lines.fieldAt(line, columns.code).value(),
                                 lines.fieldAt(line, columns.item), rows, byItem);
        if (at >= 0) AddLine(rows[size_t(at)], lines, line, columns);
    }
    lines.close();
    for (const CostRow& row : rows) InsertRow(row);
    guard.commit();
}
