/*
 * Checks the window that edits the club's name and contact data, kept in the single row of [用户信息].
 * The fixture puts known values in that row, links the window to a console and shows it. The save
 * and cancel tests fill the five fields, press a button and compare the table, the window and the
 * console. Two later tests build windows of their own to check what reaches them from outside: the
 * company name at login and the input method at program start.
 */
#include "settings/company_info_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/console_window.h"
#include "core/input_method.h"
#include "core/login_window.h"
#include "core/settings_file.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "db/installation.h"
#include "settings/settings_windows.h"
#include "support/database_fixture.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

class CompanyInfoWindowTest : public DatabaseFixture {
  protected:
    // The statement is an update, so it relies on the row that the base SetUp leaves in the table.
    // The values differ from each other, so a column mixed up with another would show.
    void SetUp() override {
        DatabaseFixture::SetUp();
        execute(
            QStringLiteral("update [用户信息] set [用户名称]='旧名称',[联系电话]='1',"
                           "[电子邮箱]='2',[公司网址]='3',[联系地址]='4'"));
        // A save passes the new name on to the console, so the link must be in place before a test
        // presses BitBtn1.
        window.MainForm = &console;
        window.show();
    }
    // Background work is stopped first, while the database it may be using is still there.
    void TearDown() override {
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }

    QLineEdit* edit(int n) { return control<QLineEdit>(&window, QStringLiteral("Edit%1").arg(n)); }
    // QStringList::value gives an empty string past the end of the list, so a short list clears
    // the remaining fields and does not leave their old text.
    void fill(const QStringList& texts) {
        for (int i = 0; i < 5; ++i) edit(i + 1)->setText(texts.value(i));
    }
    // A column name cannot be bound as a parameter, so it is put into the statement as text; pass
    // only fixed names.
    QVariant stored(const char* column) {
        return scalar(QStringLiteral("select [%1] from [用户信息]").arg(QString::fromUtf8(column)));
    }

    // Members are destroyed in reverse order, so the window goes before the console that its
    // MainForm points to, and the prompt recorder outlasts both.
    RecordingPrompts prompts;
    TmainForm console;
    TuserinfoForm window;
};

TEST_F(CompanyInfoWindowTest, SavesTheTrimmedTextsAndShowsTheNameOnTheConsole) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("公司信息设置"));
    fill({QStringLiteral("  蔚川会所  "), QStringLiteral(" 0571-1234567 "),
          QStringLiteral("info@example.com "), QStringLiteral(" www.example.com"),
          QStringLiteral("\t湖滨路1号 ")});
    control<QPushButton>(&window, QStringLiteral("BitBtn1"))->click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(stored("用户名称"), QVariant(QStringLiteral("蔚川会所")));
    EXPECT_EQ(stored("联系电话"), QVariant(QStringLiteral("0571-1234567")));
    EXPECT_EQ(stored("电子邮箱"), QVariant(QStringLiteral("info@example.com")));
    EXPECT_EQ(stored("公司网址"), QVariant(QStringLiteral("www.example.com")));
    EXPECT_EQ(stored("联系地址"), QVariant(QStringLiteral("湖滨路1号")));
    // The save must change the existing row and not add a second one.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from [用户信息]")).toInt(), 1);
    EXPECT_EQ(window.CompanyName, QStringLiteral("蔚川会所"));
    EXPECT_EQ(console.windowTitle(),
              QStringLiteral("蔚川休闲会所管理系统6.2版     用户名称：蔚川会所"));
    EXPECT_EQ(console.StatusPanelText(2), QStringLiteral(" 本软件使用单位：蔚川会所"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(CompanyInfoWindowTest, AnEmptyNameIsRefusedAndNothingIsWritten) {
    // Set by hand because no login runs in this test to load the name. The refused save must leave
    // it alone.
    window.CompanyName = QStringLiteral("旧名称");
    // The wide blank U+3000 counts as white space when a QString is trimmed, so this name becomes
    // empty. The new phone number is valid and shows that a refusal writes none of the fields.
    fill({QStringLiteral(" \u3000 "), QStringLiteral("新电话")});
    control<QPushButton>(&window, QStringLiteral("BitBtn1"))->click();
    ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("公司名称不能为空！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    EXPECT_EQ(stored("用户名称"), QVariant(QStringLiteral("旧名称")));
    EXPECT_EQ(stored("联系电话"), QVariant(QStringLiteral("1")));
    EXPECT_EQ(window.CompanyName, QStringLiteral("旧名称"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.focusWidget(), edit(1));
}

TEST_F(CompanyInfoWindowTest, CancelWritesNothing) {
    fill({QStringLiteral("别的名称")});
    control<QPushButton>(&window, QStringLiteral("BitBtn2"))->click();
    EXPECT_EQ(stored("用户名称"), QVariant(QStringLiteral("旧名称")));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CompanyInfoWindowTest, EnterMovesToTheNextField) {
    // Keyboard focus is only reported for the active window, so the test waits for that before it
    // sets the focus and sends the key.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit(1)->setFocus();
    QTest::keyClick(edit(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit(2));
    // Enter must move the focus only; it must not set off a button that saves or closes the
    // window.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CompanyInfoWindowTest, TheLoginLoadsTheCompanyName) {
    SettingsWindows windows(console);
    // This local name hides the fixture's window, so the checks below look at the one that belongs
    // to the settings windows and is linked to the console there.
    TuserinfoForm& window = *windows.UserinfoForm;
    TLoginForm login;
    login.MainForm = &console;
    login.show();
    QTest::keyClicks(control<QLineEdit>(&login, QStringLiteral("Edit1")), kTestSuperUserPassword);
    control<QPushButton>(&login, QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(window.CompanyName, QStringLiteral("旧名称"));
    EXPECT_EQ(console.StatusPanelText(2), QStringLiteral(" 本软件使用单位：旧名称"));
}

// The window is created inside the start-up call, and its five fields must carry the name written
// to the settings file beforehand.
TEST_F(CompanyInfoWindowTest, TheStoredInputMethodIsGivenToItsFieldsAtStartUp) {
    const QString ini = folder().file(QStringLiteral("club.INI"));
    WriteInputMethodName(ini, QStringLiteral("fcitx5"));
    WriteDatabasePassword(folder().path(), kTestDatabaseKey);
    TvexmorDMForm module;
    std::unique_ptr<TuserinfoForm> created;
    // The callback stores the window in a variable outside the call, so it is still alive for the
    // checks after StartUp returns. It hands back no widget, and the start must succeed all the
    // same.
    ASSERT_TRUE(StartUp(folder().path(), ini, nullptr, module, [&]() -> QWidget* {
        created = std::make_unique<TuserinfoForm>();
        return nullptr;
    }));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(control<QLineEdit>(created.get(), QStringLiteral("Edit%1").arg(n))
                      ->property(kInputMethodProperty)
                      .toString(),
                  QStringLiteral("fcitx5"))
            << n;
    }
    created.reset();
    module.close();
    // The local module is destroyed at the end of this test, so the global pointer goes back to
    // the fixture's module before TearDown runs.
    vexmorDMForm = &dm();
}

}  // namespace
