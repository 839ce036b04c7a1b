/*
 * Checks the quantities and amounts of a stock document against the money limit and adds up the
 * amounts of the two scratch tables. Each check ends in one helper that rounds to cents first and
 * lets negative values pass, so single lines, totals and the check of the save agree on the limit.
 */
#include "inventory/stock_document_limits.h"

#include "core/money.h"
#include "db/change_query.h"
#include "platform/data/query.h"
#include "platform/ui/numeric_text.h"

namespace {

bool Fits(double value) { return IsValidAmount(RoundToCents(value), AmountSign::MayBeNegative); }

// SQLite's total() gives 0.0 for an empty table where sum() would give null, so there is a number
// to read even without lines.
double SumOfAmounts(const QString& sql) {
    Query& sum = ChangeQuery(sql);
    sum.open();
    const double total = sum.field(0).asDouble();
    sum.close();
    return total;
}

}  // namespace

bool StockLineFits(double unitCost, double quantity) {
    return Fits(quantity) && Fits(RoundProductToCents(unitCost, quantity));
}

bool StockTotalFits(double total) { return Fits(total); }

double WorkingLinesTotal() {
    return SumOfAmounts(QStringLiteral("select total([金额]) from [临时货单]"));
}

double StagedLinesTotal() {
    return SumOfAmounts(QStringLiteral("select total([金额]) from [临时新增货单]"));
}

bool WorkingLinesFit() {
    Query& lines =
        ChangeQuery(QStringLiteral("select [数量],[金额] from [临时货单] order by rowid"));
    lines.open();
    double total = 0;
    bool fit = true;
    for (; fit && !lines.eof(); lines.next()) {
        const double amount = lines.field(1).asDouble();
        fit = Fits(lines.field(0).asDouble()) && Fits(amount);
        total += amount;
    }
    lines.close();
    // Lines that fit one by one can still pass the limit together, so the sum is checked too.
    // After a failing line the sum is incomplete, but fit is already false.
    return fit && Fits(total);
}
