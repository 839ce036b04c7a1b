#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "members/recharge_receipt.h"

class TmainForm;
class TransactionGuard;

// What the bath-fee and the count-card recharge windows share: the member's
// phone for the text, the console and the receipt, the list reload of the
// window set, the bookings of one recharge and what follows its commit.
class VisitRechargeWindow : public QDialog {
  public:
    using QDialog::QDialog;

    // The member's phone for the text message; empty after creation.
    QString MemberPhone;
    TmainForm* MainForm = nullptr;
    ThyczreportForm* HyczreportForm = nullptr;
    // After a recharge: the lists that show the member's visits or counts and
    // today's recharges are read again.
    std::function<void()> RechargeBooked;

  protected:
    // The journals [会员充值] and [会员计次充值] and the recharge bill of the
    // paid amount (no discount), inside the caller's transaction.
    static void BookVisitRecharge(const QString& number, const QString& name, qint64 added,
                                  double paid, int methodIndex);
    // The steps after the commit, each on its own: today's recharge lists and
    // the set's lists read again, the notice, the receipt when `print`, the
    // member's text, the window closed.
    void FinishVisitRecharge(TransactionGuard& guard, const QString& notice, bool print,
                             const RechargeReceiptLines& lines, double paid);
};
