#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TthspForm;
}

// "调换手牌": gives an occupied wristband's open bill to a free wristband, or
// moves a room's line to a free room, in one transaction.
class TthspForm : public QDialog {
    Q_OBJECT
  public:
    explicit TthspForm(QWidget* parent = nullptr);
    ~TthspForm() override;

    QString UnitKind;  // [类型] of the unit swapped: "手牌类" or "区域类"

    // The unit shown, the free units of its kind offered, none chosen.
    void PrepareFor(const QString& number);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TthspForm* ui;
};

// The window prepared for the unit and shown modally (the command "更换房间").
void OpenUnitSwap(TthspForm* window, const QString& number);

// The writes of a swap, in one transaction; the board's icons after the
// commit. Throws DatabaseError after rolling back.
void SwapUnit(const QString& kind, const QString& oldNumber, const QString& newNumber);
