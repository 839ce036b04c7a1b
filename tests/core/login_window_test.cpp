/*
 * Drives the login window through its real controls and checks what follows: the prompts, the
 * stored password, the splash, the console window and the database connection. The fixture adds
 * two operators, builds the login window with links to a console and a splash, and shows it. A
 * case then picks an operator, types a password and presses a button or key. A good login hides
 * the login window, opens the console and releases the splash, while a refused one leaves the
 * login window open for another try. Closing without a login stops background work first and then
 * closes the connection.
 */
#include "core/login_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/shutdown.h"
#include "core/splash_window.h"
#include "db/password_form.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

class LoginWindowTest : public DatabaseFixture {
  protected:
    // The base SetUp comes first because db() is needed for the rows. The operators and the
    // company name are written before the window is built, so that it can show them.
    void SetUp() override {
        DatabaseFixture::SetUp();
        test_rows::AddOperator(db(), {.name = "张三", .password = "1234"});
        test_rows::AddOperator(db(), {.name = "李四", .password = ""});
        execute(QStringLiteral("update [用户信息] set [用户名称]='蔚川会所'"));
        login = std::make_unique<TLoginForm>();
        login->MainForm = &console;
        // No picture exists at this path, so the cases need no image file. The splash lives on the
        // heap because a successful login releases it.
        splash = new TsplashForm(QStringLiteral("/no/such/splash.jpg"));
        splash->show();
        login->SplashForm = splash.data();
        login->show();
    }
    // The login window goes first, as it holds pointers to the console and the splash. Background
    // work is stopped before the base class takes the database down.
    void TearDown() override {
        login.reset();
        // After a successful login the QPointer may already be null, and deleting null does
        // nothing.
        delete splash.data();
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }

    QComboBox* combo() { return control<QComboBox>(login.get(), QStringLiteral("ComboBox1")); }
    QLineEdit* password() { return control<QLineEdit>(login.get(), QStringLiteral("Edit1")); }
    QPushButton* loginButton() {
        return control<QPushButton>(login.get(), QStringLiteral("BitBtn1"));
    }

    void choose(const QString& name) {
        const int index = combo()->findText(name);
        // An ASSERT in a helper leaves only the helper; the calling test goes on with its next
        // line.
        ASSERT_GE(index, 0);
        combo()->setCurrentIndex(index);
        // Qt sends activated when a user picks an entry, not on setCurrentIndex, so it is emitted
        // by hand.
        emit combo()->activated(index);
    }
    // The field is emptied first because key clicks add to the text already there.
    void typePassword(const QString& text) {
        password()->clear();
        QTest::keyClicks(password(), text);
    }
    QString storedPassword(const QString& name) {
        return scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='%1'")
                          .arg(name))
            .toString();
    }

    RecordingPrompts prompts;
    FixedClock clock;
    TmainForm console;
    // A QPointer turns null when its object is destroyed, which lets a case see that the splash is
    // gone.
    QPointer<TsplashForm> splash;
    std::unique_ptr<TLoginForm> login;
};

TEST_F(LoginWindowTest, ListsEveryOperatorAndPreselectsTheFirst) {
    EXPECT_EQ(login->windowTitle(), QStringLiteral("欢迎使用蔚川休闲会所管理系统"));
    EXPECT_EQ(login->size(), QSize(343, 200));
    // The super user is already in the fixture's database; the two operators added in SetUp make
    // three.
    ASSERT_EQ(combo()->count(), 3);
    EXPECT_EQ(combo()->itemText(0), QStringLiteral("超级用户"));
    EXPECT_EQ(combo()->itemText(1), QStringLiteral("张三"));
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_FALSE(combo()->isEditable());
    EXPECT_EQ(login->OperatorName, QStringLiteral("超级用户"));
    EXPECT_EQ(password()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(password()->text().isEmpty());
    EXPECT_TRUE(loginButton()->isDefault());
}

TEST_F(LoginWindowTest, ChoosingAnOperatorSetsTheNameAndFocusesThePassword) {
    choose(QStringLiteral("张三"));
    EXPECT_EQ(login->OperatorName, QStringLiteral("张三"));
    EXPECT_EQ(CurrentOperatorName(), QStringLiteral("张三"));
    EXPECT_EQ(login->focusWidget(), password());
}

TEST_F(LoginWindowTest, AnOperatorWithoutRowIsRefused) {
    choose(QStringLiteral("张三"));
    // The row vanishes after the window has listed the name, so the name can still be chosen but
    // is not found at login.
    execute(QStringLiteral("delete from [操作人员] where [操作人员]='张三'"));
    typePassword(QStringLiteral("1234"));
    loginButton()->click();
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text, QStringLiteral("查无此人！"));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("提示信息"));
    // The refusal also clears the choice; -1 means no entry is selected.
    EXPECT_EQ(combo()->currentIndex(), -1);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(console.isVisible());
}

TEST_F(LoginWindowTest, AWrongPasswordIsRefusedAndClearedAndCanBeRetried) {
    typePassword(QStringLiteral("wrong"));
    loginButton()->click();
    ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("您输入的密码不对，不能登录！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_TRUE(password()->text().isEmpty());
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(console.isVisible());
    // A refused login must not release the splash.
    ASSERT_TRUE(splash);

    typePassword(kTestSuperUserPassword);
    loginButton()->click();
    // Still the one prompt of the first attempt, so the retry passed without a message.
    EXPECT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(console.isVisible());
}

TEST_F(LoginWindowTest, EnterInThePasswordLogsInAndOpensTheConsole) {
    typePassword(kTestSuperUserPassword);
    QTest::keyClick(password(), Qt::Key_Return);
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join('|').toStdString();
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(console.isVisible());
    EXPECT_TRUE(console.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(console.windowTitle(),
              QStringLiteral("蔚川休闲会所管理系统6.2版     用户名称：蔚川会所"));
    EXPECT_EQ(console.StatusPanelText(1), QStringLiteral(" 操作人员：超级用户"));
    EXPECT_EQ(console.StatusPanelText(2), QStringLiteral(" 本软件使用单位：蔚川会所"));
    EXPECT_EQ(login->OperatorName, QStringLiteral("超级用户"));
    EXPECT_EQ(CurrentOperatorName(), QStringLiteral("超级用户"));
    EXPECT_TRUE(password()->text().isEmpty()) << "the typed password is not kept";

    // The splash is released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // deleteLater takes effect when deferred-delete events are delivered. No event loop runs here,
    // so the call above delivers them.
    EXPECT_TRUE(splash.isNull());
}

TEST_F(LoginWindowTest, EnterOnTheOperatorListLogsInToo) {
    // A widget gets real keyboard focus only in an active window, so activation is awaited before
    // setFocus.
    QApplication::setActiveWindow(login.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
    typePassword(kTestSuperUserPassword);
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Return);
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(console.isVisible());
}

TEST_F(LoginWindowTest, ALegacyClearTextPasswordIsStoredHashedAfterLogin) {
    choose(QStringLiteral("张三"));
    typePassword(QStringLiteral("1234"));
    loginButton()->click();
    ASSERT_TRUE(prompts.empty());
    const QString stored = storedPassword(QStringLiteral("张三"));
    EXPECT_TRUE(IsHashedPassword(stored)) << stored.toStdString();
    // The stored text is no longer the password itself, so it is checked by matching. The entry
    // 12345 begins with the right password and must still fail.
    EXPECT_TRUE(MatchOperatorPassword(QStringLiteral("1234"), stored));
    EXPECT_FALSE(MatchOperatorPassword(QStringLiteral("12345"), stored));
    EXPECT_EQ(console.StatusPanelText(1), QStringLiteral(" 操作人员：张三"));
}

TEST_F(LoginWindowTest, AnEmptyStoredPasswordMatchesOnlyAnEmptyEntry) {
    choose(QStringLiteral("李四"));
    typePassword(QStringLiteral("x"));
    loginButton()->click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("您输入的密码不对，不能登录！")});
    // The first prompt is dropped so that the check below sees the second attempt alone. The
    // refusal has emptied the field, so this click submits an empty entry.
    prompts.clear();
    loginButton()->click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(console.isVisible());
    // An empty password stays empty after login; it is not replaced by a hash.
    EXPECT_EQ(storedPassword(QStringLiteral("李四")), QString());
}

TEST_F(LoginWindowTest, AHashedPasswordIsLeftAsItIs) {
    const QString before = storedPassword(QStringLiteral("超级用户"));
    // A precondition: a clear-text password would be rewritten at login, and the comparison below
    // would then fail for another reason.
    ASSERT_TRUE(IsHashedPassword(before));
    typePassword(kTestSuperUserPassword);
    loginButton()->click();
    EXPECT_EQ(storedPassword(QStringLiteral("超级用户")), before);
}

TEST_F(LoginWindowTest, ClosingBeforeALoginStopsBackgroundWorkAndClosesTheConnection) {
    QStringList steps;
    // The callback notes whether the connection is open at the moment it runs, which makes the
    // order of the two steps visible afterwards.
    AddBackgroundStop([&] {
        steps << (db().isOpen() ? QStringLiteral("stop while open") : QStringLiteral("stop late"));
    });
    control<QPushButton>(login.get(), QStringLiteral("BitBtn2"))->click();
    // One entry, so the stop ran once, and it ran while the database could still be used.
    EXPECT_EQ(steps, QStringList{QStringLiteral("stop while open")});
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(prompts.empty()) << "no question before a login";
}

TEST_F(LoginWindowTest, EscapeClosesLikeTheCloseBox) {
    // The key goes to the window itself, not to one of its controls.
    QTest::keyClick(login.get(), Qt::Key_Escape);
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(login->isVisible());
}

}  // namespace
