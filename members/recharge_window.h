#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class TmainForm;
class ThyczreportForm;

// Who opened the stored-value recharge: member management or the settlement's
// detour; none before the first opening.
enum class RechargeCaller { None = 0, MemberManagement = 1, Settlement = 2 };
namespace Ui {
class ThyczForm;
}

// "会员储值卡充值": pays money onto a stored-value card. The balance rises by
// the credited amount (the paid amount times the conversion ratio, or what
// the operator typed over it); the journal [会员充值] and a recharge bill of
// [结帐单] record it in one transaction, then the notice, the receipt and the
// member's text follow.
class ThyczForm : public QDialog {
    Q_OBJECT
  public:
    explicit ThyczForm(QWidget* parent = nullptr);
    ~ThyczForm() override;

    RechargeCaller CallerMode = RechargeCaller::None;
    // The console's SMS state; the receipt layout.
    TmainForm* MainForm = nullptr;
    ThyczreportForm* HyczreportForm = nullptr;
    // After a recharge from member management: the lists that show the
    // member's balance and today's recharges are read again.
    std::function<void()> RechargeBooked;

    // The opener of "充值" for a stored-value member: number, name, balance
    // and the ratio from the database, both amounts 0, "现金", CallerMode MemberManagement.
    void ShowForMember(const QString& memberNumber);
    // The opener of the settlement: the labels as the till gives them,
    // CallerMode Settlement; a recharge hands the new balance back to `recharged`.
    void ShowForSettlement(const QString& memberNumber, const QString& memberName,
                           const QString& balanceText, const QString& ratioText,
                           std::function<void(double balance)> recharged);

  public slots:
    void CurrencyEdit1Change();  // the credited amount follows the paid one
    void BitBtn1Click();         // "确定"

  private:
    void Fill(const QString& memberNumber, const QString& memberName, const QString& balanceText,
              const QString& ratioText);

    Ui::ThyczForm* ui;
    std::function<void(double balance)> settlementRecharged_;
};
