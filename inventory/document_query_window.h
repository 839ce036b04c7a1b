#pragma once
#include <QDialog>

namespace Ui {
class TdjcxForm;
class TyfysForm;
}  // namespace Ui
class StockDocumentWindow;
class TdjhzreportForm;
class TdjmxreportForm;

// "单据查询": the saved stock documents by document date (ADOQ_djhz with the
// lines of the current one, ADOQ_djhzmx) and by line time (ADOQ_djmx with
// the header of the current line, ADOQ_djhzdh); reopens a document
// read-only, books payments and receipts, prints both lists.
class TdjcxForm : public QDialog {
    Q_OBJECT
  public:
    explicit TdjcxForm(QWidget* parent = nullptr);
    ~TdjcxForm() override;

    // Given by the window set.
    StockDocumentWindow* CgjhForm = nullptr;
    StockDocumentWindow* CgthForm = nullptr;
    StockDocumentWindow* KcdbForm = nullptr;
    StockDocumentWindow* BsbyForm = nullptr;
    class TyfysForm* YfysForm = nullptr;
    TdjhzreportForm* DjhzreportForm = nullptr;
    TdjmxreportForm* DjmxreportForm = nullptr;

    // The launcher's preparation: today on both pages, both lists opened.
    void Prepare();

  public slots:
    void BitBtn1Click();  // "查询" by document date
    void ComboBox1Change();
    void DBGrid1CellClick();
    void BitBtn2Click();  // "明细": the document read-only
    void BitBtn3Click();  // "付款"
    void BitBtn4Click();  // "收款"
    void BitBtn6Click();  // "打印" the documents
    void BitBtn7Click();  // "查询" by line time
    void ComboBox2Change();
    void DBGrid3CellClick();
    void BitBtn9Click();  // "打印" the lines

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowLinesOfCurrentDocument();
    void ShowDocumentOfCurrentLine();
    void ReloadDocuments();
    void Settle(int direction);
    Ui::TdjcxForm* ui;
};

// "应付应收": the amount of one payment (PaymentDirection 1) or receipt (2)
// against the current document of ADOQ_djhz.
class TyfysForm : public QDialog {
    Q_OBJECT
  public:
    explicit TyfysForm(QWidget* parent = nullptr);
    ~TyfysForm() override;

    int PaymentDirection = 0;

    // Captions, number and open balance of the current document, amount 0.
    void PrepareFor(int direction);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"

  private:
    Ui::TyfysForm* ui;
};
