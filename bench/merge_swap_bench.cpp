// A bill merge of 20 wristbands and a wristband swap on a year of data (200 000
// commission rows, 300 open wristbands, 2 000 lines), each beside exactly the
// same statements (checked on a traced run) through raw sqlite3 in one
// transaction; both sides check the rows they moved. Both match commission
// rows by [帐单号]: without its index a year's merge took seconds.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "core/board.h"
#include "core/open_bill.h"
#include "db/data_module.h"
#include "frontdesk/bill_merge.h"
#include "frontdesk/consumption_booking.h"
#include "frontdesk/unit_swap.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"

namespace {

constexpr int kMerged = 20;           // wristbands put under the main one's bill
constexpr int kSwapped = 30;          // an open wristband outside the merge
constexpr int kFreeWristband = 1000;  // past the data set's open bills: free

const QStringList kMoveTables = {QStringLiteral("顾客开单"), QStringLiteral("顾客消费"),
                                 QStringLiteral("员工提成")};

QString MainWristband() { return WristbandNumber(0); }
QString MainBill() { return OpenBillNumber(0); }
QString Merged(int i) { return WristbandNumber(1 + i); }
QString MergedBill(int i) { return OpenBillNumber(1 + i); }

struct Bench {
    QTemporaryDir dir;
    QString path;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;
    qint64 mergedLines = 0;   // the merged wristbands' lines
    qint64 swappedLines = 0;  // the swapped wristband's lines

    explicit Bench(const DatasetSpec& sizes) {
        path = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("club.cld"));
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
        // Today's bills have no commission rows in the data set: one for each
        // wristband the two routines move, so they move something.
        RawStatement commission(
            *raw, QStringLiteral("insert into [员工提成] ([技师编号],[技师姓名],[服务项目],"
                                 "[提成比例],[数量],[消费金额],[打折比例],[提成类型],[提成类别],"
                                 "[手牌号],[帐单号],[服务时间],[标记编号]) values(?,'',"
                                 "'按摩',0.3,1,100,1,'点钟',1,?,?,'2026-01-01 12:00:00',0)"));
        auto addCommission = [&](int i) {
            commission.bindText(1, TechnicianNumber(i % 60));
            commission.bindText(2, WristbandNumber(i));
            commission.bindText(3, OpenBillNumber(i));
            commission.run();
        };
        for (int i = 0; i <= kMerged; ++i) addCommission(i);
        addCommission(kSwapped);
        mergedLines = raw->scalar(
            QStringLiteral("select count(*) from [顾客消费] where [手牌号] between '%1' and '%2'")
                .arg(Merged(0), Merged(kMerged - 1)));
        swappedLines =
            raw->scalar(QStringLiteral("select count(*) from [顾客消费] where [手牌号]='%1'")
                            .arg(WristbandNumber(kSwapped)));
        module.open(path, kDatasetKey);
        vexmorDMForm = &module;
    }
    ~Bench() { vexmorDMForm = nullptr; }

    // The merged wristbands back on their own bills (untimed).
    void unmerge() {
        for (const QString& table : kMoveTables) {
            // The table name comes from the list above.
            RawStatement back(*raw, QStringLiteral("update [%1] set [帐单号]=? where "
                                                   "[帐单号]=? and [手牌号]=?")
                                        .arg(table));
            for (int i = 0; i < kMerged; ++i) {
                back.bindText(1, MergedBill(i));
                back.bindText(2, MainBill());
                back.bindText(3, Merged(i));
                back.run();
            }
        }
    }

    // The merge's statements as the program runs them, in one transaction.
    void rawMerge() {
        raw->exec("begin");
        const QString mainBill = billOf(MainWristband());
        for (int i = 0; i < kMerged; ++i) {
            for (const QString& table : kMoveTables) {
                // The table name comes from the list above.
                RawStatement& move = raw->statement(
                    QStringLiteral("update [%1] set [帐单号]=:newzdh where [帐单号]=:oldzdh and "
                                   "[手牌号]=:bjh")
                        .arg(table));
                move.bind(":newzdh", mainBill);
                move.bind(":oldzdh", MergedBill(i));
                move.bind(":bjh", Merged(i));
                move.run();
            }
        }
        raw->exec("commit");
    }

    void ourMerge() {
        std::vector<std::pair<QString, QString>> others;
        for (int i = 0; i < kMerged; ++i) others.emplace_back(MergedBill(i), Merged(i));
        MergeIntoBill(BillOfWristband(MainWristband()), others);
    }

    // The swap's statements as the program runs them: the wristband's bill,
    // lines and commission rows moved to another wristband, and both states
    // set.
    void rawSwap(const QString& from, const QString& to) {
        raw->exec("begin");
        QString billNumber = billOf(from);
        if (billNumber.isEmpty()) billNumber = kMinimumChargeCode;
        for (const char* table : {"顾客开单", "顾客消费"}) {
            RawStatement& move = raw->statement(
                QStringLiteral("update [%1] set [手牌号]=:newsph where [手牌号]=:oldsph")
                    .arg(QString::fromUtf8(table)));
            move.bind(":newsph", to);
            move.bind(":oldsph", from);
            move.run();
        }
        RawStatement& commission = raw->statement(
            QStringLiteral("update [员工提成] set [手牌号]=:newsph where [手牌号]=:oldsph and "
                           "[帐单号]=:zdh"));
        commission.bind(":newsph", to);
        commission.bind(":oldsph", from);
        commission.bind(":zdh", billNumber);
        commission.run();
        RawStatement& state =
            raw->statement(QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
        for (const auto& [unit, unitState] :
             {std::pair{from, QStringLiteral("可供")}, std::pair{to, QStringLiteral("占用")}}) {
            state.bind(":zt", unitState);
            state.bind(":bh", unit);
            state.run();
        }
        raw->exec("commit");
    }

    // The first open bill of a wristband, as the program finds it.
    QString billOf(const QString& wristband) {
        RawStatement& bill = raw->statement(
            QStringLiteral("select [帐单号] from [顾客开单] where [手牌号]=:sph order by rowid "
                           "limit 1"));
        bill.bind(":sph", wristband);
        const QString number = bill.next() ? bill.text(0) : QString();
        bill.reset();
        return number;
    }

    qint64 count(const QString& sql, const QString& a, const QString& b) {
        RawStatement q(*raw, sql);
        q.bind(":a", a);
        q.bind(":b", b);
        return q.next() ? q.integer(0) : 0;
    }

    // Every merged wristband's bill row, lines and commission row on the main
    // bill, as both sides leave the shared file.
    QString checkMerged() {
        const QString onMain = QStringLiteral(
            "select count(*) from [%1] where [帐单号]=:a and "
            "[手牌号]<>:b");
        return FirstProblem(
            {ExpectCount(QStringLiteral("bill rows on the main bill"),
                         count(onMain.arg(QStringLiteral("顾客开单")), MainBill(), MainWristband()),
                         kMerged),
             ExpectCount(QStringLiteral("commission rows on the main bill"),
                         count(onMain.arg(QStringLiteral("员工提成")), MainBill(), MainWristband()),
                         kMerged),
             ExpectCount(QStringLiteral("lines on the main bill"),
                         count(onMain.arg(QStringLiteral("顾客消费")), MainBill(), MainWristband()),
                         mergedLines)});
    }

    // The swapped bill on `to` and nothing of it left on `from`.
    QString checkSwapped(const QString& from, const QString& to) {
        const QString bill = OpenBillNumber(kSwapped);
        const QString moved = QStringLiteral(
            "select count(*) from [%1] where [手牌号]=:a and "
            "[帐单号]=:b");
        return FirstProblem(
            {ExpectCount(QStringLiteral("bill rows moved"),
                         count(moved.arg(QStringLiteral("顾客开单")), to, bill), 1),
             ExpectCount(QStringLiteral("commission rows moved"),
                         count(moved.arg(QStringLiteral("员工提成")), to, bill), 1),
             ExpectCount(QStringLiteral("lines moved"),
                         count(moved.arg(QStringLiteral("顾客消费")), to, bill), swappedLines),
             ExpectCount(QStringLiteral("lines left behind"),
                         count(moved.arg(QStringLiteral("顾客消费")), from, bill), 0),
             ExpectCount(
                 QStringLiteral("units in their new states"),
                 count(QStringLiteral("select count(*) from [手牌房间] where [编号] in (:a,:b) and "
                                      "[状态]=case [编号] when :a then '可供' else '占用' end"),
                       from, to),
                 2)});
    }
};

void MergeOf20(benchmark::State& state, const DatasetSpec& sizes) {
    Bench b(sizes);
    BesideYardstick work;
    work.prepareOurs = [&] { b.unmerge(); };
    work.ours = [&] { b.ourMerge(); };
    work.prepareYardstick = [&] { b.unmerge(); };
    work.yardstick = [&] { b.rawMerge(); };
    work.oursConnection = ConnectionOf(b.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*b.raw);
    work.checkOurs = [&] { return b.checkMerged(); };
    work.checkYardstick = work.checkOurs;
    Measure(state, work);
}

void WristbandSwap(benchmark::State& state, const DatasetSpec& sizes) {
    Bench b(sizes);
    const QString from = WristbandNumber(kSwapped);
    const QString to = WristbandNumber(kFreeWristband);
    // Each run starts with the bill on `from` and `to` free: the swap undone.
    auto swapBack = [&] { b.rawSwap(to, from); };
    BesideYardstick work;
    work.prepareOurs = swapBack;
    work.ours = [&] { SwapUnit(kWristbandKind, from, to); };
    work.prepareYardstick = swapBack;
    work.yardstick = [&] { b.rawSwap(from, to); };
    work.oursConnection = ConnectionOf(b.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*b.raw);
    work.checkOurs = [&] { return b.checkSwapped(from, to); };
    work.checkYardstick = work.checkOurs;
    Measure(state, work);
}

void BM_MergeSwap_MergeOf20_Day(benchmark::State& state) { MergeOf20(state, DatasetSpec::Day()); }
void BM_MergeSwap_MergeOf20_Year(benchmark::State& state) { MergeOf20(state, DatasetSpec::Year()); }
void BM_MergeSwap_WristbandSwap_Day(benchmark::State& state) {
    WristbandSwap(state, DatasetSpec::Day());
}
void BM_MergeSwap_WristbandSwap_Year(benchmark::State& state) {
    WristbandSwap(state, DatasetSpec::Year());
}

}  // namespace

BENCHMARK(BM_MergeSwap_MergeOf20_Day)->Apply(Timed);
BENCHMARK(BM_MergeSwap_MergeOf20_Year)->Apply(Timed);
BENCHMARK(BM_MergeSwap_WristbandSwap_Day)->Apply(Timed);
BENCHMARK(BM_MergeSwap_WristbandSwap_Year)->Apply(Timed);
