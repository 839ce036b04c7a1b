/*
 * Shows a stock list and, for its current row, the quantity moved in the chosen period for each of
 * five document kinds. Two queries of the data module take turns behind one grid: the warehouse
 * combo box decides which is in use, and ShowList switches the grid to it. A search resets the
 * figures, reruns the one-warehouse query if needed, filters the list, reloads the grid and then
 * computes the figures. Both queries live outside the window, so closing it clears their filters
 * and closes them.
 */
#include "inventory/stock_query_window.h"

#include <QCloseEvent>

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "inventory/stock_document_kinds.h"
#include "inventory/stock_view_reports.h"
#include "platform/data/query.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "ui_stock_query_window.h"

namespace {

// Widths go by column position, so they must follow the column order of both stock queries; the
// seventh column is hidden.
const QList<int> kWidths = {120, 200, 60, 120, 80, 120, kHiddenColumn};
const QString kZero = QStringLiteral("0.00");

}  // namespace

TdqkccxForm::TdqkccxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TdqkccxForm) {
    ui->setupUi(this);
    ShowList(vexmorDMForm->ADODS_spkc);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TdqkccxForm::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TdqkccxForm::BitBtn3Click);
    // The activated signal is sent for a user's choice and not for setCurrentIndex, so Prepare can
    // fill and reset the boxes without starting a search.
    connect(ui->ComboBox1, &QComboBox::activated, this, &TdqkccxForm::ComboBox1Change);
    connect(ui->ComboBox2, &QComboBox::activated, this, &TdqkccxForm::ComboBox2Change);
}

TdqkccxForm::~TdqkccxForm() { delete ui; }

// The one data source of the grid, pointed at the list in use.
void TdqkccxForm::ShowList(Query& list) {
    // Returning early for the same list keeps its selection signal from being connected a second
    // time.
    if (shown_ == &list) return;
    // A view does not own its model, so the old one is deleted here, after the grid has been bound
    // to the new list. On the first call it is null, and deleting null does nothing.
    QAbstractItemModel* old = ui->DBGrid1->model();
    BindQueryGrid(ui->DBGrid1, &list);
    delete old;
    // A view gets a new selection model with each new model, so this connection has to be made
    // again after binding. It also covers moves by keyboard.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { DBGrid1CellClick(); });
    shown_ = &list;
}

// Index 0 is the entry for all warehouses; the entries from 1 on are warehouse names.
Query& TdqkccxForm::ListInUse() const {
    return ui->ComboBox1->currentIndex() > 0 ? vexmorDMForm->ADOQ_spkcck : vexmorDMForm->ADODS_spkc;
}

void TdqkccxForm::Prepare() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(QStringLiteral("所有仓库"));
    AppendFirstColumn(ui->ComboBox1,
                      QStringLiteral("select [仓库名称] from [仓库信息] order by rowid"));
    ui->ComboBox2->clear();
    ui->ComboBox2->addItem(QStringLiteral("所有项目"));
    AppendFirstColumn(ui->ComboBox2,
                      QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
    // The period must be set before ShowStatistics, which binds these four controls as its time
    // limits.
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    ui->Edit1->clear();
    ResetStatistics();

    Query& all = vexmorDMForm->ADODS_spkc;
    all.clearFilter();
    all.close();
    all.open();
    ShowList(all);
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    ShowStatistics();
}

void TdqkccxForm::ResetStatistics() {
    ui->Label14->clear();
    ui->Label15->clear();
    for (QLabel* sum : {ui->Label16, ui->Label17, ui->Label18, ui->Label19, ui->Label20}) {
        sum->setText(kZero);
    }
}

// With no current row the labels stay as they are, so callers that may meet an empty list run
// ResetStatistics first.
void TdqkccxForm::ShowStatistics() {
    const Query& list = ListInUse();
    if (!HasCurrentRow(list)) return;
    ui->Label14->setText(list.field(QStringLiteral("项目名称")).asString());
    ui->Label15->setText(list.field(QStringLiteral("当前库存")).asString());
    const QString code = list.field(QStringLiteral("项目编码")).asString();
    // The two arrays are paired by index: i = 1 is PurchaseReturn and fills Label17. A new kind
    // needs an entry in both and a higher loop limit.
    const StockDocumentType kinds[] = {
        StockDocumentType::Purchase, StockDocumentType::PurchaseReturn, StockDocumentType::Transfer,
        StockDocumentType::Loss, StockDocumentType::Overflow};
    QLabel* labels[] = {ui->Label16, ui->Label17, ui->Label18, ui->Label19, ui->Label20};
    for (int i = 0; i < 5; ++i) {
        Query& sum = ChangeQuery(QStringLiteral(
            "select sum([数量]) from [单据明细] where [时间]>=:time1 and [时间]<=:time2 and "
            "[项目编码]=:xmbm and [单据类型]=:djlx"));
        BindPeriod(sum, ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
        sum.bindText(QStringLiteral("xmbm"), code);
        sum.bindText(QStringLiteral("djlx"), StockDocumentKindOf(kinds[i]).typeName);
        sum.open();
        // Two decimals match the reset text, so a sum of 12.5 is shown as 12.50.
        labels[i]->setText(QString::number(sum.field(0).asDouble(), 'f', 2));
        sum.close();
    }
}

void TdqkccxForm::BitBtn1Click() {
    ResetStatistics();
    Query& list = ListInUse();
    if (&list == &vexmorDMForm->ADOQ_spkcck) {
        // The query is closed first so that opening it again runs it with the newly bound
        // warehouse name. The all-warehouses list is not rerun here; it keeps the rows read by
        // Prepare and just gets a new filter.
        list.close();
        list.bindText(QStringLiteral("ckmc"), ui->ComboBox1->currentText());
        list.open();
    }
    ShowList(list);
    list.clearFilter();
    list.setFilter(ComboFilter(QStringLiteral("项目类别"), ui->ComboBox2) &&
                   KeywordFilter(QStringLiteral("项目名称"), ui->Edit1->text()));
    ReloadQueryGrid(ui->DBGrid1, kWidths);
    ShowStatistics();
}

void TdqkccxForm::ComboBox1Change() { BitBtn1Click(); }
void TdqkccxForm::ComboBox2Change() { BitBtn1Click(); }

void TdqkccxForm::DBGrid1CellClick() { ShowStatistics(); }

void TdqkccxForm::BitBtn3Click() {
    DqkcreportForm->Preview(ui->ComboBox1->currentText(), ListInUse());
}

// The grid is reloaded after both queries are closed, so it keeps no rows of a closed list.
// Prepare opens the list again for the next showing.
void TdqkccxForm::closeEvent(QCloseEvent* event) {
    for (Query* q : {&vexmorDMForm->ADODS_spkc, &vexmorDMForm->ADOQ_spkcck}) {
        q->clearFilter();
        q->close();
    }
    ReloadQueryGrid(ui->DBGrid1);
    QDialog::closeEvent(event);
}
