#pragma once
#include <QDateTime>
#include <QDialog>

namespace Ui {
class TsjcxForm;
}

// "时间查询": a period from a start to an end date and time of day. The opener
// sets the caption, Label1 and both ends; "确定" keeps the period in
// RangeStart and RangeEnd and accepts, "取消" rejects.
class TsjcxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TsjcxForm(QWidget* parent = nullptr);
    ~TsjcxForm() override;

    QDateTime RangeStart;
    QDateTime RangeEnd;

    // Caption, heading and the two ends shown.
    void Prepare(const QString& caption, const QString& heading, const QDateTime& start,
                 const QDateTime& end);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TsjcxForm* ui;
};
