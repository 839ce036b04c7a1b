/*
 * Builds the cashier's windows once, links them to each other and connects the console's commands
 * to them. A command goes from the console through the table below to the window that serves it,
 * and the windows then reach one another through plain pointers set in the constructor. The
 * recharge window and the password prompt come from elsewhere and are put in later through the
 * setters.
 */
#include "cashier/cashier_windows.h"

#include "cashier/card_items_window.h"
#include "cashier/combined_payment_window.h"
#include "cashier/counter_payment_window.h"
#include "cashier/counter_receipt.h"
#include "cashier/counter_sales_window.h"
#include "cashier/credit_bill_report.h"
#include "cashier/credit_bill_window.h"
#include "cashier/settlement_preparation.h"
#include "cashier/settlement_receipt.h"
#include "cashier/settlement_window.h"
#include "cashier/signing_discount_window.h"
#include "cashier/voucher_dialog.h"
#include "cashier/voucher_list.h"
#include "cashier/wristband_picker_window.h"
#include "core/console_window.h"

// One row per command: the console handler's name and what it opens. The constructor installs this
// table and CommandHandlers lists it, so a new row reaches both.
const ConsoleTarget<CashierWindows> CashierWindows::kConsoleTargets[] = {
    {"N27Click",
     [](CashierWindows& c, TmainForm& console) {
         PrepareBillSettlement(*c.SyjzForm, console.SelectedUnitNumber(), false);
     }},
    {"N34Click",
     [](CashierWindows& c, TmainForm& console) {
         // Differs from N27Click only in the last argument, which marks the split settlement.
         PrepareBillSettlement(*c.SyjzForm, console.SelectedUnitNumber(), true);
     }},
    {"N45Click", [](CashierWindows& c, TmainForm&) { c.CsxsForm->OpenForSale(); }},
    {"N24Click", [](CashierWindows& c, TmainForm&) { c.DjqglForm->OpenRegister(); }},
    {"N23Click", [](CashierWindows& c, TmainForm&) { c.GzdjzForm->OpenCreditBills(); }},
    {"ToolButton3Click",
     [](CashierWindows& c, TmainForm& console) {
         c.JzspForm->OpenForChoice(console.SelectedUnitNumber());
     }},
};

// The members are built in the order of their declaration, with consoleTargets_ last, so every
// window exists before a command is installed; on destruction the commands go first.
CashierWindows::CashierWindows(TmainForm& console)
    : SyjzForm(std::make_unique<TsyjzForm>()),
      JzdreportForm(std::make_unique<TjzdreportForm>()),
      LhjzForm(std::make_unique<TlhjzForm>()),
      CsxsForm(std::make_unique<TcsxsForm>()),
      PosjzForm(std::make_unique<TposjzForm>()),
      PosjzreportForm(std::make_unique<TposjzreportForm>()),
      DjqglForm(std::make_unique<TdjqglForm>()),
      FfdjqForm(std::make_unique<TffdjqForm>()),
      JzspForm(std::make_unique<TjzspForm>()),
      JdyhForm(std::make_unique<TjdyhForm>()),
      GzdjzForm(std::make_unique<TgzdjzForm>()),
      GzdreportForm(std::make_unique<TgzdreportForm>()),
      JcjzdForm(std::make_unique<TjcjzdForm>()),
      console_(console),
      consoleTargets_(console, *this, kConsoleTargets) {
    // These pointers do not own anything; the unique_ptr members do. SyjzForm and LhjzForm point
    // at each other, which is why the links are set only after both exist.
    SyjzForm->MainForm = &console_;
    SyjzForm->JzdreportForm = JzdreportForm.get();
    SyjzForm->LhjzForm = LhjzForm.get();
    LhjzForm->SyjzForm = SyjzForm.get();
    CsxsForm->PosjzForm = PosjzForm.get();
    PosjzForm->MainForm = &console_;
    PosjzForm->PosjzreportForm = PosjzreportForm.get();
    PosjzForm->CsxsForm = CsxsForm.get();
    DjqglForm->FfdjqForm = FfdjqForm.get();
    JzspForm->SyjzForm = SyjzForm.get();
    SyjzForm->JcjzdForm = JcjzdForm.get();
    // Capturing `this` is sound because the set can be neither copied nor assigned, so its address
    // stays the same.
    SyjzForm->StartAmountAnnouncement = [this](double amountDue) {
        console_.StartAmountAnnouncement(amountDue);
    };
    SyjzForm->JdyhForm = JdyhForm.get();
    SyjzForm->ReopenCreditBillLists = [this] { GzdjzForm->ReopenLists(); };
    GzdjzForm->SyjzForm = SyjzForm.get();
    GzdjzForm->GzdreportForm = GzdreportForm.get();
}

// Defined here because the header only forward-declares the window types, and unique_ptr needs the
// complete type to delete one.
CashierWindows::~CashierWindows() = default;

const QStringList& CashierWindows::CommandHandlers() {
    static const QStringList handlers = ConsoleTargetHandlers(kConsoleTargets);
    return handlers;
}

void CashierWindows::SetRechargeWindow(SettlementRechargeWindow* window) {
    SyjzForm->HyczForm = window;
}

// The same prompt goes to all three windows that identify a member or hand over a credit bill.
// They keep the bare pointer, so the prompt must outlive its use by them.
void CashierWindows::SetCardPasswordPrompt(CardPasswordPrompt* prompt) {
    CsxsForm->PasswordPrompt = prompt;
    GzdjzForm->PasswordPrompt = prompt;
    SyjzForm->PasswordPrompt = prompt;
}
