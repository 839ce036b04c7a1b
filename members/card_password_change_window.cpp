/*
 * Checks the old password of a member card and stores a new one. The number shown in Edit1
 * identifies the member throughout; the stored form is fetched again at each confirmation, so the
 * check runs against the database and not against a value kept since opening. A wrong old password
 * or two unequal new ones empty the fields concerned and leave the window open. The new form is
 * written through the member list's current row or by a direct update.
 */
#include "members/card_password_change_window.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/password_form.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_card_password_change_window.h"

namespace {
const QString kPassword = QStringLiteral("密码");
const QString kMemberNumber = QStringLiteral("会员编号");
}  // namespace

TxgmmForm::TxgmmForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxgmmForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxgmmForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TxgmmForm::BitBtn2Click);
}

TxgmmForm::~TxgmmForm() { delete ui; }

void TxgmmForm::OpenForMember(const QString& memberNumber) {
    ui->Edit1->setText(memberNumber);
    for (QLineEdit* field : {ui->Edit2, ui->Edit3, ui->Edit4}) field->clear();
    ui->Edit2->setFocus();
    PrepareAndShow(this);
}

void TxgmmForm::BitBtn1Click() {
    Query& member = vexmorDMForm->ADOQ_hybhxx;
    member.close();
    member.bindText(QStringLiteral("hybh"), ui->Edit1->text());
    member.open();
    if (member.eof()) {
        member.close();
        return;
    }
    const QString stored = member.field(kPassword).asString();
    // The stored form has been copied out, so the query need not stay open behind the prompts.
    member.close();
    if (!MatchOperatorPassword(ui->Edit2->text().trimmed(), stored)) {
        ShowPrompt(QStringLiteral("您输入的旧密码不正确，请重新输入！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->Edit2->clear();
        ui->Edit2->setFocus();
        return;
    }
    const QString fresh = ui->Edit3->text().trimmed();
    // Both sides are trimmed, so blanks around the password neither count as a difference nor get
    // stored.
    if (fresh != ui->Edit4->text().trimmed()) {
        ShowPrompt(QStringLiteral("两次输入的密码不一致，请重新输入！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->Edit3->clear();
        ui->Edit4->clear();
        ui->Edit3->setFocus();
        return;
    }
    // The member list's row, so the till, the replacement and the transfer
    // read the new form at once.
    Query& members = vexmorDMForm->ADODS_hyxx;
    // The list row is used only if it is the very member shown here: the list may be closed, at
    // its end, or standing on somebody else.
    if (members.isOpen() && !members.eof() &&
        members.field(kMemberNumber).asString() == ui->Edit1->text()) {
        members.edit();
        members.setField(kPassword, StoreOperatorPassword(fresh));
        members.post();
    } else {
        Query& update =
            ChangeQuery(QStringLiteral("update [会员信息] set [密码]=:mm where [会员编号]=:hybh"));
        update.bindText(QStringLiteral("mm"), StoreOperatorPassword(fresh));
        update.bindText(QStringLiteral("hybh"), ui->Edit1->text());
        update.exec();
    }
    ShowPrompt(QStringLiteral("密码修改成功！"), PromptKind::Warning, kPromptCaption, this);
    accept();
}

void TxgmmForm::BitBtn2Click() { reject(); }
