/*
 * Runs one dialog over three pages: the income and expense journal, the business statement, and
 * the stock documents with their balances. The pages work alike: the query button takes the period
 * from the page's two date boxes, refills the upper list and then the detail, and a click on an
 * upper row refills the detail alone. The datasets live in the global data module, except the
 * statement's detail, which the form owns, so vexmorDMForm must exist before the form is built.
 * PrepareForToday sets up all three pages; leaving goes through reject, which closes the queries
 * first.
 */
#include "reports/finance_window.h"

#include <QCursor>
#include <QMenu>
#include <QTime>

#include "core/money.h"
#include "core/scratch_table.h"
#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/clock.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/modal.h"
#include "platform/ui/query_grid.h"
#include "reports/business_statement.h"
#include "reports/finance_report_layouts.h"
#include "reports/income_expense_entry.h"
#include "reports/income_expense_summary.h"
#include "reports/report_grids.h"
#include "ui_finance_window.h"

namespace {

const QList<int> kSummaryWidths{160, 120, 120, 250};
const QList<int> kEntryWidths{100, 100, 100, 100, 250};
const QList<int> kStatementWidths{254, 200, 200};
const QList<int> kStatementDetailWidths{150, 200, 150, 150};
// The first document column is given kHiddenColumn, so the visible widths begin at the second
// entry; a column added to the query needs its width at the same position here.
const QList<int> kDocumentWidths{kHiddenColumn, 70, 100, 50, 70, 70, 70, 70, 150};
const QList<int> kDocumentLineWidths{100, 100, 120, 80, 80, 80, 88};

// Takes the text as the date boxes display it, so the printed period follows their display format.
QString SpanText(const QDateEdit* from, const QDateEdit* to) {
    return QStringLiteral("统计日期：") + from->text() + QStringLiteral(" 至 ") + to->text();
}

// Compares each due amount with its own settled amount, so a payable can't offset a receivable.
// With payable 100, paid 100, receivable 50 and received 30, the first pair matches, the second
// doesn't, and the result is true.
bool HasOpenBalance(const Query& documents, int row) {
    auto money = [&documents, row](const char* column) {
        return documents.fieldAt(row, documents.fieldIndex(QString::fromUtf8(column))).asDouble();
    };
    return !MoneyEquals(money("应付帐款"), money("已付帐款")) ||
           !MoneyEquals(money("应收帐款"), money("已收帐款"));
}

}  // namespace

TcwzhglForm::TcwzhglForm(QWidget* parent)
    : QDialog(parent),
      FysrhzreportForm(std::make_unique<TfysrhzreportForm>()),
      FysrmxreportForm(std::make_unique<TfysrmxreportForm>()),
      JyqkreportForm(std::make_unique<TjyqkreportForm>()),
      YsyfhzreportForm(std::make_unique<TysyfhzreportForm>()),
      ui(new Ui::TcwzhglForm),
      statementDetail_(vexmorDMForm->mainADOC) {
    ui->setupUi(this);
    // Freezes the size that setupUi has just applied, so it has to come after it.
    setFixedSize(size());
    TvexmorDMForm& dm = *vexmorDMForm;
    const GridLook plain;
    BindReportGrid(ui->DBGrid1, &dm.ADODS_fysrhz, plain);
    BindReportGrid(ui->DBGrid2, &dm.ADOQ_fysrmx, plain);
    GridLook statementLook;
    Query* statement = &dm.ADODS_jyqk;
    // The callback keeps a pointer to the shared dataset and reads the row label when it is
    // called, so colours follow a rebuilt statement without a new binding. An index past the last
    // row yields an invalid QColor instead of a field read.
    statementLook.rowTextColor = [statement](int row) {
        if (row >= statement->recordCount()) return QColor();
        return StatementRowColor(statement->fieldAt(row, 0).asString());
    };
    BindReportGrid(ui->DBGrid3, statement, statementLook);
    BindReportGrid(ui->DBGrid4, &statementDetail_, plain);
    GridLook documentLook;
    Query* documents = &dm.ADOQ_ysyfhz;
    documentLook.rowTextColor = [documents](int row) {
        if (row >= documents->recordCount()) return QColor();
        // Red marks a document with an amount still open, black one where both pairs match.
        return HasOpenBalance(*documents, row) ? QColor(255, 0, 0) : QColor(0, 0, 0);
    };
    BindReportGrid(ui->DBGrid5, documents, documentLook);
    BindReportGrid(ui->DBGrid6, &dm.ADOQ_ysyfmx, plain);

    PopupMenu1 = new QMenu(this);
    QAction* n1 = PopupMenu1->addAction(QStringLiteral("费用及收入统计表"));
    n1->setObjectName(QStringLiteral("N1"));
    QAction* n2 = PopupMenu1->addAction(QStringLiteral("费用及收入明细表"));
    n2->setObjectName(QStringLiteral("N2"));
    connect(n1, &QAction::triggered, this, &TcwzhglForm::N1Click);
    connect(n2, &QAction::triggered, this, &TcwzhglForm::N2Click);

    connect(ui->ToolButton1, &QPushButton::clicked, this, &TcwzhglForm::ToolButton1Click);
    connect(ui->ToolButton2, &QPushButton::clicked, this, &TcwzhglForm::ToolButton2Click);
    connect(ui->ToolButton3, &QPushButton::clicked, this, &TcwzhglForm::ToolButton3Click);
    connect(ui->ToolButton4, &QPushButton::clicked, this, &TcwzhglForm::ExitClick);
    connect(ui->ToolButton5, &QPushButton::clicked, this, &TcwzhglForm::ToolButton5Click);
    connect(ui->ToolButton6, &QPushButton::clicked, this, &TcwzhglForm::ExitClick);
    connect(ui->ToolButton7, &QPushButton::clicked, this, &TcwzhglForm::ToolButton7Click);
    connect(ui->ToolButton8, &QPushButton::clicked, this, &TcwzhglForm::ExitClick);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TcwzhglForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TcwzhglForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TcwzhglForm::SpeedButton3Click);
    // activated fires for a choice made by the user, not for setCurrentIndex, so the reset in
    // PrepareForToday doesn't run the journal query a second time.
    connect(ui->ComboBox1, &QComboBox::activated, this, &TcwzhglForm::ComboBox1Change);
    connect(ui->DBGrid1, &QTableView::clicked, this, &TcwzhglForm::DBGrid1CellClick);
    connect(ui->DBGrid3, &QTableView::clicked, this, &TcwzhglForm::DBGrid3CellClick);
    connect(ui->DBGrid5, &QTableView::clicked, this, &TcwzhglForm::DBGrid5CellClick);
}

// Defined here because the header only forward-declares the Ui class and the report forms; both
// delete and unique_ptr need the complete types that this file includes.
TcwzhglForm::~TcwzhglForm() { delete ui; }

QString TcwzhglForm::JournalTypeChoice() const { return ui->ComboBox1->currentText(); }

// Puts the three pages into a known state whatever was shown before. Only the journal summary is
// computed; the remaining lists are opened with values that match nothing, which gives them their
// columns without rows.
void TcwzhglForm::PrepareForToday() {
    TvexmorDMForm& dm = *vexmorDMForm;
    const QDate today = Today();
    for (QDateEdit* edit : {ui->DateEdit1, ui->DateEdit2, ui->DateEdit3, ui->DateEdit4,
                            ui->DateEdit5, ui->DateEdit6}) {
        edit->setDate(today);
    }
    ui->ComboBox1->setCurrentIndex(0);
    ui->Label1->clear();
    dm.ADOQ_fysrxx.clearFilter();
    RebuildIncomeExpenseSummary(today, today, kAllTypes);
    ReloadQueryGrid(ui->DBGrid1, kSummaryWidths);
    // The entries stay empty even when today's summary has rows; a click on a type or a new query
    // fills them.
    OpenIncomeExpenseDetail(NoMatchKey, NoRowDate(), NoRowDate());
    ReloadQueryGrid(ui->DBGrid2, kEntryWidths);

    ResetScratchTable(QStringLiteral("经营情况"), dm.ADODS_jyqk);
    ReloadQueryGrid(ui->DBGrid3, kStatementWidths);
    OpenStatementDetailEmpty();

    // Close, bind, open: the new parameter values take effect with the reopening, so the order
    // matters here and in the other document queries.
    dm.ADOQ_ysyfhz.close();
    dm.ADOQ_ysyfhz.bindDate(QStringLiteral("time1"), NoRowDate());
    dm.ADOQ_ysyfhz.bindDate(QStringLiteral("time2"), NoRowDate());
    dm.ADOQ_ysyfhz.open();
    ReloadQueryGrid(ui->DBGrid5, kDocumentWidths);
    dm.ADOQ_ysyfmx.close();
    dm.ADOQ_ysyfmx.bindText(QStringLiteral("hdbh"), NoMatchKey);
    dm.ADOQ_ysyfmx.open();
    ReloadQueryGrid(ui->DBGrid6, kDocumentLineWidths);
    ui->PageControl1->setCurrentIndex(0);
}

// -- Journal page

void TcwzhglForm::ShowSummary(const QDate& from, const QDate& to) {
    // The summary must already be rebuilt for the same two dates, as this only redisplays it and
    // then derives the caption and entries from its current row.
    ReloadQueryGrid(ui->DBGrid1, kSummaryWidths);
    ShowEntriesOfCurrentType(from, to);
}

void TcwzhglForm::ShowEntriesOfCurrentType(const QDate& from, const QDate& to) {
    const Query& summary = vexmorDMForm->ADODS_fysrhz;
    // Starts from the key that matches nothing, so an empty summary still reopens the detail and
    // clears out the entries of the previous query. With a current row named X the caption becomes
    // "[X]明细".
    QString name = NoMatchKey;
    ui->Label1->clear();
    if (HasCurrentRow(summary)) {
        name = summary.field(QStringLiteral("项目名称")).asString();
        ui->Label1->setText(QLatin1Char('[') + name + QStringLiteral("]明细"));
    }
    OpenIncomeExpenseDetail(name, from, to);
    ReloadQueryGrid(ui->DBGrid2, kEntryWidths);
}

void TcwzhglForm::SpeedButton1Click() {
    ScopedHourglass hourglass;
    // The dates are read once, so the summary and the entries below it cover the same period.
    const QDate from = ui->DateEdit1->date();
    const QDate to = ui->DateEdit2->date();
    RebuildIncomeExpenseSummary(from, to, JournalTypeChoice());
    ShowSummary(from, to);
}

void TcwzhglForm::ComboBox1Change() { SpeedButton1Click(); }

void TcwzhglForm::DBGrid1CellClick() {
    // A click without a current row leaves caption and entries untouched, whereas
    // ShowEntriesOfCurrentType would empty them.
    if (!HasCurrentRow(vexmorDMForm->ADODS_fysrhz)) return;
    ShowEntriesOfCurrentType(ui->DateEdit1->date(), ui->DateEdit2->date());
}

void TcwzhglForm::ToolButton1Click() {
    // The entry forms are plain pointers that start as null and are assigned from outside this
    // class; until then the button does nothing.
    if (!FyszForm) return;
    // The entry form is handed the period as displayed text, before it is shown.
    FyszForm->PrepareEntry(ui->DateEdit1->text(), ui->DateEdit2->text());
    PrepareAndShow(FyszForm);
}

void TcwzhglForm::ToolButton2Click() {
    if (!SrszForm) return;
    SrszForm->PrepareEntry(ui->DateEdit1->text(), ui->DateEdit2->text());
    PrepareAndShow(SrszForm);
}

// popup returns at once, unlike exec; the choice arrives later through the triggered signals of N1
// and N2.
void TcwzhglForm::ToolButton3Click() { PopupMenu1->popup(QCursor::pos()); }

void TcwzhglForm::N1Click() {
    const Query& summary = vexmorDMForm->ADODS_fysrhz;
    FysrhzreportForm->SetText(kLeftLabel, SpanText(ui->DateEdit1, ui->DateEdit2));
    FysrhzreportForm->SetText(kPrintTimeLabel, PrintTimeText());
    FysrhzreportForm->SetText(kCountLabel, RecordCountText(summary.recordCount()));
    FysrhzreportForm->Preview(summary);
}

void TcwzhglForm::N2Click() {
    const Query& summary = vexmorDMForm->ADODS_fysrhz;
    // The title carries the name of the current type, so without a current summary row nothing is
    // printed. For a type named X it reads "费用及收入明细表（X）".
    if (!HasCurrentRow(summary)) return;
    const Query& entries = vexmorDMForm->ADOQ_fysrmx;
    FysrmxreportForm->SetText(kTitleLabel,
                              QStringLiteral("费用及收入明细表（") +
                                  summary.field(QStringLiteral("项目名称")).asString() +
                                  QStringLiteral("）"));
    FysrmxreportForm->SetText(kLeftLabel, SpanText(ui->DateEdit1, ui->DateEdit2));
    FysrmxreportForm->SetText(kPrintTimeLabel, PrintTimeText());
    FysrmxreportForm->SetText(kCountLabel, RecordCountText(entries.recordCount()));
    FysrmxreportForm->Preview(entries);
}

// -- Statement page

void TcwzhglForm::OpenStatementDetailEmpty() {
    // Borrows the sales income statement for its columns and binds a day that no row has, from
    // 00:00:00 to 23:59:59, because that statement takes date-time bounds.
    statementDetail_.setSql(vexmorDMForm->ADOQ_jyqkxssr.sql());
    statementDetail_.bindDateTime(QStringLiteral("time1"), QDateTime(NoRowDate(), QTime(0, 0, 0)));
    statementDetail_.bindDateTime(QStringLiteral("time2"),
                                  QDateTime(NoRowDate(), QTime(23, 59, 59)));
    statementDetail_.open();
    ReloadQueryGrid(ui->DBGrid4, kStatementDetailWidths);
}

void TcwzhglForm::SpeedButton2Click() {
    ScopedHourglass hourglass;
    RebuildBusinessStatement(ui->DateEdit3->date(), ui->DateEdit4->date());
    // The dataset is opened after the rebuild, so the grid reload below finds the new rows.
    vexmorDMForm->ADODS_jyqk.open();
    ReloadQueryGrid(ui->DBGrid3, kStatementWidths);
    // The old detail belonged to a row of the previous statement, so it is emptied until a row is
    // clicked.
    OpenStatementDetailEmpty();
}

// Maps the clicked label to one of the data module's detail statements, copies only its SQL text
// into statementDetail_, binds the parameters that text expects and opens it. The source query
// itself is neither bound nor opened here, so the grid keeps one binding for six different
// statements.
void TcwzhglForm::DBGrid3CellClick() {
    TvexmorDMForm& dm = *vexmorDMForm;
    const Query& statement = dm.ADODS_jyqk;
    if (!HasCurrentRow(statement)) return;
    const QString label = statement.field(QStringLiteral("项目名称")).asString();
    const QDate from = ui->DateEdit3->date();
    const QDate to = ui->DateEdit4->date();
    const Query* source = nullptr;
    // Tells which parameter kind the chosen statement takes: sales income and cost of sales use
    // date-times, the others plain dates.
    bool byDateTime = false;
    QString typeName;
    switch (StatementDetailOf(label)) {
        case StatementDetail::SalesIncome:
            source = &dm.ADOQ_jyqkxssr;
            byDateTime = true;
            break;
        case StatementDetail::OtherIncome:
            source = &dm.ADOQ_jyqkqtsr;
            break;
        case StatementDetail::CostOfSales:
            source = &dm.ADOQ_jyqkxscb;
            byDateTime = true;
            break;
        case StatementDetail::OtherExpenses:
            source = &dm.ADOQ_jyqkqtzc;
            break;
        case StatementDetail::TypeRow: {
            // Drops the four characters in front of the type name: a label of seven characters
            // leaves its last three.
            typeName = label.mid(4);
            // The label doesn't say whether the type is income or expense, so the two type tables
            // are asked, income first; a name present in both would take the income statement.
            auto isType = [&typeName](const QString& table) {
                Query& q = ChangeQuery(
                    QStringLiteral("select 1 from [%1] where [类型名称]=:lxmc").arg(table));
                q.bindText(QStringLiteral("lxmc"), typeName);
                return OpenFindsRow(q);
            };
            if (isType(QStringLiteral("收入项目"))) {
                source = &dm.ADOQ_jyqkdxsr;
            } else if (isType(QStringLiteral("费用项目"))) {
                source = &dm.ADOQ_jyqkdxzc;
            } else {
                return;  // a type deleted since: the detail stays as it was
            }
            break;
        }
        case StatementDetail::None:
            // A row without records behind it clears the detail, so records of an earlier click
            // don't stay below it.
            OpenStatementDetailEmpty();
            return;
    }
    statementDetail_.setSql(source->sql());
    // The end bound is the last second of its day, so the whole day counts: the same day in both
    // boxes gives 00:00:00 to 23:59:59 of that day.
    if (byDateTime) {
        statementDetail_.bindDateTime(QStringLiteral("time1"), QDateTime(from, QTime(0, 0, 0)));
        statementDetail_.bindDateTime(QStringLiteral("time2"), QDateTime(to, QTime(23, 59, 59)));
    } else {
        statementDetail_.bindDate(QStringLiteral("time1"), from);
        statementDetail_.bindDate(QStringLiteral("time2"), to);
    }
    // typeName is null unless the TypeRow case set it, and only the two type statements are given
    // the xmmc parameter.
    if (!typeName.isNull()) statementDetail_.bindText(QStringLiteral("xmmc"), typeName);
    statementDetail_.open();
    ReloadQueryGrid(ui->DBGrid4, kStatementDetailWidths);
}

// Sets the period and print time but no record count, unlike the other prints of this window.
void TcwzhglForm::ToolButton5Click() {
    const Query& statement = vexmorDMForm->ADODS_jyqk;
    JyqkreportForm->SetText(kLeftLabel, SpanText(ui->DateEdit3, ui->DateEdit4));
    JyqkreportForm->SetText(kPrintTimeLabel, PrintTimeText());
    JyqkreportForm->Preview(statement);
}

// -- Documents page

void TcwzhglForm::OpenDocumentLines() {
    TvexmorDMForm& dm = *vexmorDMForm;
    const Query& documents = dm.ADOQ_ysyfhz;
    // Without a current document the number falls back to the key that matches nothing, so the
    // lines of an earlier document disappear.
    const QString number =
        HasCurrentRow(documents) ? documents.field(QStringLiteral("单号")).asString() : NoMatchKey;
    dm.ADOQ_ysyfmx.close();
    dm.ADOQ_ysyfmx.bindText(QStringLiteral("hdbh"), number);
    dm.ADOQ_ysyfmx.open();
    ReloadQueryGrid(ui->DBGrid6, kDocumentLineWidths);
}

void TcwzhglForm::SpeedButton3Click() {
    Query& documents = vexmorDMForm->ADOQ_ysyfhz;
    documents.close();
    documents.bindDate(QStringLiteral("time1"), ui->DateEdit5->date());
    documents.bindDate(QStringLiteral("time2"), ui->DateEdit6->date());
    documents.open();
    ReloadQueryGrid(ui->DBGrid5, kDocumentWidths);
    // Runs after the documents are reopened, because the lines are looked up by the number in the
    // new current row.
    OpenDocumentLines();
}

void TcwzhglForm::DBGrid5CellClick() {
    // Keeps the lines as they are when there is no current document.
    if (!HasCurrentRow(vexmorDMForm->ADOQ_ysyfhz)) return;
    OpenDocumentLines();
}

void TcwzhglForm::ToolButton7Click() {
    const Query& documents = vexmorDMForm->ADOQ_ysyfhz;
    YsyfhzreportForm->SetText(kLeftLabel, SpanText(ui->DateEdit5, ui->DateEdit6));
    YsyfhzreportForm->SetText(kPrintTimeLabel, PrintTimeText());
    YsyfhzreportForm->SetText(kCountLabel, RecordCountText(documents.recordCount()));
    YsyfhzreportForm->Preview(documents);
}

// -- Closing

void TcwzhglForm::FormClose() {
    // The queries are closed before the grids are reloaded, so the grids redraw from closed
    // datasets. Most of these datasets are shared through the data module, so a summary filter is
    // dropped as well and doesn't carry over to the next opening.
    TvexmorDMForm& dm = *vexmorDMForm;
    dm.ADODS_fysrhz.clearFilter();
    for (Query* q : {&dm.ADODS_fysrhz, &dm.ADOQ_fysrmx, &dm.ADOQ_ysyfhz, &dm.ADOQ_ysyfmx,
                     &dm.ADODS_jyqk, &statementDetail_}) {
        q->close();
    }
    for (QTableView* grid :
         {ui->DBGrid1, ui->DBGrid2, ui->DBGrid3, ui->DBGrid4, ui->DBGrid5, ui->DBGrid6}) {
        ReloadQueryGrid(grid);
    }
}

// Goes through the overridden reject, so the exit buttons do the same cleanup as the close box.
void TcwzhglForm::ExitClick() { reject(); }

// QDialog also calls this for the Escape key and the close box, which makes it the one place for
// the cleanup; it runs before the base class hides the dialog.
void TcwzhglForm::reject() {
    FormClose();
    QDialog::reject();
}
