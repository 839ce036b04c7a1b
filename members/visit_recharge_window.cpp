#include "members/visit_recharge_window.h"

#include "db/data_module.h"
#include "members/recharge_rules.h"
#include "platform/ui/prompt.h"

void VisitRechargeWindow::BookVisitRecharge(const QString& number, const QString& name,
                                            qint64 added, double paid, int methodIndex) {
    InsertRechargeJournal(number, name, paid, paid);
    InsertCountRechargeJournal(number, name, added, paid);
    InsertRechargeBill({number, name, paid, 0, paid, methodIndex});
}

void VisitRechargeWindow::FinishVisitRecharge(const QString& notice, bool print,
                                              const RechargeReceiptLines& lines, double paid) {
    ReopenForToday(vexmorDMForm->ADOQ_hycz);
    ReopenForToday(vexmorDMForm->ADOQ_hyjccz);
    if (RechargeBooked) RechargeBooked();
    ShowPrompt(notice, PromptKind::Warning, kPromptCaption, this);
    if (print && HyczreportForm) PreviewRechargeReceipt(*HyczreportForm, lines);
    SendRechargeSms(MainForm, lines.memberName, lines.memberNumber, paid, MemberPhone);
    accept();
}
