#pragma once
#include <QDate>
#include <QDialog>
#include <memory>

#include "platform/data/query.h"

namespace Ui {
class TcwzhglForm;
}

class QMenu;
class TfysrhzreportForm;
class TfysrmxreportForm;
class TfyszForm;
class TjyqkreportForm;
class TsrszForm;
class TysyfhzreportForm;

// "财务管理": the income and expense journal summed per type with the
// entries of one type, the business statement with the records behind each
// row, and the payables and receivables of the stock documents.
class TcwzhglForm : public QDialog {
    Q_OBJECT
  public:
    explicit TcwzhglForm(QWidget* parent = nullptr);
    ~TcwzhglForm() override;

    // The console's preparation: every date on today, "全部项目", the summary
    // for today, every other list empty, the first page shown.
    void PrepareForToday();

    // After a journal rebuild: the summary list, its caption and the entries
    // of its first type in the period (what "查询" shows after its rebuild).
    void ShowSummary(const QDate& from, const QDate& to);
    // The type box "项目类型：" ("全部项目", "费用" or "收入").
    QString JournalTypeChoice() const;

    TsrszForm* SrszForm = nullptr;  // "增加收入"
    TfyszForm* FyszForm = nullptr;  // "增加费用"
    QMenu* PopupMenu1 = nullptr;    // "打印" on the journal page

    std::unique_ptr<TfysrhzreportForm> FysrhzreportForm;
    std::unique_ptr<TfysrmxreportForm> FysrmxreportForm;
    std::unique_ptr<TjyqkreportForm> JyqkreportForm;
    std::unique_ptr<TysyfhzreportForm> YsyfhzreportForm;

  public slots:
    void ToolButton1Click();   // "增加费用"
    void ToolButton2Click();   // "增加收入"
    void ToolButton3Click();   // "打印": the pop-up at the mouse
    void N1Click();            // "费用及收入统计表"
    void N2Click();            // "费用及收入明细表"
    void SpeedButton1Click();  // journal "查询"
    void ComboBox1Change();    // "项目类型：" runs the journal query
    void DBGrid1CellClick();   // a summary row: its entries
    void SpeedButton2Click();  // statement "查询"
    void DBGrid3CellClick();   // a statement row: its records
    void ToolButton5Click();   // statement "打印"
    void SpeedButton3Click();  // documents "查询"
    void DBGrid5CellClick();   // a document: its lines
    void ToolButton7Click();   // documents "打印"
    void ExitClick();          // "退出" on every page
    void reject() override;    // the close box: FormClose, then closes

  private:
    void ShowEntriesOfCurrentType(const QDate& from, const QDate& to);
    void OpenStatementDetailEmpty();
    void OpenDocumentLines();
    void FormClose();

    Ui::TcwzhglForm* ui;
    // The statement's detail: its text is one of the data module's detail
    // statements, chosen by the clicked row.
    Query statementDetail_;
};
