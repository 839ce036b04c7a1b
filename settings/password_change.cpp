/*
 * Changes the password of the operator named in OperatorName. OpenPasswordChange empties the edits
 * and sets that name before showing the window. BitBtn1Click then compares the old password with
 * the stored form, checks the new one and its repetition, and writes the result of
 * StoreOperatorPassword. A failed check keeps the window open and leaves the stored password as it
 * was.
 */
#include "settings/password_change.h"

#include "core/current_operator.h"
#include "core/operator_login.h"
#include "db/change_query.h"
#include "db/password_form.h"
#include "platform/data/query.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_password_change.h"

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent), ui(new Ui::TchangemmForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TchangemmForm::BitBtn2Click);
}

TchangemmForm::~TchangemmForm() { delete ui; }

void TchangemmForm::BitBtn1Click() {
    // An operator without a row matches nothing, not even an empty password.
    const std::optional<QString> stored = StoredOperatorPassword(OperatorName);
    // The test for a missing row comes first, so *stored is read only when there is a value.
    if (!stored || !MatchOperatorPassword(ui->Edit1->text(), *stored)) {
        ShowPrompt(QStringLiteral("原密码不正确，不能更改密码！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->Edit1->clear();
        ui->Edit1->setFocus();
        return;
    }
    const QString fresh = ui->Edit2->text().trimmed();
    if (fresh.isEmpty()) {
        ShowPrompt(QStringLiteral("操作密码不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit2->setFocus();
        return;
    }
    if (fresh != ui->Edit3->text().trimmed()) {
        ShowPrompt(QStringLiteral("两次密码不同，请重新输入！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui->Edit2->setFocus();
        return;
    }
    Query& update = ChangeQuery(
        QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"));
    update.bindText(QStringLiteral("czmm"), StoreOperatorPassword(fresh));
    // The row is found by the same name whose old password was checked above, so check and change
    // concern one operator.
    update.bindText(QStringLiteral("czry"), OperatorName);
    update.exec();
    accept();
}

void TchangemmForm::BitBtn2Click() { reject(); }

void OpenPasswordChange(TchangemmForm* window) {
    // The window is reused, so whatever was typed at the last opening has to go. The edits are
    // looked up by object name because ui is private to the class; these names must match those in
    // the form.
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
        if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name))) edit->clear();
    }
    // Taken anew at each opening, so that the window follows a change of the current operator.
    window->OperatorName = CurrentOperatorName();
    PrepareAndShow(window);
}
