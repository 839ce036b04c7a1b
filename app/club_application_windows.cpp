#include "app/club_application_windows.h"

#include "core/board_link.h"
#include "core/console_window.h"
#include "core/login_window.h"
#include "core/shutdown.h"
#include "core/splash_window.h"
#include "core/startup.h"
#include "members/birthday_list_window.h"
#include "settings/administration_openers.h"
#include "settings/backup_on_exit.h"
#include "settings/company_info_window.h"
#include "settings/copyright_window.h"
#include "settings/input_method_window.h"
#include "settings/introduction_window.h"
#include "settings/maintenance_windows.h"
#include "settings/operator_rights_window.h"
#include "settings/prepare_settings_window.h"
#include "settings/settings_window.h"
#include "settings/shift_rotation.h"
#include "settings/technician_management_window.h"

ClubApplicationWindows::ClubApplicationWindows() = default;

ClubApplicationWindows::~ClubApplicationWindows() {
    // Windows first, then the splash if no login released it, then the module.
    SetBoardLink(nullptr);
    Maintenance.reset();
    CzszForm.reset();
    JsglForm.reset();
    XtszForm.reset();
    XtjsForm.reset();
    BqxxForm.reset();
    SrfForm.reset();
    UserinfoForm.reset();
    MrtxForm.reset();
    MainForm.reset();
    LoginForm.reset();
    delete splash_.data();
    if (vexmorDMForm == &DataModule) vexmorDMForm = nullptr;
}

bool ClubApplicationWindows::Start(const QString& programFolder, const QString& settingsFile) {
    splash_ = new TsplashForm(kSplashPicturePath);
    return StartUp(programFolder, settingsFile, splash_, DataModule,
                   [this] { return CreateWindows(); });
}

QWidget* ClubApplicationWindows::CreateWindows() {
    LoginForm = std::make_unique<TLoginForm>();
    MainForm = std::make_unique<TmainForm>();
    MrtxForm = std::make_unique<TmrtxForm>();
    UserinfoForm = std::make_unique<TuserinfoForm>();
    SrfForm = std::make_unique<TsrfForm>();
    BqxxForm = std::make_unique<TbqxxForm>();
    XtjsForm = std::make_unique<TxtjsForm>();

    LoginForm->SplashForm = splash_.data();
    LoginForm->MainForm = MainForm.get();
    LoginForm->UserinfoForm = UserinfoForm.get();
    LoginForm->MrtxForm = MrtxForm.get();

    MainForm->LoginForm = LoginForm.get();
    MainForm->BqxxForm = BqxxForm.get();
    MainForm->XtjsForm = XtjsForm.get();
    MainForm->SrfForm = SrfForm.get();
    MainForm->UserinfoForm = UserinfoForm.get();

    UserinfoForm->MainForm = MainForm.get();

    XtszForm = std::make_unique<TxtszForm>();
    JsglForm = std::make_unique<TjsglForm>();
    CzszForm = std::make_unique<TczszForm>();
    WireAdministration();
    Maintenance = std::make_unique<MaintenanceWindows>(*MainForm);

    SetExitBackup([] { BackupOnExit(); });
    return LoginForm.get();
}

void ClubApplicationWindows::WireAdministration() {
    // The console checks the right of each command before it runs its target.
    TxtszForm* settings = XtszForm.get();
    MainForm->SetCommandTarget("ToolButton7Click",
                               [settings] { PrepareSettingsWindow(settings, kBasePage); });
    TjsglForm* technicians = JsglForm.get();
    MainForm->SetCommandTarget("ToolButton12Click",
                               [technicians] { ShowTechnicianManagement(technicians); });
    TczszForm* rights = CzszForm.get();
    MainForm->SetCommandTarget("N11Click", [rights] { ShowOperatorRights(rights); });
    QObject::connect(settings, &TxtszForm::VoicePromptChanged, MainForm.get(),
                     [main = MainForm.get()](bool on) { main->SetVoicePromptEnabled(on); });

    SetBoardLink(MainForm.get());

    // The rest of the console's creation: the shifts move on by the days
    // elapsed, before anybody logs in.
    RotateShifts();
}
