#include "cashier/cashier_windows.h"

#include "cashier/settlement_preparation.h"
#include "cashier/settlement_receipt.h"
#include "cashier/settlement_window.h"
#include "core/console_window.h"

CashierWindows::CashierWindows(TmainForm& console)
    : SyjzForm(std::make_unique<TsyjzForm>()),
      JzdreportForm(std::make_unique<TjzdreportForm>()),
      console_(console) {
    SyjzForm->MainForm = &console_;
    SyjzForm->JzdreportForm = JzdreportForm.get();
    console_.SetCommandTarget(QStringLiteral("N27Click"), [this] {
        PrepareBillSettlement(*SyjzForm, console_.SelectedUnitNumber(), false);
    });
    console_.SetCommandTarget(QStringLiteral("N34Click"), [this] {
        PrepareBillSettlement(*SyjzForm, console_.SelectedUnitNumber(), true);
    });
}

CashierWindows::~CashierWindows() {
    for (const QString& handler : CommandHandlers()) console_.SetCommandTarget(handler, {});
}

const QStringList& CashierWindows::CommandHandlers() {
    static const QStringList handlers{QStringLiteral("N27Click"), QStringLiteral("N34Click")};
    return handlers;
}

void CashierWindows::SetRechargeWindow(SettlementRechargeWindow* window) {
    SyjzForm->HyczForm = window;
}
