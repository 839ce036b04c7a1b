#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TgktcForm;
}

// "退单窗口": takes back part of a consumption line. The consumption window's
// "退单" fills the fields from the selected line; "确定" writes the refund
// line (and a package's item lines) and closes.
class TgktcForm : public QDialog {
    Q_OBJECT
  public:
    explicit TgktcForm(QWidget* parent = nullptr);
    ~TgktcForm() override;

    QString BillNumber;
    QString WristbandNumber;
    QString ItemCode;
    QString ItemName;
    QString TechnicianName;
    QString BillingMethod;
    double UnitPrice = 0;
    double RowQuantity = 0;  // the most that can be refunded
    qint64 RowId = 0;

    // The quantity "1" and the refundable quantity shown.
    void Prepare();

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TgktcForm* ui;
};
