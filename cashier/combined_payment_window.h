#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <initializer_list>

#include "cashier/cashier_modes.h"
#include "cashier/settlement_bill.h"

class TsyjzForm;
class MoneyEdit;
namespace Ui {
class TlhjzForm;
}

// "联合结账方式": the bill of the cashier window paid by several methods at
// once (cash, vouchers, bank card, stored value) beside the part a count card
// or bath-fee card already covers. "确定" writes the settlement in one
// transaction, as the direct settlement does, plus the card's debits; the
// message, the receipt and the closes follow the commit.
//
// The cashier window set creates one for the run; the cashier window reaches
// it through `TsyjzForm::LhjzForm`.
class TlhjzForm : public QDialog {
    Q_OBJECT
  public:
    explicit TlhjzForm(QWidget* parent = nullptr);
    ~TlhjzForm() override;

    // True while a credit bill (state "挂帐") is paid: "确定" updates its
    // [结帐单] row instead of settling anew.
    bool CreditBillMode = false;
    // The card part: none, a bath-fee card, a count card "按实际消费", or a
    // count card of another deduction type.
    CardUse CardMode = CardUse::None;
    // The amount the card part covers (shown in CurrencyEdit7).
    double CardAmount = 0;

    // The cashier window whose bill is paid; set by the window set.
    TsyjzForm* SyjzForm = nullptr;

    // "联合结账" of the cashier window: refused when the deposit covers the
    // receivable or a status box is ticked; a stored-value member with a
    // deposit is asked first. Prepares every control and shows the window
    // modally.
    void OpenForCombinedPayment();

    // After the card-paid items were confirmed (the member swipe, or the
    // credit-bill window with `creditBillMode` true): the card covers
    // `cardAmount`, stored value is not offered, and the window shows
    // modally. `cardMode` is the card-items window's mode.
    void OpenAfterCardChoice(CardUse cardMode, double cardAmount, bool creditBillMode);

  public slots:
    void FormCreate();
    // Ticking a method box fills its amount with what is left to cover;
    // unticking empties it.
    void CheckBox1Click();  // "用现金支付"
    void CheckBox2Click();  // "代金券支付"
    void CheckBox3Click();  // "银行卡支付"
    void CheckBox4Click();  // "储值卡支付"
    // Leaving one of the four method amounts: what is still due, or the
    // change.
    void MethodAmountExit();
    void BitBtn3Click();  // "确定"
    void BitBtn4Click();  // "取消"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Ui::TlhjzForm* ui;

    // Cash, voucher, bank card and stored value, in the order of their boxes.
    std::array<MoneyEdit*, 4> methodEdits() const;
    void Prepare(bool storedValueOffered, double cardAmount, bool creditBillMode, CardUse cardMode);
    void MethodBoxClick(int method);
    // P: the four method amounts and the count-card part.
    double PartsCovered() const;
    // Leaving `edit`: a negative part is refused ("请输入有效的金额！", the
    // focus back on it) before anything is recalculated.
    void MethodAmountLeft(MoneyEdit* edit);
    // False, after the refusal, when one of `edits` holds an amount its part
    // cannot take (below 0 among them).
    bool PartsStand(std::initializer_list<MoneyEdit*> edits);
    // Set while a refusal shows its message and puts the focus back.
    bool refusing_ = false;

    // What the window shows of the payment: the amount to settle D, what is
    // still to cover, the count-card part C and the change.
    struct Figures {
        CentAmount amount;
        CentAmount stillDue;
        CentAmount card;
        CentAmount change;
    };
    Figures figures_;
    void ShowFigures();
};
