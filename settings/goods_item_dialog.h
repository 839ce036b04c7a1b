#pragma once
#include <QDialog>

namespace Ui {
class TspszForm;
}

// "商品项目设置": adds or changes one goods or service item ([商品信息]). A save
// reopens the goods page's list ADODS_spxx, whose category filter stays.
class TspszForm : public QDialog {
    Q_OBJECT
  public:
    explicit TspszForm(QWidget* parent = nullptr);
    ~TspszForm() override;

    bool AddMode = false;

    // "添加商品": empty fields, the first billing mode and category.
    void PrepareAdd();
    // "修改商品": the item at the current row of ADODS_spxx; its code, stock
    // and quantity sold cannot change.
    void PrepareEdit();

  public slots:
    void BitBtn1Click();                // "确定"
    void BitBtn2Click();                // "取消"
    void CheckBox2Click(bool checked);  // "允许兑换"

  private:
    void FillPickLists();

    Ui::TspszForm* ui;
};
