/*
 * Drives the member management window through its named controls and checks what its grids,
 * printouts and prompts then show. Each test starts from the four members and two levels that the
 * fixture stores and adds the bills, transfers or other rows it needs. The usual path is to insert
 * rows, call PrepareForOpening, set an edit or combo box, click a button and read a grid's column
 * back. Rows have to be stored before the opening or query that is to show them, because the grids
 * hold what was last read. The expected periods count on today being 2024-03-15.
 */
#include "members/member_management_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "core/input_method.h"
#include "db/data_module.h"
#include "member_windows_fixture.h"
#include "members/member_editor_window.h"
#include "platform/ui/time_mask_edit.h"

namespace {

using test_rows::InsertRow;

class MemberManagementWindowTest : public MemberWindowsFixture {
  protected:
    // The base fixture has to run first, since it provides the database and the window used below.
    // The levels are stored after the window exists, so a test sees them in ComboBox1 only because
    // opening fills the box.
    void SetUp() override {
        MemberWindowsFixture::SetUp();
        window = windows->HyglForm.get();
        // The order fixes the combo box indexes used by the tests: 0 is "所有等级", 1 is 金卡 and 2 is
        // 银卡.
        for (const char* level : {"金卡", "银卡"}) {
            InsertRow(db(), "会员等级", {{"会员等级", QString::fromUtf8(level)}});
        }
        member("M001", {{"会员姓名", "张三"}, {"会员等级", "金卡"}});
        member("M002", {{"会员姓名", "张四"}, {"会员等级", "银卡"}});
        // This name puts 张 in second place and carries a quote and two wildcard characters, so a
        // search that matched only the start of a name or treated its text as a pattern would give
        // other rows.
        member("M003", {{"会员姓名", "李张'%*"}, {"会员等级", "银卡"}});
        member("Z9", {{"会员姓名", "王五"}, {"会员等级", "金卡"}});
    }

    // Only the columns that tests tell bills apart by are parameters; the amounts are the same on
    // every bill. paidAt is written as "yyyy-MM-dd HH:mm:ss" and decides whether the bill falls in
    // the period shown.
    void bill(const QString& number, const QString& memberNumber, const QString& name,
              const QString& state, const QString& paidAt) {
        InsertRow(db(), "结帐单",
                  {{"帐单号", number},
                   {"会员编号", memberNumber},
                   {"会员姓名", name},
                   {"结帐状态", state},
                   {"消费金额", 100.0},
                   {"实收金额", 80.0},
                   {"收款时间", paidAt}});
    }
    void transfer(const QString& memberNumber, const QString& name, const QString& kind,
                  const QString& at) {
        InsertRow(db(), "会员转帐",
                  {{"会员编号", memberNumber},
                   {"会员姓名", name},
                   {"转帐类型", kind},
                   {"转帐金额", 10.0},
                   {"转帐时间", at}});
    }

    QTableView* grid(const QString& name) { return control<QTableView>(window, name); }
    QPushButton* button(const QString& name) { return control<QPushButton>(window, name); }
    QLineEdit* edit(const QString& name) { return control<QLineEdit>(window, name); }
    int rows(const QString& gridName) { return grid(gridName)->model()->rowCount(); }
    // Column 0 is the member number in DBGrid1, DBGrid2 and DBGrid3, so the default compares lists
    // by member; the bill number is column 2 of DBGrid2 and DBGrid7.
    QStringList column(const QString& gridName, int c = 0) {
        return GridColumnTexts(grid(gridName), c);
    }

    // Borrowed from windows->HyglForm, which keeps ownership; set anew in SetUp for each test.
    ThyglForm* window = nullptr;
};

TEST_F(MemberManagementWindowTest, TheConsoleOpensItOnTodayWithTheMemberLayout) {
    // Of the three bills only ZD1 may be listed: ZD2 was paid one second before the day begins,
    // and ZD3 has "*" in place of a member number.
    bill("ZD1", "M001", "张三", "已结帐", "2024-03-15 09:00:00");
    bill("ZD2", "M002", "张四", "已结帐", "2024-03-14 23:59:59");
    bill("ZD3", "*", "", "已结帐", "2024-03-15 09:30:00");
    transfer("M001", "张三", "转出", "2024-03-15 08:00:00");
    // Text left from before the opening, so the check for empty edits fails if opening does not
    // clear them.
    edit("Edit1")->setText("stale");
    // The expectations on the open window sit in the handler, so without this flag a command that
    // opened nothing would skip them unnoticed.
    bool shown = false;
    modals.on<ThyglForm>([&](ThyglForm* w) {
        shown = true;
        const auto* levels = control<QComboBox>(w, "ComboBox1");
        // The two stored levels plus the entry for all levels.
        EXPECT_EQ(levels->count(), 3);
        EXPECT_EQ(levels->itemText(0), "所有等级");
        EXPECT_EQ(levels->itemText(2), "银卡");
        EXPECT_EQ(levels->currentIndex(), 0);
        for (const char* e : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) {
            EXPECT_TRUE(control<QLineEdit>(w, e)->text().isEmpty()) << e;
        }
        EXPECT_EQ(column("DBGrid1"), (QStringList{"M001", "M002", "M003", "Z9"}));
        // Widths and hidden columns in the table's order.
        QTableView* members = grid("DBGrid1");
        EXPECT_EQ(members->columnWidth(0), 65);
        EXPECT_EQ(members->columnWidth(2), 40);
        EXPECT_EQ(members->columnWidth(18), 120);
        for (int hidden : {5, 8, 10, 12, 16, 17, 19}) {
            EXPECT_TRUE(members->isColumnHidden(hidden)) << hidden;
        }
        EXPECT_FALSE(members->isColumnHidden(13));
        for (const char* d : {"DateEdit1", "DateEdit2", "DateEdit9", "DateEdit10"}) {
            EXPECT_EQ(control<QDateEdit>(w, d)->text(), "2024-03-15") << d;
        }
        // Together with the dates these bounds cover the whole of today, from the first second to
        // the last.
        EXPECT_EQ(control<TimeMaskEdit>(w, "MaskEdit7")->text(), "00:00:00");
        EXPECT_EQ(control<TimeMaskEdit>(w, "MaskEdit8")->text(), "23:59:59");
        EXPECT_EQ(control<QComboBox>(w, "ComboBox2")->currentText(), "全部转帐记录");
        EXPECT_EQ(column("DBGrid2", 2), QStringList{"ZD1"}) << "today's member bills only";
        EXPECT_EQ(rows("DBGrid3"), 1);
        EXPECT_EQ(grid("DBGrid2")->columnWidth(2), 90);
        EXPECT_TRUE(grid("DBGrid5")->isColumnHidden(0));
        EXPECT_EQ(grid("DBGrid5")->columnWidth(3), 129);
        // M001 heads the member list and has a settled bill and a transfer, yet these grids stay
        // empty: a member's records are read on a click, not on opening.
        for (const char* g : {"DBGrid6", "DBGrid7", "DBGrid8", "DBGrid9", "DBGrid10"}) {
            EXPECT_EQ(rows(g), 0) << g;
        }
        EXPECT_EQ(grid("DBGrid6")->columnWidth(1), 230);
        EXPECT_EQ(control<QTabWidget>(w, "PageControl1")->currentIndex(), 0);
        EXPECT_EQ(control<QTabWidget>(w, "PageControl2")->currentIndex(), 0);
        w->reject();
    });
    EXPECT_TRUE(console->RunConsoleCommand("ToolButton5Click"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(prompts.empty()) << "no right is checked";
    EXPECT_FALSE(dm().ADODS_hyxx.isOpen()) << "closing closes the lists";
    EXPECT_FALSE(dm().ADOQ_hyxf.isOpen());
}

TEST_F(MemberManagementWindowTest, MemberSearchMatchesTheNameLiterallyAndTheLevel) {
    window->PrepareForOpening();
    struct Case {
        QString name;
        int level;
        QStringList numbers;
    };
    // The level is a ComboBox1 index and both conditions must hold: {"张", 2} drops M001, whose
    // name matches but whose level is 金卡. A lone "%" must find M003 only, where a wildcard would
    // find all four.
    const Case cases[] = {
        {"张", 0, {"M001", "M002", "M003"}},
        {"M00", 0, {}},  // the number is not searched
        {"'%*", 0, {"M003"}},
        {"%", 0, {"M003"}},
        {"", 1, {"M001", "Z9"}},
        {"张", 2, {"M002", "M003"}},
        {"", 0, {"M001", "M002", "M003", "Z9"}},
    };
    // All cases run in one opening, so each search has to replace the one before: {"张", 2} leaves
    // two rows and the last case must bring back all four.
    for (const Case& c : cases) {
        edit("Edit1")->setText(c.name);
        control<QComboBox>(window, "ComboBox1")->setCurrentIndex(c.level);
        button("SpeedButton8")->click();
        EXPECT_EQ(column("DBGrid1"), c.numbers) << c.name.toStdString() << " " << c.level;
    }
}

TEST_F(MemberManagementWindowTest, AClickOpensTheMembersRecords) {
    // ZD2 is not settled and ZD4 belongs to another member, so M002 should show ZD3 and ZD1. Both
    // were paid well before today, which shows that the period boxes do not limit these records.
    bill("ZD1", "M002", "张四", "已结帐", "2024-03-01 09:00:00");
    bill("ZD2", "M002", "张四", "挂帐", "2024-03-02 09:00:00");
    bill("ZD3", "M002", "张四", "已结帐", "2024-03-03 09:00:00");
    bill("ZD4", "M001", "张三", "已结帐", "2024-03-03 09:00:00");
    InsertRow(db(), "会员计次信息",
              {{"会员编号", "M002"}, {"充值项目", "搓澡"}, {"当前可用次数", 4}});
    transfer("M002", "张四", "转入", "2024-03-01 08:00:00");
    window->PrepareForOpening();
    // Moved off the first page so that the return to index 0 at the end can only come from the
    // click.
    control<QTabWidget>(window, "PageControl2")->setCurrentIndex(3);
    // DBGrid1CellClick takes no row and works from the current member, so the row has to be picked
    // first; going on without it would test some other member.
    ASSERT_TRUE(PickGridRow(grid("DBGrid1"), 0, "M002"));
    window->DBGrid1CellClick();
    EXPECT_EQ(column("DBGrid7", 2), (QStringList{"ZD3", "ZD1"})) << "settled only, newest first";
    EXPECT_EQ(column("DBGrid6", 1), QStringList{"搓澡"});
    EXPECT_EQ(column("DBGrid6", 2), QStringList{"4"});
    EXPECT_EQ(rows("DBGrid8"), 1);
    EXPECT_EQ(control<QTabWidget>(window, "PageControl2")->currentIndex(), 0);
}

TEST_F(MemberManagementWindowTest, PeriodPagesFilterByTheirKeywords) {
    // One bill per state and per member, so each state filter leaves exactly one row that names
    // its member.
    for (const auto& [number, name, state] : std::vector<std::tuple<QString, QString, QString>>{
             {"M001", "张三", "已结帐"}, {"M002", "张四", "挂帐"}, {"Z9", "王五", "充值卡充值"}}) {
        bill("B" + number, number, name, state, "2024-03-15 09:00:00");
    }
    transfer("M001", "张三", "转出", "2024-03-15 08:00:00");
    transfer("M002", "张四", "转入", "2024-03-15 08:00:00");
    // The name column deliberately holds a member number, so the keyword "M001" can find this row
    // only through the name.
    transfer("Z9", "M001", "转入", "2024-03-15 08:00:00");
    window->PrepareForOpening();

    // Page 2: number or name.
    edit("Edit2")->setText("M00");
    button("SpeedButton12")->click();
    EXPECT_EQ(column("DBGrid2"), (QStringList{"M001", "M002"}));
    edit("Edit2")->setText("王");
    button("SpeedButton12")->click();
    EXPECT_EQ(column("DBGrid2"), QStringList{"Z9"});
    // A state replaces the keyword, "刷新" shows the period again.
    window->N3Click();
    // Edit2 was last searched for "王", which M002's name 张四 does not contain, so this row appears
    // only if the state filter dropped the keyword.
    EXPECT_EQ(column("DBGrid2"), QStringList{"M002"});
    window->N6Click();
    EXPECT_EQ(column("DBGrid2"), QStringList{"Z9"});
    button("SpeedButton13")->click();
    EXPECT_EQ(rows("DBGrid2"), 3);
    window->N2Click();
    EXPECT_EQ(column("DBGrid2"), QStringList{"M001"});
    window->N1Click();
    EXPECT_EQ(rows("DBGrid2"), 3);

    // Page 3: the type by its first two characters, then the name only.
    struct Case {
        int type;
        QString keyword;
        QStringList numbers;
    };
    // The type is a ComboBox2 index: 1 lists 转出 and 2 lists 转入. {1, "张四"} is empty because 张四 has
    // only a 转入 transfer, so type and keyword must both match.
    const Case cases[] = {
        {0, "", {"M001", "M002", "Z9"}}, {1, "", {"M001"}},
        {2, "", {"M002", "Z9"}},         {2, "M001", {"Z9"}},  // the name column holds "M001"
        {0, "张", {"M001", "M002"}},     {1, "张四", {}}};
    for (const Case& c : cases) {
        control<QComboBox>(window, "ComboBox2")->setCurrentIndex(c.type);
        edit("Edit3")->setText(c.keyword);
        button("SpeedButton16")->click();
        EXPECT_EQ(column("DBGrid3"), c.numbers) << c.type << c.keyword.toStdString();
    }
}

TEST_F(MemberManagementWindowTest, APeriodThatEndsBeforeItStartsListsNothing) {
    bill("ZD1", "M001", "张三", "已结帐", "2024-03-15 09:00:00");
    window->PrepareForOpening();
    // Shows the bill is listed under the default period, so the later zero comes from the changed
    // date and not from missing data.
    EXPECT_EQ(rows("DBGrid2"), 1);
    // The period now runs from 2024-03-16 00:00:00 back to 2024-03-15 23:59:59, which no time can
    // satisfy.
    control<QDateEdit>(window, "DateEdit1")->setDate(QDate(2024, 3, 16));
    button("SpeedButton12")->click();
    EXPECT_EQ(rows("DBGrid2"), 0);
}

TEST_F(MemberManagementWindowTest, PrintoutsShowTheFilteredRowsWithPeriodMakerAndCount) {
    bill("ZD1", "M001", "张三", "已结帐", "2024-03-15 09:00:00");
    bill("ZD2", "M002", "张四", "挂帐", "2024-03-15 10:00:00");
    // Both lines carry the number of ZD2, the bill left current by the filter below; 30 + 20 gives
    // the 50.00 expected on the printout.
    InsertRow(db(), "结帐清单", {{"帐单号", "ZD2"}, {"消费项目", "门票"}, {"应收金额", 30.0}});
    InsertRow(db(), "结帐清单", {{"帐单号", "ZD2"}, {"消费项目", "搓澡"}, {"应收金额", 20.0}});
    window->PrepareForOpening();

    // Leaves only the 挂帐 bill ZD2, which fixes both the row count of the first printout and the
    // bill whose lines the second one lists.
    window->N3Click();
    button("SpeedButton15")->click();
    // Stops the test if nothing was printed, because last() needs a preview to return.
    ASSERT_EQ(previews.count(), 1);
    const RenderedReport& bills = previews.last();
    EXPECT_TRUE(bills.hasText("会员消费情况"));
    EXPECT_TRUE(bills.hasText("统计时间：2024-03-15 00:00:00 至 2024-03-15 23:59:59"));
    EXPECT_TRUE(bills.hasText("制表人：超级用户"));
    EXPECT_TRUE(bills.hasText("记录数：1"));
    EXPECT_TRUE(bills.hasText("ZD2"));
    EXPECT_FALSE(bills.hasText("ZD1")) << "the filtered rows only";

    // "列清单": the lines of the current bill.
    button("SpeedButton14")->click();
    ASSERT_EQ(previews.count(), 2);
    const RenderedReport& lines = previews.last();
    EXPECT_TRUE(lines.hasText("个人消费明细"));
    EXPECT_TRUE(lines.hasText("记录数：2"));
    EXPECT_TRUE(lines.hasText("门票"));
    EXPECT_TRUE(lines.hasText("50.00")) << "the sum of the line amounts";

    // Page 1: the members as listed.
    edit("Edit1")->setText("张");
    button("SpeedButton8")->click();
    button("SpeedButton9")->click();
    ASSERT_EQ(previews.count(), 3);
    EXPECT_TRUE(previews.last().hasText("会员信息表"));
    EXPECT_TRUE(previews.last().hasText("记录数：3"));
    EXPECT_FALSE(previews.last().hasText("Z9"));

    // Page 6 fills only its count.
    button("SpeedButton24")->click();
    EXPECT_TRUE(previews.last().hasText("兑换商品记录"));
    EXPECT_TRUE(previews.last().hasText("记录数：0"));
    // Searches the joined texts for the bare label, so the check fails whatever name might follow
    // it.
    EXPECT_FALSE(previews.last().texts().join("").contains("制表人："));

    // "列清单" on an empty list does nothing.
    window->N4Click();
    // Neither bill has the state chosen by N4Click, so there is no current bill to list.
    button("SpeedButton14")->click();
    // Four in all: bills, bill lines, members and page 6, which is printed even without rows.
    EXPECT_EQ(previews.count(), 4);
}

TEST_F(MemberManagementWindowTest, ReopeningShowsEveryListUnfiltered) {
    // Both rows fall within today, so the default period lists them and only the name search can
    // reduce them to one.
    InsertRow(db(), "会员计次充值",
              {{"会员编号", "M001"}, {"会员姓名", "张三"}, {"充值时间", "2024-03-15 09:00:00"}});
    InsertRow(db(), "会员计次充值",
              {{"会员编号", "M002"}, {"会员姓名", "张四"}, {"充值时间", "2024-03-15 09:00:00"}});
    window->PrepareForOpening();
    edit("Edit1")->setText("王");
    button("SpeedButton8")->click();
    edit("Edit6")->setText("张三");
    button("SpeedButton21")->click();
    EXPECT_EQ(rows("DBGrid1"), 1);
    EXPECT_EQ(rows("DBGrid11"), 1);
    // The filters are left in place on closing, so the full counts after the next opening show
    // that they do not carry over.
    window->reject();
    window->PrepareForOpening();
    EXPECT_EQ(rows("DBGrid1"), 4);
    EXPECT_EQ(rows("DBGrid11"), 2);
}

TEST_F(MemberManagementWindowTest, HooksRunAfterTheirRightOnACurrentMember) {
    int runs = 0;
    // The four hooks share one counter, so the totals below tell both that a hook ran and that no
    // other ran with it.
    window->RechargeMember = [&] { ++runs; };
    window->TransferFromMember = [&] { ++runs; };
    window->RedeemPoints = [&] { ++runs; };
    window->DeleteRedemption = [&] { ++runs; };
    window->PrepareForOpening();
    struct Case {
        const char* button;
        const char* right;
    };
    const Case cases[] = {
        {"SpeedButton4", "会员充值"}, {"SpeedButton5", "会员转帐"}, {"SpeedButton6", "兑换商品"}};
    logInWith({});
    for (const Case& c : cases) {
        // Each refusal is compared with a list of exactly one text, so prompts from the previous
        // button must be gone.
        prompts.clear();
        button(c.button)->click();
        EXPECT_EQ(
            prompts.texts(),
            QStringList{QString("对不起，您无权进行%1操作！").arg(QString::fromUtf8(c.right))});
    }
    EXPECT_EQ(runs, 0);
    logInWith({"会员充值", "会员转帐", "兑换商品"});
    for (const Case& c : cases) button(c.button)->click();
    EXPECT_EQ(runs, 3);
    // An empty member list: nothing.
    edit("Edit1")->setText("没有这个人");
    button("SpeedButton8")->click();
    // The user still holds all three rights here, so the unchanged count is due to the missing
    // current member alone.
    for (const Case& c : cases) button(c.button)->click();
    EXPECT_EQ(runs, 3);
    // Page 6 "删除" on an empty list: nothing; with a row: the hook.
    button("SpeedButton20")->click();
    EXPECT_EQ(runs, 3);
    InsertRow(db(), "兑换商品记录", {{"会员编号", "M001"}, {"兑换时间", "2024-03-15 09:00:00"}});
    // The row was stored after the page had been read, so the page must be queried again before
    // the delete button can find a current redemption.
    window->QueryPeriodPage(6);
    EXPECT_TRUE(window->HasCurrentRedemption());
    button("SpeedButton20")->click();
    EXPECT_EQ(runs, 4);
}

TEST_F(MemberManagementWindowTest, TheFreeTextFieldsGetTheInputMethod) {
    // The 9 is expected for the two windows together, while the checks below look at fields of
    // this window only.
    EXPECT_EQ(ApplyInputMethod("fcitx5", {window, windows->HyxxForm.get()}), 9);
    for (const char* e : {"Edit1", "Edit5"}) {
        EXPECT_EQ(edit(e)->property(kInputMethodProperty).toString(), "fcitx5");
    }
    // Qt returns an invalid value for a property that was never set, so this also rules out an
    // empty one.
    EXPECT_FALSE(edit("Edit6")->property(kInputMethodProperty).isValid());
}

}  // namespace
