#pragma once
#include <QDialog>
#include <QString>

#include "core/card_password_prompt.h"

namespace Ui {
class ThymmForm;
}

// "会员密码输入窗口": asks for a member card's password. The caller empties
// the field, gives the stored one-way form in MemberPassword, shows the
// window and reads Confirmed (1 when the typed password matched).
class ThymmForm : public QDialog, public CardPasswordPrompt {
    Q_OBJECT
  public:
    explicit ThymmForm(QWidget* parent = nullptr);
    ~ThymmForm() override;

    QString MemberPassword;
    int Confirmed = 0;

    // The whole request of the till: field emptied, the stored form given,
    // Confirmed 0, shown modally.
    bool ConfirmCardPassword(const QString& storedPassword) override;

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::ThymmForm* ui;
};
