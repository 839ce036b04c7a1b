#pragma once
#include <QDialog>

namespace Ui {
class TjckszForm;
}

// "计次卡设置": adds a count-card type or changes one, with the list of items
// one swipe covers. The list is staged in the working table [临时计次卡信息]
// (ADODS_tmpjckxx); "保存" writes the type and its [计次卡信息] rows in one
// transaction and reopens the type list ADODS_jcklx.
class TjckszForm : public QDialog {
    Q_OBJECT
  public:
    explicit TjckszForm(QWidget* parent = nullptr);
    ~TjckszForm() override;

    bool AddMode = false;

    // "添加类型" on the count-card page: an empty type and an empty list.
    void PrepareAdd();
    // "修改类型": the type at the current row of ADODS_jcklx with its items.
    void PrepareEdit();

    // Saving, cancelling and the close box all end here: the goods list's
    // filter is switched off and the goods list and the working list closed.
    void done(int result) override;

  public slots:
    void BitBtn1Click();  // "增加", also a double click on the goods list
    void BitBtn2Click();  // "保存"
    void BitBtn3Click();  // "取消"
    void Edit1Change();   // "编码/名称："

  private:
    void OpenLists();
    Ui::TjckszForm* ui;
};
