#pragma once
#include <QDialog>
#include <QString>

class TmainForm;
namespace Ui {
class TuserinfoForm;
}

// "公司信息设置": the venue's name, phone, e-mail, web address and postal
// address in the one row of [用户信息]. FillAndShow fills Edit1 to Edit5
// before showing it; "确定" saves them.
class TuserinfoForm : public QDialog {
    Q_OBJECT
  public:
    explicit TuserinfoForm(QWidget* parent = nullptr);
    ~TuserinfoForm() override;

    // The venue name in use: set by the login and by "确定"; the recharge
    // receipts print it.
    QString CompanyName;

    // The console whose caption and status line show the name.
    TmainForm* MainForm = nullptr;

    // Edit1 to Edit5 filled from [用户信息], then shown modally (the console's
    // "您的公司名称、地址、电话设置").
    void FillAndShow();

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TuserinfoForm* ui;
};
