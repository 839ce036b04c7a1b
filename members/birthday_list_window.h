#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QTimer;
class QueryTableModel;
namespace Ui {
class TmrtxForm;
}

// "会员生日提醒": the birthday list [生日提醒] over ADODS_srtx, shown after a
// login when the rebuilt list has rows. The members' window set lays out its
// grid and ticks "软件启动显示本窗口" before showing it.
class TmrtxForm : public QDialog {
    Q_OBJECT
  public:
    // The data module must exist.
    explicit TmrtxForm(QWidget* parent = nullptr);
    ~TmrtxForm() override;

    // Opens the SMS window with the list's phone numbers, one per line; given
    // by the application once the SMS window exists.
    std::function<void(const QStringList& numbers)> OpenSmsWindow;

    // Closing by the title bar or Esc: FormClose.
    void reject() override;

  public slots:
    void BitBtn1Click();  // "关闭": stores the switch, closes the list and the window
    void BitBtn2Click();  // "短信"
    void Timer1Timer();   // the picture blinks
    void FormClose();     // any other close: the list closed, the setting left as it is

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    Ui::TmrtxForm* ui;
    QueryTableModel* model_;
    QTimer* Timer1;
};
