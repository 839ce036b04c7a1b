#pragma once
#include <QDialog>
#include <QStringList>

class QTreeWidgetItem;
class TsyjzForm;
namespace Ui {
class TjzspForm;
}

// "选择要结账的手牌": every wristband in the house on the left, grouped under
// the first wristband of its bill; the cashier moves wristbands (one, or a
// party) to the right and settles them together, whatever their bills.
// Nothing is written here; "结账" hands the right tree to the settlement.
class TjzspForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjzspForm(QWidget* parent = nullptr);
    ~TjzspForm() override;

    // The record each node of the in-house fill carries (TNodeData): its
    // wristband and its bill; the root carries NoMatchKey in both. Nodes made
    // by moving carry only their text.
    static constexpr int kWristbandRole = Qt::UserRole + 3;
    static constexpr int kBillRole = Qt::UserRole + 4;

    // The number of wristbands in TreeView2, its root not counted.
    int ChosenCount = 0;
    // The root "在店宾客" of TreeView1.
    QTreeWidgetItem* InHouseNode = nullptr;
    // The root "待结手牌" of TreeView2; none while nothing is chosen.
    QTreeWidgetItem* ToSettleNode = nullptr;

    // The cashier window that "结账" prepares; given by the window set.
    TsyjzForm* SyjzForm = nullptr;

    // The console's "宾客结账" once its right is checked: both trees filled
    // afresh, Edit1 prefilled with the board's selected unit, shown modally.
    void OpenForChoice(const QString& selectedUnit);
    // The wristbands of TreeView2 in tree order.
    QStringList ChosenWristbands() const;

  public slots:
    void SpeedButton1Click();       // move right (and a double click on TreeView1)
    void SpeedButton2Click();       // move back (and a double click on TreeView2)
    void Edit1KeyPress(QChar key);  // Enter moves the typed wristband
    void BitBtn1Click();            // "结账"
    void BitBtn2Click();            // "取消"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Ui::TjzspForm* ui;

    void FillInHouse();
    void MoveRight(QTreeWidgetItem* selected, bool expandAllLevels);
    void ShowChosenCount();
};
