#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class TlbdjForm;
class TxzydbkForm;
class TyddjlrForm;
namespace Ui {
class TspztForm;
}

// "手牌状态": one unit's state by hand. Only 可供 and 停用 change here; "变为占用"
// opens check-in and "变为预订" reservation entry for the unit, which set the
// state when they save. The buttons act on the state shown in Label4.
class TspztForm : public QDialog {
    Q_OBJECT
  public:
    explicit TspztForm(QWidget* parent = nullptr);
    ~TspztForm() override;

    QString UnitKind;      // [手牌房间].[类型]
    QString UnitTypeName;  // [名称]
    QString UnitNature;    // [性质]

    // The windows this one opens, given by the window set.
    TlbdjForm* LbdjForm = nullptr;
    TxzydbkForm* XzydbkForm = nullptr;
    TyddjlrForm* YddjlrForm = nullptr;
    // Room opening of a free or reserved room (the arrival pick included),
    // installed once that window exists; unset: nothing opens.
    std::function<void(const QString& unitNumber)> OpenRoomOpening;

    // Label3, Label4 and the three fields from the unit's row (all empty
    // without one).
    void PrepareFor(const QString& unitNumber);

  public slots:
    void SpeedButton1Click();  // "变为可供"
    void SpeedButton2Click();  // "变为占用"
    void SpeedButton3Click();  // "变为预订"
    void SpeedButton4Click();  // "变为停用"

  private:
    QString ShownState() const;
    QString ShownUnit() const;
    void Refuse();

    Ui::TspztForm* ui;
};

// The window prepared for the unit and shown modally.
void OpenUnitState(TspztForm* window, const QString& unitNumber);
