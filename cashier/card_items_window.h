#pragma once
#include <QDialog>
#include <QString>

#include "cashier/cashier_modes.h"

class QModelIndex;
class TsyjzForm;
namespace Ui {
class TjcjzdForm;
}

// The lines of the bill that a card paying in uses (a bath-fee card, "浴资卡",
// or a count card) pays, listed from [临时计次结帐单]. The cashier may untick
// lines (bath-fee cards and count cards "按实际消费") and confirms; "确定"
// checks the card's uses and gives the money amount of the chosen lines. The
// debits themselves are the combined payment's, at its commit.
class TjcjzdForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjcjzdForm(QWidget* parent = nullptr);
    ~TjcjzdForm() override;

    // 1 when the cashier confirmed and the uses sufficed.
    int Confirmed = 0;
    // The card's way of paying: a bath-fee card, a count card "按实际消费",
    // or a count card of another deduction type.
    CardUse CardMode = CardUse::None;
    // The uses left on the card, as the cashier window shows them.
    int RemainingCount = 0;
    // The sum of [消费金额] of the ticked rows, set on confirmation.
    double CardAmount = 0;
    // The member whose per-item counts the check reads (modes 2 and 3).
    QString MemberNumber;

    // Grid widths, grid height, Label1 and caption by CardMode.
    void LayOutForCardMode();

  public slots:
    void FormCreate();
    void DBGrid1CellClick(const QModelIndex& index);  // the tick column toggles
    void BitBtn1Click();                              // "确定"
    void BitBtn2Click();                              // "取消"

  protected:
    // Every way out closes the list's dataset.
    void done(int result) override;

  private:
    Ui::TjcjzdForm* ui;
};

// Whether a card kind pays in uses (neither "折扣卡" nor "储值卡").
bool PaysInUses(const QString& cardKind);

// The uses left as the cashier window shows them, cut towards zero to a
// whole number (0 for no number).
int WholeCount(double count);

// The card-item choice of a member whose card pays in uses, from the cashier
// window's member swipe or from the credit-bill settlement: [临时计次结帐单]
// refilled from [临时结帐单] with the lines the card may pay, the window laid
// out for the card and shown with RemainingCount, the uses the cashier
// window's bill shows, and the bill's member. When the cashier confirms, the
// combined payment opens with the card part (its CreditBillMode given);
// true then. False when the choice was cancelled or refused.
bool ChooseCardItems(TsyjzForm& settlement, const QString& cardKind, bool creditBillMode);
