/*
 * Moves money between two stored-value cards. The opener checks the payer and fills the fields,
 * typing a receiver number looks up the name, and the confirm handler checks password, amount and
 * receiver in turn. Two journal rows and both new balances are then written under one
 * TransactionGuard, with the reloads, the notice and the closing queued to follow the commit.
 * Label3 holds the payer's number between opening and confirming, so ShowForMember has to run
 * first.
 */
#include "members/transfer_window.h"

#include "core/current_operator.h"
#include "core/money.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "db/password_form.h"
#include "members/recharge_rules.h"
#include "platform/data/connection.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_transfer_window.h"

namespace {

const QString kStoredValueCard = QStringLiteral("储值卡");

// The caller gives the sign: a transfer of 30 is booked as -30 for the payer and 30 for the
// receiver, so the pair sums to zero. Each row takes its own time from the clock.
void InsertTransferRow(const QString& number, const QString& name, const QString& kind,
                       double amount) {
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [会员转帐] ([会员编号],[会员姓名],[转帐类型],[转帐金额],[转帐时间],[经手人]) "
        "values(:hybh,:hyxm,:zzlx,:zzje,:zzsj,:jsr)"));
    q.bindText(QStringLiteral("hybh"), number);
    q.bindText(QStringLiteral("hyxm"), name);
    q.bindText(QStringLiteral("zzlx"), kind);
    q.bindDouble(QStringLiteral("zzje"), RoundToCents(amount));
    q.bindDateTime(QStringLiteral("zzsj"), Now());
    q.bindText(QStringLiteral("jsr"), CurrentOperatorName());
    q.exec();
}

}  // namespace

ThyzzForm::ThyzzForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThyzzForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &ThyzzForm::Edit2Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ThyzzForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

ThyzzForm::~ThyzzForm() { delete ui; }

void ThyzzForm::ShowForMember(const QString& memberNumber) {
    const MemberCard payer = ReadMemberCard(memberNumber);
    if (!payer.found) return;
    if (payer.cardType != kStoredValueCard) {
        ShowPrompt(QStringLiteral("非储值卡不能进行转帐！"), PromptKind::Warning);
        return;
    }
    ui->Label3->setText(memberNumber);
    ui->Label4->setText(FormatMoney(payer.balance));
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->CurrencyEdit1->setValue(0);
    PrepareAndShow(this);
}

// Runs on every change of the number. The name is cleared first, so an unknown or half-typed
// number leaves it empty instead of showing the previous receiver. BitBtn1Click journals the name
// from this field.
void ThyzzForm::Edit2Change() {
    ui->Edit3->clear();
    const QString number = ui->Edit2->text().trimmed();
    if (number.isEmpty()) return;
    const MemberCard receiver = ReadMemberCard(number);
    if (receiver.found) ui->Edit3->setText(receiver.name);
}

bool ThyzzForm::Refuse(const QString& text, QWidget* focus) {
    ShowPrompt(text, PromptKind::Warning, kPromptCaption, this);
    focus->setFocus();
    return false;
}

void ThyzzForm::BitBtn1Click() {
    const QString payerNumber = ui->Label3->text();
    const MemberCard payer = ReadMemberCard(payerNumber);
    if (!payer.found) return;
    if (!MatchOperatorPassword(ui->Edit1->text().trimmed(), payer.password)) {
        ui->Edit1->clear();
        Refuse(QStringLiteral("转帐密码不正确，请重新输入！"), ui->Edit1);
        return;
    }
    const double amount = ui->CurrencyEdit1->value();
    if (CompareMoney(amount, 0) <= 0) {
        Refuse(QStringLiteral("请输入转帐金额！"), ui->CurrencyEdit1);
        return;
    }
    // An early check against the balance shown at opening; the stored balance is checked again
    // inside the transaction.
    if (CompareMoney(amount, ui->Label4->text().toDouble()) > 0) {
        Refuse(QStringLiteral("转帐金额不能大于转帐余额！"), ui->CurrencyEdit1);
        return;
    }
    const QString receiverNumber = ui->Edit2->text().trimmed();
    if (receiverNumber.isEmpty()) {
        Refuse(QStringLiteral("请输入接收转帐的编号！"), ui->Edit2);
        return;
    }
    // Numbers are one member regardless of case, as the unique index has it.
    if (receiverNumber.compare(payerNumber, Qt::CaseInsensitive) == 0) {
        Refuse(QStringLiteral("接收转帐的编号不能和转帐编号相同！"), ui->Edit2);
        return;
    }
    if (!ShowPrompt(QStringLiteral("确定转帐吗？"), PromptKind::Question, kPromptCaption, this)) {
        return;
    }
    const MemberCard receiver = ReadMemberCard(receiverNumber);
    if (!receiver.found) return;
    if (receiver.cardType != kStoredValueCard) {
        Refuse(QStringLiteral("接收编号非储值卡，不能接收转帐！"), ui->Edit2);
        return;
    }
    const QString receiverName = ui->Edit3->text().trimmed();

    // Carries the outcome out of the block, so the guard has already rolled back when the refusal
    // prompt opens. With 100 shown, 50 stored by now and 80 entered, the check above passes, but
    // 80 > 50 sets this flag and nothing is written.
    bool balanceFell = false;
    {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // Both balances as stored now; a payer whose balance fell below the
        // amount since the window opened is refused before anything is written.
        const double payerBalance = ReadMemberCard(payerNumber).balance;
        balanceFell = CompareMoney(amount, payerBalance) > 0;
        if (!balanceFell) {
            const double receiverBalance = ReadMemberCard(receiverNumber).balance;
            InsertTransferRow(payerNumber, payer.name, QStringLiteral("转出"), -amount);
            InsertTransferRow(receiverNumber, receiverName, QStringLiteral("转入"), amount);
            // Computed from the balances read in this transaction, not from the earlier card
            // reads: 100 and 20 with a transfer of 30 become 70 and 50. An exception from any of
            // these writes leaves through the guard, which undoes the journal rows too.
            WriteStoredBalance(payerNumber, payerBalance - amount);
            WriteStoredBalance(receiverNumber, receiverBalance + amount);
            // Each step after the commit runs on its own; the window closes.
            guard.afterCommit([] { ReopenForToday(vexmorDMForm->ADOQ_hyzz); });
            // The callback is looked up when the work runs, and an unset one is skipped because
            // calling an empty std::function throws.
            guard.afterCommit([this] {
                if (TransferBooked) TransferBooked();
            });
            guard.afterCommit([this] {
                ShowPrompt(QStringLiteral("会员转帐成功！"), PromptKind::Warning, kPromptCaption,
                           this);
            });
            // Queued last, since the work runs in the order it was added and the notice still uses
            // this window as its parent.
            guard.afterCommit([this] { accept(); });
            guard.commit();
        }
    }
    if (balanceFell) Refuse(QStringLiteral("转帐金额不能大于转帐余额！"), ui->CurrencyEdit1);
}
