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
      console_(console) {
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
    SyjzForm->StartAmountAnnouncement = [this](double amountDue) {
        console_.StartAmountAnnouncement(amountDue);
    };
    console_.SetCommandTarget(QStringLiteral("ToolButton3Click"),
                              [this] { JzspForm->OpenForChoice(console_.SelectedUnitNumber()); });
    SyjzForm->JdyhForm = JdyhForm.get();
    SyjzForm->ReopenCreditBillLists = [this] { GzdjzForm->ReopenLists(); };
    GzdjzForm->SyjzForm = SyjzForm.get();
    GzdjzForm->GzdreportForm = GzdreportForm.get();
    console_.SetCommandTarget(QStringLiteral("N27Click"), [this] {
        PrepareBillSettlement(*SyjzForm, console_.SelectedUnitNumber(), false);
    });
    console_.SetCommandTarget(QStringLiteral("N34Click"), [this] {
        PrepareBillSettlement(*SyjzForm, console_.SelectedUnitNumber(), true);
    });
    console_.SetCommandTarget(QStringLiteral("N45Click"), [this] { CsxsForm->OpenForSale(); });
    console_.SetCommandTarget(QStringLiteral("N24Click"), [this] { DjqglForm->OpenRegister(); });
    console_.SetCommandTarget(QStringLiteral("N23Click"), [this] { GzdjzForm->OpenCreditBills(); });
}

CashierWindows::~CashierWindows() {
    for (const QString& handler : CommandHandlers()) console_.SetCommandTarget(handler, {});
}

const QStringList& CashierWindows::CommandHandlers() {
    static const QStringList handlers{
        QStringLiteral("N27Click"), QStringLiteral("N34Click"), QStringLiteral("N45Click"),
        QStringLiteral("N24Click"), QStringLiteral("N23Click"), QStringLiteral("ToolButton3Click")};
    return handlers;
}

void CashierWindows::SetRechargeWindow(SettlementRechargeWindow* window) {
    SyjzForm->HyczForm = window;
}

void CashierWindows::SetCardPasswordPrompt(CardPasswordPrompt* prompt) {
    CsxsForm->PasswordPrompt = prompt;
    GzdjzForm->PasswordPrompt = prompt;
    SyjzForm->PasswordPrompt = prompt;
}
