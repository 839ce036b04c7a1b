#pragma once
#include <QDialog>
#include <memory>

#include "reports/bill_lines_print.h"

namespace Ui {
class TsymxcxForm;
}

class TskmxreportForm;

// "按收银员查询收款": the bills paid in a period, narrowed to one cashier and
// one payment method, printed with column totals; "列清单" prints the lines
// of the selected bill.
class TsymxcxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TsymxcxForm(QWidget* parent = nullptr);
    ~TsymxcxForm() override;

    // The launcher's opening: the cashier list rebuilt, today, the list open.
    void PrepareForToday();

    std::unique_ptr<TskmxreportForm> SkmxreportForm;
    BillLinesPrint PrintLines;  // installed by the member windows' set

  public slots:
    void SpeedButton1Click();  // "查询"
    void SpeedButton2Click();  // "刷新"
    void SpeedButton3Click();  // "列清单"
    void SpeedButton4Click();  // "打印"
    void SpeedButton5Click();  // "退出"
    void reject() override;    // the close box: filter off, list closed

  private:
    void OpenList();
    void ReloadList();
    void CloseList();

    Ui::TsymxcxForm* ui;
};
