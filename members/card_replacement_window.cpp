/*
 * Gives a member a new card number after the card password has been checked. OpenForMember keeps
 * the old number in Label4 and the stored password in MemberPassword; BitBtn1Click then checks the
 * password, the new number, its absence among the members and the operator's consent, in that
 * order, before RenumberMember changes anything. A refusal leaves the window open and the data
 * unchanged.
 */
#include "members/card_replacement_window.h"

#include "db/data_module.h"
#include "db/password_form.h"
#include "members/member_records.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_card_replacement_window.h"

namespace {
const QString kMemberNumber = QStringLiteral("会员编号");
}  // namespace

ThyhkForm::ThyhkForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThyhkForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ThyhkForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ThyhkForm::BitBtn2Click);
}

ThyhkForm::~ThyhkForm() { delete ui; }

void ThyhkForm::OpenForMember(const Query& member) {
    ui->Label4->setText(member.field(kMemberNumber).asString());
    ui->Edit1->clear();
    ui->Edit2->clear();
    // Taken at opening; the confirmation compares against this copy and does not read the row
    // again.
    MemberPassword = member.field(QStringLiteral("密码")).asString();
    ui->Edit1->setFocus();
    PrepareAndShow(this);
}

void ThyhkForm::BitBtn1Click() {
    if (!MatchOperatorPassword(ui->Edit1->text().trimmed(), MemberPassword)) {
        ShowPrompt(QStringLiteral("您输入的密码不正确，请重新输入！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->Edit1->clear();
        ui->Edit1->setFocus();
        return;
    }
    const QString fresh = ui->Edit2->text().trimmed();
    if (fresh.isEmpty()) {
        ShowPrompt(QStringLiteral("请输入换卡后的会员卡号！"), PromptKind::Warning, kPromptCaption,
                   this);
        ui->Edit2->setFocus();
        return;
    }
    if (MemberNumberExists(fresh)) {
        ShowPrompt(QStringLiteral("该会员卡号已存在，请重新输入！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->Edit2->setFocus();
        return;
    }
    // Asked last, so only a change that passed the checks is put to the operator.
    if (!ShowPrompt(QStringLiteral("确定换卡吗？"), PromptKind::Question, kPromptCaption, this)) {
        return;
    }
    try {
        // After the commit the window closes, whatever else follows.
        RenumberMember(ui->Label4->text(), fresh, vexmorDMForm->ADODS_hyxx, [this] { accept(); });
    } catch (...) {
        // The list's row may have shown the number that was rolled back.
        if (MemberListChanged) MemberListChanged();
        // Passed on after the list is refreshed, so the caller's error handling still sees the
        // failure.
        throw;
    }
}

void ThyhkForm::BitBtn2Click() { reject(); }
