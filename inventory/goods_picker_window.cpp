/*
 * Gathers goods lines in a staging table and moves them to the document in one go. A pick passes
 * the current goods to the line editor, which appends to the staged query; saving copies the
 * staged rows in a transaction, raises the payable of a purchase or purchase return, and closes.
 * The goods and staged queries belong to the shared data module, so saving, cancelling and closing
 * the window all close them. OpenForDocument has to prepare each use, because it resets the
 * staging table and sets the mode that saving reads.
 */
#include "inventory/goods_picker_window.h"

#include <QCloseEvent>

#include "core/scratch_table.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "inventory/line_editor_window.h"
#include "inventory/stock_document_kinds.h"
#include "inventory/stock_document_window.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/run_after_commit.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/query_grid.h"
#include "ui_goods_picker_window.h"

namespace {

// Widths go by column position; the last column of each grid is kept out of view.
const QList<int> kGoodsWidths = {60, 95, 60, 60, kHiddenColumn};
const QList<int> kStagedWidths = {60, 90, 40, 40, 40, 55, kHiddenColumn};
const QString kOne = QStringLiteral("1");

}  // namespace

TcgjhzjspForm::TcgjhzjspForm(QWidget* parent) : QDialog(parent), ui(new Ui::TcgjhzjspForm) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_jhsp);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADODS_tmpxzhd);
    FilterNumericKey(ui->Edit2, NumericKind::SignedQuantity, kNotANumberText);

    connect(ui->Edit1, &QLineEdit::textChanged, this, &TcgjhzjspForm::Edit1Change);
    connect(ui->DBGrid1, &QTableView::clicked, this, &TcgjhzjspForm::DBGrid1CellClick);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TcgjhzjspForm::DBGrid1DblClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn4Click);
    connect(ui->Edit2, &QLineEdit::editingFinished, this, &TcgjhzjspForm::Edit2Exit);
}

TcgjhzjspForm::~TcgjhzjspForm() { delete ui; }

void TcgjhzjspForm::OpenForDocument(const StockDocumentKind& kind) {
    Query& goods = vexmorDMForm->ADODS_jhsp;
    {
        // Without the blocker, clearing the keyword would run Edit1Change, which filters and
        // reloads the grid before the goods are read afresh.
        const QSignalBlocker quiet(ui->Edit1);
        ui->Edit1->clear();
    }
    goods.clearFilter();
    // These values stay if there are no goods to show: quantity 1, price 0, no name.
    ui->Edit2->setText(kOne);
    ui->CurrencyEdit1->setValue(0);
    ui->Label2->clear();

    goods.close();
    goods.open();
    if (HasCurrentRow(goods)) ShowCurrentGoods();
    ReloadQueryGrid(ui->DBGrid1, kGoodsWidths);

    ResetScratchTable(QStringLiteral("临时新增货单"), vexmorDMForm->ADODS_tmpxzhd);
    ReloadStaged();

    ui->BitBtn1->setText(kind.pickCaption);
    ui->Panel4->setText(kind.stagedTitle);
    // Must be set before the modal call below, which returns only once the picker is closed;
    // BitBtn2Click reads it to choose the payable.
    DocumentMode = kind.documentMode;
    PrepareAndShow(this);
}

// Offers the unit cost of the current goods as the price and puts the quantity back to 1, so a
// number typed for one item is not carried over to the next.
void TcgjhzjspForm::ShowCurrentGoods() {
    const Query& goods = vexmorDMForm->ADODS_jhsp;
    ui->CurrencyEdit1->setValue(goods.field(QStringLiteral("单位成本")).asDouble());
    ui->Edit2->setText(kOne);
    ui->Label2->setText(goods.field(QStringLiteral("项目名称")).asString());
}

void TcgjhzjspForm::ReloadStaged() { ReloadQueryGrid(ui->DBGrid2, kStagedWidths); }

// Runs on every change of the keyword text. The fields are reset before the current match is
// shown, so a keyword that matches nothing does not leave the previous item's price and name
// behind.
void TcgjhzjspForm::Edit1Change() {
    Query& goods = vexmorDMForm->ADODS_jhsp;
    goods.clearFilter();
    goods.setFilter(CodeOrNameFilter(QStringLiteral("项目编码"), QStringLiteral("项目名称"),
                                     ui->Edit1->text()));
    ui->CurrencyEdit1->setValue(0);
    ui->Edit2->setText(kOne);
    ui->Label2->clear();
    if (HasCurrentRow(goods)) ShowCurrentGoods();
    ReloadQueryGrid(ui->DBGrid1, kGoodsWidths);
}

void TcgjhzjspForm::DBGrid1CellClick() {
    if (!HasCurrentRow(vexmorDMForm->ADODS_jhsp)) return;
    ShowCurrentGoods();
}

void TcgjhzjspForm::BitBtn1Click() {
    const Query& goods = vexmorDMForm->ADODS_jhsp;
    if (!HasCurrentRow(goods)) return;
    // The line editor receives the quantity as text, so an empty box becomes 1 before it is handed
    // over.
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(kOne);
    CgjhxgspForm->OpenForNewLine(ui->CurrencyEdit1->value(), ui->Edit2->text(),
                                 goods.field(QStringLiteral("项目名称")).asString(),
                                 goods.field(QStringLiteral("项目编码")).asString(),
                                 goods.field(QStringLiteral("单位")).asString());
    // The editor is modal: by now it has either appended its line to the staged query or been
    // cancelled, and the reload serves both cases.
    ReloadStaged();
}

void TcgjhzjspForm::DBGrid1DblClick() { BitBtn1Click(); }

void TcgjhzjspForm::BitBtn2Click() {
    Query& staged = vexmorDMForm->ADODS_tmpxzhd;
    double total = 0;
    {
        // The lines land whole or not at all, before any total moves.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // Copying by rowid keeps the lines in the order in which they were staged.
        Query& append = ChangeQuery(QStringLiteral(
            "insert into [临时货单] ([项目编码],[项目名称],[单位],[单价],[数量],[金额],[当前时间]) "
            "select [项目编码],[项目名称],[单位],[单价],[数量],[金额],[当前时间] "
            "from [临时新增货单] order by rowid"));
        append.exec();
        // The amounts are summed here because the staged query is closed right after the commit;
        // if it is not open, the total stays 0.
        if (staged.isOpen()) {
            staged.refresh();
            for (int row = 0; row < staged.recordCount(); ++row) {
                total += staged.fieldAt(row, staged.fieldIndex(QStringLiteral("金额"))).asDouble();
            }
        }
        guard.commit();
    }
    // The lines are the document's now: each step after it runs on its own
    // and the picker closes as after success (a second "保存" would hand the
    // lines over twice).
    RunAfterCommit([&staged, this] {
        staged.close();
        ReloadStaged();
    });
    // Mode 3 has no payable to raise. In modes 1 and 2 a payable of 100.00 with staged lines of
    // 30.00 and 20.00 becomes 150.00.
    if (DocumentMode == 1 || DocumentMode == 2) {
        StockDocumentWindow* window = DocumentMode == 1 ? CgjhForm : CgthForm;
        MoneyEdit* payable = window->PayableEdit();
        payable->setValue(payable->value() + total);
    }
    RunAfterCommit([] {
        if (vexmorDMForm->ADODS_tmphd.isOpen()) vexmorDMForm->ADODS_tmphd.refresh();
    });
    RunAfterCommit([this] { CloseLists(); });
    accept();
}

// No payable is corrected here, since staged lines count towards it only from saving on.
void TcgjhzjspForm::BitBtn3Click() {
    Query& staged = vexmorDMForm->ADODS_tmpxzhd;
    if (!HasCurrentRow(staged)) return;
    staged.deleteCurrent();
    ReloadStaged();
}

// The goods query outlives this window, so its filter is cleared or the last keyword would stay on
// it. The grids are reloaded after the queries close, so that they stop showing the old rows.
void TcgjhzjspForm::CloseLists() {
    vexmorDMForm->ADODS_jhsp.clearFilter();
    vexmorDMForm->ADODS_jhsp.close();
    vexmorDMForm->ADODS_tmpxzhd.close();
    ReloadQueryGrid(ui->DBGrid1);
    ReloadStaged();
}

// Staged lines have not reached the document yet, so cancelling has only the lists to close.
void TcgjhzjspForm::BitBtn4Click() {
    CloseLists();
    reject();
}

// Closing from the title bar has to release the shared queries just as "取消" does.
void TcgjhzjspForm::closeEvent(QCloseEvent* event) {
    CloseLists();
    QDialog::closeEvent(event);
}

void TcgjhzjspForm::Edit2Exit() {
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(kOne);
}
