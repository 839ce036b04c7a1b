/*
 * Runs a dialog with a daily and a monthly revenue page over two datasets of the shared data
 * module. The daily page reads the bills of a period and narrows them by state with a filter; the
 * monthly page has its day rows rebuilt for a date range and a state, then reads them.
 * PrepareForToday fills both pages for the opening, and each later query ends by reloading its
 * grid. Leaving goes through reject, which closes both datasets, so the window has to be prepared
 * again before its next use.
 */
#include "reports/revenue_reports.h"

#include "db/data_module.h"
#include "platform/report/list_layout.h"
#include "platform/ui/clock.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "reports/monthly_revenue.h"
#include "reports/optional_equals.h"
#include "reports/report_grids.h"
#include "reports/revenue_report_layouts.h"
#include "ui_revenue_reports.h"

namespace {

const QString kStateColumn = QStringLiteral("结帐状态");

// [帐单号] 90, [进店时间] and [收款时间] 120, every other column 70.
const QList<int> kDailyWidths{90, 70, 120, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 120};
// [结算日期] 80, the 11 money columns 70.
const QList<int> kMonthlyWidths{80, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70};

// With none of the three checked the result is empty, which stands for bills of every state.
QString StateOf(const QRadioButton* settled, const QRadioButton* credit, const QRadioButton* free) {
    if (settled->isChecked()) return QStringLiteral("已结帐");
    if (credit->isChecked()) return QStringLiteral("挂帐");
    if (free->isChecked()) return QStringLiteral("免费");
    return {};
}

}  // namespace

TyybbForm::TyybbForm(QWidget* parent)
    : QDialog(parent),
      RyybbreportForm(std::make_unique<TryybbreportForm>()),
      YyybbreportForm(std::make_unique<TyyybbreportForm>()),
      ui(new Ui::TyybbForm) {
    ui->setupUi(this);
    BindReportGrid(ui->DBGrid1, &vexmorDMForm->ADOQ_ryybb);
    BindReportGrid(ui->DBGrid2, &vexmorDMForm->ADODS_yyybb);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TyybbForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TyybbForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TyybbForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TyybbForm::SpeedButton4Click);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TyybbForm::SpeedButton5Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TyybbForm::SpeedButton6Click);
}

// Defined here because the header only forward-declares the two report classes, and unique_ptr
// needs them complete to delete them. The widgets belong to the dialog; ui is just the struct
// pointing at them.
TyybbForm::~TyybbForm() { delete ui; }

QString TyybbForm::DailyState() const {
    return StateOf(ui->RadioButton2, ui->RadioButton3, ui->RadioButton4);
}

QString TyybbForm::MonthlyState() const {
    return StateOf(ui->RadioButton6, ui->RadioButton7, ui->RadioButton8);
}

void TyybbForm::ReloadDaily() { ReloadQueryGrid(ui->DBGrid1, kDailyWidths); }
void TyybbForm::ReloadMonthly() { ReloadQueryGrid(ui->DBGrid2, kMonthlyWidths); }

void TyybbForm::PrepareForToday() {
    ScopedHourglass hourglass;
    // Read once, so both pages stand on the same day even if midnight passes during the
    // preparation.
    const QDate today = Today();
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2, today);
    ui->DateEdit3->setDate(today);
    ui->DateEdit4->setDate(today);
    // RadioButton1 and RadioButton5 are the choices StateOf is not given, so with them checked
    // both pages have an empty state.
    ui->RadioButton1->setChecked(true);
    ui->RadioButton5->setChecked(true);

    Query& daily = vexmorDMForm->ADOQ_ryybb;
    daily.close();
    // A filter left in the shared dataset would hide rows of today's list.
    daily.clearFilter();
    BindPeriod(daily, ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    daily.open();
    ReloadDaily();

    // The day rows are rewritten before the dataset opens, so that it reads the new ones.
    RebuildMonthlyRevenue(today, today, {});
    vexmorDMForm->ADODS_yyybb.open();
    ReloadMonthly();
    ui->PageControl1->setCurrentIndex(0);
}

void TyybbForm::SpeedButton1Click() {
    Query& daily = vexmorDMForm->ADOQ_ryybb;
    // Both ends are read before the list closes: an incomplete time leaves
    // the last result listed.
    BindPeriod(daily, ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    daily.close();
    daily.open();
    daily.clearFilter();
    // Only the period is bound to the query; the state works as a filter on [结帐状态] over the rows
    // it returned.
    daily.setFilter(OptionalEquals(kStateColumn, DailyState()));
    ReloadDaily();
}

void TyybbForm::SpeedButton2Click() {
    const Query& daily = vexmorDMForm->ADOQ_ryybb;
    RyybbreportForm->SetText(kLeftLabel, QStringLiteral("起始时间：") + ui->DateEdit1->text() +
                                             QLatin1Char(' ') + ui->MaskEdit1->text());
    RyybbreportForm->SetText(kRightLabel, QStringLiteral("终止时间：") + ui->DateEdit2->text() +
                                              QLatin1Char(' ') + ui->MaskEdit2->text());
    RyybbreportForm->SetText(kCountLabel, RecordCountText(daily.recordCount()));
    RyybbreportForm->Preview(daily);
}

void TyybbForm::SpeedButton3Click() { reject(); }

void TyybbForm::SpeedButton4Click() {
    ScopedHourglass hourglass;
    // Unlike on the daily page, the state goes into the rebuild: a day row is a sum over bills and
    // has no state column left to filter.
    RebuildMonthlyRevenue(ui->DateEdit3->date(), ui->DateEdit4->date(), MonthlyState());
    vexmorDMForm->ADODS_yyybb.open();
    ReloadMonthly();
}

void TyybbForm::SpeedButton5Click() {
    const Query& days = vexmorDMForm->ADODS_yyybb;
    YyybbreportForm->SetText(kLeftLabel, QStringLiteral("起始时间：") + ui->DateEdit3->text());
    YyybbreportForm->SetText(kRightLabel, QStringLiteral("终止时间：") + ui->DateEdit4->text());
    YyybbreportForm->SetText(kCountLabel, RecordCountText(days.recordCount()));
    YyybbreportForm->Preview(days);
}

void TyybbForm::SpeedButton6Click() { reject(); }

void TyybbForm::FormClose() {
    TvexmorDMForm& dm = *vexmorDMForm;
    dm.ADOQ_ryybb.clearFilter();
    dm.ADODS_yyybb.clearFilter();
    dm.ADOQ_ryybb.close();
    dm.ADODS_yyybb.close();
    // Reloaded after the closing, so that the grids let go of the old rows.
    ReloadDaily();
    ReloadMonthly();
}

// QDialog also calls this for Escape and the close box, so the datasets are closed on those ways
// out too.
void TyybbForm::reject() {
    FormClose();
    QDialog::reject();
}
