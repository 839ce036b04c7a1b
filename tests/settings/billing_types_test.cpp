// The hourly billing types of the page "消费、计费设置" with their dialog
// "包厢计费类型", and the all-day billing settings.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/money_edit.h"
#include "platform/ui/spin_edit.h"
#include "platform/ui/time_mask_edit.h"
#include "settings/billing_type_dialog.h"
#include "settings_window_fixture.h"

namespace {

using settings_test::PickRow;

// The tests fill this by position, so the order of the fields is part of its use: name, the
// minutes of both tiers, both fees, unit, slice, price, cap, then the billing choice. What a list
// leaves out keeps its default, such as a unit of 60 minutes and a slice of 15.
struct TypeInput {
    QString name;
    QString tier1Minutes, tier2Minutes;
    double tier1Fee = 0, tier2Fee = 0;
    QString unit = QStringLiteral("60"), slice = QStringLiteral("15");
    double price = 40, cap = 0;
    bool byMinimumSlice = false;
};

// The numbers in the control names do not follow the order of the input: the name goes to Edit3,
// while Edit1 and Edit2 take the tier minutes. Tiers are entered as given, so putting them in
// order is left to the dialog.
void Fill(QWidget* d, const TypeInput& in) {
    control<QLineEdit>(d, "Edit3")->setText(in.name);
    control<QLineEdit>(d, "Edit1")->setText(in.tier1Minutes);
    control<MoneyEdit>(d, "CurrencyEdit1")->setValue(in.tier1Fee);
    control<QLineEdit>(d, "Edit2")->setText(in.tier2Minutes);
    control<MoneyEdit>(d, "CurrencyEdit2")->setValue(in.tier2Fee);
    control<QLineEdit>(d, "Edit4")->setText(in.unit);
    control<QLineEdit>(d, "Edit5")->setText(in.slice);
    control<MoneyEdit>(d, "CurrencyEdit3")->setValue(in.price);
    control<MoneyEdit>(d, "CurrencyEdit4")->setValue(in.cap);
    control<QRadioButton>(d, in.byMinimumSlice ? "RadioButton1" : "RadioButton2")->setChecked(true);
}

void Press(QWidget* d, const char* button) { control<QPushButton>(d, button)->click(); }

class BillingTypesTest : public settings_test::SettingsWindowTest {
  protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        Prepare(QStringLiteral("消费、计费设置"));
    }

    // "添加类型" with the dialog filled as given and "确定" pressed.
    void Add(const TypeInput& in) {
        // The handler is registered before the click because it has to be ready when the dialog
        // appears. It refers to the argument of this call, so it must have run by the time Add
        // returns.
        modals.on("TjflxForm", [&](QWidget* d) {
            Fill(d, in);
            Press(d, "BitBtn1");
        });
        window->BitBtn34Click();
    }
};

TEST_F(BillingTypesTest, TiersInEitherOrderAreStoredLongestFirstAndShownBackThatWay) {
    // The two inputs give the same tiers in opposite order: 10 minutes for 5 with 30 minutes for
    // 20, then the reverse. Both must end as 30 and 20 in the first pair of columns and 10 and 5
    // in the second, so a fee has to move with its minutes.
    Add({QStringLiteral("小包"), QStringLiteral("10"), QStringLiteral("30"), 5, 20,
         QStringLiteral("60"), QStringLiteral("15"), 40, 50, true});
    Add({QStringLiteral("大包"), QStringLiteral("30"), QStringLiteral("10"), 20, 5});
    for (const QString& name : {QStringLiteral("小包"), QStringLiteral("大包")}) {
        SCOPED_TRACE(name.toStdString());
        const QString where =
            QStringLiteral(" from [钟点计费] where [包厢计费类型]='%1'").arg(name);
        EXPECT_EQ(count("select [进店后多久开始计费(分钟)]" + where), 30);
        EXPECT_DOUBLE_EQ(scalar("select [费用1]" + where).toDouble(), 20);
        EXPECT_EQ(count("select [开单时间2]" + where), 10);
        EXPECT_DOUBLE_EQ(scalar("select [费用2]" + where).toDouble(), 5);
    }
    EXPECT_EQ(scalar("select [不足计费单位的计费方法] from [钟点计费] where [包厢计费类型]='小包'")
                  .toString(),
              QStringLiteral("按最小计费单位计费"));
    EXPECT_EQ(scalar("select [不足计费单位的计费方法] from [钟点计费] where [包厢计费类型]='大包'")
                  .toString(),
              QStringLiteral("按一个计费单位计费"));
    EXPECT_TRUE(prompts.empty());

    // The list shows both; editing the first shows its 30-minute tier first and
    // keeps its name fixed.
    auto* grid = control<QTableView>("DBGrid10");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->columnWidth(4), 150);
    PickRow(window.get(), "DBGrid10", 0);
    modals.on("TjflxForm", [&](QWidget* d) {
        EXPECT_EQ(control<QLineEdit>(d, "Edit3")->text(), QStringLiteral("小包"));
        EXPECT_FALSE(control<QLineEdit>(d, "Edit3")->isEnabled());
        EXPECT_EQ(control<QLineEdit>(d, "Edit1")->text(), QStringLiteral("30"));
        EXPECT_DOUBLE_EQ(control<MoneyEdit>(d, "CurrencyEdit1")->value(), 20);
        EXPECT_EQ(control<QLineEdit>(d, "Edit2")->text(), QStringLiteral("10"));
        EXPECT_DOUBLE_EQ(control<MoneyEdit>(d, "CurrencyEdit2")->value(), 5);
        EXPECT_DOUBLE_EQ(control<MoneyEdit>(d, "CurrencyEdit4")->value(), 50);
        EXPECT_TRUE(control<QRadioButton>(d, "RadioButton1")->isChecked());
        EXPECT_EQ(control<QGroupBox>(d, "GroupBox1")->title(),
                  QStringLiteral("开单点单30分钟后的计费方式"));
        // An edit changes the numbers of the row with this name only.
        control<QLineEdit>(d, "Edit2")->setText(QStringLiteral("45"));
        // The second tier now has 45 minutes against 30 in the first, so the save has to exchange
        // them again: 45 goes to the first column and 30 to the second.
        Press(d, "BitBtn1");
    });
    window->BitBtn35Click();
    EXPECT_FALSE(window->JflxForm->AddMode);
    EXPECT_EQ(
        count("select [进店后多久开始计费(分钟)] from [钟点计费] where [包厢计费类型]='小包'"), 45);
    EXPECT_EQ(count("select [开单时间2] from [钟点计费] where [包厢计费类型]='小包'"), 30);
    // Still two rows: the edit wrote to the existing row instead of adding one.
    EXPECT_EQ(count("select count(*) from [钟点计费]"), 2);
}

TEST_F(BillingTypesTest, EqualTierMinutesKeepTheSecondTiersFeeInFee1) {
    // With equal minutes neither tier is longer, yet the fees are still exchanged: the first
    // tier's 8 and the second's 3 are stored as 3 in the first fee column and 8 in the second. A
    // comparison that left equal tiers alone would give 8 and 3.
    Add({QStringLiteral("等时"), QStringLiteral("60"), QStringLiteral("60"), 8, 3});
    EXPECT_EQ(count("select [进店后多久开始计费(分钟)] from [钟点计费]"), 60);
    EXPECT_EQ(count("select [开单时间2] from [钟点计费]"), 60);
    EXPECT_DOUBLE_EQ(scalar("select [费用1] from [钟点计费]").toDouble(), 3);
    EXPECT_DOUBLE_EQ(scalar("select [费用2] from [钟点计费]").toDouble(), 8);
}

TEST_F(BillingTypesTest, TheDialogRefusesAnEmptyNameALargerSliceAndADuplicateName) {
    // The row the duplicate case collides with; it also fixes the expected count at 1 for the
    // refusals.
    Add({QStringLiteral("标准"), QStringLiteral("1"), QStringLiteral("1")});
    ASSERT_EQ(count("select count(*) from [钟点计费]"), 1);

    struct Case {
        TypeInput input;
        QString message;
        PromptKind kind;
        const char* focus;
    };
    // One fault per input. Three spaces count as an empty name, a slice of 61 is just above the
    // unit of 60, and 标准 between spaces equals the stored name once trimmed.
    const Case cases[] = {
        {{QStringLiteral("   "), QStringLiteral("1"), QStringLiteral("1")},
         QStringLiteral("计费类型名称不能为空！"),
         PromptKind::Error,
         "Edit3"},
        {{QStringLiteral("新类型"), QStringLiteral("1"), QStringLiteral("1"), 0, 0,
          QStringLiteral("60"), QStringLiteral("61")},
         QStringLiteral("最小计费单位不能大于基本计费单位！"),
         PromptKind::Warning,
         "Edit5"},
        // Jet compares names without regard to case.
        {{QStringLiteral(" 标准 "), QStringLiteral("1"), QStringLiteral("1")},
         QStringLiteral("该计费类型名称已存在！"),
         PromptKind::Error,
         "Edit3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        prompts.clear();
        // Set inside the handler, because the dialog is closed by the time the click returns. It
        // starts false, so the later check also fails if the dialog was not shown at all.
        bool stayedOpen = false;
        modals.on("TjflxForm", [&](QWidget* d) {
            Fill(d, c.input);
            Press(d, "BitBtn1");
            stayedOpen = d->isVisible();
            EXPECT_EQ(d->focusWidget(), control<QWidget>(d, c.focus));
            // The refused save leaves the modal dialog open; without this press it would not close
            // and the click that opened it would not return.
            Press(d, "BitBtn2");
        });
        window->BitBtn34Click();
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text, c.message);
        EXPECT_EQ(prompts.last().kind, c.kind);
        EXPECT_EQ(prompts.last().caption, kPromptCaption);
        EXPECT_EQ(count("select count(*) from [钟点计费]"), 1);
    }

    // A slice equal to the unit is accepted.
    Add({QStringLiteral("整点"), QStringLiteral("1"), QStringLiteral("1"), 0, 0,
         QStringLiteral("60"), QStringLiteral("60")});
    EXPECT_EQ(count("select count(*) from [钟点计费] where [包厢计费类型]='整点'"), 1);
}

TEST_F(BillingTypesTest, MinuteEditsNeverHoldLessThanOneAndTheCaptionFollowsTheTiers) {
    modals.on("TjflxForm", [&](QWidget* d) {
        EXPECT_EQ(control<QGroupBox>(d, "GroupBox1")->title(),
                  QStringLiteral("开单点单1分钟后的计费方式"));
        EXPECT_TRUE(control<QRadioButton>(d, "RadioButton2")->isChecked());
        auto* tier2 = control<QLineEdit>(d, "Edit2");
        // The other tier is still at 1 minute, so the caption takes the longer of the two, here
        // 90.
        tier2->setText(QStringLiteral("90"));
        EXPECT_EQ(control<QGroupBox>(d, "GroupBox1")->title(),
                  QStringLiteral("开单点单90分钟后的计费方式"));
        for (const char* name : {"Edit1", "Edit2", "Edit4", "Edit5"}) {
            auto* edit = control<QLineEdit>(d, name);
            // An empty text or 0 turns into 1 at once, on the change of the text and not at the
            // save. Code that clears one of these edits before filling it therefore finds 1 in it,
            // not an empty edit.
            edit->setText(QString());
            EXPECT_EQ(edit->text(), QStringLiteral("1")) << name;
            edit->setText(QStringLiteral("0"));
            EXPECT_EQ(edit->text(), QStringLiteral("1")) << name;
        }
        Press(d, "BitBtn2");
    });
    window->BitBtn34Click();
    EXPECT_EQ(count("select count(*) from [钟点计费]"), 0);
}

TEST_F(BillingTypesTest, AMinuteEntryTooLongToConvertIsCutToSixDigitsNeverStoredAsZero) {
    // The first six digits remain: 30000000000 becomes 300000, 99999999999 becomes 999999 and
    // 40000000000 becomes 400000. The shortened slice is still below the shortened unit, so the
    // save passes, and 300000 is the longer tier against 1.
    Add({QStringLiteral("长"), QStringLiteral("30000000000"), QStringLiteral("1"), 0, 0,
         QStringLiteral("99999999999"), QStringLiteral("40000000000")});
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(count("select [计费单位(分钟)] from [钟点计费]"), 999999);
    EXPECT_EQ(count("select [计费时间片(分钟)] from [钟点计费]"), 400000);
    EXPECT_EQ(count("select [进店后多久开始计费(分钟)] from [钟点计费]"), 300000);
}

TEST_F(BillingTypesTest, DeleteAsksUnderTheDeleteCaptionAndDoesNothingOnAnEmptyList) {
    // On an empty list the delete must stop before its question, since there is no row to delete.
    window->BitBtn36Click();
    window->BitBtn35Click();  // no dialog shown: the list is empty
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(modals.shown().isEmpty());

    Add({QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("1")});
    Add({QStringLiteral("乙"), QStringLiteral("1"), QStringLiteral("1")});
    PickRow(window.get(), "DBGrid10", 1);
    // Holds for the next question only: the second delete below gives no answer beforehand and
    // still goes through.
    prompts.answer(false);
    window->BitBtn36Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("确定删除该类型信息吗？"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(prompts.last().caption, kDeleteCaption);
    EXPECT_EQ(count("select count(*) from [钟点计费]"), 2);
    PickRow(window.get(), "DBGrid10", 1);
    window->BitBtn36Click();
    EXPECT_EQ(count("select count(*) from [钟点计费]"), 1);
    EXPECT_EQ(scalar("select [包厢计费类型] from [钟点计费]").toString(), QStringLiteral("甲"));
}

// Unlike BillingTypesTest, this class does not prepare the page in its set-up, so a test can
// change the stored row before the page reads it.
class AllDayBillingTest : public settings_test::SettingsWindowTest {};

TEST_F(AllDayBillingTest, TheSubPageShowsTheRowAndSavesTimesAsTimesOfDay) {
    // No where clause is needed because the table has a single row. A time of day is stored with
    // the date 1899-12-30, and the edits show the time part alone.
    execute(
        "update [全天计费] set [全天计费]='1899-12-30 05:30:00', [宽限时间]=15, "
        "[不足一天计费]=1, [小时转全天]=6");
    Prepare();
    EXPECT_EQ(control<TimeMaskEdit>("MaskEdit2")->text(), QStringLiteral("05:30:00"));
    EXPECT_EQ(control<TimeMaskEdit>("MaskEdit3")->text(), QStringLiteral("12:00:00"));
    EXPECT_EQ(control<TimeMaskEdit>("MaskEdit5")->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(control<SpinEdit>("RxSpinEdit1")->value(), 15);
    EXPECT_EQ(control<SpinEdit>("RxSpinEdit2")->value(), 6);
    EXPECT_TRUE(control<QCheckBox>("CheckBox20")->isChecked());

    // MaskEdit2 is not touched, so its 05:30:00 has to come through the save unchanged, date
    // included.
    control<TimeMaskEdit>("MaskEdit4")->setText(QStringLiteral("19:15:00"));
    control<TimeMaskEdit>("MaskEdit5")->setText(QStringLiteral("23:00:00"));
    control<SpinEdit>("RxSpinEdit1")->setValue(20);
    control<QCheckBox>("CheckBox20")->setChecked(false);
    window->BitBtn38Click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("设置保存成功！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    EXPECT_EQ(scalar("select [一天计费] from [全天计费]").toString(),
              QStringLiteral("1899-12-30 19:15:00"));
    EXPECT_EQ(scalar("select [时间转全天] from [全天计费]").toString(),
              QStringLiteral("1899-12-30 23:00:00"));
    EXPECT_EQ(scalar("select [全天计费] from [全天计费]").toString(),
              QStringLiteral("1899-12-30 05:30:00"));
    EXPECT_EQ(count("select [宽限时间] from [全天计费]"), 20);
    EXPECT_EQ(count("select [不足一天计费] from [全天计费]"), 0);
    EXPECT_EQ(count("select count(*) from [全天计费]"), 1);
}

TEST_F(AllDayBillingTest, AnIncompleteOrImpossibleTimeIsRefusedAndNothingIsWritten) {
    Prepare();
    for (const QString& typed :
         {QStringLiteral("12:3"), QStringLiteral("25:00:00"), QStringLiteral("12:60:00")}) {
        SCOPED_TRACE(typed.toStdString());
        prompts.clear();
        control<TimeMaskEdit>("MaskEdit3")->setText(typed);
        // A valid change made along with the bad time. If the save wrote field by field, 99 could
        // replace the stored 30 before the time was refused.
        control<SpinEdit>("RxSpinEdit1")->setValue(99);
        window->BitBtn38Click();
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text, QStringLiteral("请输入完整有效的时间（时:分:秒）！"));
        EXPECT_EQ(scalar("select [半天计费] from [全天计费]").toString(),
                  QStringLiteral("1899-12-30 12:00:00"));
        EXPECT_EQ(count("select [宽限时间] from [全天计费]"), 30);
    }
}

}  // namespace
