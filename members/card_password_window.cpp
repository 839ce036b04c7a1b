/*
 * Asks for a card password and reports whether it matched. ConfirmCardPassword runs the window
 * modally and reads Confirmed once it has closed; the two buttons set that field before closing.
 */
#include "members/card_password_window.h"

#include "db/password_form.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_card_password_window.h"

ThymmForm::ThymmForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThymmForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ThymmForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ThymmForm::BitBtn2Click);
}

ThymmForm::~ThymmForm() { delete ui; }

bool ThymmForm::ConfirmCardPassword(const QString& storedPassword) {
    ui->Edit1->clear();
    MemberPassword = storedPassword;
    // Reset before showing, so closing by the title bar or Esc counts as not confirmed.
    Confirmed = 0;
    PrepareAndShow(this);
    return Confirmed == 1;
}

void ThymmForm::BitBtn1Click() {
    if (!MatchOperatorPassword(ui->Edit1->text().trimmed(), MemberPassword)) {
        ShowPrompt(QStringLiteral("密码错误，请重新输入！"), PromptKind::Error, kPromptCaption,
                   this);
        // The window stays open for another try.
        ui->Edit1->setFocus();
        return;
    }
    Confirmed = 1;
    accept();
}

void ThymmForm::BitBtn2Click() {
    Confirmed = 0;
    reject();
}
