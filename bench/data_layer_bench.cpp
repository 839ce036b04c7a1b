// The data layer against raw sqlite3 on the same encrypted file: many inserts
// in one transaction, a large result read by position and by name, and
// single-row writes each committed; the same statement texts on both sides
// (checked on a traced run), and each side checks the rows it wrote or read.
#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"

namespace {

constexpr int kInserts = 10000;
constexpr int kReadRows = 100000;
// Twice the 500 units that BM_DataLayer_CommittedWrites goes through, so each unit is written two
// times.
constexpr int kCommittedWrites = 1000;

// SQLite numbers named parameters in order of first appearance, so :zdh is 1 and :sj is 8. The raw
// side binds by these positions and the data layer by name; reordering the names here would put
// raw values into the wrong columns.
const QString kInsert = QStringLiteral(
    "insert into [结帐清单] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[消费数量],"
    "[应收金额],[入帐时间]) values(:zdh,:sph,:xmbm,:xfxm,:dj,:sl,:je,:sj)");
// [顾客消费] has thirteen columns.
const QStringList kReadColumns = {"编号",     "帐单号",   "手牌号",   "项目编码", "消费项目",
                                  "项目单价", "打折比例", "消费数量", "消费金额", "消费时间",
                                  "服务生",   "记帐人",   "计费方式"};
const QString kRead = QStringLiteral("select * from [顾客消费]");

// A copy of the one-day data set, opened both ways.
struct Bench {
    // Declared first and so destroyed last: the connection and the raw database have closed the
    // file before its directory is removed.
    QTemporaryDir dir;
    QString path;
    Connection connection;
    std::unique_ptr<RawDatabase> raw;

    // The copy has to exist before either side opens it. Both open the same file, which is why one
    // preparation and one check can serve both sides below.
    Bench() {
        path = CopyOfDataset(DatasetSpec::Day(), HistoryShape::Settled, dir.filePath("club.cld"));
        connection.open(path, kDatasetKey);
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
    }
};

// Repeats after 100 rows: i = 123 gives ZD202601010023. The 10 000 inserts thus share 100 bill
// numbers, 100 rows to each.
QString LineText(int i) {
    return QStringLiteral("ZD2026010100%1").arg(i % 100, 2, 10, QLatin1Char('0'));
}

// Both statements are made once and reused for all rows. With setTextEachRow the data layer is
// also given the unchanged text before each row, so the two benches differ by the cost of that
// call alone.
void Insert(benchmark::State& state, bool setTextEachRow) {
    Bench b;
    Query query(b.connection, kInsert);
    RawStatement raw(*b.raw, kInsert);
    BesideYardstick work;
    // Emptying the table first makes the exact count in the check possible. The delete runs
    // outside a transaction and so is committed before either side starts.
    work.prepareOurs = [&] { b.raw->exec("delete from [结帐清单]"); };
    work.prepareYardstick = work.prepareOurs;
    work.yardstick = [&] {
        b.raw->exec("begin");
        for (int i = 0; i < kInserts; ++i) {
            raw.bindText(1, LineText(i));
            raw.bindText(2, WristbandNumber(i % 2000));
            raw.bindText(3, GoodsCode(i % 300));
            raw.bindText(4, QStringLiteral("商品"));
            sqlite3_bind_double(raw.get(), 5, 10.0);
            sqlite3_bind_double(raw.get(), 6, 2.0);
            sqlite3_bind_double(raw.get(), 7, 20.0);
            raw.bindText(8, QStringLiteral("2026-01-01 12:00:00"));
            raw.run();
        }
        b.raw->exec("commit");
    };
    work.ours = [&] {
        // Opened outside the loop and committed after the last row, as the raw side does with
        // begin and commit.
        TransactionGuard guard(b.connection);
        for (int i = 0; i < kInserts; ++i) {
            if (setTextEachRow) query.setSql(kInsert);
            query.bindText(QStringLiteral("zdh"), LineText(i));
            query.bindText(QStringLiteral("sph"), WristbandNumber(i % 2000));
            query.bindText(QStringLiteral("xmbm"), GoodsCode(i % 300));
            query.bindText(QStringLiteral("xfxm"), QStringLiteral("商品"));
            query.bindDouble(QStringLiteral("dj"), 10.0);
            query.bindDouble(QStringLiteral("sl"), 2.0);
            query.bindDouble(QStringLiteral("je"), 20.0);
            query.bindText(QStringLiteral("sj"), QStringLiteral("2026-01-01 12:00:00"));
            query.exec();
        }
        guard.commit();
    };
    work.oursConnection = ConnectionOf(b.connection);
    work.yardstickConnection = ConnectionOf(*b.raw);
    work.checkOurs = [&] {
        return ExpectCount(QStringLiteral("rows inserted"),
                           b.raw->scalar(QStringLiteral("select count(*) from [结帐清单]")),
                           kInserts);
    };
    work.checkYardstick = work.checkOurs;
    Measure(state, work);
}

void BM_DataLayer_Insert(benchmark::State& state) { Insert(state, false); }
void BM_DataLayer_InsertSettingTextEachRow(benchmark::State& state) { Insert(state, true); }

// 100 000 rows of thirteen columns in [顾客消费].
void FillReadTable(RawDatabase& raw) {
    raw.exec("delete from [顾客消费]");
    raw.exec("begin");
    RawStatement insert(
        raw,
        QStringLiteral(
            "insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],"
            "[消费数量],[消费金额],[消费时间],[服务生],[记帐人],[计费方式]) "
            "values(?,?,?,'商品',12.5,1,2,25,'2026-01-01 12:00:00','','超级用户','')"));
    for (int i = 0; i < kReadRows; ++i) {
        insert.bindText(1, LineText(i));
        insert.bindText(2, WristbandNumber(i % 2000));
        insert.bindText(3, GoodsCode(i % 300));
        insert.run();
    }
    raw.exec("commit");
}

// The table is filled once, before the statements are made, and only read afterwards, so neither
// side needs a preparation step.
void Read(benchmark::State& state, bool byName) {
    Bench b;
    FillReadTable(*b.raw);
    Query query(b.connection, kRead);
    RawStatement raw(*b.raw, kRead);
    qint64 oursRead = 0;
    qint64 theirsRead = 0;
    BesideYardstick work;
    work.yardstick = [&] { theirsRead = raw.readAll(); };
    work.ours = [&] {
        query.open();
        // The lengths are summed and handed to DoNotOptimize so that the compiler cannot drop the
        // conversions to text whose cost is wanted here.
        qint64 characters = 0;
        oursRead = 0;
        for (query.first(); !query.eof(); query.next()) {
            ++oursRead;
            if (byName) {
                // A lookup by name for every field: 13 names on 100 000 rows make 1.3 million
                // lookups per run.
                for (const QString& name : kReadColumns)
                    characters += query.field(name).asString().size();
            } else {
                // The 13 must equal the length of kReadColumns, or the two ways of reading would
                // no longer cover the same fields.
                for (int c = 0; c < 13; ++c) characters += query.field(c).asString().size();
            }
        }
        query.close();
        benchmark::DoNotOptimize(characters);
    };
    work.oursConnection = ConnectionOf(b.connection);
    work.yardstickConnection = ConnectionOf(*b.raw);
    work.checkOurs = [&] { return ExpectCount(QStringLiteral("rows read"), oursRead, kReadRows); };
    work.checkYardstick = [&] {
        return ExpectCount(QStringLiteral("rows read"), theirsRead, kReadRows);
    };
    Measure(state, work);
}

void BM_DataLayer_ReadByPosition(benchmark::State& state) { Read(state, false); }
void BM_DataLayer_ReadByName(benchmark::State& state) { Read(state, true); }

void BM_DataLayer_CommittedWrites(benchmark::State& state) {
    Bench b;
    const QString sql = QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh");
    Query query(b.connection, sql);
    RawStatement raw(*b.raw, sql);
    auto stateOf = [](int i) { return i % 2 ? QStringLiteral("占用") : QStringLiteral("可供"); };
    // WristbandNumber counts from zero, so this is S1001 to S1500, 500 units; the data set must
    // have at least that many wristbands.
    const QString written = QStringLiteral("[编号] between '%1' and '%2'")
                                .arg(WristbandNumber(1000), WristbandNumber(1000 + 499));
    BesideYardstick work;
    // The units written start in a state neither side writes.
    work.prepareOurs = [&] {
        b.raw->exec(QStringLiteral("update [手牌房间] set [状态]='待写' where %1")
                        .arg(written)
                        .toUtf8()
                        .constData());
    };
    work.prepareYardstick = work.prepareOurs;
    work.yardstick = [&] {
        // Without a begin, SQLite commits each update by itself. Steps i and i + 500 hit the same
        // unit and, 500 being even, write the same state: 1 and 501 both set S1002 to 占用.
        for (int i = 0; i < kCommittedWrites; ++i) {
            raw.bindText(1, stateOf(i));
            raw.bindText(2, WristbandNumber(1000 + i % 500));
            raw.run();
        }
    };
    work.ours = [&] {
        for (int i = 0; i < kCommittedWrites; ++i) {
            // The guard lives for one pass of the loop, so every update is a transaction of its
            // own like the raw side's.
            TransactionGuard guard(b.connection);
            query.bindText(QStringLiteral("zt"), stateOf(i));
            query.bindText(QStringLiteral("bh"), WristbandNumber(1000 + i % 500));
            query.exec();
            guard.commit();
        }
    };
    work.oursConnection = ConnectionOf(b.connection);
    work.yardstickConnection = ConnectionOf(*b.raw);
    // Every unit's last write: the odd ones taken, the even ones free.
    work.checkOurs = [&] {
        // Odd and even refer to the loop index, not the unit's number: index 1 is S1002. The 500
        // units split into 250 and 250; one that was missed keeps the starting state and leaves a
        // count short.
        return FirstProblem(
            {ExpectCount(QStringLiteral("units taken"),
                         b.raw->scalar(QStringLiteral("select count(*) from [手牌房间] where %1 "
                                                      "and [状态]='占用'")
                                           .arg(written)),
                         250),
             ExpectCount(QStringLiteral("units free"),
                         b.raw->scalar(QStringLiteral("select count(*) from [手牌房间] where %1 "
                                                      "and [状态]='可供'")
                                           .arg(written)),
                         250)});
    };
    work.checkYardstick = work.checkOurs;
    Measure(state, work);
}

}  // namespace

BENCHMARK(BM_DataLayer_Insert)->Apply(Timed);
BENCHMARK(BM_DataLayer_InsertSettingTextEachRow)->Apply(Timed);
BENCHMARK(BM_DataLayer_ReadByPosition)->Apply(Timed);
BENCHMARK(BM_DataLayer_ReadByName)->Apply(Timed);
BENCHMARK(BM_DataLayer_CommittedWrites)->Apply(Timed);
