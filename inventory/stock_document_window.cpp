/*
 * Runs the dialog in which a stock document is entered, printed and saved, or a saved one is
 * shown. One class serves the different kinds: the constructor rearranges shared widgets for the
 * base type, and Kind() gives the table row in force, which in the loss window depends on the type
 * combo. The lines live in [临时货单], reached through a dataset that the picker, the line editor, the
 * printout and the save work with too. OpenNewDocument or ShowSavedDocument must therefore run
 * first to reset it, and each change to it is followed by a grid reload.
 */
#include "inventory/stock_document_window.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include "core/current_operator.h"
#include "core/daily_number.h"
#include "core/scratch_table.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "inventory/goods_picker_window.h"
#include "inventory/line_editor_window.h"
#include "inventory/stock_document_limits.h"
#include "inventory/stock_document_report.h"
#include "inventory/stock_document_save.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/ui/clock.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_stock_document_window.h"

namespace {

// Widths go by column position; the seventh column, the time of entry, is carried along but
// hidden.
const QList<int> kLineWidths = {100, 140, 80, 80, 80, 80, kHiddenColumn};
const QList<int> kSupplierWidths = {70, 90, kHiddenColumn, 80, 120, 160};
const QString kWarehouses = QStringLiteral("select [仓库名称] from [仓库信息] order by rowid");
const QString kOperators = QStringLiteral("select [操作人员] from [操作人员] order by rowid");

// The word of the line buttons ("添加采购商品") and the window's caption.
QString LineWord(StockDocumentType type) {
    switch (type) {
        case StockDocumentType::Purchase:
            return QStringLiteral("采购");
        case StockDocumentType::PurchaseReturn:
            return QStringLiteral("退货");
        case StockDocumentType::Transfer:
            return QStringLiteral("调拨");
        // Loss and overflow are entered in the same window, so they share one word.
        default:
            return QStringLiteral("损溢");
    }
}

// The caption stays the same while the window is open; in the loss window it covers both kinds,
// and Label1 tells which one is chosen.
QString WindowCaption(StockDocumentType type) {
    switch (type) {
        case StockDocumentType::Purchase:
            return QStringLiteral("采购进货");
        case StockDocumentType::PurchaseReturn:
            return QStringLiteral("采购退货");
        case StockDocumentType::Transfer:
            return QStringLiteral("库存调拨");
        default:
            return QStringLiteral("报损报溢");
    }
}

// The lists are filled again at each opening, so the old items have to go first or they would pile
// up.
void FillList(QComboBox* combo, const QString& sql) {
    combo->clear();
    AppendFirstColumn(combo, sql);
}

}  // namespace

StockDocumentWindow::StockDocumentWindow(StockDocumentType type, QWidget* parent)
    : QDialog(parent), ui(new Ui::StockDocumentWindow), baseType_(type) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Done before the signals are connected: adding the first item to an empty combo changes its
    // index, and that should not reach ComboBox1Change during construction.
    ArrangeForKind();

    // The grids show the data module's shared datasets, not copies, so opening, closing or
    // changing a dataset elsewhere has to be followed by a reload here.
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_tmphd);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADODS_ghs);
    ui->Panel5->hide();
    // A click into the supplier field opens the supplier list; eventFilter catches it.
    ui->Edit1->installEventFilter(this);

    connect(ui->SpeedButton1, &QToolButton::clicked, this, &StockDocumentWindow::SpeedButton1Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &StockDocumentWindow::BitBtn7Click);
    connect(ui->DBGrid2, &QTableView::doubleClicked, this, &StockDocumentWindow::DBGrid2DblClick);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &StockDocumentWindow::BitBtn8Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &StockDocumentWindow::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &StockDocumentWindow::BitBtn2Click);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &StockDocumentWindow::DBGrid1DblClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &StockDocumentWindow::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &StockDocumentWindow::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &StockDocumentWindow::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &StockDocumentWindow::BitBtn6Click);
    connect(ui->CurrencyEdit1, &MoneyEdit::valueChanged, this,
            &StockDocumentWindow::CurrencyEdit1Change);
    // Only here is ComboBox1 the choice between loss and overflow. In the other windows it lists
    // warehouses, and a change there has no bearing on the title.
    if (baseType_ == StockDocumentType::Loss) {
        connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this,
                &StockDocumentWindow::ComboBox1Change);
    }
}

StockDocumentWindow::~StockDocumentWindow() { delete ui; }

void StockDocumentWindow::ArrangeForKind() {
    // Taken from baseType_ because the type combo that Kind() reads has no items yet.
    const StockDocumentKind& kind = StockDocumentKindOf(baseType_);
    setWindowTitle(WindowCaption(baseType_));
    ui->Label1->setText(kind.windowTitle);
    const QString word = LineWord(baseType_);
    ui->BitBtn1->setText(QStringLiteral("添加") + word + QStringLiteral("商品"));
    ui->BitBtn2->setText(QStringLiteral("修改") + word + QStringLiteral("商品"));
    ui->BitBtn3->setText(QStringLiteral("删除") + word + QStringLiteral("商品"));
    ui->BitBtn4->setText(QStringLiteral("打印") + word + QStringLiteral("单据"));

    if (kind.hasSupplier) {
        // With a supplier, ComboBox1 lists the warehouses and ComboBox2 the staff, so the third
        // combo is not needed.
        ui->ComboBox3->hide();
        const bool receivable = kind.money == DocumentMoney::Receivable;
        ui->Label4->setText(receivable ? QStringLiteral("应收帐款：")
                                       : QStringLiteral("应付帐款："));
        ui->Label5->setText(receivable ? QStringLiteral("实收帐款：")
                                       : QStringLiteral("实付帐款："));
        return;
    }
    // No supplier: the first header slot holds ComboBox1, the second ComboBox2,
    // the staff list is ComboBox3, and there is no money footer.
    ui->Edit1->hide();
    ui->SpeedButton1->hide();
    ui->ComboBox1->setGeometry(ui->Edit1->x(), ui->Edit1->y(), 144, ui->Edit1->height());
    ui->ComboBox2->setGeometry(298, ui->Edit1->y(), 120, ui->Edit1->height());
    for (QWidget* w :
         {static_cast<QWidget*>(ui->Label4), static_cast<QWidget*>(ui->Label5),
          static_cast<QWidget*>(ui->CurrencyEdit1), static_cast<QWidget*>(ui->CurrencyEdit2)}) {
        w->hide();
    }
    // A hidden widget keeps its position, so the staff label and list can take the places of the
    // first money label and its field.
    ui->StaffLabel->move(ui->Label4->pos());
    ui->ComboBox3->move(ui->CurrencyEdit1->pos());
    if (baseType_ == StockDocumentType::Transfer) {
        ui->HeaderLabel1->setText(QStringLiteral("调入仓库："));
        ui->HeaderLabel2->setText(QStringLiteral("调出仓库："));
    } else {
        ui->HeaderLabel1->setText(QStringLiteral("单据类型："));
        ui->HeaderLabel2->setText(QStringLiteral("选择仓库："));
        // Index 0 is loss and index 1 overflow; Kind(), OpenNewDocument and ShowSavedDocument
        // count on this order. FillLists leaves these items alone, since the warehouses of this
        // window are in ComboBox2.
        ui->ComboBox1->addItem(QStringLiteral("报损"));
        ui->ComboBox1->addItem(QStringLiteral("报溢"));
    }
}

// Reads the combo at each call, so ask again after the user may have changed it. Using baseType_
// instead would save an overflow as a loss and take 5 pieces out of stock where 5 should come in.
// An index of -1 counts as loss.
const StockDocumentKind& StockDocumentWindow::Kind() const {
    if (baseType_ == StockDocumentType::Loss && ui->ComboBox1->currentIndex() == 1) {
        return StockDocumentKindOf(StockDocumentType::Overflow);
    }
    return StockDocumentKindOf(baseType_);
}

MoneyEdit* StockDocumentWindow::PayableEdit() const { return ui->CurrencyEdit1; }

// For a transfer this is the receiving warehouse; the sending one is in ComboBox2.
QComboBox* StockDocumentWindow::WarehouseCombo() const {
    return baseType_ == StockDocumentType::Purchase ||
                   baseType_ == StockDocumentType::PurchaseReturn ||
                   baseType_ == StockDocumentType::Transfer
               ? ui->ComboBox1
               : ui->ComboBox2;
}

QComboBox* StockDocumentWindow::StaffCombo() const {
    return StockDocumentKindOf(baseType_).hasSupplier ? ui->ComboBox2 : ui->ComboBox3;
}

// Refilling picks up warehouses and operators added since the last opening. It also drops the
// current selections, so callers set their indexes afterwards.
void StockDocumentWindow::FillLists() {
    FillList(WarehouseCombo(), kWarehouses);
    if (baseType_ == StockDocumentType::Transfer) FillList(ui->ComboBox2, kWarehouses);
    FillList(StaffCombo(), kOperators);
}

// Covers the line buttons, printing and saving. BitBtn6 is left out so that the window can still
// be closed from its own button in review.
void StockDocumentWindow::EnableEditing(bool on) {
    for (QPushButton* b : {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5}) {
        b->setEnabled(on);
    }
}

void StockDocumentWindow::OpenNewDocument() {
    const bool transfer = baseType_ == StockDocumentType::Transfer;
    FillLists();

    // A transfer starts without a receiving warehouse, which makes the user choose one;
    // BitBtn5Click refuses to save until then. The other kinds start on the first warehouse, or on
    // -1 when the list is empty.
    WarehouseCombo()->setCurrentIndex(transfer || WarehouseCombo()->count() == 0 ? -1 : 0);
    if (transfer && ui->ComboBox2->count() > 0) ui->ComboBox2->setCurrentIndex(0);
    if (baseType_ == StockDocumentType::Loss) {
        ui->ComboBox1->setCurrentIndex(0);
        // Called directly because setting the index to the value it already has emits no signal.
        ComboBox1Change();
    }
    // findText gives -1 for an operator who is not in the list, which leaves the staff empty.
    StaffCombo()->setCurrentIndex(StaffCombo()->findText(CurrentOperatorName()));

    ui->Edit1->setText(kDefaultSupplier);
    ui->Edit2->clear();
    ui->DateEdit1->setDate(Today());
    ui->CurrencyEdit1->setValue(0);
    // Set on its own as well: the user can edit this amount apart from the first, and it need not
    // follow when the first is already 0.
    ui->CurrencyEdit2->setValue(0);

    // This number is for display, worked out for today. SaveStockDocument takes its own for the
    // chosen date, so the stored number can differ.
    ui->Label3->setText(NextDailyNumber(Kind().numbering, Today()));

    ResetScratchTable(QStringLiteral("临时货单"), vexmorDMForm->ADODS_tmphd);
    ReloadLines();

    EnableEditing(true);
    // The supplier panel may still be open from an earlier use of the window.
    vexmorDMForm->ADODS_ghs.close();
    ui->Panel5->hide();
}

// Shows a stored document for review. The save keeps the warehouse only as part of the remark, so
// Edit2 is where it can be read, while the warehouse combos just get their starting selection. The
// lines query must be open; it is read to its end and put back on its first row.
void StockDocumentWindow::ShowSavedDocument(const Query& header, Query& lines) {
    const bool transfer = baseType_ == StockDocumentType::Transfer;
    FillLists();
    WarehouseCombo()->setCurrentIndex(transfer || WarehouseCombo()->count() == 0 ? -1 : 0);
    if (transfer && ui->ComboBox2->count() > 0) ui->ComboBox2->setCurrentIndex(0);
    if (baseType_ == StockDocumentType::Loss) {
        // Any stored type other than overflow selects loss.
        const bool overflow = header.field(QStringLiteral("类型")).asString() ==
                              StockDocumentKindOf(StockDocumentType::Overflow).typeName;
        ui->ComboBox1->setCurrentIndex(overflow ? 1 : 0);
        ComboBox1Change();
    }
    // A staff member who has since left the list gives -1, so the field stays empty rather than
    // showing someone else.
    StaffCombo()->setCurrentIndex(
        StaffCombo()->findText(header.field(QStringLiteral("经手员工")).asString()));
    ui->Edit1->setText(header.field(QStringLiteral("单位名称")).asString());
    ui->Edit2->setText(header.field(QStringLiteral("备注")).asString());
    ui->DateEdit1->setDate(header.field(QStringLiteral("日期")).asDate());
    // The payable first: setting it makes the amount paid follow.
    const bool receivable = Kind().money == DocumentMoney::Receivable;
    // Kinds without money take the payable branch and read the zeros stored by the save into
    // hidden fields.
    ui->CurrencyEdit1->setValue(
        header.field(receivable ? QStringLiteral("应收帐款") : QStringLiteral("应付帐款"))
            .asDouble());
    ui->CurrencyEdit2->setValue(
        header.field(receivable ? QStringLiteral("已收帐款") : QStringLiteral("已付帐款"))
            .asDouble());
    ui->Label3->setText(header.field(QStringLiteral("单号")).asString());
    vexmorDMForm->ADODS_ghs.close();
    ui->Panel5->hide();

    Query& working = vexmorDMForm->ADODS_tmphd;
    ResetScratchTable(QStringLiteral("临时货单"), working);
    {
        // One transaction around the copy means that a failure part-way leaves none of the rows
        // behind, and SQLite commits once instead of once per row. The block ends the guard before
        // the cursors are moved.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        for (lines.first(); !lines.eof(); lines.next()) {
            // The values go in by position and must follow the column order of [临时货单]; the stored
            // [时间] becomes its [当前时间].
            working.appendRow({lines.field(QStringLiteral("项目编码")).value(),
                               lines.field(QStringLiteral("项目名称")).value(),
                               lines.field(QStringLiteral("单位")).value(),
                               lines.field(QStringLiteral("单价")).value(),
                               lines.field(QStringLiteral("数量")).value(),
                               lines.field(QStringLiteral("金额")).value(),
                               lines.field(QStringLiteral("时间")).value()});
        }
        guard.commit();
    }
    // The loop leaves the source past its last row, so both datasets are put back on their first.
    lines.first();
    working.first();
    ReloadLines();
    // Saving from review would store the document a second time and move its stock again.
    EnableEditing(false);
}

void StockDocumentWindow::ReloadLines() { ReloadQueryGrid(ui->DBGrid1, kLineWidths); }

bool StockDocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed, not consumed, so the field still handles the mouse release
    // itself.
    if (watched == ui->Edit1 && event->type() == QEvent::MouseButtonRelease) Edit1Click();
    return QDialog::eventFilter(watched, event);
}

void StockDocumentWindow::Edit1Click() { SpeedButton1Click(); }

void StockDocumentWindow::SpeedButton1Click() {
    // The panel check keeps another click from reopening the query and losing the row the user has
    // selected.
    if (!Kind().hasSupplier || ui->Panel5->isVisible()) return;
    Query& suppliers = vexmorDMForm->ADODS_ghs;
    // Closing first forces the query to run again, so newly added suppliers show up.
    suppliers.close();
    suppliers.open();
    ReloadQueryGrid(ui->DBGrid2, kSupplierWidths);
    ui->Panel5->show();
    ui->Panel5->raise();
}

void StockDocumentWindow::BitBtn7Click() {
    Query& suppliers = vexmorDMForm->ADODS_ghs;
    // Without a selected supplier the panel stays open and the field keeps its text.
    if (!HasCurrentRow(suppliers)) return;
    // The name has to be read before the dataset is closed, because the current row goes with it.
    ui->Edit1->setText(suppliers.field(QStringLiteral("单位名称")).asString());
    suppliers.close();
    ReloadQueryGrid(ui->DBGrid2);
    ui->Panel5->hide();
}

void StockDocumentWindow::DBGrid2DblClick() { BitBtn7Click(); }

// Leaves the list without a choice; the supplier in Edit1 stays as it was.
void StockDocumentWindow::BitBtn8Click() {
    vexmorDMForm->ADODS_ghs.close();
    ReloadQueryGrid(ui->DBGrid2);
    ui->Panel5->hide();
}

void StockDocumentWindow::BitBtn1Click() {
    // The reference points into the constant kind table, so it remains valid for as long as the
    // picker is open.
    const StockDocumentKind& kind = Kind();
    CgjhzjspForm->OpenForDocument(kind);
    ReloadLines();
}

void StockDocumentWindow::BitBtn2Click() {
    Query& lines = vexmorDMForm->ADODS_tmphd;
    if (!HasCurrentRow(lines)) return;
    // The dataset itself is handed over, standing on the chosen row, so nothing may move its
    // cursor before this call.
    CgjhxgspForm->OpenForLine(lines, Kind().lineMode);
    ReloadLines();
}

void StockDocumentWindow::DBGrid1DblClick() {
    // In review the change button is disabled, and so is its double-click.
    if (!ui->BitBtn2->isEnabled()) return;
    BitBtn2Click();
}

void StockDocumentWindow::BitBtn3Click() {
    Query& lines = vexmorDMForm->ADODS_tmphd;
    if (!HasCurrentRow(lines)) return;
    if (!ShowPrompt(QStringLiteral("确定删除本记录吗？"), PromptKind::Question, kPromptCaption,
                    this)) {
        return;
    }
    // Read before the delete, since afterwards the current row is another one or none.
    const double amount = lines.field(QStringLiteral("金额")).asDouble();
    // The line goes first: a failed delete leaves the total as it was.
    lines.deleteCurrent();
    if (Kind().money != DocumentMoney::None) {
        // Setting the payable also resets the amount paid through CurrencyEdit1Change: with 100
        // payable and 60 paid, deleting a line of 30 leaves 70 in both fields.
        ui->CurrencyEdit1->setValue(ui->CurrencyEdit1->value() - amount);
    }
    ReloadLines();
}

// Full payment is the default, so an amount paid that was typed earlier is overwritten when the
// payable changes; a part payment has to be entered last. The link goes one way: editing the
// amount paid leaves the payable alone.
void StockDocumentWindow::CurrencyEdit1Change() {
    ui->CurrencyEdit2->setValue(ui->CurrencyEdit1->value());
}

void StockDocumentWindow::ComboBox1Change() {
    if (baseType_ != StockDocumentType::Loss) return;
    ui->Label1->setText(Kind().windowTitle);
}

// Prints the lines as they stand in the scratch table, so no save is needed first; number and date
// are taken as the window shows them.
void StockDocumentWindow::BitBtn4Click() {
    CgjhreportForm->Preview(Kind().printTitle, ui->DateEdit1->text(), ui->Label3->text(),
                            vexmorDMForm->ADODS_tmphd);
}

// Nothing is stored until the lines, the limits, the receiving warehouse and the user's
// confirmation have all passed in this order. Each refusal returns with the window open and the
// input kept.
void StockDocumentWindow::BitBtn5Click() {
    Query& lines = vexmorDMForm->ADODS_tmphd;
    if (!lines.isOpen() || lines.recordCount() == 0) {
        ShowPrompt(QStringLiteral("货单内容不能为空！"), PromptKind::Error, kPromptCaption, this);
        return;
    }
    if (!WorkingLinesFit()) {
        ShowPrompt(kNotAQuantityText, PromptKind::Warning, kPromptCaption, this);
        return;
    }
    const StockDocumentKind& kind = Kind();
    if (kind.type == StockDocumentType::Transfer &&
        ui->ComboBox1->currentText().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("调入仓库不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->ComboBox1->setFocus();
        return;
    }
    if (!ShowPrompt(kind.question, PromptKind::Question, kPromptCaption, this)) return;

    StockDocumentHeader header;
    header.type = kind.type;
    header.date = ui->DateEdit1->date();
    header.counterparty = ui->Edit1->text();
    header.warehouse = WarehouseCombo()->currentText();
    // In the other windows ComboBox2 holds the staff or the document's own warehouse, so the
    // sending warehouse stays empty there.
    if (kind.type == StockDocumentType::Transfer)
        header.sendingWarehouse = ui->ComboBox2->currentText();
    header.staff = StaffCombo()->currentText();
    header.total = ui->CurrencyEdit1->value();
    header.settled = ui->CurrencyEdit2->value();
    header.remark = ui->Edit2->text();
    // An error leaves this method here, before the lines are closed and the window accepted, so
    // the input is still there for another try.
    SaveStockDocument(header);

    // The document is saved: each step after it runs on its own, a failure is
    // reported, and the window closes as after success (a second "保存" would
    // save the document twice).
    RunAfterCommit([this] { CloseLines(); });
    RunAfterCommit([this] { CloseSupplierList(); });
    accept();
}

void StockDocumentWindow::CloseLines() {
    vexmorDMForm->ADODS_tmphd.close();
    ReloadLines();
}

void StockDocumentWindow::CloseSupplierList() {
    // Without a supplier this window does not open the list, so there is nothing of its own to
    // close.
    if (!Kind().hasSupplier) return;
    vexmorDMForm->ADODS_ghs.close();
    ReloadQueryGrid(ui->DBGrid2);
}

// Shared by the ways of leaving without a save. The lines are not kept as a draft, because the
// next opening resets the scratch table.
void StockDocumentWindow::CloseDatasets() {
    CloseLines();
    CloseSupplierList();
}

void StockDocumentWindow::BitBtn6Click() {
    CloseDatasets();
    reject();
}

// Closing from the title bar does not pass through BitBtn6Click, so the datasets are closed here
// too before QDialog handles the event.
void StockDocumentWindow::closeEvent(QCloseEvent* event) {
    CloseDatasets();
    QDialog::closeEvent(event);
}
