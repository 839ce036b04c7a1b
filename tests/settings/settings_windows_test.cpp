/*
 * Checks that building SettingsWindows on a console gives the console's commands their targets,
 * and that the company window opened from the menu shows the stored company data. The console has
 * to exist first, because the set is built on it.
 */
#include "settings/settings_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>

#include "core/console_window.h"
#include "core/shutdown.h"
#include "support/database_fixture.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

class SettingsWindowsTest : public DatabaseFixture {
  protected:
    // Background work stops before the base class takes the database down.
    void TearDown() override {
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }
};

TEST_F(SettingsWindowsTest, EveryCommandTheSetOwnsHasATarget) {
    TmainForm console;
    SettingsWindows windows(console);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(SettingsWindows::CommandHandlers().isEmpty());
    for (const QString& handler : SettingsWindows::CommandHandlers()) {
        EXPECT_TRUE(console.HasCommandTarget(handler)) << handler.toStdString();
    }
}

TEST_F(SettingsWindowsTest, TheCompanyWindowGetsTheCompanyRow) {
    execute(
        "update [用户信息] set "
        "[用户名称]='蔚川会所',[联系电话]='0571-1234',[联系地址]='湖畔路1号'");
    TmainForm console;
    SettingsWindows windows(console);
    ScriptedModals modals;
    QStringList texts;
    modals.on("TuserinfoForm", [&](QWidget* w) {
        for (int i = 1; i <= 5; ++i) {
            texts << control<QLineEdit>(w, QStringLiteral("Edit%1").arg(i))->text();
        }
    });
    console.findChild<QAction*>("N43")->trigger();
    // The two columns the update leaves alone show as empty edits.
    EXPECT_EQ(texts, (QStringList{"蔚川会所", "0571-1234", "", "", "湖畔路1号"}));
}

}  // namespace
