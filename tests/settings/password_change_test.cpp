/*
 * Drives the password window against a test database holding two operators, one with a hashed
 * password and one with clear text. The fixture builds the window itself and names the operator on
 * it; type() fills the three edits and calls the confirm handler directly, and stored() reads back
 * what the table then holds. So a test compares the prompts, the edits, the dialog result and the
 * database after one call. The last test goes through the console's menu command instead, which
 * needs SettingsWindows built on the console and a modal script queued before the command runs.
 */
#include "settings/password_change.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/shutdown.h"
#include "db/password_form.h"
#include "settings/settings_windows.h"
#include "support/database_fixture.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

class PasswordChangeTest : public DatabaseFixture {
  protected:
    // Empties the operator table first, so that exactly these two rows exist. The window works on
    // its own OperatorName, which is set by hand here because no opener runs.
    void SetUp() override {
        DatabaseFixture::SetUp();
        execute("delete from [操作人员]");
        execute(QStringLiteral("insert into [操作人员] values('收银甲', '%1'), ('旧式', 'abc')")
                    .arg(StoreOperatorPassword("old pw")));
        SetCurrentOperatorName("收银甲");
        window = std::make_unique<TchangemmForm>();
        window->OperatorName = "收银甲";
    }
    QLineEdit* edit(int n) {
        return control<QLineEdit>(window.get(), QStringLiteral("Edit%1").arg(n));
    }
    // The result is set to -1, neither Accepted nor Rejected, so that result() afterwards tells
    // whether the handler closed the window or left it open.
    void type(const QString& old, const QString& fresh, const QString& again) {
        edit(1)->setText(old);
        edit(2)->setText(fresh);
        edit(3)->setText(again);
        window->setResult(-1);
        window->BitBtn1Click();
    }
    QString stored(const QString& name) {
        return scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='%1'")
                          .arg(name))
            .toString();
    }

    RecordingPrompts prompts;
    std::unique_ptr<TchangemmForm> window;
};

TEST_F(PasswordChangeTest, TheWindowMasksTheThreePasswords) {
    EXPECT_EQ(window->windowTitle(), "更改密码");
    EXPECT_EQ(window->size(), QSize(222, 176));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const QStringList captions{"原密码：", "新密码：", "确认密码："};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(control<QLabel>(window.get(), QStringLiteral("Label%1").arg(n))->text(),
                  captions[n - 1]);
        EXPECT_EQ(edit(n)->echoMode(), QLineEdit::Password) << n;
        // 42 is the character code of the asterisk, which replaces the style's default mask
        // character.
        EXPECT_TRUE(edit(n)->styleSheet().contains("lineedit-password-character: 42")) << n;
    }
    EXPECT_EQ(control<QPushButton>(window.get(), "BitBtn1")->text(), "确定");
    EXPECT_EQ(control<QPushButton>(window.get(), "BitBtn2")->text(), "取消");
    window->show();
    QApplication::setActiveWindow(window.get());
    // Keyboard focus exists only in an active window, so the Enter check below would mean nothing
    // if activation failed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit(1)->setFocus();
    QTest::keyClick(edit(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit(2));
    window->hide();
}

TEST_F(PasswordChangeTest, EachRefusalKeepsTheOldPasswordThenTheChangeStoresItHashed) {
    const QString before = stored("收银甲");
    struct Case {
        QString old, fresh, again, message;
        PromptKind kind;
        // The refusals differ in what they empty: a wrong old password clears the first edit, two
        // different new ones clear both of those, and a blank new one clears nothing.
        QStringList editsAfter;
    };
    // An empty old password counts as wrong, three spaces count as an empty new one, and "new"
    // against "neW" shows that the comparison minds case.
    const Case cases[] = {
        {"wrong",
         "new",
         "new",
         "原密码不正确，不能更改密码！",
         PromptKind::Warning,
         {"", "new", "new"}},
        {"", "new", "new", "原密码不正确，不能更改密码！", PromptKind::Warning, {"", "new", "new"}},
        {"old pw", "   ", "   ", "操作密码不能为空！", PromptKind::Error, {"old pw", "   ", "   "}},
        {"old pw",
         "new",
         "neW",
         "两次密码不同，请重新输入！",
         PromptKind::Warning,
         {"old pw", "", ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message.toStdString());
        prompts.clear();
        type(k.old, k.fresh, k.again);
        EXPECT_EQ(prompts.texts(), QStringList{k.message});
        EXPECT_EQ(prompts.prompts()[0].kind, k.kind);
        EXPECT_EQ((QStringList{edit(1)->text(), edit(2)->text(), edit(3)->text()}), k.editsAfter);
        EXPECT_EQ(window->result(), -1);
        EXPECT_EQ(stored("收银甲"), before);
    }
    prompts.clear();
    // The spaces around the first entry do not make it differ from the second, and the password
    // stored matches "new pw" with its inner space kept.
    type("old pw", " new pw ", "new pw");
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(IsHashedPassword(stored("收银甲")));
    EXPECT_TRUE(MatchOperatorPassword("new pw", stored("收银甲")));
    // The other operator's row must stay as it was, which would fail if the update were not
    // limited to one name.
    EXPECT_EQ(stored("旧式"), "abc");
}

TEST_F(PasswordChangeTest, AClearTextPasswordIsReplacedByTheHashedForm) {
    window->OperatorName = "旧式";
    type("abc", "xyz", "xyz");
    EXPECT_TRUE(MatchOperatorPassword("xyz", stored("旧式")));
    EXPECT_FALSE(stored("旧式").contains("xyz"));
}

// The old password is typed empty on purpose: a lookup that finds no row must not pass for an
// operator whose password is empty.
TEST_F(PasswordChangeTest, AnOperatorWithoutARowMatchesNoPassword) {
    window->OperatorName = "无此人";
    type("", "new", "new");
    EXPECT_EQ(prompts.texts(), QStringList{"原密码不正确，不能更改密码！"});
}

TEST_F(PasswordChangeTest, TheMenuOpensItEmptiedForTheCurrentOperator) {
    TmainForm console;
    SettingsWindows windows(console);
    ScriptedModals modals;
    QStringList seen;
    // The script serves both openings. Each adds the name and the first edit's text to the list,
    // then leaves "typed" behind, so the second opening proves that the edits are emptied.
    modals.always<TchangemmForm>([&](TchangemmForm* w) {
        seen << w->OperatorName << control<QLineEdit>(w, QStringLiteral("Edit1"))->text();
        control<QLineEdit>(w, QStringLiteral("Edit1"))->setText("typed");
        control<QPushButton>(w, QStringLiteral("BitBtn2"))->click();
    });
    // Set after the windows were built, so the name seen must be read when the window opens.
    SetCurrentOperatorName("旧式");
    console.RunConsoleCommand("N44Click");
    console.RunConsoleCommand("N44Click");
    EXPECT_EQ(seen, (QStringList{"旧式", "", "旧式", ""}));
    EXPECT_EQ(stored("旧式"), "abc");
    StopBackgroundWork();
}

}  // namespace
