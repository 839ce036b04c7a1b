#include "app/club_application_windows.h"

#include "core/console_window.h"
#include "core/login_window.h"
#include "core/shutdown.h"
#include "core/splash_window.h"
#include "core/startup.h"
#include "members/birthday_list_window.h"
#include "settings/backup_on_exit.h"
#include "settings/company_info_window.h"
#include "settings/copyright_window.h"
#include "settings/input_method_window.h"
#include "settings/introduction_window.h"

ClubApplicationWindows::ClubApplicationWindows() = default;

ClubApplicationWindows::~ClubApplicationWindows() {
    // Windows first, then the splash if no login released it, then the module.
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

    SetExitBackup([] { BackupOnExit(); });
    return LoginForm.get();
}
