#pragma once
#include <QDialog>

class QMenu;
class QAction;
namespace Ui {
class TtpszForm;
}

// "套票设置": the package editor. A package is a [商品信息] row of the category
// "套票" with its contents in [套票商品]; while the editor is open the
// contents are staged in the scratch table [临时计次卡信息] (ADODS_tmpjckxx)
// and nothing reaches [套票商品] before "保存".
class TtpszForm : public QDialog {
    Q_OBJECT
  public:
    explicit TtpszForm(QWidget* parent = nullptr);
    ~TtpszForm() override;

    bool AddMode = false;

    // "添加套票": an empty package.
    void PrepareAdd();
    // "修改商品" on a package: the package at the current row of ADODS_spxx,
    // its contents staged in table order.
    void PrepareEdit();

    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;  // "删除此项"

    // Every way of closing ends the editor: the goods list loses its filter,
    // the goods list and the staged list are closed.
    void done(int result) override;

  public slots:
    void BitBtn1Click();  // "添加到套票", also a double click on the goods list
    void BitBtn2Click();  // "保存"
    void BitBtn3Click();  // "取消"
    void N1Click();       // "删除此项"
    void Edit1Change();   // search

  private:
    void OpenLists();

    Ui::TtpszForm* ui;
};
