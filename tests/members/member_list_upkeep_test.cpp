// The member list is read in full once and then kept in step with the
// member rows written anywhere: whatever was written between two openings,
// the list shows what a full read in number order would, under its filter.
#include "members/member_list_upkeep.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "member_windows_fixture.h"
#include "members/member_management_window.h"
#include "members/sms_window.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace {

class MemberListUpkeepTest : public MemberWindowsFixture {
  protected:
    void SetUp() override {
        MemberWindowsFixture::SetUp();
        for (int i = 1; i <= 6; ++i) {
            member(QStringLiteral("M%1").arg(i * 10, 3, 10, QLatin1Char('0')),
                   {{"会员姓名", QStringLiteral("会员%1").arg(i)},
                    {"当前状态", i % 3 ? "可用" : "停用"},
                    {"当前积分", i}});
        }
    }
    Query& list() { return dm().ADODS_hyxx; }
    // Every row of a query over [会员信息], every column, as shown.
    static QStringList rowsOf(Query& q) {
        QStringList rows;
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c) cells << q.fieldAt(r, c).asString();
            rows << cells.join('|');
        }
        return rows;
    }
    // What a full read shows now, the filter given applied.
    QStringList fullRead(const ListFilter& filter = {}) {
        Query fresh(db(), list().sql());
        fresh.open();
        fresh.setFilter(filter);
        return rowsOf(fresh);
    }
    // The member window opened and closed, as the console does.
    void openAndCloseMemberWindow() {
        windows->HyglForm->PrepareForOpening();
        windows->HyglForm->reject();
    }
};

TEST_F(MemberListUpkeepTest, EachWriteShowsInItsPlaceAtTheNextOpening) {
    struct Case {
        const char* title;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"points and balance, as the till writes them",
         [this] {
             execute(
                 "update [会员信息] set [当前积分]=99,[储值卡余额]=12.5 where "
                 "[会员编号]='M030'");
         }},
        {"nothing written", [] {}},
        {"a member between two",
         [this] {
             member("M025", {{"会员姓名", "新来"}});
         }},
        {"a member first and one last",
         [this] {
             member("A1");
             member("Z1");
         }},
        {"numbers without regard to case",
         [this] {
             member("m026", {{"当前状态", "可用"}});
         }},
        {"a member deleted", [this] { execute("delete from [会员信息] where [会员编号]='M040'"); }},
        {"a number replaced, moving the member",
         [this] { execute("update [会员信息] set [会员编号]='M999' where [会员编号]='M010'"); }},
        {"a member without a number",
         [this] { execute("insert into [会员信息] ([会员姓名]) values ('无号')"); }},
        {"that member given a number",
         [this] { execute("update [会员信息] set [会员编号]='M005' where [会员编号] is null"); }},
        {"several writes to one member",
         [this] {
             execute("update [会员信息] set [当前积分]=1 where [会员编号]='M020'");
             execute("update [会员信息] set [会员编号]='B2' where [会员编号]='M020'");
             execute("update [会员信息] set [会员姓名]='改名' where [会员编号]='B2'");
         }},
        {"every member deleted at once", [this] { execute("delete from [会员信息]"); }},
        {"members again after that",
         [this] {
             member("C2");
             member("C1");
         }},
        {"more members written than are worth finding one by one",
         [this] {
             for (int i = 0; i < 80; ++i) member(QStringLiteral("K%1").arg(i, 3, 10, QChar('0')));
             execute("update [会员信息] set [当前积分]=[当前积分]+1");
         }},
    };
    openAndCloseMemberWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.write();
        windows->HyglForm->PrepareForOpening();
        EXPECT_EQ(rowsOf(list()), fullRead());
        EXPECT_EQ(list().recNo(), list().recordCount() > 0 ? 1 : 0);
        EXPECT_EQ(control<QTableView>(windows->HyglForm.get(), "DBGrid1")->model()->rowCount(),
                  list().recordCount());
        windows->HyglForm->reject();
        EXPECT_FALSE(list().isOpen());
    }
}

TEST_F(MemberListUpkeepTest, TheSmsWindowSeesTheSameRowsUnderItsFilter) {
    const ListFilter usable = ListFilter::equals("当前状态", "可用");
    modals.always<TfsdxForm>([](TfsdxForm* w) { w->reject(); });
    ASSERT_TRUE(console->RunConsoleCommand("ToolButton8Click"));
    execute("update [会员信息] set [当前状态]='可用' where [会员编号]='M030'");
    execute("update [会员信息] set [当前状态]='停用' where [会员编号]='M010'");
    member("M015", {{"当前状态", "可用"}});
    openAndCloseMemberWindow();  // the member window brings the list up to date first
    member("M016", {{"当前状态", "停用"}});
    modals.always<TfsdxForm>([&](TfsdxForm* w) {
        EXPECT_EQ(rowsOf(list()), fullRead(usable));
        w->reject();
    });
    ASSERT_TRUE(console->RunConsoleCommand("ToolButton8Click"));
    EXPECT_FALSE(list().isOpen());
}

// A save shown while the window stays open keeps the search and, for a write
// by member number, the member the operator stood on.
TEST_F(MemberListUpkeepTest, ASaveKeepsTheSearchAndTheMember) {
    ThyglForm* window = windows->HyglForm.get();
    window->PrepareForOpening();
    control<QLineEdit>(window, "Edit1")->setText("会员");
    control<QPushButton>(window, "SpeedButton8")->click();
    list().moveTo(3);
    execute("update [会员信息] set [当前积分]=300 where [会员编号]='M030'");
    execute("update [会员信息] set [会员姓名]='非会' where [会员编号]='M050'");
    window->RefreshMemberList();
    EXPECT_EQ(rowsOf(list()), fullRead(ListFilter::contains("会员姓名", "会员")));
    EXPECT_EQ(window->CurrentMemberNumber(), "M030");
    EXPECT_EQ(list().field("当前积分").asInt(), 300);
    window->ReopenMemberList();
    EXPECT_EQ(window->CurrentMemberNumber(), "M010");
    EXPECT_EQ(list().recordCount(), 5);
}

// A write noted on the list, then rolled back, shows as it is stored.
TEST_F(MemberListUpkeepTest, AWriteRolledBackShowsAsStored) {
    openAndCloseMemberWindow();
    OpenMemberList(list());
    {
        TransactionGuard guard(db());
        list().edit();
        list().setField("会员姓名", "未存");
        list().post();
        execute("update [会员信息] set [当前积分]=77 where [会员编号]='M060'");
        EXPECT_EQ(list().field("会员姓名").asString(), "未存");
    }
    RefreshMemberList(list());
    EXPECT_EQ(rowsOf(list()), fullRead());
    EXPECT_EQ(list().field("会员姓名").asString(), "会员1");
    CloseMemberList(list());
}

// Writes this connection never saw: another program's commit, or the file
// opened again (a restore).
TEST_F(MemberListUpkeepTest, WritesOfAnotherConnectionOrFileAreReadInFull) {
    openAndCloseMemberWindow();
    {
        Connection other;
        other.open(db().path(), kTestDatabaseKey);
        Query(other, "update [会员信息] set [会员姓名]='别处' where [会员编号]='M050'").exec();
    }
    windows->HyglForm->PrepareForOpening();
    EXPECT_EQ(rowsOf(list()), fullRead());
    EXPECT_EQ(fullRead().filter("别处").size(), 1);
    windows->HyglForm->reject();

    const QString path = db().path();
    db().close();
    {
        Connection other;
        other.open(path, kTestDatabaseKey);
        Query(other, "delete from [会员信息] where [会员编号]='M060'").exec();
    }
    db().open(path, kTestDatabaseKey);
    windows->HyglForm->PrepareForOpening();
    EXPECT_EQ(rowsOf(list()), fullRead());
    EXPECT_EQ(list().recordCount(), 5);
    windows->HyglForm->reject();
}

}  // namespace
