#pragma once
#include <QDialog>

class CardPasswordPrompt;
class TgzdreportForm;
class TsyjzForm;
namespace Ui {
class TgzdjzForm;
}

// "挂账单结账": the members' credit bills ([结帐单] in state "挂帐") with the
// settled lines of the current one, searched by member, printed, and handed
// one at a time to the cashier window in credit-bill mode, where the member
// pays it; that commit updates the credit bill's own row.
class TgzdjzForm : public QDialog {
    Q_OBJECT
  public:
    explicit TgzdjzForm(QWidget* parent = nullptr);
    ~TgzdjzForm() override;

    // Windows this one reaches, given by the window set.
    TsyjzForm* SyjzForm = nullptr;
    TgzdreportForm* GzdreportForm = nullptr;
    // Asked before a card that pays in money or uses and has a password is
    // handed over.
    CardPasswordPrompt* PasswordPrompt = nullptr;

    // The opener of the console's "已挂帐单结帐" and of the business queries'
    // "挂账单查询" (each checks its right first): the search emptied, every
    // credit bill listed with the lines of the first, shown modally.
    void OpenCreditBills();
    // After a credit bill was paid: the list read again and the lines of its
    // first row loaded, so the paid bill leaves the list.
    void ReopenLists();

  public slots:
    void SpeedButton1Click();  // "查询"
    void SpeedButton2Click();  // "结账": needs the right "已挂帐单结帐"
    void SpeedButton3Click();  // "刷新"
    void SpeedButton4Click();  // "打印"
    void SpeedButton6Click();  // "退出"
    void DBGrid1CellClick();
    void DBGrid1DblClick();

  protected:
    // FormClose: the filter dropped, the list and the lines closed.
    void done(int result) override;

  private:
    Ui::TgzdjzForm* ui;

    void LoadDetails();
    void ShowList();
};
