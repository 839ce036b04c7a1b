#pragma once
#include <QDialog>

namespace Ui {
class TfwbcForm;
}

// "服务班次": adds a shift or changes the times and the rotation flag of one.
// A save reopens the shift list ADODS_bc.
class TfwbcForm : public QDialog {
    Q_OBJECT
  public:
    explicit TfwbcForm(QWidget* parent = nullptr);
    ~TfwbcForm() override;

    bool AddMode = false;

    // "添加班次": no name, "00:00:00" to "23:59:59", rotating.
    void PrepareAdd();
    // "修改班次": the shift at the current row of ADODS_bc; its name cannot change.
    void PrepareEdit();

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TfwbcForm* ui;
};
