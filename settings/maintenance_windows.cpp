/*
 * Creates and owns the maintenance windows, links them to each other and connects the console's
 * commands to them through the table kConsoleTargets. Each entry pairs a handler name with a
 * function that shows one window.
 */
#include "settings/maintenance_windows.h"

#include "core/console_window.h"
#include "platform/ui/modal.h"
#include "settings/backup_folder_window.h"
#include "settings/backup_window.h"
#include "settings/cleanup_window.h"
#include "settings/compaction_window.h"
#include "settings/database_maintenance.h"
#include "settings/progress_window.h"
#include "settings/restore_window.h"

// Backup and restore are given the folder anew at each call, before they are shown; the other two
// need no such step.
const ConsoleTarget<MaintenanceWindows> MaintenanceWindows::kConsoleTargets[] = {
    {"N12Click",
     [](MaintenanceWindows& m, TmainForm&) {
         m.BackupForm->SetBackupPath(MaintenanceBackupFolder());
         PrepareAndShow(m.BackupForm.get());
     }},
    {"N13Click",
     [](MaintenanceWindows& m, TmainForm&) {
         m.RestoreForm->SetRestorePath(MaintenanceBackupFolder());
         PrepareAndShow(m.RestoreForm.get());
     }},
    {"N14Click", [](MaintenanceWindows& m, TmainForm&) { PrepareAndShow(m.SjysForm.get()); }},
    {"N15Click", [](MaintenanceWindows& m, TmainForm&) { PrepareAndShow(m.SjqlForm.get()); }},
};

MaintenanceWindows::MaintenanceWindows(TmainForm& console)
    : YsgcForm(std::make_unique<TysgcForm>()),
      SelctdirectoryForm(std::make_unique<TselctdirectoryForm>()),
      BackupForm(std::make_unique<TbackupForm>()),
      RestoreForm(std::make_unique<TrestoreForm>()),
      SjysForm(std::make_unique<TsjysForm>()),
      SjqlForm(std::make_unique<TsjqlForm>()),
      consoleTargets_(console, *this, kConsoleTargets) {
    // These pointers do not own anything: the unique_ptr members keep the windows alive. Backup
    // and folder window refer to each other, and SjysForm and SjqlForm share one YsgcForm.
    BackupForm->SelctdirectoryForm = SelctdirectoryForm.get();
    SelctdirectoryForm->BackupForm = BackupForm.get();
    SjysForm->YsgcForm = YsgcForm.get();
    SjqlForm->YsgcForm = YsgcForm.get();
}

MaintenanceWindows::~MaintenanceWindows() = default;

const QStringList& MaintenanceWindows::CommandHandlers() {
    static const QStringList names = ConsoleTargetHandlers(kConsoleTargets);
    return names;
}
