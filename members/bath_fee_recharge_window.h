#pragma once
#include <QString>

#include "members/visit_recharge_window.h"

namespace Ui {
class TyzkczForm;
}

// "浴资卡储值": adds visits to a bath-fee card ([储值卡余额] holds visits) and
// books the money paid: the journals [会员充值] and [会员计次充值] and a
// recharge bill, in one transaction; notice, receipt and text after it.
class TyzkczForm : public VisitRechargeWindow {
    Q_OBJECT
  public:
    explicit TyzkczForm(QWidget* parent = nullptr);
    ~TyzkczForm() override;

    // The opener of "充值" for a bath-fee member: number, name, visits and
    // phone from the database, amount 0, visits empty, "现金".
    void ShowForMember(const QString& memberNumber);

  public slots:
    void Edit1Exit();     // an empty visits edit becomes "1"
    void BitBtn1Click();  // "确定"

  private:
    Ui::TyzkczForm* ui;
};
