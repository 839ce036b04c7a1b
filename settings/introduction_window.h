#pragma once
#include <QDialog>

namespace Ui {
class TxtjsForm;
}

// "软件简介": the heading "休闲会所管理系统介绍" and a read-only introduction of
// the system. Shown modally without preparation.
class TxtjsForm : public QDialog {
    Q_OBJECT
  public:
    explicit TxtjsForm(QWidget* parent = nullptr);
    ~TxtjsForm() override;

  public slots:
    void BitBtn1Click();  // "关闭"

  private:
    Ui::TxtjsForm* ui;
};
