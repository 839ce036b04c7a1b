#pragma once
#include <QDialog>

namespace Ui {
class TsplbForm;
}

// "商品类别设置": adds a goods category or changes whether its items need a
// technician. A save reopens the goods page's category list ADODS_splb.
class TsplbForm : public QDialog {
    Q_OBJECT
  public:
    explicit TsplbForm(QWidget* parent = nullptr);
    ~TsplbForm() override;

    bool AddMode = false;

    // "添加类型": an empty name, "不需要服务生".
    void PrepareAdd();
    // "修改类型": the category at the current row of ADODS_splb; its name
    // cannot change.
    void PrepareEdit();

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TsplbForm* ui;
};
