#pragma once
#include <QDialog>

namespace Ui {
class TfwsdjForm;
}

// "技师类型设置": adds a technician type or renames one. A save reopens the
// type list ADODS_jslx. A new name is not carried into the technicians or the
// commission rules that carry the old one.
class TfwsdjForm : public QDialog {
    Q_OBJECT
  public:
    explicit TfwsdjForm(QWidget* parent = nullptr);
    ~TfwsdjForm() override;

    bool AddMode = false;

    void PrepareAdd();   // "添加类型"
    void PrepareEdit();  // "修改类型": the type at the current row of ADODS_jslx

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TfwsdjForm* ui;
};
