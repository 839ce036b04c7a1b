#pragma once
#include <QDialog>
#include <QString>

class QTreeWidgetItem;
class TxfmxreportForm;
namespace Ui {
class TxfmxForm;
}

// "个人消费明细查询": the lines of one wristband on its open bill, their total
// and the room it uses. Only reads. The tree lists the wristbands one may
// look at (by type, or by occupied room); a leaf click or a number typed in
// Edit1 shows that wristband.
class TxfmxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxfmxForm(QWidget* parent = nullptr);
    ~TxfmxForm() override;

    TxfmxreportForm* XfmxreportForm = nullptr;

    // The occupied wristbands by type, the selected one shown; false (the
    // window is not to be shown) when it has no open bill.
    bool PrepareForWristband(const QString& wristband);
    // The occupied rooms with their bill's wristbands, the list empty; false
    // when an occupied room has no room line.
    bool PrepareForRoom(const QString& room);

    // The wristband's lines, total and room; false when it has no open bill
    // (what is shown stays).
    bool ShowWristband(const QString& wristband);

  public slots:
    void TreeView1Click(QTreeWidgetItem* node);
    void Edit1Enter();
    void BitBtn1Click();  // "打印"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void selectFirstNode(const QString& text);
    void setCount(qint64 count);

    Ui::TxfmxForm* ui;
};

// The window prepared for the wristband or room and shown modally, unless
// there is nothing to show ("消费明细" and "房内宾客").
void OpenConsumptionDetail(TxfmxForm* window, const QString& wristband);
void OpenRoomGuests(TxfmxForm* window, const QString& room);
