/*
 * Runs the commission dialog with its totals list above and the detail of one technician below. A
 * computation reads the period, has RebuildCommissionTotals refill the totals table, opens and
 * perhaps filters it, and then builds the detail for the row that is current. A click on a totals
 * row repeats just the detail step. The datasets belong to vexmorDMForm and the tables keep their
 * rows between showings, so PrepareForToday empties both and FormClose closes both.
 */
#include "reports/commission_query.h"

#include "core/scratch_table.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "reports/commission.h"
#include "reports/commission_report_layouts.h"
#include "reports/report_grids.h"
#include "ui_commission_query.h"

namespace {

// Widths go by position here: three for the columns RebuildCommissionTotals fills, six for those
// of RebuildCommissionDetail.
const QList<int> kTotalsWidths{211, 211, 211};
const QList<int> kDetailWidths{130, 130, 100, 90, 90, 90};

}  // namespace

TfwstccxForm::TfwstccxForm(QWidget* parent)
    : QDialog(parent),
      YgtctjreportForm(std::make_unique<TygtctjreportForm>()),
      YgtcmxreportForm(std::make_unique<TygtcmxreportForm>()),
      ui(new Ui::TfwstccxForm) {
    ui->setupUi(this);
    BindReportGrid(ui->DBGrid1, &vexmorDMForm->ADODS_ygtchz);
    BindReportGrid(ui->DBGrid2, &vexmorDMForm->ADODS_ygtcmx);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TfwstccxForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TfwstccxForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TfwstccxForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TfwstccxForm::SpeedButton4Click);
    // clicked() comes from the mouse only; a keyboard move keeps the detail.
    connect(ui->DBGrid1, &QTableView::clicked, this, &TfwstccxForm::DBGrid1CellClick);
}

TfwstccxForm::~TfwstccxForm() { delete ui; }

void TfwstccxForm::PrepareForToday() {
    TvexmorDMForm& dm = *vexmorDMForm;
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    ui->Edit1->clear();
    dm.ADODS_ygtchz.clearFilter();
    // The table still holds the last computation, which would otherwise appear under today's
    // preset period.
    ResetScratchTable(QStringLiteral("员工提成汇总"), dm.ADODS_ygtchz);
    ReloadQueryGrid(ui->DBGrid1, kTotalsWidths);
    dm.ADODS_ygtcmx.close();
    ResetScratchTable(QStringLiteral("员工提成明细"), dm.ADODS_ygtcmx);
    ReloadQueryGrid(ui->DBGrid2, kDetailWidths);
    // Goes together with the emptied detail, so no title of an earlier technician remains.
    detailTitle_.clear();
}

void TfwstccxForm::ComputeTotals(bool byName) {
    ScopedHourglass hourglass;
    // The period is read before anything is deleted: an incomplete time
    // keeps the last result.
    const QDateTime begin = PeriodEnd(ui->DateEdit1, ui->MaskEdit1);
    // PeriodEnd turns one pair of date and time edits into a bound, so it serves for the start as
    // well as the end.
    const QDateTime end = PeriodEnd(ui->DateEdit2, ui->MaskEdit2);
    Query& totals = vexmorDMForm->ADODS_ygtchz;
    RebuildCommissionTotals(begin, end);
    totals.open();
    // The totals are computed for every technician with rows in the period; the keyword only
    // narrows what is listed. Without byName the list is unfiltered, as RebuildCommissionTotals
    // has cleared any earlier filter.
    if (byName) totals.setFilter(KeywordFilter(QStringLiteral("技师姓名"), ui->Edit1->text()));
    ReloadQueryGrid(ui->DBGrid1, kTotalsWidths);
    // Comes after the filter, so that the detail belongs to a row that is still listed.
    BuildDetailForCurrentRow();
}

void TfwstccxForm::BuildDetailForCurrentRow() {
    ScopedHourglass hourglass;
    const QDateTime begin = PeriodEnd(ui->DateEdit1, ui->MaskEdit1);
    const QDateTime end = PeriodEnd(ui->DateEdit2, ui->MaskEdit2);
    const Query& totals = vexmorDMForm->ADODS_ygtchz;
    // With no current row the rebuild still runs, with NoMatchKey and an empty title, so the
    // detail is emptied and does not keep the previous technician's services.
    QString number = NoMatchKey;
    QString title;
    if (HasCurrentRow(totals)) {
        number = totals.field(QStringLiteral("技师编号")).asString();
        // Name A with number 08 gives "A（08）提成明细表".
        title = totals.field(QStringLiteral("技师姓名")).asString() + QStringLiteral("（") +
                number + QStringLiteral("）提成明细表");
    }
    RebuildCommissionDetail(number, begin, end);
    vexmorDMForm->ADODS_ygtcmx.open();
    ReloadQueryGrid(ui->DBGrid2, kDetailWidths);
    // Stored only after the rebuild has gone through, so the printed title keeps matching the rows
    // of the detail table.
    detailTitle_ = title;
}

void TfwstccxForm::SpeedButton1Click() { ComputeTotals(true); }
void TfwstccxForm::SpeedButton2Click() { ComputeTotals(false); }

void TfwstccxForm::DBGrid1CellClick() {
    // A click without a current row leaves the detail alone, whereas ComputeTotals lets that case
    // through in order to empty it.
    if (!HasCurrentRow(vexmorDMForm->ADODS_ygtchz)) return;
    BuildDetailForCurrentRow();
}

void TfwstccxForm::SpeedButton3Click() {
    const Query& detail = vexmorDMForm->ADODS_ygtcmx;
    // An empty detail has no technician to name in the title, so nothing is previewed.
    if (!HasCurrentRow(detail)) return;
    YgtcmxreportForm->SetText(kTitleLabel, detailTitle_);
    YgtcmxreportForm->SetText(kCountLabel, RecordCountText(detail.recordCount()));
    YgtcmxreportForm->Preview(detail);
}

void TfwstccxForm::SpeedButton4Click() {
    const Query& totals = vexmorDMForm->ADODS_ygtchz;
    YgtctjreportForm->SetText(kLeftLabel, QStringLiteral("起始时间：") + ui->DateEdit1->text() +
                                              QLatin1Char(' ') + ui->MaskEdit1->text());
    YgtctjreportForm->SetText(kRightLabel, QStringLiteral("终止时间：") + ui->DateEdit2->text() +
                                               QLatin1Char(' ') + ui->MaskEdit2->text());
    YgtctjreportForm->SetText(kCountLabel, RecordCountText(totals.recordCount()));
    YgtctjreportForm->Preview(totals);
}

// Closes the datasets before reloading the grids, so that both lists go blank. The table rows
// themselves stay until PrepareForToday or the next rebuild removes them.
void TfwstccxForm::FormClose() {
    TvexmorDMForm& dm = *vexmorDMForm;
    dm.ADODS_ygtchz.clearFilter();
    dm.ADODS_ygtchz.close();
    dm.ADODS_ygtcmx.close();
    ReloadQueryGrid(ui->DBGrid1, kTotalsWidths);
    ReloadQueryGrid(ui->DBGrid2, kDetailWidths);
}

void TfwstccxForm::reject() {
    FormClose();
    QDialog::reject();
}
