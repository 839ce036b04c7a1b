#pragma once
#include <QDialog>
#include <QString>
#include <optional>

#include "cashier/settlement_bill.h"

class TsyjzForm;
namespace Ui {
class TjdyhForm;
}

// The warning of a discount rate above 1, shared by the line discount of the
// cashier window and the signing discount.
inline const QString kRateAboveOneMessage =
    QStringLiteral("不是有效的打折比例，如：0.8为\n八折，打折比例不能大于1！");

// "签单优惠": a staff member grants the bill a reduction by an amount, a rate
// or the final amount, confirms it with the staff member's own operator
// password, and the reduction goes back into the cashier window, whose "优惠"
// button stays disabled until the next bill is prepared.
class TjdyhForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjdyhForm(QWidget* parent = nullptr);
    ~TjdyhForm() override;

    // The cashier window's "优惠": the operators listed with the current one
    // chosen, every input emptied, the amount to collect taken from the
    // cashier window, shown modally; the hand-back goes to that window.
    void OpenFor(TsyjzForm& settlement);

  public slots:
    void RadioButton1Click();  // "按金额签单优惠"
    void RadioButton2Click();  // "按折扣签单优惠"
    void RadioButton3Click();  // "直接输入最终金额"
    void Edit3Change();
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  protected:
    // The typed password does not outlive the window's showing.
    void done(int result) override;

  private:
    Ui::TjdyhForm* ui;

    enum class Mode { ByAmount, ByRate, FinalAmount };
    void ChooseMode(Mode mode);
    // Edit3 as a number: 0 when empty, none when it holds no number.
    std::optional<double> Input() const;
    void HandBack(TsyjzForm& settlement);
    // The mode's caption and note, the amounts before and after and the
    // reduction.
    void ShowFigures();

    TsyjzForm* settlement_ = nullptr;
    Mode shownMode_ = Mode::ByAmount;
    CentAmount amount_;  // A, to collect before the discount
    CentAmount after_;
    CentAmount reduction_;
};
