#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "core/console_window.h"
#include "settings/copyright_window.h"
#include "settings/introduction_window.h"
#include "settings/settings_windows.h"
#include "support/database_fixture.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

TEST(CopyrightWindow, TheWebAndMailLabelsGoToTheShell) {
    // Created before the clicks, so that it is in place to receive what the labels open.
    RecordingShell shell;
    TbqxxForm window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("版权信息"));
    auto* web = control<QLabel>(&window, QStringLiteral("Label8"));
    auto* mail = control<QLabel>(&window, QStringLiteral("Label9"));
    ASSERT_TRUE(web && mail);
    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(shell.opened().size(), 2);
    // The label's visible text is itself the address opened, so editing the caption changes the
    // target too; the mail label only gains the mailto: prefix.
    EXPECT_EQ(shell.opened().at(0), QUrl(web->text()));
    EXPECT_EQ(shell.opened().at(1), QUrl(QStringLiteral("mailto:") + mail->text()));
    auto* terms = control<QPlainTextEdit>(&window, QStringLiteral("Memo1"));
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(terms->isReadOnly());
    EXPECT_FALSE(terms->toPlainText().isEmpty());
}

TEST(IntroductionWindow, ShowsTheHeadingAndClosesWithItsButton) {
    TxtjsForm window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("软件简介"));
    EXPECT_EQ(control<QLabel>(&window, QStringLiteral("Label1"))->text(),
              QStringLiteral("休闲会所管理系统介绍"));
    EXPECT_TRUE(control<QPlainTextEdit>(&window, QStringLiteral("Memo1"))->isReadOnly());
    control<QPushButton>(&window, QStringLiteral("BitBtn1"))->click();
    EXPECT_FALSE(window.isVisible());
}

class ConsoleMenu : public DatabaseFixture {};

TEST_F(ConsoleMenu, OpensTheAboutWindowsModally) {
    // Both dialogs accept themselves, or triggering the action would block in the modal loop.
    ScriptedModals modals;
    modals.always(QStringLiteral("TbqxxForm"),
                  [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    modals.always(QStringLiteral("TxtjsForm"),
                  [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    TmainForm console;
    // The menu actions belong to the console, which must exist before the settings windows are
    // attached to it.
    SettingsWindows windows(console);
    console.findChild<QAction*>(QStringLiteral("N8"))->trigger();
    console.findChild<QAction*>(QStringLiteral("N10"))->trigger();
    // Comparing the whole list checks the order and that each action opened one window.
    EXPECT_EQ(modals.shown(),
              (QStringList{QStringLiteral("TbqxxForm"), QStringLiteral("TxtjsForm")}));
}

}  // namespace
