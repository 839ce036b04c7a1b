#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TspxftjForm;
}

class TspxfhzreportForm;
class TspxfmxreportForm;

// "商品消费统计": the settled lines of a period added up per item name in
// [商品消费汇总] (page "商品消费汇总") and listed one by one (page
// "商品消费明细"), each with its own period and name filter, each printed.
class TspxftjForm : public QDialog {
    Q_OBJECT
  public:
    explicit TspxftjForm(QWidget* parent = nullptr);
    ~TspxftjForm() override;

    // The launcher's opening: both pages on today, the summary rebuilt and
    // the detail opened for today without a name filter.
    void PrepareForToday();

    std::unique_ptr<TspxfhzreportForm> SpxfhzreportForm;
    std::unique_ptr<TspxfmxreportForm> SpxfmxreportForm;

  public slots:
    void SpeedButton1Click();  // summary "统计"
    void SpeedButton2Click();  // summary "打印"
    void SpeedButton3Click();  // summary "退出"
    void SpeedButton4Click();  // detail "统计"
    void SpeedButton5Click();  // detail "打印"
    void SpeedButton6Click();  // detail "退出"
    void reject() override;    // the close box and "退出": FormClose, then closes

  private:
    void ComputeSummary();
    void OpenDetail();
    void FormClose();

    Ui::TspxftjForm* ui;
};
