/*
 * Runs a dialog with two separate pages, in-house lines on ADODS_zdxf and settled lines on
 * ADOQ_ldxf. The in-house list is opened in PrepareForToday and afterwards only filtered, while
 * the settled list is rerun for the period on each query. After a change to either dataset the
 * matching reload method has to run, or the grid would not follow. Both datasets belong to
 * vexmorDMForm, so reject clears and closes them before the dialog goes.
 */
#include "reports/consumption_details.h"

#include "db/data_module.h"
#include "platform/report/list_layout.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "reports/optional_equals.h"
#include "reports/query_list_layouts.h"
#include "reports/report_grids.h"
#include "ui_consumption_details.h"

namespace {

// The hidden columns stay in the dataset and only the grid leaves them out.
const QHash<QString, int> kOpenLineWidths{
    {QStringLiteral("编号"), kHiddenColumn},     {QStringLiteral("帐单号"), kHiddenColumn},
    {QStringLiteral("项目编码"), kHiddenColumn}, {QStringLiteral("计费方式"), kHiddenColumn},
    {QStringLiteral("消费项目"), 110},           {QStringLiteral("消费时间"), 120}};
// 结帐状态 is hidden but has to remain in the query, because SpeedButton5Click filters on it.
const QHash<QString, int> kSettledLineWidths{{QStringLiteral("结帐状态"), kHiddenColumn},
                                             {QStringLiteral("帐单号"), 90},
                                             {QStringLiteral("消费项目"), 100},
                                             {QStringLiteral("入帐时间"), 120},
                                             {QStringLiteral("消费结束时间"), 120}};

// The bill state of the settled page's choice, by its position.
QString SettledState(int index) {
    // The cases must follow the order of the entries in ComboBox2. Index 0, like the -1 of a box
    // without a selection, falls to the default and yields an empty text, which stands for no
    // chosen state.
    switch (index) {
        case 1:
            return QStringLiteral("已结帐");
        case 2:
            return QStringLiteral("挂帐");
        case 3:
            return QStringLiteral("免费");
        case 4:
            return QStringLiteral("退单");
        default:
            return {};
    }
}

}  // namespace

// One report class serves both pages, told apart by its flag: false for the in-house lines, true
// for the settled ones. Both exit buttons lead to the same slot.
TbkxfmxForm::TbkxfmxForm(QWidget* parent)
    : QDialog(parent),
      InHouseReport(std::make_unique<TbkxfmxreportForm>(false)),
      SettledReport(std::make_unique<TbkxfmxreportForm>(true)),
      ui(new Ui::TbkxfmxForm) {
    ui->setupUi(this);
    BindReportGrid(ui->DBGrid1, &vexmorDMForm->ADODS_zdxf);
    BindReportGrid(ui->DBGrid2, &vexmorDMForm->ADOQ_ldxf);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TbkxfmxForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TbkxfmxForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TbkxfmxForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TbkxfmxForm::ExitClick);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TbkxfmxForm::SpeedButton5Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TbkxfmxForm::SpeedButton6Click);
    connect(ui->SpeedButton7, &QPushButton::clicked, this, &TbkxfmxForm::SpeedButton7Click);
    connect(ui->SpeedButton8, &QPushButton::clicked, this, &TbkxfmxForm::ExitClick);
}

TbkxfmxForm::~TbkxfmxForm() { delete ui; }

void TbkxfmxForm::ReloadInHouse() {
    ReloadQueryGrid(ui->DBGrid1, WidthsByName(vexmorDMForm->ADODS_zdxf, kOpenLineWidths, 80));
}

void TbkxfmxForm::ReloadSettled() {
    ReloadQueryGrid(ui->DBGrid2, WidthsByName(vexmorDMForm->ADOQ_ldxf, kSettledLineWidths, 70));
}

void TbkxfmxForm::OpenSettled() {
    Query& lines = vexmorDMForm->ADOQ_ldxf;
    BindPeriod(lines, ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    lines.close();
    lines.open();
    // Any earlier filter is dropped here, so a caller that wants one has to set it after
    // OpenSettled, as SpeedButton5Click does.
    lines.clearFilter();
}

void TbkxfmxForm::PrepareForToday() {
    // Must precede OpenSettled, which reads these edits for its bounds.
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    for (QComboBox* box : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3}) box->setCurrentIndex(0);
    ui->Edit1->clear();
    ui->Edit2->clear();
    Query& open = vexmorDMForm->ADODS_zdxf;
    // Closing and opening reads the lines anew. No button of the in-house page does this, so its
    // list is as fresh as the last call of this method.
    open.close();
    open.clearFilter();
    open.open();
    ReloadInHouse();
    OpenSettled();
    ReloadSettled();
    ui->PageControl1->setCurrentIndex(0);
}

void TbkxfmxForm::SpeedButton1Click() {
    // Position 0 searches the 手牌号, any other position the 消费项目.
    const QString column =
        ui->ComboBox1->currentIndex() == 0 ? QStringLiteral("手牌号") : QStringLiteral("消费项目");
    vexmorDMForm->ADODS_zdxf.setFilter(KeywordFilter(column, ui->Edit1->text()));
    ReloadInHouse();
}

void TbkxfmxForm::SpeedButton2Click() {
    // The keyword stays in Edit1, so SpeedButton1Click can apply it again.
    vexmorDMForm->ADODS_zdxf.clearFilter();
    ReloadInHouse();
}

void TbkxfmxForm::SpeedButton3Click() {
    const Query& lines = vexmorDMForm->ADODS_zdxf;
    InHouseReport->SetText(kCountLabel, RecordCountText(lines.recordCount()));
    InHouseReport->Preview(lines);
}

void TbkxfmxForm::SpeedButton5Click() {
    OpenSettled();
    const QString column =
        ui->ComboBox3->currentIndex() == 0 ? QStringLiteral("帐单号") : QStringLiteral("消费项目");
    // Both conditions go into one filter, set after the rerun. With ComboBox2 at 2 and ComboBox3
    // at 0, a line must belong to a bill in state 挂帐 and match the keyword in its 帐单号.
    vexmorDMForm->ADOQ_ldxf.setFilter(
        OptionalEquals(QStringLiteral("结帐状态"), SettledState(ui->ComboBox2->currentIndex())) &&
        KeywordFilter(column, ui->Edit2->text()));
    ReloadSettled();
}

void TbkxfmxForm::SpeedButton6Click() {
    // Shows all lines of the period last queried; dates edited since then take effect with
    // SpeedButton5Click.
    vexmorDMForm->ADOQ_ldxf.clearFilter();
    ReloadSettled();
}

void TbkxfmxForm::SpeedButton7Click() {
    const Query& lines = vexmorDMForm->ADOQ_ldxf;
    SettledReport->SetText(kCountLabel, RecordCountText(lines.recordCount()));
    SettledReport->Preview(lines);
}

// Goes through reject, so the buttons and the close box share one clean-up.
void TbkxfmxForm::ExitClick() { reject(); }

void TbkxfmxForm::reject() {
    TvexmorDMForm& dm = *vexmorDMForm;
    for (Query* q : {&dm.ADODS_zdxf, &dm.ADOQ_ldxf}) {
        q->clearFilter();
        q->close();
    }
    // Reloaded after both datasets are closed, which blanks the grids before the dialog is shown
    // again.
    ReloadInHouse();
    ReloadSettled();
    QDialog::reject();
}
