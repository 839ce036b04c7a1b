/*
 * Adds up consumption lines per item in memory and writes the result to a scratch table. The
 * source query is read and closed first; only then does one transaction replace the old rows, so
 * reading and writing don't overlap.
 */
#include "reports/goods_statistics.h"

#include <QHash>
#include <vector>

#include "core/money.h"
#include "core/quantity.h"
#include "core/scratch_table.h"
#include "core/written_order.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/list_filters.h"
#include "reports/scratch_key.h"

// An amount of 100 over a quantity of 3 gives 33.33. The exact comparison with 0 works for the
// summary because its quantities are already rounded.
double AverageUnitPrice(double amount, double quantity) {
    if (quantity == 0.0) return amount;
    return RoundQuotientToCents(amount, quantity);
}

namespace {

struct ItemRow {
    QString name;
    double quantity = 0;
    double amount = 0;
};

}  // namespace

void RebuildGoodsSummary(const QDateTime& begin, const QDateTime& end, const QString& keyword) {
    TvexmorDMForm& dm = *vexmorDMForm;
    Query& lines = dm.ADOQ_spxfhzly;
    lines.close();
    lines.clearFilter();
    lines.bindDateTime(QStringLiteral("begintime"), begin);
    lines.bindDateTime(QStringLiteral("endtime"), end);
    lines.open();
    lines.setFilter(KeywordFilter(QStringLiteral("消费项目"), keyword));

    // One step per line, in the order the lines were written: the quantity is
    // kept to 6 decimals after each addition, so the sums are added here
    // rather than by a "group by".
    const int nameColumn = lines.fieldIndex(QStringLiteral("消费项目"));
    const int quantityColumn = lines.fieldIndex(QStringLiteral("消费数量"));
    const int amountColumn = lines.fieldIndex(QStringLiteral("应收金额"));
    std::vector<ItemRow> items;
    QHash<QString, size_t> byName;
    for (const int line : RowsInWrittenOrder(lines)) {
        const QString name = lines.fieldAt(line, nameColumn).asString();
        // Names with the same key share a row, which keeps the spelling of the first line.
        const QString key = ScratchKey(name);
        auto found = byName.constFind(key);
        if (found == byName.constEnd()) {
            // Stores the position, not a pointer, since push_back may move the elements; size() is
            // read before the push and so is the new row's index.
            found = byName.insert(key, items.size());
            items.push_back({name, 0, 0});
        }
        ItemRow& item = items[*found];
        // Rounding at each step removes binary residue: 0.1 + 0.2 - 0.3 ends at 0 rather than
        // about 5.6e-17.
        item.quantity =
            RoundQuantity(item.quantity + lines.fieldAt(line, quantityColumn).asDouble());
        item.amount += lines.fieldAt(line, amountColumn).asDouble();
    }
    lines.clearFilter();
    lines.close();

    // Leaving before commit, for instance by an exception from an insert, keeps the earlier
    // summary.
    TransactionGuard guard(dm.mainADOC);
    dm.ADODS_spxfhz.clearFilter();
    ResetScratchTable(QStringLiteral("商品消费汇总"), dm.ADODS_spxfhz);
    dm.ADODS_spxfhz.close();
    for (const ItemRow& item : items) {
        Query& insert = ChangeQuery(QStringLiteral(
            "insert into [商品消费汇总] ([消费项目],[销售数量],[销售单价],[销售金额]) "
            "values (:xfxm,:xssl,:xsdj,:xsje)"));
        insert.bindText(QStringLiteral("xfxm"), item.name);
        insert.bindDouble(QStringLiteral("xssl"), item.quantity);
        insert.bindDouble(QStringLiteral("xsdj"), AverageUnitPrice(item.amount, item.quantity));
        insert.bindDouble(QStringLiteral("xsje"), item.amount);
        insert.exec();
    }
    guard.commit();
}
