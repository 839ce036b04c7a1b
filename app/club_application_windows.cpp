#include "app/club_application_windows.h"

#include "cashier/cashier_windows.h"
#include "core/board_link.h"
#include "core/console_window.h"
#include "core/login_window.h"
#include "core/splash_window.h"
#include "core/startup.h"
#include "frontdesk/frontdesk_windows.h"
#include "inventory/inventory_windows.h"
#include "members/card_password_window.h"
#include "members/members_windows.h"
#include "reports/cashier_takings.h"
#include "reports/reports_windows.h"
#include "reports/settled_bill_query.h"
#include "settings/settings_windows.h"

ClubApplicationWindows::ClubApplicationWindows() = default;

ClubApplicationWindows::~ClubApplicationWindows() {
    // The sets first, then the console and the login, then the splash if no
    // login released it, then the module.
    SetBoardLink(nullptr);
    Sets.Clear();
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
    LoginForm->SplashForm = splash_.data();
    LoginForm->MainForm = MainForm.get();
    MainForm->LoginForm = LoginForm.get();
    SetBoardLink(MainForm.get());

    // One line per subsystem; the links between sets follow their creation.
    SettingsWindows& settings = Sets.Create<SettingsWindows>(*MainForm);
    MembersWindows& members = Sets.Create<MembersWindows>(*MainForm);
    Sets.Create<FrontdeskWindows>(*MainForm);
    Sets.Create<CashierWindows>(*MainForm).SetCardPasswordPrompt(members.HymmForm.get());
    Sets.Create<InventoryWindows>(*MainForm).SetSettingsWindow(settings.XtszForm.get());
    ReportsWindows& reports = Sets.Create<ReportsWindows>(*MainForm);
    // The bill-lines layout is the member windows'; the business queries print it.
    reports.SymxcxForm->PrintLines = members.BillLinesPrinter();
    reports.JzdcxForm->PrintLines = members.BillLinesPrinter();
    // Its first pass runs once the start-up has shown the login.
    MainForm->StartBoardWorker();
    return LoginForm.get();
}
