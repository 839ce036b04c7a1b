/*
 * Checks the way from the console's menu commands to the four maintenance windows. Commands run by
 * handler name, and scripted modals record which windows open and with which path. An operator
 * with the right gets the window; one without it gets a message and no window.
 */
#include "maintenance_fixture.h"
#include "settings/backup_window.h"
#include "settings/cleanup_window.h"
#include "settings/compaction_window.h"
#include "settings/restore_window.h"

namespace {

using namespace maintenance_test;

class MaintenanceCommandsTest : public MaintenanceFixture {};

TEST_F(MaintenanceCommandsTest, EveryHandlerHasItsTarget) {
    // Uses the list the windows class publishes, so a handler added there without a console target
    // fails here.
    for (const QString& handler : MaintenanceWindows::CommandHandlers()) {
        EXPECT_TRUE(console->HasCommandTarget(handler)) << handler.toStdString();
    }
}

TEST_F(MaintenanceCommandsTest, MenuOpensEachWindowWithItsPreset) {
    QStringList paths;
    // The scripts only note the preset path and press nothing, so no maintenance work starts.
    modals.on<TbackupForm>([&](TbackupForm* w) { paths << w->BackupPath(); });
    modals.on<TrestoreForm>([&](TrestoreForm* w) { paths << w->RestorePath(); });
    modals.on("TsjysForm", [](QWidget*) {});
    modals.on("TsjqlForm", [](QWidget*) {});
    for (const char* handler : {"N12Click", "N13Click", "N14Click", "N15Click"}) {
        EXPECT_TRUE(console->RunConsoleCommand(handler)) << handler;
    }
    EXPECT_EQ(modals.shown(),
              (QStringList{"TbackupForm", "TrestoreForm", "TsjysForm", "TsjqlForm"}));
    EXPECT_EQ(paths, (QStringList{backupFolder(), backupFolder()}));
    EXPECT_TRUE(prompts.empty());
}

TEST_F(MaintenanceCommandsTest, RefusedRightOpensNothing) {
    // Only name and password are given, so the rights keep their column defaults, which must mean
    // refusal.
    execute("insert into [操作人员] ([操作人员],[操作密码]) values ('收银员','x')");
    SetCurrentOperatorName("收银员");
    const QList<std::pair<const char*, QString>> cases = {
        {"N12Click", "对不起，您无权进行数据备份操作！"},
        {"N13Click", "对不起，您无权进行数据恢复操作！"},
        {"N14Click", "对不起，您无权进行数据压缩操作！"},
        {"N15Click", "对不起，您无权进行数据清理操作！"},
    };
    for (const auto& [handler, message] : cases) {
        prompts.clear();
        EXPECT_FALSE(console->RunConsoleCommand(handler)) << handler;
        EXPECT_EQ(prompts.texts(), QStringList{message}) << handler;
    }
    // Checked once after the loop, so a window opened by any of the four commands is caught.
    EXPECT_TRUE(modals.shown().isEmpty());
}

}  // namespace
