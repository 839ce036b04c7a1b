#pragma once
#include <QDialog>
#include <QString>
#include <QtGlobal>
#include <functional>

class Query;
namespace Ui {
class TxzdhspForm;
}

// "选择兑换商品": the member's points buy goods marked redeemable. Goods and
// quantities go into the basket [临时兑换商品]; saving writes one record per
// basket line, takes stocked goods out of "主仓库" and lowers the points, in
// one transaction.
class TxzdhspForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxzdhspForm(QWidget* parent = nullptr);
    ~TxzdhspForm() override;

    qint64 MemberPoints = 0;  // the member's points, lowered line by line while saving
    qint64 BasketPoints = 0;  // the points of the basket
    QString MemberNumber;
    QString MemberName;
    // After a redemption: the member list and today's records are read again.
    std::function<void()> RedemptionBooked;

    // The opener of "兑换商品": goods opened, the basket emptied, quantity "1",
    // the member's points, number and name.
    void ShowForMember(const QString& memberNumber);

  public slots:
    void BitBtn1Click();  // "增加", also a double click on the goods
    void BitBtn2Click();  // "删除"
    void BitBtn3Click();  // "保存"

  protected:
    void hideEvent(QHideEvent* event) override;  // every close closes both lists

  private:
    void ReloadLists();

    Ui::TxzdhspForm* ui;
};

// The undo of the current row of the redemption records (the list of the
// record page of member management): only "超级用户"; asked in a box
// captioned "删除"; the points go back to the member, stocked goods back
// into "主仓库" and the record is deleted, in one transaction. `afterCommit`
// then reads the member list and the records again.
void UndoRedemption(Query& records, const std::function<void()>& afterCommit);
