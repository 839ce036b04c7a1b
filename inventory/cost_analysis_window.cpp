/*
 * Runs a cost calculation for a chosen period and shows the resulting table in one grid. Prepare
 * resets the inputs and the shared query ADODS_cbfx; BitBtn1Click then closes that query, calls
 * RebuildCostAnalysis and reopens it. The category box, the keyword and the check box narrow the
 * rows already computed through ApplyFilter, without a new calculation. Closing the window drops
 * the filter and closes the query, so Prepare has to run before the next showing.
 */
#include "inventory/cost_analysis_window.h"

#include <QCloseEvent>
#include <QGuiApplication>

#include "core/scratch_table.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "inventory/cost_analysis.h"
#include "inventory/stock_view_reports.h"
#include "platform/data/query.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "ui_cost_analysis_window.h"

namespace {

const QList<int> kWidths = {kHiddenColumn, 80, 140, 50, 70, 70, 70, 70, 70, 70, kHiddenColumn};

// The hourglass for as long as it lives.
class HourglassCursor {
  public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore twice, hence the deleted copies.
    HourglassCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QGuiApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace

TcbfxForm::TcbfxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TcbfxForm) {
    ui->setupUi(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_cbfx);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TcbfxForm::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TcbfxForm::BitBtn3Click);
    connect(ui->ComboBox1, &QComboBox::activated, this, &TcbfxForm::ComboBox1Change);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TcbfxForm::CheckBox1Click);
}

TcbfxForm::~TcbfxForm() { delete ui; }

void TcbfxForm::Prepare() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(QStringLiteral("所有项目"));
    AppendFirstColumn(ui->ComboBox1,
                      QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
    ui->ComboBox1->setCurrentIndex(0);
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    ui->Edit1->clear();
    {
        // toggled also fires on setChecked, and CheckBox1Click would then apply a filter and
        // reload the grid in the middle of the preparation.
        const QSignalBlocker quiet(ui->CheckBox1);
        ui->CheckBox1->setChecked(false);
    }
    vexmorDMForm->ADODS_cbfx.clearFilter();
    ResetScratchTable(QStringLiteral("成本分析"), vexmorDMForm->ADODS_cbfx);
    ReloadQueryGrid(ui->DBGrid1, kWidths);
}

void TcbfxForm::ApplyFilter() {
    Query& rows = vexmorDMForm->ADODS_cbfx;
    rows.clearFilter();
    ListFilter kept;
    if (ui->CheckBox1->isChecked()) kept = ListFilter::notEquals(QStringLiteral("进货标记"), 0);
    rows.setFilter(ComboFilter(QStringLiteral("项目类别"), ui->ComboBox1) &&
                   KeywordFilter(QStringLiteral("项目名称"), ui->Edit1->text()) && kept);
    ReloadQueryGrid(ui->DBGrid1, kWidths);
}

void TcbfxForm::BitBtn1Click() {
    HourglassCursor hourglass;
    const QDateTime begin = PeriodEnd(ui->DateEdit1, ui->MaskEdit1);
    const QDateTime end = PeriodEnd(ui->DateEdit2, ui->MaskEdit2);
    Query& rows = vexmorDMForm->ADODS_cbfx;
    // The query is closed and the grid reloaded first, so that no old figures stand there while
    // the table is rewritten.
    rows.close();
    ReloadQueryGrid(ui->DBGrid1);
    try {
        RebuildCostAnalysis(begin, end);
    } catch (...) {
        // The previous result stays; show it again before the error is reported.
        rows.open();
        ApplyFilter();
        throw;
    }
    rows.open();
    ApplyFilter();
}

void TcbfxForm::ComboBox1Change() { ApplyFilter(); }

void TcbfxForm::CheckBox1Click() {
    // Cleared before ApplyFilter, which reads the keyword: toggling the box starts from the whole
    // category again, while a change of category keeps the keyword.
    ui->Edit1->clear();
    ApplyFilter();
}

void TcbfxForm::BitBtn3Click() {
    CbfxreportForm->Preview(ui->DateEdit1->text(), ui->DateEdit2->text(), vexmorDMForm->ADODS_cbfx);
}

void TcbfxForm::closeEvent(QCloseEvent* event) {
    vexmorDMForm->ADODS_cbfx.clearFilter();
    vexmorDMForm->ADODS_cbfx.close();
    ReloadQueryGrid(ui->DBGrid1);
    QDialog::closeEvent(event);
}
