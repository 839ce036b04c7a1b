// The member window on a year of data (20 000 members in 10 levels whose names
// share a few surnames, 100 000 settled bills, 30 000 of them a member's):
//  - its opening as the console opens it (lists prepared, the window shown and
//    painted), with one member written by the till since the last opening,
//    beside exactly the statements the opening runs through raw sqlite3
//    (target: 50 ms, target_ms); and the first opening of a run, which reads
//    the member list in full (no target: once a run);
//  - the name search of "查询" and the search by name and level, which filter
//    the rows the list holds, beside the same filter over the same rows held
//    by a plain program;
//  - a card replacement of a member with 50 bills beside the same updates
//    through raw sqlite3 in one transaction.
// Each side checks its own result after every run.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/in_memory_grid.h"
#include "bench/members_bench_support.h"
#include "bench/raw_database.h"
#include "db/data_module.h"
#include "members/member_management_window.h"
#include "members/member_records.h"
#include "platform/data/query.h"
#include "platform/data/sqlite.h"

namespace {

constexpr double kTargetMs = 50;
constexpr int kLevels = 10;
constexpr int kReplacedBills = 50;
const QString kSurnames = QStringLiteral("张王李赵刘陈杨黄周吴");

QString Level(int i) { return QStringLiteral("等级%1").arg(i); }

struct Bench {
    QTemporaryDir dir;
    QString path;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> raw;
    std::unique_ptr<ThyglForm> window;

    Bench() {
        path = CopyOfDataset(DatasetSpec::Year(), HistoryShape::Settled, dir.filePath("club.cld"));
        raw = std::make_unique<RawDatabase>(path, kDatasetKey);
        // Levels and surnames of their own on the copy: ten levels in turn,
        // one of ten surnames before each generated name.
        raw->exec("begin");
        RawStatement level(*raw, QStringLiteral("insert into [会员等级] ([会员等级]) values(?)"));
        for (int i = 0; i < kLevels; ++i) {
            level.bindText(1, Level(i));
            level.run();
        }
        RawStatement members(*raw,
                             QStringLiteral("update [会员信息] set [会员等级]='等级'||(rowid%10),"
                                            "[会员姓名]=substr(?,(rowid/10)%10+1,1)||[会员姓名]"));
        members.bindText(1, kSurnames);
        members.run();
        // 50 member bills for the replaced member.
        RawStatement bills(*raw, QStringLiteral("update [结帐单] set [会员编号]=? where rowid in "
                                                "(select rowid from [结帐单] where [会员编号]<>'*' "
                                                "limit 50)"));
        bills.bindText(1, MemberNumber(0));
        bills.run();
        raw->exec("commit");
        module.open(path, kDatasetKey);
        vexmorDMForm = &module;
        window = std::make_unique<ThyglForm>();
        window->PrepareForOpening();
    }
    ~Bench() {
        window.reset();
        vexmorDMForm = nullptr;
    }

    Query& list() const { return vexmorDMForm->ADODS_hyxx; }
    qint64 listed() const { return list().recordCount(); }

    // The console's "会员管理": the window prepared, shown and painted.
    void open() {
        window->PrepareForOpening();
        window->show();
        window->grab();
    }
    void close() { window->done(QDialog::Rejected); }
    // The opened window shows every member, the one the till wrote as stored.
    QString checkOpened(int member) {
        const int column = list().fieldIndex(QStringLiteral("当前积分"));
        const int numbers = list().fieldIndex(QStringLiteral("会员编号"));
        const qint64 stored =
            raw->scalar(QStringLiteral("select [当前积分] from [会员信息] where [会员编号]=?"),
                        {MemberNumber(member)});
        QString shown = QStringLiteral("the member written is not listed");
        for (int row = 0; row < list().recordCount(); ++row) {
            if (list().fieldAt(row, numbers).asString() != MemberNumber(member)) continue;
            shown = Expect(list().fieldAt(row, column).asInt() == stored,
                           QStringLiteral("the member written is shown as it was"));
            break;
        }
        return FirstProblem(
            {ExpectCount(QStringLiteral("members listed"), listed(), DatasetSpec::Year().members),
             ExpectCount(
                 QStringLiteral("rows in the grid"),
                 window->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(),
                 listed()),
             shown});
    }

    // Ours: the window's "查询" with a name and a level (0: all levels).
    void search(const QString& name, int level) {
        window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(name);
        window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(level);
        window->SpeedButton8Click();
    }

    void rawRenumber(const QString& from, const QString& to) {
        raw->exec("begin");
        for (const QString& table : MemberRecordTables()) {
            // The table names come from the fixed list.
            RawStatement& update =
                raw->statement(QStringLiteral("update [%1] set [会员编号]=? where "
                                              "[会员编号]=?")
                                   .arg(table));
            update.bindText(1, to);
            update.bindText(2, from);
            update.run();
        }
        // The member row by its rowid, read back, as the list posts it.
        const qint64 rowid =
            raw->scalar(QStringLiteral("select rowid from [会员信息] where [会员编号]=?"), {from});
        RawStatement& member =
            raw->statement(QStringLiteral("UPDATE [会员信息] SET [会员编号]=? WHERE rowid=?"));
        member.bindText(1, to);
        sqlite3_bind_int64(member.get(), 2, rowid);
        member.run();
        RawStatement& reread =
            raw->statement(QStringLiteral("SELECT [会员编号] FROM [会员信息] WHERE rowid=?"));
        sqlite3_bind_int64(reread.get(), 1, rowid);
        reread.holdAll();
        raw->exec("commit");
    }
    // The member list on the member to replace, as "补卡" finds it.
    void standOn(const QString& number) {
        Query& members = list();
        members.clearFilter();
        members.close();
        members.open();
        for (members.first(); !members.eof(); members.next()) {
            if (members.field(QStringLiteral("会员编号")).asString() == number) return;
        }
    }
    QString checkRenumbered(const QString& to, qint64 bills) {
        return FirstProblem(
            {ExpectCount(QStringLiteral("bills under the new number"),
                         raw->scalar(QStringLiteral("select count(*) from [结帐单] where "
                                                    "[会员编号]=?"),
                                     {to}),
                         bills),
             ExpectCount(QStringLiteral("members under the new number"),
                         raw->scalar(QStringLiteral("select count(*) from [会员信息] where "
                                                    "[会员编号]=?"),
                                     {to}),
                         1)});
    }
};

// One opening after another, the till writing one member between them.
void BM_MemberWindowOpens_Year(benchmark::State& state) {
    Bench b;
    MeasureOpenings(
        state, b.module.mainADOC, *b.raw,
        {.open = [&] { b.open(); },
         .close = [&] { b.close(); },
         .betweenOpenings = [&] { SettleForMember(b.module.mainADOC, MemberNumber(0)); },
         .check = [&] { return b.checkOpened(0); }},
        kTargetMs);
}

// The first opening of a run reads every member once.
void BM_MemberWindowFirstOpening_Year(benchmark::State& state) {
    Bench b;
    MeasureOpenings(state, b.module.mainADOC, *b.raw,
                    {.open = [&] { b.open(); },
                     .close = [&] { b.close(); },
                     // The rows kept for the next opening go.
                     .betweenOpenings = [&] { b.list().close(); },
                     .check = [&] { return b.checkOpened(0); }},
                    0);
}

// Both sides filter the 20 000 rows they hold by name (and level); the
// yardstick holds them as a plain program would, each cell as text.
void Search(benchmark::State& state, const QString& name, int levelEntry, qint64 wanted) {
    Bench b;
    InMemoryGrid held = HeldMembers(*b.raw);
    const int nameColumn = held.column(QStringLiteral("会员姓名"));
    const int levelColumn = held.column(QStringLiteral("会员等级"));
    const QString level = levelEntry > 0 ? Level(levelEntry - 1) : QString();
    MeasureSearch(
        state, [&] { b.search(name, levelEntry); }, [&] { return b.listed(); }, held,
        [&](const QStringList& row) {
            return row[nameColumn].contains(name, Qt::CaseInsensitive) &&
                   (level.isEmpty() || row[levelColumn].compare(level, Qt::CaseInsensitive) == 0);
        },
        wanted, 0);
}

void BM_Members_NameSearch_Year(benchmark::State& state) {
    Search(state, QStringLiteral("张"), 0, DatasetSpec::Year().members / 10);
}

void BM_Members_NameAndLevelSearch_Year(benchmark::State& state) {
    // "等级2" is the third entry, after "所有等级".
    Search(state, QStringLiteral("王"), 3, DatasetSpec::Year().members / 100);
}

void BM_Members_CardReplacementOf50Bills_Year(benchmark::State& state) {
    Bench b;
    const QString from = MemberNumber(0);
    const QString to = QStringLiteral("N000001");
    const qint64 bills =
        b.raw->scalar(QStringLiteral("select count(*) from [结帐单] where [会员编号]=?"), {from});
    if (bills < kReplacedBills) {
        Fail(state, QStringLiteral("the member has too few bills"));
        return;
    }
    // Each run starts with the member under its old number.
    BesideYardstick work;
    work.prepareOurs = [&] {
        b.rawRenumber(to, from);
        b.standOn(from);
    };
    work.ours = [&] { RenumberMember(from, to, b.list()); };
    work.prepareYardstick = [&] { b.rawRenumber(to, from); };
    work.yardstick = [&] { b.rawRenumber(from, to); };
    work.checkOurs = [&] { return b.checkRenumbered(to, bills); };
    work.checkYardstick = work.checkOurs;
    Measure(state, work);
}

}  // namespace

BENCHMARK(BM_MemberWindowOpens_Year)->Apply(Timed);
BENCHMARK(BM_MemberWindowFirstOpening_Year)->Apply(Timed);
BENCHMARK(BM_Members_NameSearch_Year)->Apply(Timed);
BENCHMARK(BM_Members_NameAndLevelSearch_Year)->Apply(Timed);
BENCHMARK(BM_Members_CardReplacementOf50Bills_Year)->Apply(Timed);
