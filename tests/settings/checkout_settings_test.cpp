// The checkout settings ([消费设置]) of the page "消费、计费设置".
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "core/discount_rate.h"
#include "platform/ui/numeric_text.h"
#include "settings_window_fixture.h"

namespace {

class CheckoutSettingsTest : public settings_test::SettingsWindowTest {
  protected:
    QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
    QCheckBox* box(const char* name) { return control<QCheckBox>(name); }
    // Reads the single row of the settings table. Switch columns come back as 0 or 1, so amounts
    // and switches can be checked by one helper.
    double stored(const char* column) {
        return scalar(QStringLiteral("select [%1] from [消费设置]").arg(QString::fromUtf8(column)))
            .toDouble();
    }
};

TEST_F(CheckoutSettingsTest, OpeningEnablesOnlyTheEditsOfTheFirstModeSwitchedOn) {
    struct Case {
        const char* modes;  // [启用全场打折], [启用消费打折], [启用消费优惠]
        bool rate, row2, row3;
    };
    // When several modes are stored as on, the first in the order of the string wins: 1,1,1
    // enables Edit4 alone, and 0,1,1 enables Edit5 and Edit6. With 0,0,0 the five edits are
    // disabled.
    const Case cases[] = {
        {"0,0,0", false, false, false},
        {"1,1,1", true, false, false},
        {"0,1,1", false, true, false},
        {"0,0,1", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modes);
        const QStringList m = QString::fromLatin1(c.modes).split(QLatin1Char(','));
        execute(QStringLiteral("update [消费设置] set [启用全场打折]=%1,[启用消费打折]=%2,"
                               "[启用消费优惠]=%3,[全场打折比率]=0.85,[消费打折金额]=200")
                    .arg(m[0], m[1], m[2]));
        Prepare();
        EXPECT_EQ(edit("Edit4")->isEnabled(), c.rate);
        EXPECT_EQ(edit("Edit5")->isEnabled(), c.row2);
        EXPECT_EQ(edit("Edit6")->isEnabled(), c.row2);
        EXPECT_EQ(edit("Edit7")->isEnabled(), c.row3);
        EXPECT_EQ(edit("Edit8")->isEnabled(), c.row3);
        // Edits that are disabled in a case still show what is stored.
        EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("0.85"));
        EXPECT_EQ(edit("Edit5")->text(), QStringLiteral("200"));
        EXPECT_TRUE(box("CheckBox10")->isEnabled());
    }
}

TEST_F(CheckoutSettingsTest, EmptyEditsAreSavedAsZeroWithEverySwitch) {
    Prepare();
    // Attached before the first save, as a spy records only the signals sent after its creation.
    QSignalSpy voice(window.get(), &TxtszForm::VoicePromptChanged);
    for (const char* name : {"Edit4", "Edit5", "Edit6", "Edit7", "Edit8"}) edit(name)->clear();
    // setChecked causes no mouse press, and it is the press that clears neighbouring boxes, so
    // these switches can be set in any order.
    box("CheckBox7")->setChecked(true);
    box("CheckBox12")->setChecked(true);
    box("CheckBox14")->setChecked(true);
    box("CheckBox18")->setChecked(true);
    box("CheckBox17")->setChecked(true);
    window->BitBtn16Click();

    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("设置保存成功！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    for (const char* name : {"Edit4", "Edit5", "Edit6", "Edit7", "Edit8"}) {
        EXPECT_EQ(edit(name)->text(), QStringLiteral("0")) << name;
    }
    for (const char* column :
         {"全场打折比率", "消费打折金额", "消费打折", "消费优惠金额", "优惠金额"}) {
        EXPECT_DOUBLE_EQ(stored(column), 0) << column;
    }
    // The columns whose boxes were not touched have to stay 0, which shows that no switch is
    // written to its neighbour's column.
    EXPECT_EQ(stored("结帐取整"), 0);
    EXPECT_EQ(stored("结帐四舍五入"), 1);
    EXPECT_EQ(stored("启用消费优惠"), 1);
    EXPECT_EQ(stored("非会员优惠"), 1);
    EXPECT_EQ(stored("会员优惠"), 0);
    EXPECT_EQ(stored("任意打折"), 1);
    EXPECT_EQ(stored("结帐语音提示"), 1);
    ASSERT_EQ(voice.count(), 1);
    EXPECT_TRUE(voice.at(0).at(0).toBool());

    // Saving with the voice box off silences the next settlement.
    box("CheckBox17")->setChecked(false);
    window->BitBtn16Click();
    EXPECT_EQ(stored("结帐语音提示"), 0);
    // The signal goes out on this save too, with the current state of the box, so its argument is
    // found at index 1.
    EXPECT_FALSE(voice.at(1).at(0).toBool());
}

// The three amounts are written in cents; the rates as typed.
TEST_F(CheckoutSettingsTest, TheAmountsAreWrittenInCents) {
    Prepare();
    edit("Edit4")->setText("0.855");
    edit("Edit5")->setText("200.126");
    edit("Edit7")->setText("0.1");
    edit("Edit8")->setText("12.345");
    window->BitBtn16Click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("设置保存成功！")});
    EXPECT_DOUBLE_EQ(stored("全场打折比率"), 0.855);
    // 200.126 is 20012.6 cents, rounded to 20013 and stored as 200.13. The rate 0.855 above keeps
    // its third decimal, which rounding to cents would lose.
    EXPECT_DOUBLE_EQ(stored("消费打折金额"), 200.13);
    EXPECT_DOUBLE_EQ(stored("消费优惠金额"), 0.1);
    EXPECT_DOUBLE_EQ(stored("优惠金额"), 12.34);  // 1234.4999… cents
}

TEST_F(CheckoutSettingsTest, ARateAboveOneIsRefusedOnlyWhileItsModeIsOn) {
    Prepare();
    // modeBox names the one mode switched on for the save; null leaves the four modes off.
    struct Case {
        const char* modeBox;
        const char* rateEdit;
        QString rate;
        bool refused;
    };
    // The limit itself belongs to the valid range: 1 is saved, 1.01 is refused.
    const Case cases[] = {
        {"CheckBox8", "Edit4", QStringLiteral("1.2"), true},
        {"CheckBox8", "Edit4", QStringLiteral("1"), false},
        {"CheckBox9", "Edit6", QStringLiteral("1.01"), true},
        {"CheckBox9", "Edit6", QStringLiteral("0.9"), false},
        // Mode off: stored as typed.
        {nullptr, "Edit4", QStringLiteral("1.2"), false},
        {nullptr, "Edit6", QStringLiteral("3"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rateEdit << " " << c.rate.toStdString());
        // Puts both rates back to 0.5, so that a value saved by the case before cannot pass for
        // the result of this one.
        execute("update [消费设置] set [全场打折比率]=0.5, [消费打折]=0.5");
        prompts.clear();
        for (const char* mode : {"CheckBox8", "CheckBox9", "CheckBox12", "CheckBox15"}) {
            // The null test comes first, so with no mode named the four boxes are turned off;
            // otherwise exactly the named one is on.
            box(mode)->setChecked(c.modeBox && qstrcmp(mode, c.modeBox) == 0);
        }
        edit("Edit4")->setText(QStringLiteral("0.5"));
        edit("Edit6")->setText(QStringLiteral("0.5"));
        edit(c.rateEdit)->setText(c.rate);
        window->BitBtn16Click();
        const char* column = qstrcmp(c.rateEdit, "Edit4") == 0 ? "全场打折比率" : "消费打折";
        ASSERT_EQ(prompts.prompts().size(), 1);
        if (c.refused) {
            EXPECT_EQ(prompts.last().text, kInvalidDiscountRateText);
            EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
            EXPECT_EQ(window->focusWidget(), edit(c.rateEdit));
            EXPECT_DOUBLE_EQ(stored(column), 0.5);
        } else {
            EXPECT_EQ(prompts.last().text, QStringLiteral("设置保存成功！"));
            EXPECT_DOUBLE_EQ(stored(column), c.rate.toDouble());
        }
    }
}

TEST_F(CheckoutSettingsTest, AnAmountThatIsNoNumberStopsTheSaveBeforeAnythingIsWritten) {
    Prepare();
    // Serves as a witness: this switch is changed together with the bad amount, so its column
    // would turn to 1 if the switches were written before the amounts are read.
    box("CheckBox6")->setChecked(true);
    // A lone point has no digits and cannot be converted; the failure comes out as an exception,
    // not as a prompt.
    edit("Edit7")->setText(QStringLiteral("."));
    EXPECT_THROW(window->BitBtn16Click(), std::invalid_argument);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(stored("结帐取整"), 0);

    // The rate of a mode that is on is checked first: its warning comes
    // before the amount of another row is read.
    box("CheckBox8")->setChecked(true);
    edit("Edit4")->setText(QStringLiteral("1.5"));
    EXPECT_NO_THROW(window->BitBtn16Click());
    EXPECT_EQ(prompts.texts(), QStringList{kInvalidDiscountRateText});
    EXPECT_EQ(window->focusWidget(), edit("Edit4"));
    // With the mode off its rate is read with the other amounts only.
    box("CheckBox8")->setChecked(false);
    edit("Edit4")->setText(QStringLiteral("."));
    // Edit7 is made valid again, so the exception can be traced to the rate in Edit4.
    edit("Edit7")->setText(QStringLiteral("5"));
    EXPECT_THROW(window->BitBtn16Click(), std::invalid_argument);
    EXPECT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(stored("结帐取整"), 0);
}

TEST_F(CheckoutSettingsTest, AnAmountAboveWhatMoneyHoldsIsRefusedBeforeAnythingIsWritten) {
    Prepare();
    box("CheckBox6")->setChecked(true);
    for (const char* name : {"Edit5", "Edit7", "Edit8"}) {
        SCOPED_TRACE(name);
        prompts.clear();
        // 100000000 is one cent above the largest amount accepted, 99999999.99. Unlike a text that
        // is no number, it leads to a prompt and not to an exception.
        edit(name)->setText(QStringLiteral("100000000"));
        EXPECT_NO_THROW(window->BitBtn16Click());
        EXPECT_EQ(prompts.texts(), QStringList{kNotAnAmountText});
        // A disabled edit cannot take the focus, so the place of the cursor is checked for enabled
        // edits alone.
        if (edit(name)->isEnabled()) {
            EXPECT_EQ(window->focusWidget(), edit(name));
        }
        EXPECT_EQ(stored("结帐取整"), 0);
        // Back to the largest valid amount, so that the next pass is refused for its own edit and
        // not for this one.
        edit(name)->setText(QStringLiteral("99999999.99"));
    }
}

TEST_F(CheckoutSettingsTest, AMousePressExcludesTheOtherBoxesAndTheKeyboardDoesNot) {
    Prepare(QStringLiteral("消费、计费设置"));
    window->show();
    box("CheckBox8")->setChecked(true);
    ASSERT_TRUE(edit("Edit4")->isEnabled());

    // A press on row 3 while row 1 is on leaves only row 3 on, with its edits.
    QTest::mouseClick(box("CheckBox12"), Qt::LeftButton);
    EXPECT_FALSE(box("CheckBox8")->isChecked());
    EXPECT_TRUE(box("CheckBox12")->isChecked());
    EXPECT_FALSE(edit("Edit4")->isEnabled());
    EXPECT_TRUE(edit("Edit7")->isEnabled());
    EXPECT_TRUE(edit("Edit8")->isEnabled());

    // The scheme mode, which has no edits, excludes the others all the same.
    QTest::mouseClick(box("CheckBox15"), Qt::LeftButton);
    EXPECT_TRUE(box("CheckBox15")->isChecked());
    EXPECT_FALSE(box("CheckBox12")->isChecked());
    EXPECT_FALSE(edit("Edit7")->isEnabled());

    // Rounding rules and the scope boxes of one row.
    box("CheckBox6")->setChecked(true);
    QTest::mouseClick(box("CheckBox7"), Qt::LeftButton);
    EXPECT_FALSE(box("CheckBox6")->isChecked());
    EXPECT_TRUE(box("CheckBox7")->isChecked());
    // CheckBox10 and CheckBox11 belong to one row, CheckBox13 to another. The press on CheckBox11
    // clears its partner in the row and must stop there.
    box("CheckBox10")->setChecked(true);
    box("CheckBox13")->setChecked(true);
    QTest::mouseClick(box("CheckBox11"), Qt::LeftButton);
    EXPECT_FALSE(box("CheckBox10")->isChecked());
    EXPECT_TRUE(box("CheckBox11")->isChecked());
    EXPECT_TRUE(box("CheckBox13")->isChecked());  // row 3 is left alone

    // The keyboard toggles one box and excludes nothing.
    QTest::keyClick(box("CheckBox9"), Qt::Key_Space);
    // Two modes are now on together. The keyboard can bring this about, so code that reads the
    // boxes must not assume that one mode at most is on.
    EXPECT_TRUE(box("CheckBox9")->isChecked());
    EXPECT_TRUE(box("CheckBox15")->isChecked());
    // The edits follow the state of their box, whether it was toggled by mouse, by key or in code.
    EXPECT_TRUE(edit("Edit5")->isEnabled());
    QTest::keyClick(box("CheckBox6"), Qt::Key_Space);
    EXPECT_TRUE(box("CheckBox6")->isChecked());
    EXPECT_TRUE(box("CheckBox7")->isChecked());

    // "任意打折" and the voice box exclude nothing.
    QTest::mouseClick(box("CheckBox18"), Qt::LeftButton);
    QTest::mouseClick(box("CheckBox17"), Qt::LeftButton);
    EXPECT_TRUE(box("CheckBox9")->isChecked());
    EXPECT_TRUE(box("CheckBox15")->isChecked());
    window->hide();
}

}  // namespace
