/*
 * Drives the bill merge window over a database with three wristbands on two bills. A wristband
 * picked in the left list moves to the merge list; the first one added is the main one until a
 * click on another row chooses that instead. Confirming gives the listed wristbands' open bills,
 * lines and commission rows the main wristband's bill number. The tests read these numbers back
 * with billsOf.
 */
#include "frontdesk/bill_merge.h"

#include <QLineEdit>
#include <QTableView>

#include "frontdesk_fixture.h"
#include "support/table_rows.h"

namespace {

// 008 on bill A; 015 and 016 on bill B, each with a line and a commission row
// of its bill (016 also one of an older bill).
class BillMergeTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        const struct {
            const char* bill;
            const char* wristband;
        } rows[] = {{"KDA", "008"}, {"KDB", "015"}, {"KDB", "016"}};
        for (const auto& r : rows) {
            test_rows::AddOpenBill(
                db(),
                {.bill = r.bill, .wristband = r.wristband, .deposit = 10, .arrival = clock.now()});
            // The line's number is kept because the commission row refers to its line by it.
            const qint64 line = test_rows::AddLine(
                db(),
                {.bill = r.bill, .wristband = r.wristband, .code = "G", .item = "茶", .price = 5});
            test_rows::InsertRow(db(), QStringLiteral("员工提成"),
                                 {{"标记编号", line}, {"帐单号", r.bill}, {"手牌号", r.wristband}});
        }
        // This row shares only the wristband with the current bill, so a merge that updated
        // commission by wristband alone would change it.
        test_rows::InsertRow(db(), QStringLiteral("员工提成"),
                             {{"标记编号", 99}, {"帐单号", "KD旧"}, {"手牌号", "016"}});
        // The window is prepared after the rows are written, so that its left list finds them.
        window = std::make_unique<TbtjsForm>();
        window->Prepare();
    }
    void TearDown() override {
        // The window goes before the fixture that it was opened on is taken down.
        window.reset();
        FrontdeskFixture::TearDown();
    }
    QTableView* left() { return control<QTableView>(window.get(), "DBGrid1"); }
    QTableView* merge() { return control<QTableView>(window.get(), "DBGrid2"); }
    // Picking makes the row current, and the button moves the current row. A failed ASSERT leaves
    // only this helper, so the test goes on without the wristband.
    void add(const QString& wristband) {
        ASSERT_TRUE(PickGridRow(left(), 1, wristband));
        window->SpeedButton1Click();
    }
    // "bill" per table of the wristband: open bill, line, commission rows.
    QString billsOf(const QString& wristband) {
        // Tables are joined by a space and rows within a table by a comma, in the order written.
        // Before a merge 016 gives "KDB KDB KDB,KD旧": one open bill, one line and two commission
        // rows.
        QStringList bills;
        for (const char* table : {"顾客开单", "顾客消费", "员工提成"}) {
            Query q(db(), QStringLiteral("select group_concat([帐单号]) from (select [帐单号] "
                                         "from [%1] where [手牌号]=:sph order by rowid)")
                              .arg(QString::fromUtf8(table)));
            q.bindText("sph", wristband);
            q.open();
            bills << q.field(0).asString();
        }
        return bills.join(' ');
    }
    std::unique_ptr<TbtjsForm> window;
};

TEST_F(BillMergeTest, TheOtherWristbandsMoveToTheMainBillWithTheirLinesAndCommission) {
    EXPECT_EQ(GridColumnTexts(left(), 1), (QStringList{"008", "015", "016"}));
    EXPECT_EQ(left()->columnWidth(2), 120);
    add("008");
    add("015");
    add("016");
    EXPECT_EQ(control<QLineEdit>(window.get(), "Edit2")->text(), "008");
    // Wristbands that were added no longer appear on the left.
    EXPECT_EQ(GridColumnTexts(left(), 1), QStringList{});
    window->BitBtn1Click();
    EXPECT_EQ(prompts.texts(), QStringList{"合并后，主单将负责支付所有子单的消费款项！\n\n"
                                           "请确认，是否执行该操作？"});
    // The main wristband 008 is on KDA, so 015 and 016 change from KDB to KDA in the three tables,
    // while the older KD旧 row stays.
    EXPECT_EQ(billsOf("008"), "KDA KDA KDA");
    EXPECT_EQ(billsOf("015"), "KDA KDA KDA");
    EXPECT_EQ(billsOf("016"), "KDA KDA KDA,KD旧");
    EXPECT_FALSE(vexmorDMForm->ADODS_hbq1.isOpen());
    EXPECT_FALSE(vexmorDMForm->ADODS_hbq2.isOpen());
}

TEST_F(BillMergeTest, AClickChoosesTheMainWristbandAndRemovingFollowsTheCurrentRow) {
    add("008");
    add("015");
    // The text filters the left list: the space is ignored, and "16" finds 016 by a part of its
    // number.
    control<QLineEdit>(window.get(), "Edit1")->setText(" 16");
    EXPECT_EQ(GridColumnTexts(left(), 1), QStringList{"016"});
    add("016");
    control<QLineEdit>(window.get(), "Edit1")->clear();
    EXPECT_EQ(GridColumnTexts(left(), 1), QStringList{});
    ASSERT_TRUE(PickGridRow(merge(), 1, "016"));
    // Removes the row picked above, and the wristband returns to the left list.
    window->SpeedButton2Click();
    EXPECT_EQ(GridColumnTexts(left(), 1), QStringList{"016"});
    // The click makes 015 the main wristband in place of 008, so 008 now moves to KDB, the
    // opposite direction to the test before.
    window->DBGrid2CellClick(merge()->model()->index(FindGridRow(merge(), 1, "015"), 1));
    EXPECT_EQ(control<QLineEdit>(window.get(), "Edit2")->text(), "015");
    window->BitBtn1Click();
    EXPECT_EQ(billsOf("008"), "KDB KDB KDB");
    EXPECT_EQ(billsOf("015"), "KDB KDB KDB");
    EXPECT_EQ(billsOf("016"), "KDB KDB KDB,KD旧");
}

TEST_F(BillMergeTest, AnEmptyListACancelOrTheMainAloneChangeNothing) {
    window->BitBtn1Click();
    EXPECT_EQ(prompts.last().text, "合并区域不能为空！");
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    add("015");
    add("008");
    // Answers the next question with no.
    prompts.answer(false);
    window->BitBtn1Click();  // the question cancelled: the window stays
    EXPECT_EQ(GridColumnTexts(merge(), 1), (QStringList{"015", "008"}));
    window->BitBtn2Click();
    EXPECT_EQ(billsOf("008"), "KDA KDA KDA");

    // Preparing again must empty the merge list, or the wristbands left from the cancelled try
    // would be merged below.
    window->Prepare();
    EXPECT_EQ(GridColumnTexts(merge(), 1), QStringList{});
    add("015");
    window->BitBtn1Click();
    EXPECT_EQ(billsOf("015"), "KDB KDB KDB");
    EXPECT_EQ(billsOf("016"), "KDB KDB KDB,KD旧");
}

TEST_F(BillMergeTest, AFailureAtTheSecondWristbandLeavesEveryBillAsItWas) {
    // The trigger refuses to change the line of 016, which was added last. By then 015 may already
    // have been moved, so finding it on KDB again shows that the merge is undone as a whole.
    execute(
        "create trigger refuse before update on [顾客消费] when old.[手牌号]='016' begin "
        "select raise(abort,'拒绝'); end");
    add("008");
    add("015");
    add("016");
    // The failure must reach the caller and not be swallowed by the window.
    EXPECT_ANY_THROW(window->BitBtn1Click());
    EXPECT_EQ(billsOf("015"), "KDB KDB KDB");
    EXPECT_EQ(billsOf("016"), "KDB KDB KDB,KD旧");
}

}  // namespace
