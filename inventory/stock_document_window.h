#pragma once
#include <QDialog>

#include "inventory/stock_document_kinds.h"

namespace Ui {
class StockDocumentWindow;
}
class TcgjhzjspForm;
class TcgjhxgspForm;
class TcgjhreportForm;
class MoneyEdit;
class QComboBox;
class Query;

// The window in which a stock document is composed, printed and saved; the
// four document windows are this window with the row of their kind. The
// lines live in [临时货单] (ADODS_tmphd), the header in the controls.
class StockDocumentWindow : public QDialog {
    Q_OBJECT
  public:
    // The window of the kinds' table row `type` (the loss window takes Loss
    // and switches to Overflow by its type list).
    explicit StockDocumentWindow(StockDocumentType type, QWidget* parent = nullptr);
    ~StockDocumentWindow() override;

    // Given by the window set.
    TcgjhzjspForm* CgjhzjspForm = nullptr;
    TcgjhxgspForm* CgjhxgspForm = nullptr;
    TcgjhreportForm* CgjhreportForm = nullptr;

    // A new, empty document: lists, defaults, today's number previewed,
    // [临时货单] emptied, the editing buttons enabled. The opener shows it.
    void OpenNewDocument();

    // A saved document shown read-only: the header's controls from `header`
    // (its current row), [临时货单] refilled with the lines of `lines`, the
    // editing buttons disabled until the next new document. The opener shows it.
    void ShowSavedDocument(const Query& header, Query& lines);

    // The kind the document is now (for the loss window, by its type list).
    const StockDocumentKind& Kind() const;

    // The payable or receivable total (purchase and return).
    MoneyEdit* PayableEdit() const;

  public slots:
    void Edit1Click();
    void SpeedButton1Click();
    void BitBtn7Click();  // "确定" of the supplier chooser
    void DBGrid2DblClick();
    void BitBtn8Click();  // "取消" of the supplier chooser
    void BitBtn1Click();  // add lines through the goods picker
    void BitBtn2Click();  // change the current line
    void DBGrid1DblClick();
    void BitBtn3Click();  // delete the current line
    void BitBtn4Click();  // print
    void BitBtn5Click();  // "保存"
    void BitBtn6Click();  // "关闭"
    void CurrencyEdit1Change();
    void ComboBox1Change();  // the loss window's type

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ArrangeForKind();
    void FillLists();
    void EnableEditing(bool on);
    void ReloadLines();
    QComboBox* WarehouseCombo() const;
    QComboBox* StaffCombo() const;
    void CloseLines();
    void CloseSupplierList();
    void CloseDatasets();

    Ui::StockDocumentWindow* ui;
    StockDocumentType baseType_;
};

// "采购进货".
class TcgjhForm : public StockDocumentWindow {
    Q_OBJECT
  public:
    explicit TcgjhForm(QWidget* parent = nullptr)
        : StockDocumentWindow(StockDocumentType::Purchase, parent) {}
};

// "采购退货".
class TcgthForm : public StockDocumentWindow {
    Q_OBJECT
  public:
    explicit TcgthForm(QWidget* parent = nullptr)
        : StockDocumentWindow(StockDocumentType::PurchaseReturn, parent) {}
};

// "库存调拨".
class TkcdbForm : public StockDocumentWindow {
    Q_OBJECT
  public:
    explicit TkcdbForm(QWidget* parent = nullptr)
        : StockDocumentWindow(StockDocumentType::Transfer, parent) {}
};

// "报损报溢".
class TbsbyForm : public StockDocumentWindow {
    Q_OBJECT
  public:
    explicit TbsbyForm(QWidget* parent = nullptr)
        : StockDocumentWindow(StockDocumentType::Loss, parent) {}
};
