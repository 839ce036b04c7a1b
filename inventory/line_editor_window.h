#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TcgjhxgspForm;
}
class Query;
class StockDocumentWindow;

// "商品信息": the unit cost and quantity of one line, added to the picker's
// staged list (LineMode 1) or changed on the document's current line
// (2 purchase, 3 purchase return, 4 transfer or loss/overflow).
class TcgjhxgspForm : public QDialog {
    Q_OBJECT
  public:
    explicit TcgjhxgspForm(QWidget* parent = nullptr);
    ~TcgjhxgspForm() override;

    QString ItemCode;
    QString ItemUnit;
    int LineMode = 0;
    double OldAmount = 0;

    // Given by the window set: the windows whose payable an edit corrects.
    StockDocumentWindow* CgjhForm = nullptr;  // LineMode 2
    StockDocumentWindow* CgthForm = nullptr;  // LineMode 3

    // A new line for the picker's staged list; shown modally.
    void OpenForNewLine(double unitCost, const QString& quantity, const QString& name,
                        const QString& code, const QString& unit);
    // The current line of `lines` ([临时货单]); shown modally.
    void OpenForLine(const Query& lines, int lineMode);

  public slots:
    void BitBtn1Click();  // "确定"
    void BitBtn2Click();  // "取消"
    void Edit1Exit();     // an emptied quantity becomes "1"

  private:
    Ui::TcgjhxgspForm* ui;
};
