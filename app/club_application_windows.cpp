/*
 * Builds the program's windows in stages so that the login can answer early. Start makes the login
 * and the console through StartUp, then CreateNextWindowSet walks kSetSteps by the counter
 * setsCreated_, either one step per event-loop turn or all at once when the login calls
 * CreateConsoleWindows. Both routes share that counter, so neither repeats a set the other has
 * made. Some steps store pointers that later steps read, which makes the order of the table
 * binding.
 */
#include "app/club_application_windows.h"

#include <QTimer>
#include <array>

#include "app/member_recharge_detour.h"
#include "cashier/cashier_windows.h"
#include "cashier/credit_bill_window.h"
#include "core/board_link.h"
#include "core/console_window.h"
#include "core/input_method.h"
#include "core/login_window.h"
#include "core/settings_file.h"
#include "core/splash_window.h"
#include "core/startup.h"
#include "frontdesk/frontdesk_windows.h"
#include "inventory/inventory_windows.h"
#include "members/card_password_window.h"
#include "members/members_windows.h"
#include "platform/ui/after_first_paint.h"
#include "reports/business_query_launcher.h"
#include "reports/cashier_takings.h"
#include "reports/reports_windows.h"
#include "reports/settled_bill_query.h"
#include "settings/settings_windows.h"
#include "settings/shift_rotation.h"

// Cashier and reports read members_, inventory reads settings_ and reports also reads cashier_,
// each set by an earlier entry; an entry moved ahead of its source would dereference a null
// pointer.
const std::array<void (ClubApplicationWindows::*)(), 6> ClubApplicationWindows::kSetSteps = {
    &ClubApplicationWindows::CreateSettingsWindows,  &ClubApplicationWindows::CreateMembersWindows,
    &ClubApplicationWindows::CreateFrontdeskWindows, &ClubApplicationWindows::CreateCashierWindows,
    &ClubApplicationWindows::CreateInventoryWindows, &ClubApplicationWindows::CreateReportsWindows,
};

ClubApplicationWindows::ClubApplicationWindows() = default;

ClubApplicationWindows::~ClubApplicationWindows() {
    // The sets first, then the console and the login, then the splash if no
    // login released it, then the module.
    SetBoardLink(nullptr);
    Sets.Clear();
    MainForm.reset();
    LoginForm.reset();
    delete splash_.data();
    // Clears the global only while it still points at this module, so a pointer to another module
    // is left alone.
    if (vexmorDMForm == &DataModule) vexmorDMForm = nullptr;
}

bool ClubApplicationWindows::Start(const QString& programFolder, const QString& settingsFile) {
    inputMethod_ = ReadInputMethodName(settingsFile);
    splash_ = new TsplashForm(kSplashPicturePath);
    // A false result returns before MainForm is touched, since it exists only once the callback
    // has run.
    if (!StartUp(programFolder, settingsFile, splash_, DataModule,
                 [this] { return CreateLoginAndConsole(); })) {
        return false;
    }
    // The console's worker, started with the login already asked to show:
    // its first pass, handed over at once, queues up behind the login's
    // first paint.
    MainForm->StartBoardWorker();
    AfterFirstPaint(LoginForm.get(), [this] { CreateWindowSetsInTurn(); });
    return true;
}

QWidget* ClubApplicationWindows::CreateLoginAndConsole() {
    LoginForm = std::make_unique<TLoginForm>();
    MainForm = std::make_unique<TmainForm>(nullptr, TmainForm::FirstBoard::OnceOperatorIn);
    LoginForm->SplashForm = splash_.data();
    LoginForm->MainForm = MainForm.get();
    LoginForm->CreateConsoleWindows = [this] { CreateWindowSets(); };
    MainForm->LoginForm = LoginForm.get();
    SetBoardLink(MainForm.get());

    // The rest of the console's creation, before anybody logs in: the shifts
    // move on by the days elapsed.
    RotateShifts();
    return LoginForm.get();
}

void ClubApplicationWindows::CreateWindowSets() {
    while (CreateNextWindowSet()) {
    }
}

bool ClubApplicationWindows::WindowSetsCreated() const { return setsCreated_ == kSetSteps.size(); }

void ClubApplicationWindows::CreateWindowSetsInTurn() {
    if (!CreateNextWindowSet()) return;
    // MainForm is the timer's context object, so a pending turn is dropped if the console is
    // destroyed first.
    QTimer::singleShot(0, MainForm.get(), [this] { CreateWindowSetsInTurn(); });
}

bool ClubApplicationWindows::CreateNextWindowSet() {
    if (!MainForm || WindowSetsCreated()) return false;
    (this->*kSetSteps[setsCreated_])();
    // Counted only after the step returns, so a step that throws stays the next one. The sixth
    // step lifts the count from 5 to 6, and only that call applies the input method.
    ++setsCreated_;
    if (WindowSetsCreated()) ApplyInputMethod(inputMethod_);
    return true;
}

void ClubApplicationWindows::CreateSettingsWindows() {
    settings_ = &Sets.Create<SettingsWindows>(*MainForm);
}

void ClubApplicationWindows::CreateMembersWindows() {
    members_ = &Sets.Create<MembersWindows>(*MainForm);
}

void ClubApplicationWindows::CreateFrontdeskWindows() { Sets.Create<FrontdeskWindows>(*MainForm); }

void ClubApplicationWindows::CreateCashierWindows() {
    // Created before the cashier set that is handed its address, so Clear, which pops the newest
    // set first, destroys it after that set.
    auto& detour = Sets.Create<MemberRechargeDetour>(members_->HyczForm.get());
    cashier_ = &Sets.Create<CashierWindows>(*MainForm);
    cashier_->SetCardPasswordPrompt(members_->HymmForm.get());
    cashier_->SetRechargeWindow(&detour);
}

void ClubApplicationWindows::CreateInventoryWindows() {
    Sets.Create<InventoryWindows>(*MainForm).SetSettingsWindow(settings_->XtszForm.get());
}

void ClubApplicationWindows::CreateReportsWindows() {
    ReportsWindows& reports = Sets.Create<ReportsWindows>(*MainForm);
    // The bill-lines layout is the member windows'; the business queries print it.
    reports.SymxcxForm->PrintLines = members_->BillLinesPrinter();
    reports.JzdcxForm->PrintLines = members_->BillLinesPrinter();
    // "挂账单查询" opens the cashier's credit bills.
    reports.YycxForm->OpenCreditBills = [cashier = cashier_] {
        // The captured cashier set outlives this callback's window, because the reports set is
        // created last and destroyed first.
        cashier->GzdjzForm->OpenCreditBills();
    };
}
