#pragma once
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>

#include "cashier/cashier_modes.h"
#include "cashier/settlement_bill.h"

class QMenu;
class TmainForm;
class TjzdreportForm;
class SettlementRechargeWindow;
class TjdyhForm;
class TlhjzForm;
class TjcjzdForm;
class CardPasswordPrompt;
namespace Ui {
class TsyjzForm;
}

// The inputs of the cashier window a refusal puts the focus on.
enum class BillInput { MemberEntry, PayMethod, Payment };

// "收银结账": the bill being settled. The preparation (or the credit-bill
// settlement) fills the bill and the fields and shows the window modally;
// the labels, panels and edits show the bill (ShowBill), and the inputs
// (member number, payment, method, status boxes, remark) go back into it as
// they change. The lines are the rows of [临时结帐单] in DBGrid1.
class TsyjzForm : public QDialog {
    Q_OBJECT
  public:
    explicit TsyjzForm(QWidget* parent = nullptr);
    ~TsyjzForm() override;

    // The bill; whoever changes it calls ShowBill.
    SettlementBill Bill;
    // Writes every label, panel and edit of the bill from Bill.
    void ShowBill();
    // The list over [临时结帐单] shown afresh: titles centred, ids and item
    // codes hidden, the widths of the settlement list.
    void SetUpList();
    // The list shown again after its lines were priced anew.
    void ReloadList();
    // The line-discount and member-photo panels hidden, as a new bill opens.
    void HideSidePanels();
    // The member-photo panel shown with the picture of the file named (none
    // when there is no such file or it is no picture).
    void ShowMemberPhoto(const QString& path);
    void FocusInput(BillInput input);
    // "打印账单": the receipt follows a settlement.
    bool PrintsReceipt() const;

    // The signing discount's signer and reduction, kept in the bill.
    QString& SignerName = Bill.signer;
    double& SigningReduction = Bill.signingReduction;
    double GoodsDiscountRate = 1;
    double RoomDiscountRate = 1;
    QString BillNumber;
    QString WristbandNumber;
    QDateTime ArrivalTime;
    bool CreditBillMode = false;
    SettleScope SettleMode = SettleScope::None;

    // Windows and work this one reaches, given by the window sets.
    TmainForm* MainForm = nullptr;            // SMS state and the spoken amount
    TjzdreportForm* JzdreportForm = nullptr;  // the receipt
    SettlementRechargeWindow* HyczForm = nullptr;
    TjdyhForm* JdyhForm = nullptr;                 // the signing discount behind "优惠"
    TlhjzForm* LhjzForm = nullptr;                 // the combined payment "联合结账"
    TjcjzdForm* JcjzdForm = nullptr;               // the lines a card paying in uses pays
    CardPasswordPrompt* PasswordPrompt = nullptr;  // a member card's password
    // Reopens the credit-bill window's two lists after a credit bill is paid.
    std::function<void()> ReopenCreditBillLists;
    // Starts the console's voice worker for the amount due.
    std::function<void(double amountDue)> StartAmountAnnouncement;

    // The pop-up menu of DBGrid1 with its one item N1 "打折".
    QMenu* PopupMenu1 = nullptr;

  public slots:
    void FormCreate();
    void BitBtn1Click();  // "直接结账"
    void BitBtn2Click();  // "联合结账"
    void BitBtn3Click();  // "打印清单"
    void BitBtn4Click();  // "取消退出"
    void Edit1Click();
    void Edit1KeyPress();  // Enter identifies a member
    void CurrencyEdit2Change();
    void CheckBox2MouseDown();
    void CheckBox3MouseDown();
    void CheckBox4MouseDown();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void N1Click();            // "打折"
    void BitBtn5Click();       // "确定" of the line discount
    void BitBtn6Click();       // "取消" of the line discount
    void SpeedButton1Click();  // "优惠"
    void SpeedButton2Click();  // "关闭" of the photo panel

  protected:
    // FormClose: the list's dataset is closed.
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Ui::TsyjzForm* ui;

    void StatusBoxClick(bool ticked);
    // The inputs taken back into the bill, except while ShowBill writes them.
    void TakeInputs();
    // The change alone, as the payment is typed.
    void ShowChange();
    bool showing_ = false;
};
