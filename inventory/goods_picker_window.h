#pragma once
#include <QDialog>

namespace Ui {
class TcgjhzjspForm;
}
struct StockDocumentKind;
class StockDocumentWindow;
class TcgjhxgspForm;

// "增加商品": picks stock-kept goods (ADODS_jhsp) with a price and a quantity
// into the staged list [临时新增货单] (ADODS_tmpxzhd) and hands the staged
// lines to the document being composed ([临时货单]).
class TcgjhzjspForm : public QDialog {
    Q_OBJECT
  public:
    explicit TcgjhzjspForm(QWidget* parent = nullptr);
    ~TcgjhzjspForm() override;

    // 1 purchase, 2 purchase return, 3 transfer or loss/overflow.
    int DocumentMode = 0;

    // Given by the window set.
    TcgjhxgspForm* CgjhxgspForm = nullptr;
    StockDocumentWindow* CgjhForm = nullptr;  // raised by mode 1
    StockDocumentWindow* CgthForm = nullptr;  // raised by mode 2

    // Prepares the picker for a document of the kind and shows it modally.
    void OpenForDocument(const StockDocumentKind& kind);

  public slots:
    void Edit1Change();  // the code-or-name keyword
    void DBGrid1CellClick();
    void BitBtn1Click();  // pick: the line editor on the current goods
    void DBGrid1DblClick();
    void BitBtn2Click();  // "保存": the staged lines to the document
    void BitBtn3Click();  // "删除": the current staged line
    void BitBtn4Click();  // "取消"
    void Edit2Exit();     // an emptied quantity becomes "1"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowCurrentGoods();
    void CloseLists();
    void ReloadStaged();

    Ui::TcgjhzjspForm* ui;
};
