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
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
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

    // Raw statements with ?1, ?2 ... bound to texts.
    void bind(RawStatement& s, const QStringList& values) {
        for (int i = 0; i < values.size(); ++i) s.bindText(i + 1, values[i]);
    }
    void run(const QString& sql, const QStringList& values = {}) {
        RawStatement s(*raw, sql);
        bind(s, values);
        s.run();
    }
    qint64 read(const QString& sql, const QStringList& values = {}) {
        RawStatement s(*raw, sql);
        bind(s, values);
        return s.readAll();
    }
    // The first row of a select, as numbers and as texts.
    QStringList row(const QString& sql, const QStringList& values = {}) {
        RawStatement s(*raw, sql);
        bind(s, values);
        QStringList cells;
        if (sqlite3_step(s.get()) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s.get()); ++c) {
                cells << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(s.get(), c)),
                    sqlite3_column_bytes(s.get(), c));
            }
        }
        sqlite3_reset(s.get());
        return cells;
    }
    double number(const QString& sql, const QStringList& values = {}) {
        return row(sql, values).value(0).toDouble();
    }
    // The yardstick's rebuild of a scratch table: its delete and one insert
    // of the figures in one transaction, then its list read as ours opens it.
    void rebuild(const QString& table, const QString& insert, const QStringList& values,
                 const QString& list) {
        raw->exec("begin");
        run(QStringLiteral("delete from [%1]").arg(table));
        run(insert, values);
        raw->exec("commit");
        read(list);
    }
};

// What one side left: an empty text when it is right, else what is wrong.
using Check = std::function<QString(const char* side)>;

// Measure(), with `check` run after every run of either side (untimed: as the
// next run's preparation, and once at the end). A failed check fails the
// benchmark with the side's name and the fault.
void MeasureChecked(benchmark::State& state, BesideYardstick work, const Check& check) {
    const char* last = nullptr;
    bool failed = false;
    auto verify = [&] {
        if (!last || failed) return;
        const QString fault = check(last);
        if (!fault.isEmpty()) {
            failed = true;
            state.SkipWithError((std::string(last) + ": " + fault.toStdString()).c_str());
        }
        last = nullptr;
    };
    const auto ours = work.ours;
    const auto yardstick = work.yardstick;
    const auto prepareOurs = work.prepareOurs;
    const auto prepareYardstick = work.prepareYardstick;
    work.ours = [&last, ours] {
        ours();
        last = "ours";
    };
    work.yardstick = [&last, yardstick] {
        yardstick();
        last = "yardstick";
    };
    work.prepareOurs = [&verify, prepareOurs] {
        verify();
        prepareOurs();
    };
    work.prepareYardstick = [&verify, prepareYardstick] {
        verify();
        prepareYardstick();
    };
    Measure(state, work);
    verify();
}

QString ExpectRows(const QString& what, qint64 actual, qint64 expected) {
    if (actual == expected && expected > 0) return {};
    return QStringLiteral("%1 %2, expected %3").arg(what).arg(actual).arg(expected);
}

// A rebuilt table against the history: `actual` and `expected` hold a count
// of rows and then sums, named by `names`; the count must match and not be
// 0, the sums to the cent.
QString Matches(const QStringList& actual, const QStringList& expected, const QStringList& names) {
    QString fault =
        ExpectRows(names.value(0), actual.value(0).toLongLong(), expected.value(0).toLongLong());
    for (int i = 1; fault.isEmpty() && i < names.size(); ++i) {
        const double a = actual.value(i).toDouble();
        const double e = expected.value(i).toDouble();
        if (std::fabs(a - e) >= 0.005) {
            fault = QStringLiteral("%1 %2, expected %3")
                        .arg(names[i])
                        .arg(a, 0, 'f', 2)
                        .arg(e, 0, 'f', 2);
        }
    }
    return fault;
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

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_GuestInfoQueryOpens_Year(benchmark::State& state) {
    state.SetLabel("target: 100 ms, and 2x the one-day data set (vs_day)");
    DayClock clock;
    ClockSeam* previous = SetClockSeam(&clock);
    GuestWindowOn day(DatasetSpec::Day());
    GuestWindowOn year(DatasetSpec::Year());
    const QStringList period{Stamp(kLastDay, "00:00:00"), Stamp(kLastDay, "23:59:59")};
    const qint64 departed = year.number(
        QStringLiteral("select count(*) from [结帐单] where [进店时间]>=?1 and [进店时间]<=?2"),
        period);
    const qint64 open = year.number(QStringLiteral("select count(*) from [顾客开单]"));
    qint64 yardstickInHouse = 0;
    qint64 yardstickDeparted = 0;
    BesideYardstick work;
    work.ours = [&] { year.open(); };
    work.yardstick = [&] {
        year.raw->exec("begin");
        yardstickInHouse =
            year.read(QStringLiteral("select * from [顾客开单] order by [进店时间]"));
        yardstickDeparted = year.read(kDeparted, period);
        year.raw->exec("commit");
    };
    MeasureChecked(state, work, [&](const char* side) -> QString {
        if (side == std::string("ours"))
            return ExpectRows("departed listed", year.listed("DBGrid2"), departed);
        const QString fault = ExpectRows("open bills read", yardstickInHouse, open);
        return fault.isEmpty() ? ExpectRows("departed read", yardstickDeparted, departed) : fault;
    });
    // The same opening on one day of history, beside the year's.
    std::vector<double> days;
    std::vector<double> years;
    for (int i = 0; i < 5; ++i) {
        days.push_back(MillisecondsOf([&] { day.open(); }));
        years.push_back(MillisecondsOf([&] { year.open(); }));
    }
    if (day.listed("DBGrid2") == 0) state.SkipWithError("the one-day window listed nothing");
    state.counters["day_ms"] = Median(days);
    state.counters["vs_day"] = Median(years) / std::max(Median(days), 1e-3);
    year.use();
    SetClockSeam(previous);
}

// ---------------------------------------------------------------------------
// "营业报表", the monthly page's "查询" over the year.

void BM_Reports_MonthlyRevenueOverAYear(benchmark::State& state) {
    state.SetLabel("target: 1.5 s");
    BenchDatabase b;
    const QStringList year{Stamp(kFirstDay, "00:00:00"), Stamp(kLastDay, "23:59:59")};
    const QStringList expected = b.row(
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
    MeasureChecked(state, work, [&](const char*) {
        return Matches(b.row(QStringLiteral("select count(*),total([实收金额]) from [月营业报表]")),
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
    const QStringList year{Stamp(kFirstDay, "00:00:00"), Stamp(kLastDay, "23:59:59")};
    const QStringList expected =
        b.row(QStringLiteral("select count(distinct [技师编号]),round(total(%1),2) from [员工提成] "
                             "where [服务时间]>=?1 and [服务时间]<=?2")
                  .arg(kCommission),
              year);
    const QString first =
        b.row(QStringLiteral("select [技师编号] from [员工提成] where [服务时间]>=?1 and "
                             "[服务时间]<=?2 order by rowid limit 1"),
              year)
            .value(0);
    const qint64 firstRows = b.number(QStringLiteral("select count(*) from [员工提成] where "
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
        b.run(QStringLiteral("delete from [员工提成汇总]"));
        b.run(QStringLiteral("insert into [员工提成汇总] ([技师编号],[技师姓名],[提成金额]) select "
                             "[技师编号],[技师姓名],round(total(%1),2) from [员工提成] where "
                             "[服务时间]>=?1 and [服务时间]<=?2 group by [技师编号] order by "
                             "min(rowid)")
                  .arg(kCommission),
              year);
        b.run(QStringLiteral("delete from [员工提成明细]"));
        b.run(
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
        b.read(QStringLiteral("select * from [员工提成汇总] order by rowid"));
        b.read(QStringLiteral("select * from [员工提成明细] order by [服务时间]"));
    };
    MeasureChecked(state, work, [&](const char*) {
        QString fault =
            Matches(b.row(QStringLiteral("select count(*),total([提成金额]) from [员工提成汇总]")),
                    expected, {QStringLiteral("technicians"), QStringLiteral("commission")});
        if (fault.isEmpty()) {
            fault = ExpectRows(QStringLiteral("detail rows"),
                               b.number(QStringLiteral("select count(*) from [员工提成明细]")),
                               firstRows);
        }
        return fault;
    });
}

// ---------------------------------------------------------------------------
// "商品消费统计", "统计" over the last month.

void BM_Reports_GoodsStatisticsOverAMonth(benchmark::State& state) {
    state.SetLabel("target: 300 ms");
    BenchDatabase b;
    const QStringList month{Stamp(kMonthStart, "00:00:00"), Stamp(kLastDay, "23:59:59")};
    const QString lines = QStringLiteral(
        "from [结帐清单] where [入帐时间]>=?1 and [入帐时间]<=?2 and [消费项目]<>'最低消费' and "
        "[消费项目]<>'最低消费补差'");
    const QStringList expected = b.row(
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
    MeasureChecked(state, work, [&](const char*) {
        return Matches(
            b.row(QStringLiteral("select count(*),total([销售金额]) from [商品消费汇总]")),
            expected, {QStringLiteral("items"), QStringLiteral("amount")});
    });
}

// ---------------------------------------------------------------------------
// "成本分析", "核算" over the last month.

void BM_Reports_CostAnalysisOverAMonth(benchmark::State& state) {
    state.SetLabel("target: 300 ms");
    BenchDatabase b;
    const QStringList month{Stamp(kMonthStart, "00:00:00"), Stamp(kLastDay, "23:59:59")};
    const QString lines = QStringLiteral(
        "from [结帐清单],[商品信息] where [结帐清单].[项目编码]=[商品信息].[项目编码] and "
        "[入帐时间]>=?1 and [入帐时间]<=?2 and [消费项目]<>'最低消费' and "
        "[消费项目]<>'最低消费补差'");
    const QStringList expected =
        b.row(QStringLiteral("select count(distinct [结帐清单].[项目编码]),total([应收金额]),"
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
    // data set is a whole number and every item has one price.
    work.yardstick = [&] {
        b.rebuild(QStringLiteral("成本分析"),
                  QStringLiteral(
                      "insert into [成本分析] ([项目类别],[项目编码],[项目名称],[单位],[单位成本],"
                      "[平均售价],[销售数量],[销售成本],[销售金额],[毛利],[进货标记]) select "
                      "[商品信息].[项目类别],[结帐清单].[项目编码],[商品信息].[项目名称],"
                      "[商品信息].[单位],[单位成本],case when count(*)=1 then "
                      "round(min([项目单价]*[打折比例]),2) when total([消费数量])<>0 then "
                      "round(total([应收金额])/total([消费数量]),2) else 0 end,total([消费数量]),"
                      "round(total([消费数量])*[单位成本],2),total([应收金额]),"
                      "round(total([应收金额])-total([消费数量])*[单位成本],2),[进货标记] ") +
                      lines + QStringLiteral(" group by [结帐清单].[项目编码]"),
                  month, QStringLiteral("select * from [成本分析] order by [项目编码]"));
    };
    MeasureChecked(state, work, [&](const char*) {
        return Matches(b.row(QStringLiteral(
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
    const QString sales = FormatMoney(
        b.number(QStringLiteral("select total([实收金额]) from [结帐单] where [收款时间]>=?1 and "
                                "[收款时间]<=?2"),
                 year));
    const QString cost = FormatMoney(
        b.number(QStringLiteral("select total([消费数量]*[单位成本]) from [结帐清单],[商品信息] "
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
        b.run(QStringLiteral("delete from [经营情况]"));
        std::vector<double> figures;
        for (const QString& sql : sums) {
            RawStatement s(*b.raw, sql);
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
        RawStatement insert(*b.raw, QStringLiteral("insert into [经营情况] values (?,?,?)"));
        auto add = [&](const char* label, double period, double allTime) {
            b.bind(insert, {QString::fromUtf8(label), FormatMoney(period), FormatMoney(allTime)});
            insert.run();
        };
        add("[收入类]", s[0] + i[0], s[1] + i[1]);
        add("  销售收入", s[0], s[1]);
        add("  其它收入", i[0], i[1]);
        add("[支出类]", c[0] + e[0], c[1] + e[1]);
        add("  销售成本", c[0], c[1]);
        add("  其它支出", e[0], e[1]);
        add("[总利润]", s[0] + i[0] - c[0] - e[0], s[1] + i[1] - c[1] - e[1]);
        b.bind(insert,
               {QStringLiteral("  利润率"), ProfitRateText(s[0] + i[0], s[0] + i[0] - c[0] - e[0]),
                ProfitRateText(s[1] + i[1], s[1] + i[1] - c[1] - e[1])});
        insert.run();
        b.raw->exec("commit");
        b.read(QStringLiteral("select * from [经营情况] order by rowid"));
    };
    MeasureChecked(state, work, [&](const char*) -> QString {
        if (b.number(QStringLiteral("select count(*) from [经营情况]")) != 8) {
            return QStringLiteral("not the statement's eight rows");
        }
        const QStringList salesRow = b.row(
            QStringLiteral("select [发生金额(元)] from [经营情况] where [项目名称]='  销售收入'"));
        const QStringList costRow = b.row(
            QStringLiteral("select [发生金额(元)] from [经营情况] where [项目名称]='  销售成本'"));
        if (salesRow.value(0) != sales) return QStringLiteral("sales ") + salesRow.value(0);
        if (costRow.value(0) != cost) return QStringLiteral("cost of sales ") + costRow.value(0);
        return {};
    });
}

}  // namespace

BENCHMARK(BM_GuestInfoQueryOpens_Year)->Apply(Timed);
BENCHMARK(BM_Reports_MonthlyRevenueOverAYear)->Apply(Timed);
BENCHMARK(BM_Reports_CommissionRefreshOverAYear)->Apply(Timed);
BENCHMARK(BM_Reports_GoodsStatisticsOverAMonth)->Apply(Timed);
BENCHMARK(BM_Reports_CostAnalysisOverAMonth)->Apply(Timed);
BENCHMARK(BM_Reports_BusinessStatementOverAYear)->Apply(Timed);
