#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TfwstccxForm;
}

class TygtctjreportForm;
class TygtcmxreportForm;

// "服务生提成查询": the commission of each technician over a period in
// [员工提成汇总] (upper list) and the services of one technician in
// [员工提成明细] (lower list), each printed. The detail follows the totals
// only through a mouse click or a new computation.
class TfwstccxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TfwstccxForm(QWidget* parent = nullptr);
    ~TfwstccxForm() override;

    // The launcher's opening: today, both lists empty, nothing computed.
    void PrepareForToday();

    std::unique_ptr<TygtctjreportForm> YgtctjreportForm;
    std::unique_ptr<TygtcmxreportForm> YgtcmxreportForm;

  public slots:
    void SpeedButton1Click();  // "查询"
    void SpeedButton2Click();  // "刷新"
    void SpeedButton3Click();  // "列清单"
    void SpeedButton4Click();  // "打印"
    void DBGrid1CellClick();   // a mouse click on the totals list
    void reject() override;    // the close box: FormClose, then closes

  private:
    void ComputeTotals(bool byName);
    void BuildDetailForCurrentRow();
    void FormClose();

    Ui::TfwstccxForm* ui;
    // The technician the detail list was built for: its title when printed.
    QString detailTitle_;
};
