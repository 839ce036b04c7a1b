#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TlbxxcxForm;
}

class TlbxxreportForm;

// "来宾信息查询": the guests in the house (open bills) and the departed ones
// (settled bills), narrowed by arrival period, guest name and operator, each
// printed. The in-house list is read once by the launcher and filtered; the
// departed list reads the bills of the arrival period on its index ("查询",
// the launcher) or every bill ("刷新"), the names narrowed on the client.
class TlbxxcxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TlbxxcxForm(QWidget* parent = nullptr);
    ~TlbxxcxForm() override;

    // The launcher's opening: both lists opened and filtered to today.
    void PrepareForToday();

    std::unique_ptr<TlbxxreportForm> LbxxreportForm;

  public slots:
    void SpeedButton1Click();  // in-house "查询"
    void SpeedButton2Click();  // in-house "打印"
    void SpeedButton3Click();  // in-house "刷新"
    void SpeedButton4Click();  // departed "查询"
    void SpeedButton5Click();  // departed "打印"
    void SpeedButton6Click();  // departed "刷新"
    void reject() override;    // closing switches both filters off and closes both lists

  private:
    Ui::TlbxxcxForm* ui;
};
