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

MaintenanceWindows::MaintenanceWindows(TmainForm& console)
    : YsgcForm(std::make_unique<TysgcForm>()),
      SelctdirectoryForm(std::make_unique<TselctdirectoryForm>()),
      BackupForm(std::make_unique<TbackupForm>()),
      RestoreForm(std::make_unique<TrestoreForm>()),
      SjysForm(std::make_unique<TsjysForm>()),
      SjqlForm(std::make_unique<TsjqlForm>()) {
    BackupForm->SelctdirectoryForm = SelctdirectoryForm.get();
    SelctdirectoryForm->BackupForm = BackupForm.get();
    SjysForm->YsgcForm = YsgcForm.get();
    SjqlForm->YsgcForm = YsgcForm.get();

    console.SetCommandTarget(QStringLiteral("N12Click"), [backup = BackupForm.get()] {
        backup->SetBackupPath(MaintenanceBackupFolder());
        PrepareAndShow(backup);
    });
    console.SetCommandTarget(QStringLiteral("N13Click"), [restore = RestoreForm.get()] {
        restore->SetRestorePath(MaintenanceBackupFolder());
        PrepareAndShow(restore);
    });
    console.SetCommandTarget(QStringLiteral("N14Click"),
                             [compaction = SjysForm.get()] { PrepareAndShow(compaction); });
    console.SetCommandTarget(QStringLiteral("N15Click"),
                             [cleanup = SjqlForm.get()] { PrepareAndShow(cleanup); });
}

MaintenanceWindows::~MaintenanceWindows() = default;

const QStringList& MaintenanceWindows::CommandHandlers() {
    static const QStringList names = {QStringLiteral("N12Click"), QStringLiteral("N13Click"),
                                      QStringLiteral("N14Click"), QStringLiteral("N15Click")};
    return names;
}
