#pragma once
#include <QStringList>
#include <memory>

#include "core/console_targets.h"

class TmainForm;
class TbackupForm;
class TselctdirectoryForm;
class TrestoreForm;
class TsjysForm;
class TsjqlForm;
class TysgcForm;

// The database care of the console's menu: backup, restore, compaction and
// clean-up, with the folder picker and the progress window. Creates the
// windows once, gives each the windows it opens and installs the targets of
// the menu commands "数据备份" (N12Click), "数据恢复" (N13Click), "数据压缩"
// (N14Click) and "数据清理" (N15Click); the console checks the rights first.
class MaintenanceWindows {
  public:
    explicit MaintenanceWindows(TmainForm& console);
    ~MaintenanceWindows();
    MaintenanceWindows(const MaintenanceWindows&) = delete;
    MaintenanceWindows& operator=(const MaintenanceWindows&) = delete;

    // The console handlers whose targets this set installs.
    static const QStringList& CommandHandlers();

    std::unique_ptr<TysgcForm> YsgcForm;
    std::unique_ptr<TselctdirectoryForm> SelctdirectoryForm;
    std::unique_ptr<TbackupForm> BackupForm;
    std::unique_ptr<TrestoreForm> RestoreForm;
    std::unique_ptr<TsjysForm> SjysForm;
    std::unique_ptr<TsjqlForm> SjqlForm;

  private:
    // The menu commands the set opens: the one list it installs and removes,
    // and CommandHandlers().
    static const ConsoleTarget<MaintenanceWindows> kConsoleTargets[];
    InstalledConsoleTargets consoleTargets_;
};
