#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class TyybbForm;
}

class TryybbreportForm;
class TyyybbreportForm;

// "日/月  营业报表": the bills of a period one per line (page "日营业报表") and
// their sums per day of payment in [月营业报表] (page "月营业报表"), each under
// a state choice, each printed.
class TyybbForm : public QDialog {
    Q_OBJECT
  public:
    explicit TyybbForm(QWidget* parent = nullptr);
    ~TyybbForm() override;

    // The launcher's opening: both pages on today, "全部帐单", the daily list
    // opened and the day rows rebuilt from today's bills of every state.
    void PrepareForToday();

    std::unique_ptr<TryybbreportForm> RyybbreportForm;
    std::unique_ptr<TyyybbreportForm> YyybbreportForm;

  public slots:
    void SpeedButton1Click();  // daily "查询"
    void SpeedButton2Click();  // daily "打印"
    void SpeedButton3Click();  // daily "退出"
    void SpeedButton4Click();  // monthly "查询"
    void SpeedButton5Click();  // monthly "打印"
    void SpeedButton6Click();  // monthly "退出"
    void reject() override;    // the close box and "退出": FormClose, then closes

  private:
    void FormClose();
    QString DailyState() const;
    QString MonthlyState() const;
    void ReloadDaily();
    void ReloadMonthly();

    Ui::TyybbForm* ui;
};
