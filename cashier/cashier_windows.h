#pragma once
#include <QStringList>
#include <memory>

#include "core/console_targets.h"

class TmainForm;
class TsyjzForm;
class TlhjzForm;
class TjzdreportForm;
class SettlementRechargeWindow;
class TcsxsForm;
class TposjzForm;
class TposjzreportForm;
class CardPasswordPrompt;
class TdjqglForm;
class TffdjqForm;
class TjzspForm;
class TjdyhForm;
class TgzdjzForm;
class TgzdreportForm;
class TjcjzdForm;

// The cashier's windows: the cashier window "收银结账" and its receipt,
// created once for the run, and the console's settlement commands "宾客结帐"
// (N27) and "分拆结帐" (N34) of the wristband pop-up and the wristband picker
// "宾客结账" (ToolButton3, also N21) with the spoken amount due; the counter sale
// "超市销售" (N45) with its payment window and receipt; the voucher register
// "代金券管理" (N24) with its issue dialog; the signing discount of the
// cashier window; the credit bills "已挂帐单结帐" (N23) with their list.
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

    // The member card password prompt, asked when the counter sale or the
    // cashier window identifies a member whose card has a password, and
    // before a credit bill of a card that pays in money or uses is handed
    // over.
    void SetCardPasswordPrompt(CardPasswordPrompt* prompt);

    std::unique_ptr<TsyjzForm> SyjzForm;
    std::unique_ptr<TjzdreportForm> JzdreportForm;
    std::unique_ptr<TlhjzForm> LhjzForm;
    std::unique_ptr<TcsxsForm> CsxsForm;
    std::unique_ptr<TposjzForm> PosjzForm;
    std::unique_ptr<TposjzreportForm> PosjzreportForm;
    std::unique_ptr<TdjqglForm> DjqglForm;
    std::unique_ptr<TffdjqForm> FfdjqForm;
    std::unique_ptr<TjzspForm> JzspForm;
    std::unique_ptr<TjdyhForm> JdyhForm;
    std::unique_ptr<TgzdjzForm> GzdjzForm;
    std::unique_ptr<TgzdreportForm> GzdreportForm;
    std::unique_ptr<TjcjzdForm> JcjzdForm;

  private:
    TmainForm& console_;
    // The console commands the set opens: the one list it installs and
    // removes, and CommandHandlers().
    static const ConsoleTarget<CashierWindows> kConsoleTargets[];
    InstalledConsoleTargets consoleTargets_;
};
