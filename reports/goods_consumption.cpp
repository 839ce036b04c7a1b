/*
 * Shows goods consumption on two pages, a summary per item and the single lines, each with its own
 * period and keyword. The summary is computed into a scratch table by RebuildGoodsSummary and then
 * read back, while the detail is a parameter query filtered after opening. Both datasets belong to
 * the global data module, which must exist before the form is built. PrepareForToday fills both
 * pages, and leaving through reject closes both datasets.
 */
#include "reports/goods_consumption.h"

#include "db/data_module.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "reports/goods_report_layouts.h"
#include "reports/goods_statistics.h"
#include "reports/report_grids.h"
#include "ui_goods_consumption.h"

namespace {

const QList<int> kSummaryWidths{178, 150, 150, 150};
const QList<int> kDetailWidths{120, 75, 75, 75, 80, 120, 80};
const QString kItemColumn = QStringLiteral("消费项目");

// Joins the displayed date and time of both ends, so the printed period reads as it stands in the
// boxes.
QString SpanText(const QDateEdit* d1, const QLineEdit* t1, const QDateEdit* d2,
                 const QLineEdit* t2) {
    return QStringLiteral("统计时间：") + d1->text() + QLatin1Char(' ') + t1->text() +
           QStringLiteral(" 至 ") + d2->text() + QLatin1Char(' ') + t2->text();
}

}  // namespace

TspxftjForm::TspxftjForm(QWidget* parent)
    : QDialog(parent),
      SpxfhzreportForm(std::make_unique<TspxfhzreportForm>()),
      SpxfmxreportForm(std::make_unique<TspxfmxreportForm>()),
      ui(new Ui::TspxftjForm) {
    ui->setupUi(this);
    BindReportGrid(ui->DBGrid1, &vexmorDMForm->ADODS_spxfhz);
    BindReportGrid(ui->DBGrid2, &vexmorDMForm->ADOQ_spxfmx);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TspxftjForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TspxftjForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TspxftjForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TspxftjForm::SpeedButton4Click);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TspxftjForm::SpeedButton5Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TspxftjForm::SpeedButton6Click);
}

// Needs the complete report and Ui types included above, since the header only forward-declares
// them.
TspxftjForm::~TspxftjForm() { delete ui; }

void TspxftjForm::PrepareForToday() {
    // Covers the detail query as well, which sets no hourglass of its own; ComputeSummary nests a
    // second one inside.
    ScopedHourglass hourglass;
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    PresetPeriod(ui->DateEdit3, ui->MaskEdit3, ui->DateEdit4, ui->MaskEdit4);
    // Both keywords are cleared before the lists are filled, because ComputeSummary and OpenDetail
    // read them from the boxes.
    ui->Edit1->clear();
    ui->Edit2->clear();
    ComputeSummary();
    OpenDetail();
    ui->PageControl1->setCurrentIndex(0);
}

void TspxftjForm::ComputeSummary() {
    ScopedHourglass hourglass;
    const QDateTime begin = PeriodEnd(ui->DateEdit1, ui->MaskEdit1);
    const QDateTime end = PeriodEnd(ui->DateEdit2, ui->MaskEdit2);
    // The keyword acts during the rebuild, so a changed keyword shows only after the next "统计".
    RebuildGoodsSummary(begin, end, ui->Edit1->text());
    // RebuildGoodsSummary leaves this dataset closed; without the open the grid would have no rows
    // to load.
    vexmorDMForm->ADODS_spxfhz.open();
    ReloadQueryGrid(ui->DBGrid1, kSummaryWidths);
}

void TspxftjForm::OpenDetail() {
    const QDateTime begin = PeriodEnd(ui->DateEdit3, ui->MaskEdit3);
    const QDateTime end = PeriodEnd(ui->DateEdit4, ui->MaskEdit4);
    Query& lines = vexmorDMForm->ADOQ_spxfmx;
    // The period goes in as parameters between close and open, so each run reads the lines again.
    lines.close();
    lines.bindDateTime(QStringLiteral("begintime"), begin);
    lines.bindDateTime(QStringLiteral("endtime"), end);
    lines.open();
    // The keyword is applied to the opened rows, not in the SQL, so it has to be set again after
    // each opening.
    lines.setFilter(KeywordFilter(kItemColumn, ui->Edit2->text()));
    ReloadQueryGrid(ui->DBGrid2, kDetailWidths);
}

void TspxftjForm::SpeedButton1Click() { ComputeSummary(); }

void TspxftjForm::SpeedButton2Click() {
    // Prints the rows already computed and doesn't rebuild them.
    const Query& summary = vexmorDMForm->ADODS_spxfhz;
    SpxfhzreportForm->SetText(kLeftLabel,
                              SpanText(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2));
    SpxfhzreportForm->SetText(kCountLabel, RecordCountText(summary.recordCount()));
    SpxfhzreportForm->Preview(summary);
}

void TspxftjForm::SpeedButton3Click() { reject(); }
void TspxftjForm::SpeedButton4Click() { OpenDetail(); }

void TspxftjForm::SpeedButton5Click() {
    const Query& lines = vexmorDMForm->ADOQ_spxfmx;
    SpxfmxreportForm->SetText(kLeftLabel,
                              SpanText(ui->DateEdit3, ui->MaskEdit3, ui->DateEdit4, ui->MaskEdit4));
    SpxfmxreportForm->SetText(kCountLabel, RecordCountText(lines.recordCount()));
    SpxfmxreportForm->Preview(lines);
}

void TspxftjForm::SpeedButton6Click() { reject(); }

// Filters are dropped before closing because the datasets are shared; the grids are reloaded last,
// so they no longer show the old rows.
void TspxftjForm::FormClose() {
    TvexmorDMForm& dm = *vexmorDMForm;
    dm.ADODS_spxfhz.clearFilter();
    dm.ADOQ_spxfmx.clearFilter();
    dm.ADODS_spxfhz.close();
    dm.ADOQ_spxfmx.close();
    ReloadQueryGrid(ui->DBGrid1, kSummaryWidths);
    ReloadQueryGrid(ui->DBGrid2, kDetailWidths);
}

// Both exit buttons, the close box and Escape arrive here, so the datasets are closed on each of
// these ways out.
void TspxftjForm::reject() {
    FormClose();
    QDialog::reject();
}
