#include "settings/settings_windows.h"

#include "core/console_window.h"
#include "core/shutdown.h"
#include "platform/ui/modal.h"
#include "settings/administration_openers.h"
#include "settings/backup_on_exit.h"
#include "settings/company_info_window.h"
#include "settings/copyright_window.h"
#include "settings/handover_reports.h"
#include "settings/input_method_window.h"
#include "settings/introduction_window.h"
#include "settings/maintenance_windows.h"
#include "settings/operator_rights_window.h"
#include "settings/password_change.h"
#include "settings/prepare_settings_window.h"
#include "settings/settings_window.h"
#include "settings/shift_change_login.h"
#include "settings/shift_handover.h"
#include "settings/technician_management_window.h"

SettingsWindows::SettingsWindows(TmainForm& console)
    : XtszForm(std::make_unique<TxtszForm>()),
      JsglForm(std::make_unique<TjsglForm>()),
      CzszForm(std::make_unique<TczszForm>()),
      UserinfoForm(std::make_unique<TuserinfoForm>()),
      BqxxForm(std::make_unique<TbqxxForm>()),
      XtjsForm(std::make_unique<TxtjsForm>()),
      SrfForm(std::make_unique<TsrfForm>()),
      ChangemmForm(std::make_unique<TchangemmForm>()),
      JbxxreportForm(std::make_unique<TjbxxreportForm>()),
      JbxxhzreportForm(std::make_unique<TjbxxhzreportForm>()),
      ReloginForm(std::make_unique<TreloginForm>()),
      HbdlForm(std::make_unique<ThbdlForm>()),
      Maintenance(std::make_unique<MaintenanceWindows>(console)) {
    // The console checks the right of each command before it runs its target.
    TxtszForm* settings = XtszForm.get();
    console.SetCommandTarget("ToolButton7Click",
                             [settings] { PrepareSettingsWindow(settings, kBasePage); });
    TjsglForm* technicians = JsglForm.get();
    console.SetCommandTarget("ToolButton12Click",
                             [technicians] { ShowTechnicianManagement(technicians); });
    TczszForm* rights = CzszForm.get();
    console.SetCommandTarget("N11Click", [rights] { ShowOperatorRights(rights); });
    TuserinfoForm* company = UserinfoForm.get();
    console.SetCommandTarget("N43Click", [company] { company->FillAndShow(); });
    TbqxxForm* copyright = BqxxForm.get();
    console.SetCommandTarget("N8Click", [copyright] { PrepareAndShow(copyright); });
    TxtjsForm* introduction = XtjsForm.get();
    console.SetCommandTarget("N10Click", [introduction] { PrepareAndShow(introduction); });
    TsrfForm* inputMethod = SrfForm.get();
    console.SetCommandTarget("N5Click", [inputMethod] { PrepareAndShow(inputMethod); });
    TchangemmForm* password = ChangemmForm.get();
    console.SetCommandTarget("N44Click", [password] { OpenPasswordChange(password); });
    ThbdlForm* handover = HbdlForm.get();
    handover->ReloginForm = ReloginForm.get();
    handover->JbxxreportForm = JbxxreportForm.get();
    handover->JbxxhzreportForm = JbxxhzreportForm.get();
    ReloginForm->HbdlForm = handover;
    ReloginForm->MainForm = &console;
    console.SetCommandTarget("ToolButton11Click", [handover] { OpenShiftHandover(handover); });

    company->MainForm = &console;
    QObject::connect(&console, &TmainForm::CompanyNameShown, company,
                     [company](const QString& name) { company->CompanyName = name; });
    QObject::connect(settings, &TxtszForm::VoicePromptChanged, &console,
                     [main = &console](bool on) { main->SetVoicePromptEnabled(on); });

    SetExitBackup([] { BackupOnExit(); });
}

SettingsWindows::~SettingsWindows() { SetExitBackup(nullptr); }

const QStringList& SettingsWindows::CommandHandlers() {
    static const QStringList handlers =
        QStringList{"ToolButton7Click", "ToolButton12Click", "N11Click",
                    "N43Click",         "N8Click",           "N10Click",
                    "N5Click",          "N44Click",          "ToolButton11Click"} +
        MaintenanceWindows::CommandHandlers();
    return handlers;
}
