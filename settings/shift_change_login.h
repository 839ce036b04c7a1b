#pragma once
#include <QDialog>

class ThbdlForm;
class TmainForm;
namespace Ui {
class TreloginForm;
}

// "换班登录" (220 x 154): the incoming operator logs in at a handover. The
// login records the handover and makes the operator the current one.
class TreloginForm : public QDialog {
    Q_OBJECT
  public:
    explicit TreloginForm(QWidget* parent = nullptr);
    ~TreloginForm() override;

    // Given by the window set: the handover window whose figures are
    // recorded, and the console whose status line and login window follow
    // the new operator.
    ThbdlForm* HbdlForm = nullptr;
    TmainForm* MainForm = nullptr;

    // Every operator listed, the first chosen, the password emptied.
    void Prepare();

  public slots:
    void ComboBox1Click();  // an operator chosen: the password is next
    void BitBtn1Click();    // "登录"
    void BitBtn2Click();    // "取消"

  private:
    Ui::TreloginForm* ui;
};
