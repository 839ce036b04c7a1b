#pragma once
#include <QDialog>

namespace Ui {
class TjspbForm;
}

// "技师排班": gives the technician at the current row of ADODS_jsgl a shift
// and a working window, and dates every rota row today, so the daily rotation
// counts from today for everybody.
class TjspbForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjspbForm(QWidget* parent = nullptr);
    ~TjspbForm() override;

    // The shifts in table order, the technician's own chosen, and the
    // technician's window in the masks.
    void Prepare();

  public slots:
    void BitBtn1Click();     // "确定"
    void BitBtn2Click();     // "取消"
    void ComboBox1Change();  // a shift chosen: its times

  private:
    Ui::TjspbForm* ui;
};
