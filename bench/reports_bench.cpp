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
#include "reports/commission.h"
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

}  // namespace

BENCHMARK(BM_Reports_MonthlyRevenueOverAYear)->Apply(Timed);
BENCHMARK(BM_Reports_CommissionRefreshOverAYear)->Apply(Timed);
