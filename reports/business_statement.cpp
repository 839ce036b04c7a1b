/*
 * Works out a profit statement for a period and for all time side by side and stores it as text
 * rows in a scratch table. RebuildBusinessStatement reads the totals, builds the rows in memory
 * and only then rewrites the table in one transaction. The row labels double as keys: the colour
 * and detail lookups recognise a row by its label alone, so the texts stored and the texts
 * compared come from the same constants.
 */
#include "reports/business_statement.h"

#include <QDateTime>
#include <cmath>
#include <vector>

#include "core/money.h"
#include "core/scratch_table.h"
#include "db/change_query.h"
#include "db/data_module.h"

namespace {

// Labels are compared whole, leading spaces included, so the indent is part of the key.
const QString kIncomeSection = QStringLiteral("[收入类]");
const QString kSalesIncome = QStringLiteral("  销售收入");
const QString kOtherIncome = QStringLiteral("  其它收入");
const QString kExpenseSection = QStringLiteral("[支出类]");
const QString kCostOfSales = QStringLiteral("  销售成本");
const QString kOtherExpenses = QStringLiteral("  其它支出");
const QString kProfit = QStringLiteral("[总利润]");
const QString kProfitRate = QStringLiteral("  利润率");
// Type rows are indented by four spaces and the fixed rows by two at most, so this prefix tells
// them apart.
const QString kTypeIndent = QStringLiteral("    ");

// Period bounds: the bills and lines by date-time over whole days, the
// journal by its dates.
struct Span {
    QDate from;
    QDate to;
};

void BindSpan(Query& q, const Span& span, bool byDateTime) {
    if (byDateTime) {
        // Both bounds are inclusive in the queries, so a period of one day runs from 00:00:00 to
        // 23:59:59 of that day.
        q.bindDateTime(QStringLiteral("time1"), QDateTime(span.from, QTime(0, 0, 0)));
        q.bindDateTime(QStringLiteral("time2"), QDateTime(span.to, QTime(23, 59, 59)));
    } else {
        q.bindDate(QStringLiteral("time1"), span.from);
        q.bindDate(QStringLiteral("time2"), span.to);
    }
}

// Runs a query for a single number, 0 when it returns no row. A null span or name leaves its
// parameters unbound, so the SQL must name :time1 and :time2 only with a span, and :xmmc only with
// a name.
double Sum(const QString& sql, const Span* span, bool byDateTime, const QString& name = {}) {
    Query& q = ChangeQuery(sql);
    if (span) BindSpan(q, *span, byDateTime);
    if (!name.isNull()) q.bindText(QStringLiteral("xmmc"), name);
    q.open();
    const double value = q.eof() ? 0.0 : q.field(0).asDouble();
    q.close();
    return value;
}

// Expenses and costs are kept as amounts to subtract, so the profit is income minus both.
struct Figures {
    double sales = 0;          // S
    double otherIncome = 0;    // I
    double costOfSales = 0;    // C
    double otherExpenses = 0;  // E
};

// Fills three of the four figures; costOfSales stays 0 until ReadCostOfSales sets it. A null span
// drops the date conditions and so reads all time.
Figures ReadFigures(const Span* span) {
    const QString billRange =
        span ? QStringLiteral(" where [收款时间]>=:time1 and [收款时间]<=:time2") : QString();
    const QString journalRange =
        span ? QStringLiteral(" and [日期]>=:time1 and [日期]<=:time2") : QString();
    Figures f;
    f.sales = Sum(QStringLiteral("select sum([实收金额]) from [结帐单]") + billRange, span, true);
    f.otherIncome = Sum(
        QStringLiteral("select sum([金额]) from [费用收入] where [项目类型]='收入'") + journalRange,
        span, false);
    // The sign is turned so that entries summing to -200 become an expense of 200.
    f.otherExpenses = -Sum(
        QStringLiteral("select sum([金额]) from [费用收入] where [项目类型]='费用'") + journalRange,
        span, false);
    return f;
}

// The cost of sales of all time and of the period in one pass over the lines
// (all time as the period: the lines sold at the item's current cost). All
// time adds the lines in the table's order, as a sum of its own would; the
// period adds its lines in that order too.
void ReadCostOfSales(const Span& span, Figures& period, Figures& allTime) {
    // A line outside the period makes the case expression NULL, which total() skips. Unlike sum(),
    // total() gives 0.0 when there is nothing to add, and without grouping there is one result
    // row, so the fields are read without an eof check. The join counts lines whose item code is
    // found in 商品信息.
    Query& q = ChangeQuery(QStringLiteral(
        "select total([消费数量]*[单位成本]),total(case when [入帐时间]>=:time1 and "
        "[入帐时间]<=:time2 then [消费数量]*[单位成本] end) from [结帐清单],[商品信息] "
        "where [结帐清单].[项目编码]=[商品信息].[项目编码]"));
    BindSpan(q, span, true);
    q.open();
    allTime.costOfSales = q.field(0).asDouble();
    period.costOfSales = q.field(1).asDouble();
    q.close();
}

struct StatementRow {
    QString label;
    QString period;
    QString allTime;
};

void AppendTypeRows(std::vector<StatementRow>& rows, const QString& typeTable, double sign,
                    const Span& span) {
    // A table name cannot be a bound parameter, so it is put into the text; the callers pass fixed
    // names. Ordering by rowid keeps the rows in the order of the type table.
    Query& types =
        ChangeQuery(QStringLiteral("select [类型名称] from [%1] order by rowid").arg(typeTable));
    types.open();
    QStringList names;
    for (types.first(); !types.eof(); types.next()) names << types.field(0).asString();
    // The names are copied and the query closed before Sum calls ChangeQuery again, so the loop
    // below does not need this result to stay open.
    types.close();
    const QString byName =
        QStringLiteral("select sum([金额]) from [费用收入] where [项目名称]=:xmmc");
    for (const QString& name : names) {
        const double allTime = sign * Sum(byName, nullptr, false, name);
        // The all-time sum decides whether a type gets a row: one with 80 in all and nothing in
        // the period is listed with a zero period amount.
        if (MoneyEquals(allTime, 0.0)) continue;
        const double period =
            sign * Sum(byName + QStringLiteral(" and [日期]>=:time1 and [日期]<=:time2"), &span,
                       false, name);
        rows.push_back({kTypeIndent + name, FormatMoney(period), FormatMoney(allTime)});
    }
}

}  // namespace

QString ProfitRateText(double income, double profit) {
    // Without income there is no rate to show, and the division below would be by zero.
    if (MoneyEquals(income, 0.0)) return QStringLiteral("暂时无法统计");
    // Rounds in hundredths of a percent: a profit of 100 on an income of 300 gives 3333.33, then
    // 3333, then 33.33. In the default rounding mode a half goes to the even neighbour, so 1234.5
    // becomes 1234.
    const double r = std::nearbyint(profit * 10000.0 / income);
    return FormatMoney(r / 100.0) + QLatin1Char('%');
}

// Section heads and the total profit are red, the fixed figures under them navy, and other labels,
// such as the type rows, black.
QColor StatementRowColor(const QString& label) {
    if (label == kIncomeSection || label == kExpenseSection || label == kProfit) {
        return QColor(255, 0, 0);
    }
    if (label == kProfitRate || label == kSalesIncome || label == kOtherIncome ||
        label == kCostOfSales || label == kOtherExpenses) {
        return QColor(0, 0, 128);
    }
    return QColor(0, 0, 0);
}

StatementDetail StatementDetailOf(const QString& label) {
    if (label == kSalesIncome) return StatementDetail::SalesIncome;
    if (label == kOtherIncome) return StatementDetail::OtherIncome;
    if (label == kCostOfSales) return StatementDetail::CostOfSales;
    if (label == kOtherExpenses) return StatementDetail::OtherExpenses;
    // Section heads, the profit and its rate lack this indent and fall through to None.
    if (label.startsWith(kTypeIndent)) return StatementDetail::TypeRow;
    return StatementDetail::None;
}

void RebuildBusinessStatement(const QDate& from, const QDate& to) {
    TvexmorDMForm& dm = *vexmorDMForm;
    const Span span{from, to};
    Figures p = ReadFigures(&span);
    Figures a = ReadFigures(nullptr);
    // Completes both sets of figures, so it has to come before the expense and profit sums.
    ReadCostOfSales(span, p, a);
    auto both = [](double pv, double av) { return std::pair{FormatMoney(pv), FormatMoney(av)}; };

    std::vector<StatementRow> rows;
    auto add = [&rows](const QString& label, std::pair<QString, QString> amounts) {
        rows.push_back({label, amounts.first, amounts.second});
    };
    add(kIncomeSection, both(p.sales + p.otherIncome, a.sales + a.otherIncome));
    add(kSalesIncome, both(p.sales, a.sales));
    add(kOtherIncome, both(p.otherIncome, a.otherIncome));
    AppendTypeRows(rows, QStringLiteral("收入项目"), 1.0, span);
    add(kExpenseSection, both(p.costOfSales + p.otherExpenses, a.costOfSales + a.otherExpenses));
    add(kCostOfSales, both(p.costOfSales, a.costOfSales));
    add(kOtherExpenses, both(p.otherExpenses, a.otherExpenses));
    // The factor -1 gives the expense types the same sign as the expense total above them.
    AppendTypeRows(rows, QStringLiteral("费用项目"), -1.0, span);
    const double periodIncome = p.sales + p.otherIncome;
    const double allIncome = a.sales + a.otherIncome;
    // For example, sales of 900 and other income of 100 less costs of 600 and expenses of 150
    // leave 250, a rate of 25 percent.
    const double periodProfit = periodIncome - p.costOfSales - p.otherExpenses;
    const double allProfit = allIncome - a.costOfSales - a.otherExpenses;
    add(kProfit, both(periodProfit, allProfit));
    rows.push_back({kProfitRate, ProfitRateText(periodIncome, periodProfit),
                    ProfitRateText(allIncome, allProfit)});

    // The reading is finished by now, so the transaction spans just the reset and the inserts,
    // which are committed together.
    TransactionGuard guard(dm.mainADOC);
    ResetScratchTable(QStringLiteral("经营情况"), dm.ADODS_jyqk);
    // The dataset is left closed, so the new rows show once it is opened again.
    dm.ADODS_jyqk.close();
    for (const StatementRow& row : rows) {
        Query& insert = ChangeQuery(
            QStringLiteral("insert into [经营情况] ([项目名称],[发生金额(元)],[累计金额(元)]) "
                           "values (:xmmc,:fsje,:ljje)"));
        // The amounts go in as the formatted text built above, not as numbers.
        insert.bindText(QStringLiteral("xmmc"), row.label);
        insert.bindText(QStringLiteral("fsje"), row.period);
        insert.bindText(QStringLiteral("ljje"), row.allTime);
        insert.exec();
    }
    guard.commit();
}
