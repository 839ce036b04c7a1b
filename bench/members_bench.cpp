// The member window on a year of data (20 000 members in 10 levels whose names
// share a few surnames, 100 000 settled bills, 30 000 of them a member's):
// the member list opened, the name search of "查询" and the search by name and
// level, each beside the same select through raw sqlite3; and a card
// replacement of a member with 50 bills beside the same updates through raw
// sqlite3 in one transaction.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "db/data_module.h"
#include "members/member_management_window.h"
#include "members/member_records.h"
#include "platform/data/query.h"

namespace {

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

    // Ours: the window's "查询" with a name and a level (0: all levels).
    void search(const QString& name, int level) {
        window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(name);
        window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(level);
        window->SpeedButton8Click();
    }
    qint64 rawRead(const QString& sql, const QStringList& values = {}) {
        RawStatement select(*raw, sql);
        for (int i = 0; i < values.size(); ++i) select.bindText(i + 1, values[i]);
        return select.readAll();
    }
    qint64 listed() const { return vexmorDMForm->ADODS_hyxx.recordCount(); }

    void rawRenumber(const QString& from, const QString& to) {
        raw->exec("begin");
        for (const QString& table :
             MemberRecordTables() + QStringList{QStringLiteral("会员信息")}) {
            // The table names come from the fixed list.
            RawStatement update(*raw, QStringLiteral("update [%1] set [会员编号]=? where "
                                                     "[会员编号]=?")
                                          .arg(table));
            update.bindText(1, to);
            update.bindText(2, from);
            update.run();
        }
        raw->exec("commit");
    }
    // The member list on the member to replace, as "补卡" finds it.
    void standOn(const QString& number) {
        Query& members = vexmorDMForm->ADODS_hyxx;
        members.clearFilter();
        members.close();
        members.open();
        for (members.first(); !members.eof(); members.next()) {
            if (members.field(QStringLiteral("会员编号")).asString() == number) return;
        }
    }
};

const QString kAllMembers = QStringLiteral("select * from [会员信息] order by [会员编号]");

void BM_Members_MemberListOpened_Year(benchmark::State& state) {
    Bench b;
    BesideYardstick work;
    work.ours = [&] { b.window->ReopenMemberList(); };
    work.yardstick = [&] { b.rawRead(kAllMembers); };
    Measure(state, work);
    if (b.listed() != DatasetSpec::Year().members) state.SkipWithError("not every member listed");
}

void BM_Members_NameSearch_Year(benchmark::State& state) {
    Bench b;
    BesideYardstick work;
    work.ours = [&] { b.search(QStringLiteral("张"), 0); };
    work.yardstick = [&] {
        b.rawRead(QStringLiteral("select * from [会员信息] where instr([会员姓名],?)>0 "
                                 "order by [会员编号]"),
                  {QStringLiteral("张")});
    };
    Measure(state, work);
    if (b.listed() != DatasetSpec::Year().members / 10) state.SkipWithError("wrong members found");
}

void BM_Members_NameAndLevelSearch_Year(benchmark::State& state) {
    Bench b;
    BesideYardstick work;
    work.ours = [&] { b.search(QStringLiteral("王"), 3); };  // "等级2", the third entry
    work.yardstick = [&] {
        b.rawRead(QStringLiteral("select * from [会员信息] where instr([会员姓名],?)>0 and "
                                 "[会员等级]=? order by [会员编号]"),
                  {QStringLiteral("王"), Level(2)});
    };
    Measure(state, work);
    if (b.listed() != DatasetSpec::Year().members / 100) state.SkipWithError("wrong members found");
}

void BM_Members_CardReplacementOf50Bills_Year(benchmark::State& state) {
    Bench b;
    const QString from = MemberNumber(0);
    const QString to = QStringLiteral("N000001");
    const qint64 bills =
        b.rawRead(QStringLiteral("select 1 from [结帐单] where [会员编号]=?"), {from});
    // Each run starts with the member under its old number.
    BesideYardstick work;
    work.prepareOurs = [&] {
        b.rawRenumber(to, from);
        b.standOn(from);
    };
    work.ours = [&] { RenumberMember(from, to, vexmorDMForm->ADODS_hyxx); };
    work.prepareYardstick = [&] { b.rawRenumber(to, from); };
    work.yardstick = [&] { b.rawRenumber(from, to); };
    Measure(state, work);
    b.rawRenumber(to, from);
    b.standOn(from);
    RenumberMember(from, to, vexmorDMForm->ADODS_hyxx);
    if (b.rawRead(QStringLiteral("select 1 from [结帐单] where [会员编号]=?"), {to}) != bills ||
        bills < kReplacedBills ||
        b.rawRead(QStringLiteral("select 1 from [会员信息] where [会员编号]=?"), {to}) != 1)
        state.SkipWithError("the replacement missed rows");
}

}  // namespace

BENCHMARK(BM_Members_MemberListOpened_Year)->Apply(Timed);
BENCHMARK(BM_Members_NameSearch_Year)->Apply(Timed);
BENCHMARK(BM_Members_NameAndLevelSearch_Year)->Apply(Timed);
BENCHMARK(BM_Members_CardReplacementOf50Bills_Year)->Apply(Timed);
