#pragma once
#include <QString>

#include "members/visit_recharge_window.h"

namespace Ui {
class TjckczForm;
}

// "计次卡充值": turns the money paid into N counts (the amount over the value
// of one count, the rest dropped) and adds N to every item of the member's
// count card and N per item to [储值卡余额]; the journals and a recharge bill
// in the same transaction; notice, receipt and text after it.
class TjckczForm : public VisitRechargeWindow {
    Q_OBJECT
  public:
    explicit TjckczForm(QWidget* parent = nullptr);
    ~TjckczForm() override;

    // The opener of "充值" for a count-card member. A count value of 0 or less
    // cannot price a count: "单次折对金额无效，不能充值！" and the window stays
    // shut. Otherwise the amount is one count's value (N 1), "现金", the item
    // list opened for the member.
    void ShowForMember(const QString& memberNumber);

  public slots:
    void CurrencyEdit1Change();  // N follows the amount
    void BitBtn1Click();         // "确定"

  protected:
    void hideEvent(QHideEvent* event) override;  // every close closes the item list

  private:
    Ui::TjckczForm* ui;
    QString cardType_;
    double countValue_ = 10;
};
