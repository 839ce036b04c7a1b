// The reports over a year of history (100 000 bills, 1 000 000 lines, 200 000
// commission rows), each beside the best plain SQL for the same figures
// through raw sqlite3 in one transaction, and the guest query's opening
// beside its two selects. Each side's result is checked after each of its
// runs: the rows it wrote or read and a figure of them against the figure
// read straight from the history; a side that did nothing fails.
//
// Targets (measured here, never asserted in tests): a month's report within
// 300 ms, a year's within 1.5 s; the guest query within 100 ms and within
// twice its opening on a one-day data set.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/money.h"
#include "db/data_module.h"
#include "inventory/cost_analysis.h"
#include "platform/data/sqlite.h"
#include "platform/ui/clock.h"
#include "reports/business_statement.h"
#include "reports/commission.h"
#include "reports/goods_statistics.h"
#include "reports/guest_info_query.h"
#include "reports/monthly_revenue.h"

namespace {

const QDate kFirstDay = kDatasetToday.addDays(-365);
const QDate kLastDay = kDatasetToday.addDays(-1);
// The month of the month's reports: the last of the year.
const QDate kMonthStart(kLastDay.year(), kLastDay.month(), 1);

QString Stamp(const QDate& day, const char* time) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + QLatin1String(time);
}

// The stored times of a report's period, from the start of `first` to the end
// of the history, as ?1 and ?2.
QStringList PeriodFrom(const QDate& first) {
    return {Stamp(first, "00:00:00"), Stamp(kLastDay, "23:59:59")};
}

// A copy of a data set, opened by the data module and by raw sqlite3.
struct BenchDatabase {
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;

    explicit BenchDatabase(const DatasetSpec& sizes = DatasetSpec::Year()) {
        const QString path =
            CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath(QStringLiteral("club.cld")));
        module.open(path, kDatasetKey);
        use();
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
    }
    ~BenchDatabase() {
        if (vexmorDMForm == &module) vexmorDMForm = nullptr;
    }
    // The data module the windows and rebuilds reach.
    void use() { vexmorDMForm = &module; }

    // The yardstick's rebuild of a scratch table: its delete and one insert
    // of the figures in one transaction, then its list read as ours opens it.
    void rebuild(const QString& table, const QString& insert, const QStringList& values,
                 const QString& list) {
        raw->exec("begin");
        raw->run(QStringLiteral("delete from [%1]").arg(table));
        raw->run(insert, values);
        raw->exec("commit");
        raw->holdAll(list);
    }
    // Both sides rebuild `tables` and check what they hold there; each run
    // starts with them empty, so a side that wrote nothing fails.
    void measure(benchmark::State& state, BesideYardstick& work, const QStringList& tables,
                 const std::function<QString()>& check) {
        work.prepareOurs = work.prepareYardstick = [this, tables] {
            for (const QString& table : tables)
                raw->run(QStringLiteral("delete from [%1]").arg(table));
        };
        work.checkOurs = work.checkYardstick = check;
        Measure(state, work);
    }
};

// A rebuilt table against the history: `got` and `wanted` hold a count of
// rows and then sums, named by `names`; the count must match and not be 0,
// the sums to the cent.
QString Matches(const QStringList& got, const QStringList& wanted, const QStringList& names) {
    QString problem =
        ExpectRows(names.value(0), got.value(0).toLongLong(), wanted.value(0).toLongLong());
    for (int i = 1; problem.isEmpty() && i < names.size(); ++i)
        problem = ExpectAmount(names[i], got.value(i).toDouble(), wanted.value(i).toDouble());
    return problem;
}

// ---------------------------------------------------------------------------
// "来宾信息查询" opened by the launcher on the last day of the history.

class DayClock : public ClockSeam {
  public:
    QDateTime now() const override { return QDateTime(kLastDay, QTime(12, 0, 0)); }
};

struct GuestWindowOn : BenchDatabase {
    std::unique_ptr<TlbxxcxForm> window;
    explicit GuestWindowOn(const DatasetSpec& sizes) : BenchDatabase(sizes) {
        window = std::make_unique<TlbxxcxForm>();
    }
    ~GuestWindowOn() { window.reset(); }
    void open() {
        use();
        window->PrepareForToday();
    }
    int listed(const char* grid) const {
        return window->findChild<QTableView*>(QString::fromLatin1(grid))->model()->rowCount();
    }
};

const QString kDeparted = QStringLiteral(
    "select [手牌号],[会员姓名] as [宾客姓名],[押金] as "
    "[押金金额],[消费金额],[进店时间],[收款时间] "
    "as [离店时间],[当前状态],[帐单号] as [结帐单号],[收款人] as [开单员工],[结帐备注] from "
    "[结帐单] "
    "where [进店时间]>=?1 and [进店时间]<=?2 order by [进店时间]");

void BM_GuestInfoQueryOpens_Year(benchmark::State& state) {
    state.SetLabel("target: 100 ms, and 2x the one-day data set (vs_day)");
    DayClock clock;
    ClockSeam* previous = SetClockSeam(&clock);
    GuestWindowOn day(DatasetSpec::Day());
    GuestWindowOn year(DatasetSpec::Year());
    const QStringList period{Stamp(kLastDay, "00:00:00"), Stamp(kLastDay, "23:59:59")};
    const qint64 departed = year.raw->scalar(
        QStringLiteral("select count(*) from [结帐单] where [进店时间]>=?1 and [进店时间]<=?2"),
        period);
    const qint64 open = year.raw->scalar(QStringLiteral("select count(*) from [顾客开单]"));
    qint64 yardstickInHouse = 0;
    qint64 yardstickDeparted = 0;
    BesideYardstick work;
    work.ours = [&] { year.open(); };
    work.yardstick = [&] {
        year.raw->exec("begin");
        yardstickInHouse =
            year.raw->holdAll(QStringLiteral("select * from [顾客开单] order by [进店时间]"));
        yardstickDeparted = year.raw->holdAll(kDeparted, period);
        year.raw->exec("commit");
    };
    work.checkOurs = [&] {
        return ExpectRows(QStringLiteral("departed listed"), year.listed("DBGrid2"), departed);
    };
    work.checkYardstick = [&] {
        return FirstProblem(
            {ExpectRows(QStringLiteral("open bills read"), yardstickInHouse, open),
             ExpectRows(QStringLiteral("departed read"), yardstickDeparted, departed)});
    };
    Measure(state, work);
    // The same opening on one day of history, beside the year's.
    std::vector<double> days;
    std::vector<double> years;
    for (int i = 0; i < 5; ++i) {
        days.push_back(SecondsOf([&] { day.open(); }));
        years.push_back(SecondsOf([&] { year.open(); }));
    }
    if (day.listed("DBGrid2") == 0)
        Fail(state, QStringLiteral("the one-day window listed nothing"));
    state.counters["day_ms"] = Median(days) * 1000;
    state.counters["vs_day"] = Median(years) / std::max(Median(days), 1e-6);
    year.use();
    SetClockSeam(previous);
}

// ---------------------------------------------------------------------------
// "营业报表", the monthly page's "查询" over the year.

void BM_Reports_MonthlyRevenueOverAYear(benchmark::State& state) {
    state.SetLabel("target: 1.5 s");
    BenchDatabase b;
    const QStringList year = PeriodFrom(kFirstDay);
    const QStringList expected = b.raw->row(
        QStringLiteral("select count(distinct substr([收款时间],1,10)),total([实收金额]) from "
                       "[结帐单] where [收款时间]>=?1 and [收款时间]<=?2"),
        year);
    const QString columns = QStringLiteral(
        "[消费金额],[优惠金额],[实收金额],[签单/抹零],[现金],[储值卡],[代金券],[银行卡],[计次卡],"
        "[微信],[支付宝]");
    QString sums;
    for (const QString& column : columns.split(QLatin1Char(','))) {
        sums += (sums.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("total(") +
                column + QLatin1Char(')');
    }
    // The sums in the order the bills were written, as ours adds them.
    const QString rebuild = QStringLiteral(
                                "insert into [月营业报表] ([结算日期],%1) select "
                                "substr([收款时间],1,10),%2 from (select [收款时间],%1 from "
                                "[结帐单] where [收款时间]>=?1 and [收款时间]<=?2 order by rowid) "
                                "group by substr([收款时间],1,10)")
                                .arg(columns, sums);
    BesideYardstick work;
    work.ours = [] {
        RebuildMonthlyRevenue(kFirstDay, kLastDay, {});
        vexmorDMForm->ADODS_yyybb.open();
    };
    work.yardstick = [&] {
        b.rebuild(QStringLiteral("月营业报表"), rebuild, year,
                  QStringLiteral("select * from [月营业报表] order by [结算日期]"));
    };
    b.measure(state, work, {QStringLiteral("月营业报表")}, [&] {
        return Matches(
            b.raw->row(QStringLiteral("select count(*),total([实收金额]) from [月营业报表]")),
            expected, {QStringLiteral("days"), QStringLiteral("takings")});
    });
}

// ---------------------------------------------------------------------------
// "服务生提成查询", "刷新" over the year: the totals and the first
// technician's detail.

const QString kCommission = QStringLiteral(
    "(case when [提成类别]=1 then [数量]*[提成比例] else "
    "[消费金额]*[数量]*[打折比例]*[提成比例] end)");

void BM_Reports_CommissionRefreshOverAYear(benchmark::State& state) {
    state.SetLabel("target: 1.5 s");
    BenchDatabase b;
    const QStringList year = PeriodFrom(kFirstDay);
    const QStringList expected = b.raw->row(
        QStringLiteral("select count(distinct [技师编号]),round(total(%1),2) from [员工提成] "
                       "where [服务时间]>=?1 and [服务时间]<=?2")
            .arg(kCommission),
        year);
    const QString first =
        b.raw
            ->row(QStringLiteral("select [技师编号] from [员工提成] where [服务时间]>=?1 and "
                                 "[服务时间]<=?2 order by rowid limit 1"),
                  year)
            .value(0);
    const qint64 firstRows = b.raw->scalar(QStringLiteral("select count(*) from [员工提成] where "
                                                          "[技师编号]=?3 and [服务时间]>=?1 and "
                                                          "[服务时间]<=?2"),
                                           year + QStringList{first});
    const QDateTime begin(kFirstDay, QTime(0, 0, 0));
    const QDateTime end(kLastDay, QTime(23, 59, 59));
    BesideYardstick work;
    work.ours = [&] {
        RebuildCommissionTotals(begin, end);
        Query& totals = vexmorDMForm->ADODS_ygtchz;
        totals.open();
        RebuildCommissionDetail(totals.field(QStringLiteral("技师编号")).asString(), begin, end);
        vexmorDMForm->ADODS_ygtcmx.open();
    };
    // A plain sum to cents per technician: the same figures here, as every
    // commission of the data set is a whole number of cents.
    work.yardstick = [&] {
        b.raw->exec("begin");
        b.raw->run(QStringLiteral("delete from [员工提成汇总]"));
        b.raw->run(
            QStringLiteral("insert into [员工提成汇总] ([技师编号],[技师姓名],[提成金额]) select "
                           "[技师编号],[技师姓名],round(total(%1),2) from [员工提成] where "
                           "[服务时间]>=?1 and [服务时间]<=?2 group by [技师编号] order by "
                           "min(rowid)")
                .arg(kCommission),
            year);
        b.raw->run(QStringLiteral("delete from [员工提成明细]"));
        b.raw->run(
            QStringLiteral(
                "insert into [员工提成明细] "
                "([服务时间],[服务项目],[提成类型],[消费总额],[提成比例],[提成金额]) select "
                "[服务时间],[服务项目],case when [提成类别]=1 then '按金额提成' else '按比例提成' "
                "end,round([消费金额]*[数量]*[打折比例],2),case when [提成类别]=1 then 0 else "
                "[提成比例] end,round(%1,2) from [员工提成] where [技师编号]=(select [技师编号] "
                "from [员工提成汇总] order by rowid limit 1) and [服务时间]>=?1 and "
                "[服务时间]<=?2 order by rowid")
                .arg(kCommission),
            year);
        b.raw->exec("commit");
        b.raw->holdAll(QStringLiteral("select * from [员工提成汇总] order by rowid"));
        b.raw->holdAll(QStringLiteral("select * from [员工提成明细] order by [服务时间]"));
    };
    b.measure(state, work, {QStringLiteral("员工提成汇总"), QStringLiteral("员工提成明细")}, [&] {
        return FirstProblem(
            {Matches(b.raw->row(
                         QStringLiteral("select count(*),total([提成金额]) from [员工提成汇总]")),
                     expected, {QStringLiteral("technicians"), QStringLiteral("commission")}),
             ExpectRows(QStringLiteral("detail rows"),
                        b.raw->scalar(QStringLiteral("select count(*) from [员工提成明细]")),
                        firstRows)});
    });
}

// ---------------------------------------------------------------------------
// "商品消费统计", "统计" over the last month.

void BM_Reports_GoodsStatisticsOverAMonth(benchmark::State& state) {
    state.SetLabel("target: 300 ms");
    BenchDatabase b;
    const QStringList month = PeriodFrom(kMonthStart);
    const QString lines = QStringLiteral(
        "from [结帐清单] where [入帐时间]>=?1 and [入帐时间]<=?2 and [消费项目]<>'最低消费' and "
        "[消费项目]<>'最低消费补差'");
    const QStringList expected = b.raw->row(
        QStringLiteral("select count(distinct [消费项目]),total([应收金额]) ") + lines, month);
    BesideYardstick work;
    work.ours = [] {
        RebuildGoodsSummary(QDateTime(kMonthStart, QTime(0, 0, 0)),
                            QDateTime(kLastDay, QTime(23, 59, 59)), {});
        vexmorDMForm->ADODS_spxfhz.open();
    };
    // Plain sums per item: the same figures here, as every quantity of the
    // data set is a whole number.
    work.yardstick = [&] {
        b.rebuild(
            QStringLiteral("商品消费汇总"),
            QStringLiteral(
                "insert into [商品消费汇总] ([消费项目],[销售数量],[销售单价],[销售金额]) "
                "select [消费项目],total([消费数量]),case when total([消费数量])<>0 "
                "then round(total([应收金额])*100/total([消费数量]))/100 else "
                "total([应收金额]) end,total([应收金额]) ") +
                lines + QStringLiteral(" group by [消费项目]"),
            month,
            QStringLiteral("select * from [商品消费汇总] where [销售数量]<>0 order by [消费项目]"));
    };
    b.measure(state, work, {QStringLiteral("商品消费汇总")}, [&] {
        return Matches(
            b.raw->row(QStringLiteral("select count(*),total([销售金额]) from [商品消费汇总]")),
            expected, {QStringLiteral("items"), QStringLiteral("amount")});
    });
}

// ---------------------------------------------------------------------------
// "成本分析", "核算" over the last month.

void BM_Reports_CostAnalysisOverAMonth(benchmark::State& state) {
    state.SetLabel("target: 300 ms");
    BenchDatabase b;
    const QStringList month = PeriodFrom(kMonthStart);
    const QString lines = QStringLiteral(
        "from [结帐清单],[商品信息] where [结帐清单].[项目编码]=[商品信息].[项目编码] and "
        "[入帐时间]>=?1 and [入帐时间]<=?2 and [消费项目]<>'最低消费' and "
        "[消费项目]<>'最低消费补差'");
    const QStringList expected =
        b.raw->row(QStringLiteral("select count(distinct [结帐清单].[项目编码]),total([应收金额]),"
                                  "total([消费数量]*[单位成本]) ") +
                       lines,
                   month);
    BesideYardstick work;
    work.ours = [] {
        RebuildCostAnalysis(QDateTime(kMonthStart, QTime(0, 0, 0)),
                            QDateTime(kLastDay, QTime(23, 59, 59)));
        vexmorDMForm->ADODS_cbfx.open();
    };
    // Plain sums per item: the same figures here, as every quantity of the
    // data set is a whole number and every item has one price. The month's
    // lines are summed through the index of their time, then each sum meets
    // its item, as ours reads them.
    work.yardstick = [&] {
        b.rebuild(QStringLiteral("成本分析"),
                  QStringLiteral(
                      "insert into [成本分析] ([项目类别],[项目编码],[项目名称],[单位],[单位成本],"
                      "[平均售价],[销售数量],[销售成本],[销售金额],[毛利],[进货标记]) select "
                      "g.[项目类别],l.[项目编码],g.[项目名称],g.[单位],g.[单位成本],case when "
                      "l.n=1 then round(l.price,2) when l.quantity<>0 then "
                      "round(l.amount/l.quantity,2) else 0 end,l.quantity,"
                      "round(l.quantity*g.[单位成本],2),l.amount,"
                      "round(l.amount-l.quantity*g.[单位成本],2),g.[进货标记] from (select "
                      "[项目编码],count(*) as n,min([项目单价]*[打折比例]) as price,"
                      "total([消费数量]) as quantity,total([应收金额]) as amount from [结帐清单] "
                      "where [入帐时间]>=?1 and [入帐时间]<=?2 and [消费项目]<>'最低消费' and "
                      "[消费项目]<>'最低消费补差' group by [项目编码]) as l join [商品信息] as g "
                      "on l.[项目编码]=g.[项目编码]"),
                  month, QStringLiteral("select * from [成本分析] order by [项目编码]"));
    };
    b.measure(state, work, {QStringLiteral("成本分析")}, [&] {
        return Matches(b.raw->row(QStringLiteral(
                           "select count(*),total([销售金额]),total([销售成本]) from [成本分析]")),
                       expected,
                       {QStringLiteral("items"), QStringLiteral("amount"), QStringLiteral("cost")});
    });
}

// ---------------------------------------------------------------------------
// The business statement's "查询" over the year.

void BM_Reports_BusinessStatementOverAYear(benchmark::State& state) {
    state.SetLabel("target: 1.5 s");
    BenchDatabase b;
    const QStringList year{Stamp(kFirstDay, "00:00:00"), Stamp(kLastDay, "23:59:59"),
                           Stamp(kFirstDay, "00:00:00"), Stamp(kLastDay, "00:00:00")};
    // The figures as plain sums of their own, to check both sides by.
    const QString sales = FormatMoney(b.raw->real(
        QStringLiteral("select total([实收金额]) from [结帐单] where [收款时间]>=?1 and "
                       "[收款时间]<=?2"),
        year));
    const QString cost = FormatMoney(
        b.raw->real(QStringLiteral("select total([消费数量]*[单位成本]) from [结帐清单],[商品信息] "
                                   "where [结帐清单].[项目编码]=[商品信息].[项目编码] and "
                                   "[入帐时间]>=?1 and [入帐时间]<=?2"),
                    year));
    // The statements ours runs, in its order.
    const QStringList sums{
        QStringLiteral("select sum([实收金额]) from [结帐单] where [收款时间]>=?1 and "
                       "[收款时间]<=?2"),
        QStringLiteral("select sum([金额]) from [费用收入] where [项目类型]='收入' and "
                       "[日期]>=?3 and [日期]<=?4"),
        QStringLiteral("select sum([金额]) from [费用收入] where [项目类型]='费用' and "
                       "[日期]>=?3 and [日期]<=?4"),
        QStringLiteral("select sum([实收金额]) from [结帐单]"),
        QStringLiteral("select sum([金额]) from [费用收入] where [项目类型]='收入'"),
        QStringLiteral("select sum([金额]) from [费用收入] where [项目类型]='费用'"),
        QStringLiteral("select total([消费数量]*[单位成本]),total(case when [入帐时间]>=?1 and "
                       "[入帐时间]<=?2 then [消费数量]*[单位成本] end) from [结帐清单],[商品信息] "
                       "where [结帐清单].[项目编码]=[商品信息].[项目编码]"),
        QStringLiteral("select [类型名称] from [收入项目] order by rowid"),
        QStringLiteral("select [类型名称] from [费用项目] order by rowid")};
    BesideYardstick work;
    work.ours = [] {
        RebuildBusinessStatement(kFirstDay, kLastDay);
        vexmorDMForm->ADODS_jyqk.open();
    };
    work.yardstick = [&] {
        b.raw->exec("begin");
        b.raw->run(QStringLiteral("delete from [经营情况]"));
        std::vector<double> figures;
        for (const QString& sql : sums) {
            RawStatement& s = b.raw->statement(sql);
            for (int p = 1; p <= sqlite3_bind_parameter_count(s.get()); ++p) {
                s.bindText(p, year[p - 1]);
            }
            while (sqlite3_step(s.get()) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s.get()); ++c) {
                    figures.push_back(sqlite3_column_double(s.get(), c));
                }
            }
        }
        // Sales, other income, cost and other expenses: period, all time.
        const double s[2] = {figures[0], figures[3]};
        const double i[2] = {figures[1], figures[4]};
        const double c[2] = {figures[7], figures[6]};
        const double e[2] = {-figures[2], -figures[5]};
        RawStatement& insert =
            b.raw->statement(QStringLiteral("insert into [经营情况] values (?,?,?)"));
        auto add = [&](const char* label, double period, double allTime) {
            insert.bindTexts({QString::fromUtf8(label), FormatMoney(period), FormatMoney(allTime)});
            insert.run();
        };
        add("[收入类]", s[0] + i[0], s[1] + i[1]);
        add("  销售收入", s[0], s[1]);
        add("  其它收入", i[0], i[1]);
        add("[支出类]", c[0] + e[0], c[1] + e[1]);
        add("  销售成本", c[0], c[1]);
        add("  其它支出", e[0], e[1]);
        add("[总利润]", s[0] + i[0] - c[0] - e[0], s[1] + i[1] - c[1] - e[1]);
        insert.bindTexts({QStringLiteral("  利润率"),
                          ProfitRateText(s[0] + i[0], s[0] + i[0] - c[0] - e[0]),
                          ProfitRateText(s[1] + i[1], s[1] + i[1] - c[1] - e[1])});
        insert.run();
        b.raw->exec("commit");
        b.raw->holdAll(QStringLiteral("select * from [经营情况] order by rowid"));
    };
    auto shown = [&](const char* item) {
        return b.raw
            ->row(QStringLiteral("select [发生金额(元)] from [经营情况] where [项目名称]=?"),
                  {QString::fromUtf8(item)})
            .value(0);
    };
    b.measure(state, work, {QStringLiteral("经营情况")}, [&] {
        return FirstProblem(
            {ExpectCount(QStringLiteral("rows of the statement"),
                         b.raw->scalar(QStringLiteral("select count(*) from [经营情况]")), 8),
             ExpectText(QStringLiteral("sales"), shown("  销售收入"), sales),
             ExpectText(QStringLiteral("cost of sales"), shown("  销售成本"), cost)});
    });
}

}  // namespace

BENCHMARK(BM_GuestInfoQueryOpens_Year)->Apply(Timed);
BENCHMARK(BM_Reports_MonthlyRevenueOverAYear)->Apply(Timed);
BENCHMARK(BM_Reports_CommissionRefreshOverAYear)->Apply(Timed);
BENCHMARK(BM_Reports_GoodsStatisticsOverAMonth)->Apply(Timed);
BENCHMARK(BM_Reports_CostAnalysisOverAMonth)->Apply(Timed);
BENCHMARK(BM_Reports_BusinessStatementOverAYear)->Apply(Timed);
