#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TbkxfmxForm;
}

class TbkxfmxreportForm;

// "宾客消费明细": the consumption lines of the guests in the house (opened
// once, then only filtered) and the settled lines of a period with the state
// of their bill, each narrowed by a keyword and printed.
class TbkxfmxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TbkxfmxForm(QWidget* parent = nullptr);
    ~TbkxfmxForm() override;

    // The launcher's opening: all open lines, today's settled lines.
    void PrepareForToday();

    std::unique_ptr<TbkxfmxreportForm> InHouseReport;
    std::unique_ptr<TbkxfmxreportForm> SettledReport;

  public slots:
    void SpeedButton1Click();  // in-house "查询"
    void SpeedButton2Click();  // in-house "刷新"
    void SpeedButton3Click();  // in-house "打印"
    void SpeedButton5Click();  // settled "查询"
    void SpeedButton6Click();  // settled "刷新"
    void SpeedButton7Click();  // settled "打印"
    void ExitClick();          // "退出" on either page
    void reject() override;    // both filters off, both lists closed

  private:
    void OpenSettled();
    void ReloadInHouse();
    void ReloadSettled();

    Ui::TbkxfmxForm* ui;
};
