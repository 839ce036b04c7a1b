// The report rebuilds over a year of history (100 000 bills, 1 000 000
// lines, 200 000 commission rows): the monthly revenue report's "查询" and
// the commission query's "刷新", each beside the same statements through raw
// sqlite3 in one transaction.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QHash>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <vector>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "db/data_module.h"
#include "platform/data/sqlite.h"
#include "reports/business_statement.h"
#include "reports/commission.h"
#include "reports/goods_statistics.h"
#include "reports/monthly_revenue.h"

namespace {

const QDate kFirstDay = kDatasetToday.addDays(-365);
const QDate kLastDay = kDatasetToday.addDays(-1);

// A copy of the year, opened by the data module and by raw sqlite3.
struct YearBench {
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;

    YearBench() {
        const QString path =
            CopyOfDataset(DatasetSpec::Year(), HistoryShape::Settled, dir.filePath("club.cld"));
        module.open(path, kDatasetKey);
        vexmorDMForm = &module;
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
    }
    ~YearBench() {
        if (vexmorDMForm == &module) vexmorDMForm = nullptr;
    }
};

QString Stamp(const QDate& day, const char* time) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + QLatin1String(time);
}

double ColumnDouble(sqlite3_stmt* s, int c) { return sqlite3_column_double(s, c); }

QString ColumnText(sqlite3_stmt* s, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                             sqlite3_column_bytes(s, c));
}

void BM_Reports_MonthlyRevenueOverAYear(benchmark::State& state) {
    YearBench b;
    RawStatement bills(
        *b.raw, QStringLiteral("select [收款时间],[消费金额],[优惠金额],[实收金额],[签单/抹零],"
                               "[现金],[储值卡],[代金券],[银行卡],[计次卡],[微信],[支付宝] "
                               "from [结帐单] where [收款时间]>=? and [收款时间]<=?"));
    RawStatement insert(
        *b.raw, QStringLiteral("insert into [月营业报表] values (?,?,?,?,?,?,?,?,?,?,?,?)"));
    BesideYardstick work;
    work.ours = [] {
        RebuildMonthlyRevenue(kFirstDay, kLastDay, {});
        vexmorDMForm->ADODS_yyybb.open();
        benchmark::DoNotOptimize(vexmorDMForm->ADODS_yyybb.recordCount());
    };
    work.yardstick = [&] {
        b.raw->exec("begin");
        b.raw->exec("delete from [月营业报表]");
        bills.bindText(1, Stamp(kFirstDay, "00:00:00"));
        bills.bindText(2, Stamp(kLastDay, "23:59:59"));
        QHash<QString, std::array<double, 11>> days;
        QStringList order;
        while (sqlite3_step(bills.get()) == SQLITE_ROW) {
            const QString day = ColumnText(bills.get(), 0).left(10);
            auto it = days.find(day);
            if (it == days.end()) {
                it = days.insert(day, {});
                order << day;
            }
            for (int i = 0; i < 11; ++i) (*it)[i] += ColumnDouble(bills.get(), i + 1);
        }
        sqlite3_reset(bills.get());
        for (const QString& day : order) {
            insert.bindText(1, day);
            for (int i = 0; i < 11; ++i) sqlite3_bind_double(insert.get(), i + 2, days[day][i]);
            insert.run();
        }
        b.raw->exec("commit");
    };
    Measure(state, work);
}

void BM_Reports_CommissionRefreshOverAYear(benchmark::State& state) {
    YearBench b;
    RawStatement rows(
        *b.raw,
        QStringLiteral("select [技师编号],[技师姓名],[服务项目],[打折比例],[提成比例],[数量],"
                       "[消费金额],[提成类别] from [员工提成] where [服务时间]>=? and "
                       "[服务时间]<=? order by rowid"));
    RawStatement insert(*b.raw, QStringLiteral("insert into [员工提成汇总] values (?,?,?)"));
    RawStatement detail(
        *b.raw,
        QStringLiteral("select [提成比例],[打折比例],[服务时间],[服务项目],[数量],[消费金额],"
                       "[提成类别] from [员工提成] where [技师编号]=? and [服务时间]>=? and "
                       "[服务时间]<=?"));
    RawStatement insertDetail(*b.raw,
                              QStringLiteral("insert into [员工提成明细] values (?,?,?,?,?,?)"));
    const QDateTime begin(kFirstDay, QTime(0, 0, 0));
    const QDateTime end(kLastDay, QTime(23, 59, 59));
    BesideYardstick work;
    work.ours = [&] {
        RebuildCommissionTotals(begin, end);
        Query& totals = vexmorDMForm->ADODS_ygtchz;
        totals.open();
        RebuildCommissionDetail(totals.field(QStringLiteral("技师编号")).asString(), begin, end);
        vexmorDMForm->ADODS_ygtcmx.open();
        benchmark::DoNotOptimize(vexmorDMForm->ADODS_ygtcmx.recordCount());
    };
    work.yardstick = [&] {
        auto round = [](double x) { return std::nearbyint(x * 100) / 100; };
        b.raw->exec("begin");
        b.raw->exec("delete from [员工提成汇总]");
        rows.bindText(1, Stamp(kFirstDay, "00:00:00"));
        rows.bindText(2, Stamp(kLastDay, "23:59:59"));
        QHash<QString, int> index;
        std::vector<std::pair<QStringList, double>> totals;
        while (sqlite3_step(rows.get()) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            const QString number = ColumnText(s, 0);
            const double c = sqlite3_column_int(s, 7) == 1
                                 ? ColumnDouble(s, 5) * ColumnDouble(s, 4)
                                 : ColumnDouble(s, 6) * ColumnDouble(s, 5) * ColumnDouble(s, 3) *
                                       ColumnDouble(s, 4);
            auto it = index.find(number);
            if (it == index.end()) {
                index.insert(number, static_cast<int>(totals.size()));
                totals.push_back({{number, ColumnText(s, 1)}, round(c)});
            } else {
                totals[*it].second = round(totals[*it].second + c);
            }
        }
        sqlite3_reset(rows.get());
        for (const auto& [names, total] : totals) {
            insert.bindText(1, names[0]);
            insert.bindText(2, names[1]);
            sqlite3_bind_double(insert.get(), 3, total);
            insert.run();
        }
        b.raw->exec("delete from [员工提成明细]");
        detail.bindText(1, totals.empty() ? QString() : totals.front().first[0]);
        detail.bindText(2, Stamp(kFirstDay, "00:00:00"));
        detail.bindText(3, Stamp(kLastDay, "23:59:59"));
        while (sqlite3_step(detail.get()) == SQLITE_ROW) {
            sqlite3_stmt* s = detail.get();
            insertDetail.bindText(1, ColumnText(s, 2));
            insertDetail.bindText(2, ColumnText(s, 3));
            insertDetail.bindText(3, sqlite3_column_int(s, 6) == 1 ? QStringLiteral("按金额提成")
                                                                   : QStringLiteral("按比例提成"));
            sqlite3_bind_double(
                insertDetail.get(), 4,
                round(ColumnDouble(s, 5) * ColumnDouble(s, 4) * ColumnDouble(s, 1)));
            sqlite3_bind_double(insertDetail.get(), 5, ColumnDouble(s, 0));
            sqlite3_bind_double(insertDetail.get(), 6, 0);
            insertDetail.run();
        }
        sqlite3_reset(detail.get());
        b.raw->exec("commit");
    };
    Measure(state, work);
}

// "统计" of the goods statistics over the last month of the year.
void BM_Reports_GoodsStatisticsOverAMonth(benchmark::State& state) {
    YearBench b;
    const QDate first = kLastDay.addDays(-29);
    RawStatement lines(
        *b.raw, QStringLiteral("select [消费项目],[消费数量],[应收金额] from [结帐清单] where "
                               "[入帐时间]>=? and [入帐时间]<=? and [消费项目]<>'最低消费' and "
                               "[消费项目]<>'最低消费补差'"));
    RawStatement insert(*b.raw, QStringLiteral("insert into [商品消费汇总] values (?,?,?,?)"));
    BesideYardstick work;
    work.ours = [&] {
        RebuildGoodsSummary(QDateTime(first, QTime(0, 0, 0)),
                            QDateTime(kLastDay, QTime(23, 59, 59)), {});
        vexmorDMForm->ADODS_spxfhz.open();
        benchmark::DoNotOptimize(vexmorDMForm->ADODS_spxfhz.recordCount());
    };
    work.yardstick = [&] {
        b.raw->exec("begin");
        b.raw->exec("delete from [商品消费汇总]");
        lines.bindText(1, Stamp(first, "00:00:00"));
        lines.bindText(2, Stamp(kLastDay, "23:59:59"));
        QHash<QString, std::pair<double, double>> items;
        QStringList order;
        while (sqlite3_step(lines.get()) == SQLITE_ROW) {
            const QString name = ColumnText(lines.get(), 0);
            auto it = items.find(name);
            if (it == items.end()) {
                it = items.insert(name, {0, 0});
                order << name;
            }
            it->first = std::nearbyint((it->first + ColumnDouble(lines.get(), 1)) * 1e6) / 1e6;
            it->second += ColumnDouble(lines.get(), 2);
        }
        sqlite3_reset(lines.get());
        for (const QString& name : order) {
            const auto [quantity, amount] = items[name];
            insert.bindText(1, name);
            sqlite3_bind_double(insert.get(), 2, quantity);
            sqlite3_bind_double(
                insert.get(), 3,
                quantity == 0 ? amount : std::nearbyint(amount / quantity * 100) / 100);
            sqlite3_bind_double(insert.get(), 4, amount);
            insert.run();
        }
        b.raw->exec("commit");
    };
    Measure(state, work);
}

// The business statement's "查询" over the year.
void BM_Reports_BusinessStatementOverAYear(benchmark::State& state) {
    YearBench b;
    const char* sums[] = {
        "select sum([实收金额]) from [结帐单] where [收款时间]>=?1 and [收款时间]<=?2",
        "select sum([实收金额]) from [结帐单]",
        "select sum([金额]) from [费用收入] where [项目类型]='收入' and [日期]>=?3 and [日期]<=?4",
        "select sum([金额]) from [费用收入] where [项目类型]='收入'",
        "select sum([消费数量]*[单位成本]) from [结帐清单],[商品信息] where "
        "[结帐清单].[项目编码]=[商品信息].[项目编码] and [入帐时间]>=?1 and [入帐时间]<=?2",
        "select sum([消费数量]*[单位成本]) from [结帐清单],[商品信息] where "
        "[结帐清单].[项目编码]=[商品信息].[项目编码]",
        "select sum([金额]) from [费用收入] where [项目类型]='费用' and [日期]>=?3 and [日期]<=?4",
        "select sum([金额]) from [费用收入] where [项目类型]='费用'"};
    std::vector<std::unique_ptr<RawStatement>> statements;
    for (const char* sql : sums) {
        statements.push_back(std::make_unique<RawStatement>(*b.raw, QString::fromUtf8(sql)));
    }
    RawStatement insert(*b.raw, QStringLiteral("insert into [经营情况] values (?,?,?)"));
    BesideYardstick work;
    work.ours = [] {
        RebuildBusinessStatement(kFirstDay, kLastDay);
        vexmorDMForm->ADODS_jyqk.open();
        benchmark::DoNotOptimize(vexmorDMForm->ADODS_jyqk.recordCount());
    };
    work.yardstick = [&] {
        b.raw->exec("begin");
        b.raw->exec("delete from [经营情况]");
        double total = 0;
        for (auto& statement : statements) {
            sqlite3_stmt* s = statement->get();
            for (int p = 1; p <= sqlite3_bind_parameter_count(s); ++p) {
                const QString day =
                    (p % 2 ? kFirstDay : kLastDay).toString(QStringLiteral("yyyy-MM-dd"));
                statement->bindText(p, p <= 2 ? day + (p == 1 ? QStringLiteral(" 00:00:00")
                                                              : QStringLiteral(" 23:59:59"))
                                              : day + QStringLiteral(" 00:00:00"));
            }
            if (sqlite3_step(s) == SQLITE_ROW) total += sqlite3_column_double(s, 0);
            sqlite3_reset(s);
        }
        for (int row = 0; row < 10; ++row) {
            insert.bindText(1, QStringLiteral("  行"));
            insert.bindText(2, QString::number(total, 'f', 2));
            insert.bindText(3, QString::number(total, 'f', 2));
            insert.run();
        }
        b.raw->exec("commit");
    };
    Measure(state, work);
}

}  // namespace

BENCHMARK(BM_Reports_MonthlyRevenueOverAYear)->Apply(Timed);
BENCHMARK(BM_Reports_CommissionRefreshOverAYear)->Apply(Timed);
BENCHMARK(BM_Reports_GoodsStatisticsOverAMonth)->Apply(Timed);
BENCHMARK(BM_Reports_BusinessStatementOverAYear)->Apply(Timed);
