#pragma once
#include <QDialog>

namespace Ui {
class ThydjForm;
}

// "会员等级设置": adds a member level or changes its points, rates and daily
// limit. A save reopens the level list ADODS_hydj.
class ThydjForm : public QDialog {
    Q_OBJECT
  public:
    explicit ThydjForm(QWidget* parent = nullptr);
    ~ThydjForm() override;

    bool AddMode = false;

    void PrepareAdd();   // "添加类型" on the level page
    void PrepareEdit();  // "修改类型": the level at the current row of ADODS_hydj

  public slots:
    void BitBtn1Click();    // "确定"
    void BitBtn2Click();    // "取消"
    void CheckBox1Click();  // "限制每天使用"

  private:
    Ui::ThydjForm* ui;
};
