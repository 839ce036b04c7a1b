/*
 * Builds the settings and administration windows, links them to each other and to the console, and
 * maps console command names to the code that opens them. A command looks up its entry in
 * kConsoleTargets and runs the lambda on this set's windows. Signals carry changes between windows
 * and console: the company name comes in, the voice setting goes out. The exit backup is hooked in
 * while the set lives.
 */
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

// The console checks the right of each command before it runs its target.
const ConsoleTarget<SettingsWindows> SettingsWindows::kConsoleTargets[] = {
    {"ToolButton7Click",
     [](SettingsWindows& s, TmainForm&) { PrepareSettingsWindow(s.XtszForm.get(), kBasePage); }},
    {"ToolButton12Click",
     [](SettingsWindows& s, TmainForm&) { ShowTechnicianManagement(s.JsglForm.get()); }},
    {"N11Click", [](SettingsWindows& s, TmainForm&) { ShowOperatorRights(s.CzszForm.get()); }},
    {"N43Click", [](SettingsWindows& s, TmainForm&) { s.UserinfoForm->FillAndShow(); }},
    {"N8Click", [](SettingsWindows& s, TmainForm&) { PrepareAndShow(s.BqxxForm.get()); }},
    {"N10Click", [](SettingsWindows& s, TmainForm&) { PrepareAndShow(s.XtjsForm.get()); }},
    {"N5Click", [](SettingsWindows& s, TmainForm&) { PrepareAndShow(s.SrfForm.get()); }},
    {"N44Click", [](SettingsWindows& s, TmainForm&) { OpenPasswordChange(s.ChangemmForm.get()); }},
    {"ToolButton11Click",
     [](SettingsWindows& s, TmainForm&) { OpenShiftHandover(s.HbdlForm.get()); }},
};

// The initializers follow the declaration order in the header. consoleTargets_ stands last, so the
// windows exist before it is given the commands that use them; members are destroyed in reverse,
// so it is also the first to go.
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
      Maintenance(std::make_unique<MaintenanceWindows>(console)),
      consoleTargets_(console, *this, kConsoleTargets) {
    // These are plain pointers without ownership; the unique_ptr members keep the windows. The
    // handover window and the login point at each other, because each calls into the other during
    // a handover.
    ThbdlForm* handover = HbdlForm.get();
    handover->ReloginForm = ReloginForm.get();
    handover->JbxxreportForm = JbxxreportForm.get();
    handover->JbxxhzreportForm = JbxxhzreportForm.get();
    ReloginForm->HbdlForm = handover;
    ReloginForm->MainForm = &console;

    TuserinfoForm* company = UserinfoForm.get();
    company->MainForm = &console;
    // The company window is the context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(&console, &TmainForm::CompanyNameShown, company,
                     [company](const QString& name) { company->CompanyName = name; });
    QObject::connect(XtszForm.get(), &TxtszForm::VoicePromptChanged, &console,
                     [main = &console](bool on) { main->SetVoicePromptEnabled(on); });

    SetExitBackup([] { BackupOnExit(); });
}

// The destructor body runs before the members are destroyed, so the hook is cleared while all the
// windows still exist.
SettingsWindows::~SettingsWindows() { SetExitBackup(nullptr); }

// The list is joined on the first call and kept; later calls return the same object. It needs no
// instance, so the names are available before the windows are built.
const QStringList& SettingsWindows::CommandHandlers() {
    static const QStringList handlers =
        ConsoleTargetHandlers(kConsoleTargets) + MaintenanceWindows::CommandHandlers();
    return handlers;
}
