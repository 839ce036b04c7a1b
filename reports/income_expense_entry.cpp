/*
 * Runs the entry window that income and expense share, the two subclasses differing only in
 * constructor arguments: caption, type table, stored type, sign and list kind. PrepareEntry must
 * run before each showing, since the constructor neither fills the type box nor sets the period.
 * Saving then writes the row, rebuilds the summary for that kept period and closes the window. The
 * finance window and type list are plain pointers set from outside, and the code copes with either
 * being null.
 */
#include "reports/income_expense_entry.h"

#include <exception>

#include "core/current_operator.h"
#include "core/money.h"
#include "db/change_query.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/error_report.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "reports/finance_window.h"
#include "reports/income_expense_summary.h"
#include "reports/type_list_window.h"
#include "ui_income_expense_entry.h"

JournalEntryDialog::JournalEntryDialog(const QString& caption, const QString& typeTable,
                                       const QString& entryType, double sign, int typeListKind,
                                       QWidget* parent)
    : QDialog(parent),
      ui(new Ui::JournalEntryDialog),
      typeTable_(typeTable),
      entryType_(entryType),
      sign_(sign),
      typeListKind_(typeListKind) {
    ui->setupUi(this);
    setWindowTitle(caption);
    // Takes the larger of hint and designed size in each direction: a hint of 300x200 and a form
    // of 320x180 give a fixed 320x200.
    setFixedSize(sizeHint().expandedTo(size()));
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &JournalEntryDialog::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &JournalEntryDialog::BitBtn2Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &JournalEntryDialog::SpeedButton1Click);
}

JournalEntryDialog::~JournalEntryDialog() { delete ui; }

// Reads the table afresh on each call, so types edited since the last opening appear. An empty
// table leaves the box empty with nothing chosen.
void JournalEntryDialog::FillTypeBox() {
    ui->ComboBox1->clear();
    Query& types =
        ChangeQuery(QStringLiteral("select [类型名称] from [%1] order by rowid").arg(typeTable_));
    types.open();
    for (types.first(); !types.eof(); types.next())
        ui->ComboBox1->addItem(types.field(0).asString());
    types.close();
    if (ui->ComboBox1->count() > 0) ui->ComboBox1->setCurrentIndex(0);
}

void JournalEntryDialog::PrepareEntry(const QString& periodStart, const QString& periodEnd) {
    FillTypeBox();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit1->setValue(0);
    PeriodStart = periodStart;
    PeriodEnd = periodEnd;
    ui->DateEdit1->setDate(Today());
}

// The insert runs outside the try block, so an exception from it skips both the rebuild and
// accept(), and the window stays open with its input.
void JournalEntryDialog::BitBtn1Click() {
    const double amount = ui->Edit1->value();
    if (MoneyEquals(amount, 0.0)) {
        ShowPrompt(QStringLiteral("金额不能为零！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    Query& insert = ChangeQuery(QStringLiteral(
        "insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[备注]) "
        "values (:rq,:xmmc,:xmlx,:je,:jbr,:czy,:bz)"));
    insert.bindDate(QStringLiteral("rq"), ui->DateEdit1->date());
    insert.bindText(QStringLiteral("xmmc"), ui->ComboBox1->currentText());
    insert.bindText(QStringLiteral("xmlx"), entryType_);
    // The sign lives in the stored amount: 50 typed as an expense is written as -50, as an income
    // as 50, so the summary can simply add rows.
    insert.bindDouble(QStringLiteral("je"), sign_ * amount);
    insert.bindText(QStringLiteral("jbr"), ui->Edit2->text().trimmed());
    insert.bindText(QStringLiteral("czy"), CurrentOperatorName());
    insert.bindText(QStringLiteral("bz"), ui->Edit3->text().trimmed());
    insert.exec();

    // The entry is written; a failing rebuild is reported and the window
    // still closes, so "保存" never writes it twice.
    try {
        ScopedHourglass hourglass;
        // Both strings must be yyyy-MM-dd, or the dates come out invalid. The period is the one
        // kept by PrepareEntry, not the entry's date: with March kept, an entry dated 2 April is
        // stored but stays out of the rebuilt summary.
        const QDate from = QDate::fromString(PeriodStart, QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(PeriodEnd, QStringLiteral("yyyy-MM-dd"));
        // The type choice is read at the moment of saving. Without a finance window the summary is
        // still rebuilt, for all types, but not shown.
        RebuildIncomeExpenseSummary(from, to,
                                    CwzhglForm ? CwzhglForm->JournalTypeChoice() : kAllTypes);
        if (CwzhglForm) CwzhglForm->ShowSummary(from, to);
    } catch (...) {
        ReportUncaught(std::current_exception());
    }
    accept();
}

void JournalEntryDialog::BitBtn2Click() { reject(); }

void JournalEntryDialog::SpeedButton1Click() {
    if (!FyxmForm) return;
    // The shared list window must be told which kind to list before it is shown, because both
    // entry windows use it.
    FyxmForm->PrepareList(typeListKind_);
    PrepareAndShow(FyxmForm);
}

TsrszForm::TsrszForm(QWidget* parent)
    : JournalEntryDialog(QStringLiteral("增加收入"), QStringLiteral("收入项目"), kIncomeType, 1.0,
                         2, parent) {}

TfyszForm::TfyszForm(QWidget* parent)
    : JournalEntryDialog(QStringLiteral("增加费用"), QStringLiteral("费用项目"), kExpenseType, -1.0,
                         1, parent) {}
