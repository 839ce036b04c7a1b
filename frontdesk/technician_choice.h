#pragma once
#include <QDialog>
#include <QString>

class QModelIndex;
namespace Ui {
class TxzjsForm;
}

// "选择技师": the technicians on shift now (ADOQ_xzfws); the operator picks
// one, rotation ("轮单") or the guest's request ("点单"), and optionally a
// timer after which the service stops. Confirming books a new service (its
// line, for a package the contained lines, the commission row, the reminder
// and the busy mark) or, in change mode, gives a room's service another
// technician. Its writes are one transaction that nests inside the opener's.
class TxzjsForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxzjsForm(QWidget* parent = nullptr);
    ~TxzjsForm() override;

    int Confirmed = 0;
    QString WristbandNumber;
    QString ItemCategory;
    QString ItemCode;
    QString BillNumber;
    QString BillingMethod;
    double Quantity = 0;
    double UnitPrice = 0;
    bool ChangeMode = false;

    // The controls reset for a service of that item (search empty, timer
    // "0", "轮单", the box off) and the on-shift list opened and laid out.
    void PrepareForItem(const QString& itemName);

  public slots:
    void Edit1Change(const QString& text);  // searching
    void BitBtn1Click();                    // "确定"
    void BitBtn2Click();                    // "取消"
    void DBGrid1DblClick(const QModelIndex& index);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Ui::TxzjsForm* ui;
};

// "换服务生" on the room board, after the command's checks: the dialog in
// change mode for the room's service, its wristband, bill, quantity and
// price taken from the room's line.
void OpenTechnicianChange(TxzjsForm* dialog, const QString& roomNumber);
