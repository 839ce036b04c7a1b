#pragma once
#include <QDialog>
#include <memory>

#include "reports/bill_lines_print.h"

namespace Ui {
class TjzdcxForm;
}

class QMenu;
class TjzdcxreportForm;

// "结帐单查询": the bills paid in a period, found by bill number, wristband
// or guest name, or shown for one state ("过滤"), printed; "列清单" prints the
// lines of the selected bill.
class TjzdcxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjzdcxForm(QWidget* parent = nullptr);
    ~TjzdcxForm() override;

    // The launcher's opening: today, the keyword emptied, the list open.
    void PrepareForToday();

    std::unique_ptr<TjzdcxreportForm> JzdcxreportForm;
    BillLinesPrint PrintLines;    // installed by the member windows' set
    QMenu* PopupMenu1 = nullptr;  // "过滤": one state replaces the filter

  public slots:
    void SpeedButton1Click();                     // "查询"
    void SpeedButton2Click();                     // "过滤": the pop-up at the mouse
    void SpeedButton3Click();                     // "刷新"
    void SpeedButton4Click();                     // "列清单"
    void SpeedButton5Click();                     // "打印"
    void SpeedButton6Click();                     // "退出"
    void StateFilterClick(const QString& state);  // an entry of "过滤"
    void reject() override;                       // filter off, list closed

  private:
    void ReloadList();

    Ui::TjzdcxForm* ui;
};
