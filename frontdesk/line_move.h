#pragma once
#include <QDialog>
#include <QString>

class TxfzdreportForm;
namespace Ui {
class TxfzdForm;
}

// "消费转单": hands one consumption line over to another occupied wristband
// and that wristband's open bill, with an optional transfer note.
class TxfzdForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxfzdForm(QWidget* parent = nullptr);
    ~TxfzdForm() override;

    QString BillNumber;  // the bill the line is moved from
    qint64 RowId = 0;    // the line's [编号]

    TxfzdreportForm* XfzdreportForm = nullptr;

    // The line's wristband, item and amount shown; the target list refilled
    // with every occupied wristband, none chosen.
    void Prepare(const QString& wristband, const QString& item, double amount);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TxfzdForm* ui;
};
