// A bill merge of 20 wristbands and a wristband swap on a year of data (200 000
// commission rows, 300 open wristbands, 2 000 lines), each beside the same
// statements through raw sqlite3 in one transaction. Both match commission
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

    void rawMerge() {
        raw->exec("begin");
        RawStatement bill(*raw, QStringLiteral("select [帐单号] from [顾客开单] where "
                                               "[手牌号]=? order by rowid limit 1"));
        bill.bindText(1, MainWristband());
        const QString mainBill = firstText(bill);
        std::vector<std::unique_ptr<RawStatement>> moves;
        for (const QString& table : kMoveTables) {
            moves.push_back(std::make_unique<RawStatement>(
                *raw, QStringLiteral("update [%1] set [帐单号]=? where [帐单号]=? and [手牌号]=?")
                          .arg(table)));
        }
        for (int i = 0; i < kMerged; ++i) {
            for (const auto& move : moves) {
                move->bindText(1, mainBill);
                move->bindText(2, MergedBill(i));
                move->bindText(3, Merged(i));
                move->run();
            }
        }
        raw->exec("commit");
    }

    void ourMerge() {
        std::vector<std::pair<QString, QString>> others;
        for (int i = 0; i < kMerged; ++i) others.emplace_back(MergedBill(i), Merged(i));
        MergeIntoBill(BillOfWristband(MainWristband()), others);
    }

    // The swapped wristband's bill, lines and commission row moved between
    // two wristbands and their states set, as the swap writes them.
    void rawSwap(const QString& from, const QString& to) {
        raw->exec("begin");
        RawStatement bill(*raw, QStringLiteral("select [帐单号] from [顾客开单] where "
                                               "[手牌号]=? order by rowid limit 1"));
        bill.bindText(1, from);
        QString billNumber = firstText(bill);
        if (billNumber.isEmpty()) billNumber = kMinimumChargeCode;
        for (const char* table : {"顾客开单", "顾客消费"}) {
            RawStatement move(*raw, QStringLiteral("update [%1] set [手牌号]=? where [手牌号]=?")
                                        .arg(QString::fromUtf8(table)));
            move.bindText(1, to);
            move.bindText(2, from);
            move.run();
        }
        RawStatement commission(*raw, QStringLiteral("update [员工提成] set [手牌号]=? where "
                                                     "[手牌号]=? and [帐单号]=?"));
        commission.bindText(1, to);
        commission.bindText(2, from);
        commission.bindText(3, billNumber);
        commission.run();
        RawStatement state(*raw, QStringLiteral("update [手牌房间] set [状态]=? where [编号]=?"));
        state.bindText(1, QStringLiteral("可供"));
        state.bindText(2, from);
        state.run();
        state.bindText(1, QStringLiteral("占用"));
        state.bindText(2, to);
        state.run();
        raw->exec("commit");
    }

    qint64 count(const QString& sql, const QString& a, const QString& b) {
        Query q(module.mainADOC, sql);
        q.bindText(QStringLiteral("a"), a);
        q.bindText(QStringLiteral("b"), b);
        q.open();
        return q.field(0).asInt();
    }

    static QString firstText(RawStatement& select) {
        QString text;
        if (sqlite3_step(select.get()) == SQLITE_ROW)
            text = QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
        sqlite3_reset(select.get());
        return text;
    }
};

void MergeOf20(benchmark::State& state, const DatasetSpec& sizes) {
    Bench b(sizes);
    BesideYardstick work;
    work.prepareOurs = [&] { b.unmerge(); };
    work.ours = [&] { b.ourMerge(); };
    work.prepareYardstick = [&] { b.unmerge(); };
    work.yardstick = [&] { b.rawMerge(); };
    Measure(state, work);
    // One more merge, checked: every merged wristband's bill row, lines and
    // commission row now on the main bill.
    b.unmerge();
    b.ourMerge();
    const QString onMain = QStringLiteral(
        "select count(*) from [%1] where [帐单号]=:a and "
        "[手牌号]<>:b");
    if (b.count(onMain.arg(QStringLiteral("顾客开单")), MainBill(), MainWristband()) != kMerged ||
        b.count(onMain.arg(QStringLiteral("员工提成")), MainBill(), MainWristband()) != kMerged ||
        b.count(onMain.arg(QStringLiteral("顾客消费")), MainBill(), MainWristband()) == 0)
        state.SkipWithError("the merge moved other rows");
}

void WristbandSwap(benchmark::State& state, const DatasetSpec& sizes) {
    Bench b(sizes);
    const QString from = WristbandNumber(kSwapped);
    const QString to = WristbandNumber(kFreeWristband);
    // Each run starts with the bill on `from` and `to` free: the swap undone.
    auto swapBack = [&] { b.rawSwap(to, from); };
    BesideYardstick work;
    work.prepareOurs = swapBack;
    work.ours = [&] { SwapUnit(kWristbandTypeKind, from, to); };
    work.prepareYardstick = swapBack;
    work.yardstick = [&] { b.rawSwap(from, to); };
    Measure(state, work);
    swapBack();
    SwapUnit(kWristbandTypeKind, from, to);
    const QString bill = OpenBillNumber(kSwapped);
    const QString moved = QStringLiteral(
        "select count(*) from [%1] where [手牌号]=:a and "
        "[帐单号]=:b");
    if (b.count(moved.arg(QStringLiteral("顾客开单")), to, bill) != 1 ||
        b.count(moved.arg(QStringLiteral("员工提成")), to, bill) != 1 ||
        b.count(moved.arg(QStringLiteral("顾客消费")), to, bill) == 0 ||
        b.count(moved.arg(QStringLiteral("顾客消费")), from, bill) != 0 ||
        b.count(QStringLiteral("select count(*) from [手牌房间] where [编号] in (:a,:b) and "
                               "[状态]=case [编号] when :a then '可供' else '占用' end"),
                from, to) != 2)
        state.SkipWithError("the swap moved other rows");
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
