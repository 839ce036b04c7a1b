#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class JournalEntryDialog;
}

class TcwzhglForm;
class TfyxmForm;

// The design the two entry windows share: date, type, amount, handler and
// remark, "保存" writes one journal row and rebuilds the finance window's
// summary for its period.
class JournalEntryDialog : public QDialog {
    Q_OBJECT
  public:
    ~JournalEntryDialog() override;

    // The finance window's journal period when the window was opened.
    QString PeriodStart;
    QString PeriodEnd;

    TcwzhglForm* CwzhglForm = nullptr;  // whose summary a save rebuilds
    TfyxmForm* FyxmForm = nullptr;      // the type list beside "名称："

    // The finance window's opening: the type box refilled, the edits emptied,
    // the amount 0, the period kept, the date today.
    void PrepareEntry(const QString& periodStart, const QString& periodEnd);
    // Refills the type box from the window's type table, first entry chosen.
    void FillTypeBox();

  public slots:
    void BitBtn1Click();       // "保存"
    void BitBtn2Click();       // "退出"
    void SpeedButton1Click();  // the type list

  protected:
    // typeTable "收入项目" or "费用项目"; entryType "收入" or "费用"; sign +1
    // or -1 applied to the typed amount; typeListKind 2 or 1.
    JournalEntryDialog(const QString& caption, const QString& typeTable, const QString& entryType,
                       double sign, int typeListKind, QWidget* parent);

  private:
    Ui::JournalEntryDialog* ui;
    QString typeTable_;
    QString entryType_;
    double sign_;
    int typeListKind_;
};

// "增加收入": incomes stored as typed.
class TsrszForm : public JournalEntryDialog {
    Q_OBJECT
  public:
    explicit TsrszForm(QWidget* parent = nullptr);
};

// "增加费用": expenses stored negative.
class TfyszForm : public JournalEntryDialog {
    Q_OBJECT
  public:
    explicit TfyszForm(QWidget* parent = nullptr);
};
