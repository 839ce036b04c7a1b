#pragma once
#include <QDialog>

namespace Ui {
class TbqxxForm;
}

// "版权信息": the system's name and version, its makers' contact data, the
// web address and the mail addresses as underlined labels, the ownership note
// and the terms of use. Shown modally without preparation.
class TbqxxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TbqxxForm(QWidget* parent = nullptr);
    ~TbqxxForm() override;

  public slots:
    void Label8Click();   // the web address: opened by the desktop
    void Label9Click();   // a mail address: a new mail to it
    void Label10Click();  // the other mail address
    void BitBtn1Click();  // "确定"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Ui::TbqxxForm* ui;
};
