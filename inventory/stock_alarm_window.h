#pragma once
#include <QDialog>

namespace Ui {
class TkcbjForm;
}
class TkcbjreportForm;

// "库存报警": the stock-kept goods (ADODS_kcbj), red at or below their alarm
// level; the check box narrows the statement to those items.
class TkcbjForm : public QDialog {
    Q_OBJECT
  public:
    explicit TkcbjForm(QWidget* parent = nullptr);
    ~TkcbjForm() override;

    TkcbjreportForm* KcbjreportForm = nullptr;  // given by the window set

    // The launcher's preparation: the lists, the box cleared, then the full list.
    void Prepare();

  public slots:
    void BitBtn1Click();  // "查询"
    void ComboBox1Change();
    void CheckBox1Click();
    void BitBtn3Click();  // "打印"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void OpenWith(bool alarmOnly);
    Ui::TkcbjForm* ui;
};
