/*
 * Books a recharge in two journals and a bill, then queues what follows the commit. A caller runs
 * both methods under one open guard and commits it afterwards; a rollback drops the queued steps.
 */
#include "members/visit_recharge_window.h"

#include "db/data_module.h"
#include "members/recharge_rules.h"
#include "platform/data/connection.h"
#include "platform/ui/prompt.h"

// Opens no transaction of its own, so the three inserts stand or fall together only through the
// caller's guard.
void VisitRechargeWindow::BookVisitRecharge(const QString& number, const QString& name,
                                            qint64 added, double paid, int methodIndex) {
    InsertRechargeJournal(number, name, paid, paid);
    InsertCountRechargeJournal(number, name, added, paid);
    InsertRechargeBill({number, name, paid, 0, paid, methodIndex});
}

void VisitRechargeWindow::FinishVisitRecharge(TransactionGuard& guard, const QString& notice,
                                              bool print, const RechargeReceiptLines& lines,
                                              double paid) {
    guard.afterCommit([] { ReopenForToday(vexmorDMForm->ADOQ_hycz); });
    guard.afterCommit([] { ReopenForToday(vexmorDMForm->ADOQ_hyjccz); });
    guard.afterCommit([this] {
        if (RechargeBooked) RechargeBooked();
    });
    guard.afterCommit(
        [this, notice] { ShowPrompt(notice, PromptKind::Warning, kPromptCaption, this); });
    if (print && HyczreportForm) {
        guard.afterCommit([this, lines] { PreviewRechargeReceipt(*HyczreportForm, lines); });
    }
    // The phone is copied when the step is queued, so a later change of MemberPhone does not
    // redirect this text.
    guard.afterCommit([this, lines, paid, phone = MemberPhone] {
        SendRechargeSms(MainForm, lines.memberName, lines.memberNumber, paid, phone);
    });
    guard.afterCommit([this] { accept(); });
}
