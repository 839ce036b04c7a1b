/*
 * Shows saved stock documents from two sides, each a master grid with a dependent one: documents
 * with their lines, and lines with their document. A search reopens the master query with its
 * period, filters it by type and keyword, and then rebinds the dependent query to the current row;
 * a click on a row does the last step alone. The queries live in the shared data module, so the
 * payment dialog, the reports and the reopened document windows work on the same current row.
 * Prepare must run before each showing, since closeEvent closes the four queries.
 */
#include "inventory/document_query_window.h"

#include <QCloseEvent>

#include "core/money.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "inventory/document_balance.h"
#include "inventory/document_query_reports.h"
#include "inventory/stock_document_kinds.h"
#include "inventory/stock_document_window.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/period_params.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_document_query_window.h"
#include "ui_payment_dialog.h"

namespace {

// Used for DBGrid1 and DBGrid4 alike, so ADOQ_djhz and ADOQ_djhzdh must deliver their columns in
// the same order.
const QList<int> kHeaderWidths = {70, 95, 45, 100, 60, 60, 60, 60, 60, 60, 120, 200};
const QList<int> kDocumentLineWidths = {110, 100, 150, 80, 80, 80, 100, kHiddenColumn};
const QList<int> kLineWidths = {95, 60, 80, 100, 60, 60, 60, 70, 120, kHiddenColumn};
// "全部" must stay first: Prepare selects index 0 to start without a choice of type.
const QStringList kTypes = {QStringLiteral("全部"), QStringLiteral("进货"), QStringLiteral("退货"),
                            QStringLiteral("调拨"), QStringLiteral("报损"), QStringLiteral("报溢")};

// Reads a row by its number instead of moving to it, so painting the grid leaves the current row,
// on which the dependent grid and payments rely, where it is.
double Money(const Query& q, int row, const char* column) {
    return q.fieldAt(row, q.fieldIndex(QString::fromUtf8(column))).asDouble();
}

}  // namespace

TdjcxForm::TdjcxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TdjcxForm) {
    ui->setupUi(this);
    ui->ComboBox1->addItems(kTypes);
    ui->ComboBox2->addItems(kTypes);

    Query* headers = &vexmorDMForm->ADOQ_djhz;
    BindQueryGrid(ui->DBGrid1, headers);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADOQ_djhzmx);
    BindQueryGrid(ui->DBGrid3, &vexmorDMForm->ADOQ_djmx);
    BindQueryGrid(ui->DBGrid4, &vexmorDMForm->ADOQ_djhzdh);
    // Documents with an open balance in red.
    GridLook look;
    // The view can ask for a row while the query is closed or already holds fewer rows, so that is
    // checked before any field is read; an invalid QColor sets no colour. A payable of 100 with 40
    // paid gives red, and 100 with 100 paid and nothing receivable gives black.
    look.rowTextColor = [headers](int row) {
        if (!headers->isOpen() || row >= headers->recordCount()) return QColor();
        const bool open =
            IsDocumentOpen(Money(*headers, row, "应付帐款"), Money(*headers, row, "已付帐款"),
                           Money(*headers, row, "应收帐款"), Money(*headers, row, "已收帐款"));
        return open ? QColor(255, 0, 0) : QColor(Qt::black);
    };
    // The look is set on the delegate the grid already has; with a delegate of another class the
    // cast gives null and the rows stay uncoloured.
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(look);
    }

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TdjcxForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TdjcxForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TdjcxForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TdjcxForm::BitBtn4Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TdjcxForm::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TdjcxForm::BitBtn7Click);
    connect(ui->BitBtn9, &QPushButton::clicked, this, &TdjcxForm::BitBtn9Click);
    // activated fires on the user's choice only, so setCurrentIndex in Prepare does not start a
    // search.
    connect(ui->ComboBox1, &QComboBox::activated, this, &TdjcxForm::ComboBox1Change);
    connect(ui->ComboBox2, &QComboBox::activated, this, &TdjcxForm::ComboBox2Change);
    connect(ui->DBGrid1, &QTableView::clicked, this, &TdjcxForm::DBGrid1CellClick);
    connect(ui->DBGrid3, &QTableView::clicked, this, &TdjcxForm::DBGrid3CellClick);
}

TdjcxForm::~TdjcxForm() { delete ui; }

// Each master query is opened before its dependent one, which is bound to the master's current
// row. Filters go first, so that one left from earlier use cannot hide rows of the new period.
void TdjcxForm::Prepare() {
    ui->DateEdit1->setDate(Today());
    ui->DateEdit2->setDate(Today());
    PresetPeriod(ui->DateEdit3, ui->MaskEdit1, ui->DateEdit4, ui->MaskEdit2);
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);

    Query& headers = vexmorDMForm->ADOQ_djhz;
    headers.clearFilter();
    headers.close();
    headers.bindDate(QStringLiteral("time1"), Today());
    headers.bindDate(QStringLiteral("time2"), Today());
    headers.open();
    ReloadDocuments();
    ShowLinesOfCurrentDocument();

    Query& lines = vexmorDMForm->ADOQ_djmx;
    lines.clearFilter();
    lines.close();
    // Reads the period from the pickers, so PresetPeriod must have filled them by now.
    BindPeriod(lines, ui->DateEdit3, ui->MaskEdit1, ui->DateEdit4, ui->MaskEdit2);
    lines.open();
    ReloadQueryGrid(ui->DBGrid3, kLineWidths);
    ShowDocumentOfCurrentLine();
    ui->PageControl1->setCurrentIndex(0);
}

void TdjcxForm::ReloadDocuments() { ReloadQueryGrid(ui->DBGrid1, kHeaderWidths); }

// Without a current document the query is still opened, with NoMatchKey, so the grid ends up empty
// instead of keeping the lines of the document shown before.
void TdjcxForm::ShowLinesOfCurrentDocument() {
    const Query& headers = vexmorDMForm->ADOQ_djhz;
    Query& lines = vexmorDMForm->ADOQ_djhzmx;
    lines.close();
    lines.bindText(QStringLiteral("hdbh"), HasCurrentRow(headers)
                                               ? headers.field(QStringLiteral("单号")).asString()
                                               : NoMatchKey);
    lines.open();
    ReloadQueryGrid(ui->DBGrid2, kDocumentLineWidths);
}

// The same pattern the other way round: the line's [货单编号] finds its one document, and an empty
// list binds NoMatchKey.
void TdjcxForm::ShowDocumentOfCurrentLine() {
    const Query& lines = vexmorDMForm->ADOQ_djmx;
    Query& header = vexmorDMForm->ADOQ_djhzdh;
    header.close();
    header.bindText(QStringLiteral("dh"), HasCurrentRow(lines)
                                              ? lines.field(QStringLiteral("货单编号")).asString()
                                              : NoMatchKey);
    header.open();
    ReloadQueryGrid(ui->DBGrid4, kHeaderWidths);
}

// The dates go into the query as parameters, while type and number filter what it returned. The
// lines are loaded last because the filter can change which document is current.
void TdjcxForm::BitBtn1Click() {
    Query& headers = vexmorDMForm->ADOQ_djhz;
    headers.close();
    headers.bindDate(QStringLiteral("time1"), ui->DateEdit1->date());
    headers.bindDate(QStringLiteral("time2"), ui->DateEdit2->date());
    headers.open();
    headers.clearFilter();
    headers.setFilter(ComboFilter(QStringLiteral("类型"), ui->ComboBox1) &&
                      KeywordFilter(QStringLiteral("单号"), ui->Edit1->text()));
    ReloadDocuments();
    ShowLinesOfCurrentDocument();
}

// Runs the whole search again, so dates and keyword edited since the last one take effect too.
void TdjcxForm::ComboBox1Change() { BitBtn1Click(); }

void TdjcxForm::DBGrid1CellClick() { ShowLinesOfCurrentDocument(); }

void TdjcxForm::BitBtn2Click() {
    const Query& headers = vexmorDMForm->ADOQ_djhz;
    if (!HasCurrentRow(headers)) return;
    const StockDocumentKind* kind =
        StockDocumentKindNamed(headers.field(QStringLiteral("类型")).asString());
    // A type name that matches no known kind opens nothing.
    if (!kind) return;
    StockDocumentWindow* window = nullptr;
    switch (kind->type) {
        case StockDocumentType::Purchase:
            window = CgjhForm;
            break;
        case StockDocumentType::PurchaseReturn:
            window = CgthForm;
            break;
        case StockDocumentType::Transfer:
            window = KcdbForm;
            break;
        // Every kind without a case of its own lands in BsbyForm, including one added later.
        default:
            window = BsbyForm;
            break;
    }
    // The document window is filled from the very queries shown here, so the grid of lines is
    // reloaded before that window comes up.
    window->ShowSavedDocument(headers, vexmorDMForm->ADOQ_djhzmx);
    ReloadQueryGrid(ui->DBGrid2, kDocumentLineWidths);
    PrepareAndShow(window);
}

// Direction 1 settles the payable side; any other value is taken as the receivable side. The early
// return needs both amounts at zero: a document with 100 due and 100 settled still opens the
// dialog, with an open balance of 0.
void TdjcxForm::Settle(int direction) {
    const Query& headers = vexmorDMForm->ADOQ_djhz;
    if (!HasCurrentRow(headers)) return;
    const bool pay = direction == 1;
    const double due =
        headers.field(pay ? QStringLiteral("应付帐款") : QStringLiteral("应收帐款")).asDouble();
    const double settled =
        headers.field(pay ? QStringLiteral("已付帐款") : QStringLiteral("已收帐款")).asDouble();
    if (SideNeedsNoSettling(due, settled)) {
        ShowPrompt(pay ? QStringLiteral("本项目无需付款！") : QStringLiteral("本项目无需收款！"),
                   PromptKind::Warning, kPromptCaption, this);
        return;
    }
    // PrepareFor reads the current row without checking that there is one; the test at the top of
    // this method covers it.
    YfysForm->PrepareFor(direction);
    PrepareAndShow(YfysForm);
    // After a payment the list follows on its own: a failure is reported and
    // the payment stays booked once.
    RunAfterCommit([this] { ReloadDocuments(); });
}

void TdjcxForm::BitBtn3Click() { Settle(1); }
void TdjcxForm::BitBtn4Click() { Settle(2); }

void TdjcxForm::BitBtn6Click() {
    DjhzreportForm->Preview(ui->DateEdit1->text(), ui->DateEdit2->text(), vexmorDMForm->ADOQ_djhz);
}

// The counterpart of BitBtn1Click for the second page: reopen for the period, filter by type and
// item name, then fetch the document of the line that is now current.
void TdjcxForm::BitBtn7Click() {
    Query& lines = vexmorDMForm->ADOQ_djmx;
    lines.close();
    BindPeriod(lines, ui->DateEdit3, ui->MaskEdit1, ui->DateEdit4, ui->MaskEdit2);
    lines.open();
    lines.clearFilter();
    lines.setFilter(ComboFilter(QStringLiteral("单据类型"), ui->ComboBox2) &&
                    KeywordFilter(QStringLiteral("项目名称"), ui->Edit2->text()));
    ReloadQueryGrid(ui->DBGrid3, kLineWidths);
    ShowDocumentOfCurrentLine();
}

void TdjcxForm::ComboBox2Change() { BitBtn7Click(); }

void TdjcxForm::DBGrid3CellClick() { ShowDocumentOfCurrentLine(); }

void TdjcxForm::BitBtn9Click() {
    DjmxreportForm->Preview(ui->DateEdit3->text(), ui->DateEdit4->text(), vexmorDMForm->ADOQ_djmx);
}

// Filters and queries are released before the grids are reloaded, so the grids drop their rows and
// the next Prepare starts from closed queries.
void TdjcxForm::closeEvent(QCloseEvent* event) {
    vexmorDMForm->ADOQ_djhz.clearFilter();
    vexmorDMForm->ADOQ_djmx.clearFilter();
    for (Query* q : {&vexmorDMForm->ADOQ_djhz, &vexmorDMForm->ADOQ_djhzmx, &vexmorDMForm->ADOQ_djmx,
                     &vexmorDMForm->ADOQ_djhzdh}) {
        q->close();
    }
    for (QTableView* grid : {ui->DBGrid1, ui->DBGrid2, ui->DBGrid3, ui->DBGrid4}) {
        ReloadQueryGrid(grid);
    }
    QDialog::closeEvent(event);
}

TyfysForm::TyfysForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyfysForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TyfysForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TyfysForm::BitBtn2Click);
}

TyfysForm::~TyfysForm() { delete ui; }

// Needs a current row in ADOQ_djhz. The balance shown is what is still open: 100 due with 40
// settled shows 60. The direction is kept in PaymentDirection, from which BitBtn1Click picks the
// column to book on.
void TyfysForm::PrepareFor(int direction) {
    const Query& headers = vexmorDMForm->ADOQ_djhz;
    const bool pay = direction == 1;
    ui->Label2->setText(pay ? QStringLiteral("应付帐款：") : QStringLiteral("应收帐款："));
    ui->Label3->setText(pay ? QStringLiteral("本次付款：") : QStringLiteral("本次收款："));
    ui->Label4->setText(headers.field(QStringLiteral("单号")).asString());
    const double due =
        headers.field(pay ? QStringLiteral("应付帐款") : QStringLiteral("应收帐款")).asDouble();
    const double settled =
        headers.field(pay ? QStringLiteral("已付帐款") : QStringLiteral("已收帐款")).asDouble();
    ui->Label5->setText(FormatMoney(due - settled));
    // Reset because the dialog object is reused and would otherwise offer the amount of the
    // previous payment.
    ui->CurrencyEdit1->setValue(0);
    PaymentDirection = direction;
    setWindowTitle(pay ? QStringLiteral("应付帐款") : QStringLiteral("应收账款"));
}

// Adds the amount to what is already settled: 40 settled and 35.50 entered give 75.50. Rounding to
// cents at each booking keeps repeated part payments from piling up binary fractions. With a
// direction other than 1 or 2 nothing is written, yet the dialog still closes as accepted.
void TyfysForm::BitBtn1Click() {
    if (PaymentDirection == 1 || PaymentDirection == 2) {
        Query& headers = vexmorDMForm->ADOQ_djhz;
        const QString column =
            PaymentDirection == 1 ? QStringLiteral("已付帐款") : QStringLiteral("已收帐款");
        // Writes to the row current at the moment of the click, so nothing may move ADOQ_djhz
        // between PrepareFor and here.
        headers.edit();
        headers.setField(
            column, RoundToCents(headers.field(column).asDouble() + ui->CurrencyEdit1->value()));
        headers.post();
    }
    accept();
}

void TyfysForm::BitBtn2Click() { reject(); }
