/*
 * Drives the voucher list and its dialog through their own controls and checks what reaches the
 * voucher table, the grid and the prompts. A test opens the list with openList, registers a script
 * for the dialog, and only then presses the button that shows it, because the script runs while
 * the dialog is up. Prompts collect across steps, so tests clear them before they compare the next
 * text. The judgement of a number range is also tested by itself, without windows or a database.
 */
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "cashier/voucher_dialog.h"
#include "cashier/voucher_list.h"
#include "cashier/voucher_range.h"
#include "cashier_fixture.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/time_mask_edit.h"
#include "support/window_controls.h"

namespace cashiertest {
namespace {

// Both ends count, so the size is end - start + 1: 1 to 1000 is 1000 numbers and is issued at
// once, 1 to 1001 asks first, and 1 to 100001 is one over the largest size that may still ask.
// Equal ends are a range of one.
TEST(VoucherRangeTest, RangesAreIssuedAskedOrRefusedBySize) {
    struct Range {
        qint64 start, end;
        VoucherRange verdict;
    };
    const Range ranges[] = {
        {5, 4, VoucherRange::Reversed},        {5, 5, VoucherRange::Issue},
        {1, 1000, VoucherRange::Issue},        {1, 1001, VoucherRange::Ask},
        {1, 100000, VoucherRange::Ask},        {1, 100001, VoucherRange::TooMany},
        {0, 2147483647, VoucherRange::TooMany}};
    for (const Range& r : ranges)
        EXPECT_EQ(JudgeVoucherRange(r.start, r.end), r.verdict) << r.start << "-" << r.end;
}

class VouchersTest : public CashierFixture {
  protected:
    TdjqglForm& list() { return *windows->DjqglForm; }
    // "发放" with the dialog filled by `fill`, then "确定" (once or as the script says).
    void issue(const QString& from, const QString& to, double face, const QString& remark = {},
               int presses = 1) {
        // Registered before the click below, since the click shows the dialog and the script has
        // to be waiting for it. The checks at its start pin what a new voucher begins with; the
        // 10:30:00 is also the time expected in the stored rows.
        modals.on<TffdjqForm>([=, this](TffdjqForm* w) {
            EXPECT_TRUE(w->AddMode);
            EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentText(), "有效");
            EXPECT_EQ(control<MoneyEdit>(w, "CurrencyEdit1")->value(), 0);
            EXPECT_EQ(control<TimeMaskEdit>(w, "MaskEdit1")->text(), "10:30:00");
            control<QLineEdit>(w, "Edit1")->setText(from);
            control<QLineEdit>(w, "Edit2")->setText(to);
            control<MoneyEdit>(w, "CurrencyEdit1")->setValue(face);
            control<QLineEdit>(w, "Edit3")->setText(remark);
            for (int i = 0; i < presses; ++i) control<QPushButton>(w, "BitBtn1")->click();
        });
        control<QToolButton>(&list(), "SpeedButton1")->click();
    }
    // Rows come back in the order of [编号], not of the voucher number, so last() is the row written
    // last even when its number is the smallest, such as 7 after 1005.
    QStringList vouchers() {
        Query q(db(),
                "select [代金券编号],[票面金额],[发放时间],[是否有效],[说明] from [代金券] "
                "order by [编号]");
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << QStringList{q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                                q.field(3).asString(), q.field(4).asString()}
                        .join('|');
        return rows;
    }
    void openList() {
        // An empty script is enough here: the command only has to create and show the list, and
        // the test then works on the same form after it has closed.
        modals.on<TdjqglForm>([](TdjqglForm*) {});
        ASSERT_TRUE(console->RunConsoleCommand("N24Click"));
        vexmorDMForm->ADODS_djq.open();  // the script closed it; the tests act as if open
        list().ReloadList();
    }
};

TEST_F(VouchersTest, ARangeIsIssuedOneRowPerNumber) {
    openList();
    EXPECT_EQ(control<TimeMaskEdit>(&list(), "MaskEdit2")->text(), "23:59:59");
    issue("1001", "1005", 50);
    QStringList expected;
    // A remark left empty when issuing is stored as "*", so 1001 gives "1001|50|2024-03-15
    // 10:30:00|有效|*".
    for (int n = 1001; n <= 1005; ++n)
        expected << QString::number(n) + "|50|2024-03-15 10:30:00|有效|*";
    EXPECT_EQ(vouchers(), expected);
    issue("1001", "1005", 50, "再发");
    EXPECT_EQ(vouchers().size(), 10) << "issued again: five more rows";
    // Leading zeros are lost because the number is stored as a number: "0007" reads back as 7. The
    // apostrophe checks that a remark reaches the table unchanged.
    issue("0007", "0007", 12.5, "O'Neil 说明");
    EXPECT_EQ(vouchers().last(), "7|12.5|2024-03-15 10:30:00|有效|O'Neil 说明");
    QTableView* grid = control<QTableView>(&list(), "DBGrid1");
    // Five rows, five more for the repeated range, and one for number 7.
    EXPECT_EQ(grid->model()->rowCount(), 11);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->columnWidth(3), 160);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(VouchersTest, RefusalsWriteNothing) {
    openList();
    struct Case {
        const char* from;
        const char* to;
        double face;
        const char* message;
    };
    // The dialog's checks in turn. 2147483648 is one more than a signed 32-bit integer holds; that
    // range is also far over 100000 numbers, so its message shows that the size of the number is
    // judged before the size of the range.
    const Case cases[] = {
        {"", "5", 50, "代金券起始编号不能为空！"},
        {"1", "", 50, "代金券终止编号不能为空！"},
        {"9", "5", 50, "代金券起始编号不能大于终止编号！"},
        {"1", "5", 0, "票面金额不能为零！"},
        {"1", "5", -5, "票面金额不能为零！"},
        {"1", "2147483648", 50, "代金券编号过大！"},
        {"1", "100001", 50, "一次最多发放100000张代金券！"},
    };
    for (const Case& c : cases) {
        prompts.clear();
        issue(c.from, c.to, c.face);
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.message;
    }
    prompts.clear();
    // Declines the question that 1001 numbers raise, one more than may be issued without asking.
    prompts.answer(false);
    issue("1", "1001", 50);
    EXPECT_EQ(prompts.texts(), QStringList{"确定要发放1001张代金券吗？"});
    // Checked once for all attempts above: neither a refusal nor the declined question may leave a
    // row.
    EXPECT_EQ(count("代金券"), 0);
    EXPECT_TRUE(vexmorDMForm->ADODS_djq.isOpen());
}

TEST_F(VouchersTest, AnIncompleteIssueTimeKeepsTheListOpen) {
    openList();
    modals.on<TffdjqForm>([this](TffdjqForm* w) {
        control<QLineEdit>(w, "Edit1")->setText("1");
        control<QLineEdit>(w, "Edit2")->setText("2");
        control<MoneyEdit>(w, "CurrencyEdit1")->setValue(10);
        // A time with missing digits is refused with the dialog still open, which can only be seen
        // inside the script, before the dialog goes away.
        control<TimeMaskEdit>(w, "MaskEdit1")->setText("12:3");
        control<QPushButton>(w, "BitBtn1")->click();
        EXPECT_TRUE(w->isVisible());
    });
    control<QToolButton>(&list(), "SpeedButton1")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"请输入完整有效的时间（时:分:秒）！"});
    EXPECT_EQ(count("代金券"), 0);
    EXPECT_TRUE(vexmorDMForm->ADODS_djq.isOpen());
}

TEST_F(VouchersTest, AVoucherIsChangedAndDeleted) {
    openList();
    issue("1", "2", 50, "首发");
    // Gives voucher 2 a state for which the dialog's box is expected to select nothing (index -1).
    // Saving without choosing one then stores an empty state, as the final rows show.
    execute("update [代金券] set [是否有效]='作废' where [代金券编号]=2");
    // The update went past the open dataset, so it is read again before the grid is used.
    vexmorDMForm->ADODS_djq.refresh();
    list().ReloadList();
    QTableView* grid = control<QTableView>(&list(), "DBGrid1");
    ASSERT_TRUE(PickGridRow(grid, 1, "2"));
    modals.on<TffdjqForm>([this](TffdjqForm* w) {
        EXPECT_FALSE(w->AddMode);
        EXPECT_FALSE(control<QLineEdit>(w, "Edit1")->isEnabled());
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "2");
        EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentIndex(), -1);
        EXPECT_EQ(control<QLineEdit>(w, "Edit3")->text(), "首发");
        // The zero is refused first and the dialog stays, so the same script can correct the
        // amount and press again.
        control<MoneyEdit>(w, "CurrencyEdit1")->setValue(0);
        control<QPushButton>(w, "BitBtn1")->click();
        EXPECT_EQ(prompts.texts(), QStringList{"票面金额不能为零！"});
        control<MoneyEdit>(w, "CurrencyEdit1")->setValue(80);
        control<QLineEdit>(w, "Edit3")->clear();
        control<TimeMaskEdit>(w, "MaskEdit1")->setText("08:00:00");
        control<QPushButton>(w, "BitBtn1")->click();
    });
    list().DBGrid1DblClick();
    EXPECT_EQ(vouchers(),
              (QStringList{"1|50|2024-03-15 10:30:00|有效|首发", "2|80|2024-03-15 08:00:00||"}));

    ASSERT_TRUE(PickGridRow(grid, 1, "1"));
    prompts.clear();
    // One answer for each press of the delete button: the first keeps both rows, the second
    // removes voucher 1.
    prompts.answer({false, true});
    control<QToolButton>(&list(), "SpeedButton3")->click();
    EXPECT_EQ(count("代金券"), 2);
    control<QToolButton>(&list(), "SpeedButton3")->click();
    EXPECT_EQ(prompts.texts(),
              (QStringList{"确定删除该代金券信息吗？", "确定删除该代金券信息吗？"}));
    EXPECT_EQ(vouchers(), QStringList{"2|80|2024-03-15 08:00:00||"});
}

TEST_F(VouchersTest, TheQueryShowsTheVouchersOfThePeriod) {
    // One second outside and exactly on each end of 15 March, so the query must include both
    // 00:00:00 and 23:59:59. The remark repeats the time, which lets the grid's column 5 tell the
    // rows apart.
    for (const char* at : {"2024-03-14 23:59:59", "2024-03-15 00:00:00", "2024-03-15 23:59:59",
                           "2024-03-16 00:00:00"})
        InsertRow(db(), "代金券",
                  {{"代金券编号", 1}, {"票面金额", 10}, {"发放时间", at}, {"说明", at}});
    openList();
    QTableView* grid = control<QTableView>(&list(), "DBGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 4) << "every voucher until 查询";
    control<QToolButton>(&list(), "SpeedButton4")->click();
    EXPECT_EQ(GridColumnTexts(grid, 5),
              (QStringList{"2024-03-15 00:00:00", "2024-03-15 23:59:59"}));
    control<TimeMaskEdit>(&list(), "MaskEdit2")->setText("1");
    control<QToolButton>(&list(), "SpeedButton4")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"请输入完整有效的时间（时:分:秒）！"});
    EXPECT_EQ(grid->model()->rowCount(), 2) << "the last filter stays";
    // Closing the list also drops the filter, so the shared dataset does not carry this period
    // into its next use.
    list().reject();
    EXPECT_FALSE(vexmorDMForm->ADODS_djq.isOpen());
    EXPECT_TRUE(vexmorDMForm->ADODS_djq.filter().isEmpty());
}

}  // namespace
}  // namespace cashiertest
