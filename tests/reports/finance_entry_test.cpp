/*
 * Runs the finance window's entry work against a seeded database: ToolButton1 opens the expense
 * entry and ToolButton2 the income entry, both modal. A test first registers a callback with
 * modals under the class name of the window to come, then clicks; the callback fills in the fields
 * and presses the buttons while that click is still running. After the click returns, the test
 * reads the stored entries, the summary table and what the finance window shows.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "reports/finance_window.h"
#include "reports/income_expense_entry.h"
#include "reports/type_list_window.h"
#include "reports_fixture.h"
#include "support/window_controls.h"

namespace {

class FinanceEntryTest : public ReportsFixture {
  protected:
    void SetUp() override {
        ReportsFixture::SetUp();
        seed(QStringLiteral(
            "insert into [费用项目] ([类型名称],[附加说明]) values ('房租','每月'),('水电','');"
            "insert into [收入项目] ([类型名称],[附加说明]) values ('场地出租','');"));
        finance().PrepareForToday();
        finance().show();
    }
    TcwzhglForm& finance() { return *reports->CwzhglForm; }
    // Passes whatever a slot throws to ReportUncaught, so a test goes on after a failing click and
    // can look at the reported message.
    void click(QWidget* w, const char* name) {
        auto* button = control<QPushButton>(w, name);
        try {
            button->click();
        } catch (...) {
            ReportUncaught(std::current_exception());
        }
    }
    int entries() { return scalar("select count(*) from [费用收入]").toInt(); }
};

// The user types 50 and the row holds -50.0. Blanks around the two text fields are trimmed, and
// the summary and the detail list are already up to date when the click returns.
TEST_F(FinanceEntryTest, AnExpenseIsStoredNegativeAndTheSummaryFollows) {
    bool saved = false;
    modals.on(QStringLiteral("TfyszForm"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("增加费用"));
        auto* types = control<QComboBox>(w, "ComboBox1");
        EXPECT_EQ(types->count(), 2);
        EXPECT_EQ(types->currentText(), QStringLiteral("房租"));
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), QStringLiteral("0.00"));
        EXPECT_EQ(control<QDateEdit>(w, "DateEdit1")->date(), QDate(2024, 3, 15));
        control<QLineEdit>(w, "Edit1")->setText(QStringLiteral("50"));
        control<QLineEdit>(w, "Edit2")->setText(QStringLiteral(" 老王 "));
        control<QLineEdit>(w, "Edit3")->setText(QStringLiteral("三月 "));
        click(w, "BitBtn1");
        // Visibility is read inside the callback, straight after the save button, to show that the
        // save itself closed the window.
        saved = !w->isVisible();
    });
    click(&finance(), "ToolButton1");
    EXPECT_TRUE(saved);
    EXPECT_EQ(
        scalar("select [日期] || '|' || [项目名称] || '|' || [项目类型] || '|' || [金额] || '|' || "
               "[经办人] || '|' || [操作员] || '|' || [备注] from [费用收入]")
            .toString(),
        QStringLiteral("2024-03-15 00:00:00|房租|费用|-50.0|老王|超级用户|三月"));
    EXPECT_EQ(scalar("select [总金额] from [费用收入汇总] where [项目名称]='房租'").toDouble(),
              -50.0);
    EXPECT_EQ(control<QLabel>(&finance(), "Label1")->text(), QStringLiteral("[房租]明细"));
    EXPECT_EQ(control<QTableView>(&finance(), "DBGrid2")->model()->rowCount(), 1);
}

TEST_F(FinanceEntryTest, AZeroAmountIsRefusedAndKeepsTheWindow) {
    // Empty text, a lone point and a lone minus sign count as zero and get the same message as
    // "0".
    for (const char* amount : {"0", "", ".", "-", "0.00"}) {
        modals.on(QStringLiteral("TsrszForm"), [&](QWidget* w) {
            control<QLineEdit>(w, "Edit1")->setText(QString::fromUtf8(amount));
            control<QLineEdit>(w, "Edit2")->setText(QStringLiteral("老张"));
            click(w, "BitBtn1");
            EXPECT_TRUE(w->isVisible()) << amount;
            EXPECT_EQ(control<QLineEdit>(w, "Edit2")->text(), QStringLiteral("老张"));
            // The refused save leaves the window open, so it has to be rejected here for the outer
            // click to return.
            static_cast<QDialog*>(w)->reject();
        });
        click(&finance(), "ToolButton2");
        ASSERT_FALSE(prompts.empty());
        EXPECT_EQ(prompts.last().text, QStringLiteral("金额不能为零！"));
        EXPECT_EQ(prompts.last().kind, PromptKind::Error);
        // Without this, the next amount could pass on the message left by the previous one.
        prompts.clear();
    }
    EXPECT_EQ(entries(), 0);
}

TEST_F(FinanceEntryTest, TheRebuildFollowsTheTypeBoxAndThePeriod) {
    // The finance window lists expenses only: an income saved is left out.
    auto* box = control<QComboBox>(&finance(), "ComboBox1");
    box->setCurrentText(QStringLiteral("费用"));
    // Setting the text from code does not emit activated, which Qt keeps for a choice by the user,
    // so the test emits it itself.
    emit box->activated(box->currentIndex());
    modals.on(QStringLiteral("TsrszForm"), [&](QWidget* w) {
        control<QLineEdit>(w, "Edit1")
            ->setText(QStringLiteral("-20"));  // a correction, stored as typed
        click(w, "BitBtn1");
    });
    click(&finance(), "ToolButton2");
    EXPECT_EQ(scalar("select [金额] from [费用收入]").toDouble(), -20.0);
    EXPECT_EQ(scalar("select count(*) from [费用收入汇总]").toInt(), 0);
    // An entry dated outside the period is saved but not summed.
    modals.on(QStringLiteral("TfyszForm"), [&](QWidget* w) {
        control<QDateEdit>(w, "DateEdit1")->setDate(QDate(2024, 3, 1));
        control<QLineEdit>(w, "Edit1")->setText(QStringLiteral("-30"));  // stored positive
        click(w, "BitBtn1");
    });
    click(&finance(), "ToolButton1");
    // The expense entry turns the sign round, so -30 typed is stored as 30.
    EXPECT_EQ(scalar("select [金额] from [费用收入] where [项目类型]='费用'").toDouble(), 30.0);
    EXPECT_EQ(scalar("select count(*) from [费用收入汇总]").toInt(), 0);
    box->setCurrentText(QStringLiteral("全部项目"));
    emit box->activated(box->currentIndex());
    // With all items chosen the income of -20 is summed, but the expense dated 1 March is still
    // outside the period. The total is therefore -20 and not 10.
    EXPECT_EQ(scalar("select [总金额] from [费用收入汇总]").toDouble(), -20.0);
}

TEST_F(FinanceEntryTest, WithoutTypesAnEntryHasAnEmptyTypeName) {
    seed(QStringLiteral("delete from [收入项目];"));
    modals.on(QStringLiteral("TsrszForm"), [&](QWidget* w) {
        EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->count(), 0);
        control<QLineEdit>(w, "Edit1")->setText(QStringLiteral("8.8"));
        click(w, "BitBtn1");
    });
    click(&finance(), "ToolButton2");
    // The empty name must be stored as text and not as null: in SQL, joining null with || makes
    // the whole result null, and "|8.8" would not come out.
    EXPECT_EQ(scalar("select [项目名称] || '|' || [金额] from [费用收入]").toString(),
              QStringLiteral("|8.8"));
    // Qt compares a null string and an empty one as equal, so either form of a missing note
    // passes.
    EXPECT_EQ(scalar("select [附加说明] from [费用收入汇总]").toString(), QString());
}

TEST_F(FinanceEntryTest, AFailedRebuildAfterTheSaveKeepsOneEntryAndClosesTheWindow) {
    // The trigger aborts inserts into the summary table only, so the entry itself is stored and
    // the rebuild after it fails. A temp trigger exists just for the connection that made it, so
    // the rebuild must use the same one.
    seed(
        QStringLiteral("create temp trigger [no_summary] before insert on [费用收入汇总] begin "
                       "select raise(abort, 'summary refused'); end;"));
    bool closed = false;
    modals.on(QStringLiteral("TfyszForm"), [&](QWidget* w) {
        control<QLineEdit>(w, "Edit1")->setText(QStringLiteral("12.5"));
        click(w, "BitBtn1");
        closed = !w->isVisible();
    });
    click(&finance(), "ToolButton1");
    EXPECT_TRUE(closed);
    EXPECT_EQ(entries(), 1);
    ASSERT_FALSE(errors.messages().isEmpty());
    EXPECT_TRUE(errors.messages().last().contains(QStringLiteral("summary refused")));
}

// Callbacks nest here: the finance click opens the expense entry, whose SpeedButton1 opens the
// type list. Both must be registered before that outer click.
TEST_F(FinanceEntryTest, TheTypeListAddsDeletesAndRefillsItsEntryWindow) {
    TfyxmForm* list = reports->FyxmForm.get();
    modals.on(QStringLiteral("TfyxmForm"), [&](QWidget* w) {
        EXPECT_EQ(list->TypeListKind, 1);
        auto* name = control<QLineEdit>(w, "Edit1");
        name->setText(QStringLiteral("   "));
        click(w, "ToolButton1");
        EXPECT_EQ(prompts.last().text, QStringLiteral("类型名称不能为空！"));
        // The name is trimmed before the comparison, so it matches the seeded type; a refused name
        // stays in the edit exactly as typed.
        name->setText(QStringLiteral(" 房租 "));
        click(w, "ToolButton1");
        EXPECT_EQ(prompts.last().text, QStringLiteral("该类型名称已存在！"));
        EXPECT_EQ(name->text(), QStringLiteral(" 房租 "));
        name->setText(QStringLiteral("Rent"));
        click(w, "ToolButton1");
        name->setText(QStringLiteral("rENT"));  // differs only in case: a duplicate
        click(w, "ToolButton1");
        EXPECT_EQ(prompts.last().text, QStringLiteral("该类型名称已存在！"));
        // A quote, a percent sign and an asterisk have meanings in SQL text or patterns; the name
        // must be stored literally.
        name->setText(QStringLiteral("O'Neil 100% *"));
        control<QLineEdit>(w, "Edit2")->setText(QStringLiteral(" 说明 "));
        click(w, "ToolButton1");
        EXPECT_TRUE(name->text().isEmpty());
        // Deleting asks; Cancel keeps the row.
        auto* grid = control<QTableView>(w, "DBGrid1");
        EXPECT_TRUE(grid->isColumnHidden(0));
        // Two seeded types plus the two accepted names make four; the blank name and the
        // duplicates added nothing.
        EXPECT_EQ(grid->model()->rowCount(), 4);
        // The answer has to be in place before the click that asks.
        prompts.answer(false);
        click(w, "ToolButton2");
        EXPECT_EQ(prompts.last().text, QStringLiteral("是否要删除该类型信息？"));
        EXPECT_EQ(grid->model()->rowCount(), 4);
        // Leaving by this button refills the entry window's box, which then lists four types with
        // the first one selected.
        click(w, "ToolButton3");
    });
    modals.on(QStringLiteral("TfyszForm"), [&](QWidget* w) {
        click(w, "SpeedButton1");
        auto* types = control<QComboBox>(w, "ComboBox1");
        EXPECT_EQ(types->count(), 4);
        EXPECT_EQ(types->itemText(3), QStringLiteral("O'Neil 100% *"));
        EXPECT_EQ(types->currentIndex(), 0);
        static_cast<QDialog*>(w)->reject();
    });
    click(&finance(), "ToolButton1");
    EXPECT_EQ(
        scalar("select [附加说明] from [费用项目] where [类型名称]='O''Neil 100% *'").toString(),
        QStringLiteral("说明"));

    // The close box leaves the entry window's box as it was; a deleted type's
    // entries stay.
    seed(
        QStringLiteral("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额]) values "
                       "('2024-03-15 00:00:00','Rent','费用',-5);"));
    modals.on(QStringLiteral("TfyxmForm"), [&](QWidget* w) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        grid->selectRow(2);  // "Rent"
        // No answer is scripted this time, so the question gets true and the row is deleted.
        click(w, "ToolButton2");
        EXPECT_EQ(grid->model()->rowCount(), 3);
        static_cast<QDialog*>(w)->reject();
    });
    modals.on(QStringLiteral("TfyszForm"), [&](QWidget* w) {
        click(w, "SpeedButton1");
        // The table now holds three types, yet the box still lists four, because the list was left
        // by reject and not by ToolButton3.
        EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->count(), 4);
        static_cast<QDialog*>(w)->reject();
    });
    click(&finance(), "ToolButton1");
    EXPECT_EQ(scalar("select count(*) from [费用项目] where [类型名称]='Rent'").toInt(), 0);
    EXPECT_EQ(entries(), 1);
}

}  // namespace
