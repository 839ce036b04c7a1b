#pragma once
#include <QDialog>
#include <QString>

#include "cashier/settlement_bill.h"

class TmainForm;
class TcsxsForm;
class TposjzreportForm;
namespace Ui {
class TposjzForm;
}

// What the payment window shows of a counter sale: its number (the one
// previewed, then the one taken), its amount and the change of the money
// handed over.
struct CounterPaymentFigures {
    QString number;
    CentAmount amount;
    CentAmount change;
};

// "POS结账": the payment of a counter sale. The counter-sales window fills it
// and shows it; "确定结账" writes the sale in one transaction, previews its
// receipt, sends the member's message and resets the counter-sales window.
class TposjzForm : public QDialog {
    Q_OBJECT
  public:
    explicit TposjzForm(QWidget* parent = nullptr);
    ~TposjzForm() override;

    // The sale's figures; whoever changes them calls ShowFigures.
    CounterPaymentFigures Figures;
    void ShowFigures();

    // The money handed over, the method chosen and "打印结账单", as entered.
    double HandedOver() const;
    PayMethod Method() const;
    bool PrintsReceipt() const;
    // A refusal's focus: the money handed over, or the method.
    void FocusHandedOver();
    void FocusMethod();

    bool StoredValueMember = false;
    QString MemberNumber;
    QString MemberName;

    // Windows this one reaches, given by the window set.
    TmainForm* MainForm = nullptr;                // SMS account and state
    TposjzreportForm* PosjzreportForm = nullptr;  // the receipt
    TcsxsForm* CsxsForm = nullptr;                // reset after a sale

    // Fills the window for a basket: the previewed number, the total in the
    // three amount labels and the money edit, no change, the first method;
    // a stored-value member pays by "储值卡" with the money edit disabled.
    void PrepareForSale(const QString& number, double total, bool storedValueMember,
                        const QString& memberNumber, const QString& memberName);

  public slots:
    void FormCreate();
    void CurrencyEdit1Change();
    void BitBtn1Click();  // "确定结账"
    void BitBtn2Click();  // "取消退出"

  private:
    Ui::TposjzForm* ui;
};
