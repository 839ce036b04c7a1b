#pragma once
#include <QStringList>
#include <memory>

class TmainForm;
class TsyjzForm;
class TjzdreportForm;
class SettlementRechargeWindow;

// The cashier's windows: the cashier window "收银结账" and its receipt,
// created once for the run, and the console's settlement commands "宾客结帐"
// (N27) and "分拆结帐" (N34) of the wristband pop-up.
class CashierWindows {
  public:
    explicit CashierWindows(TmainForm& console);
    ~CashierWindows();
    CashierWindows(const CashierWindows&) = delete;
    CashierWindows& operator=(const CashierWindows&) = delete;

    // The console handlers whose targets this set installs.
    static const QStringList& CommandHandlers();

    // The member recharge window, for the settlement's recharge detour.
    void SetRechargeWindow(SettlementRechargeWindow* window);

    std::unique_ptr<TsyjzForm> SyjzForm;
    std::unique_ptr<TjzdreportForm> JzdreportForm;

  private:
    TmainForm& console_;
};
