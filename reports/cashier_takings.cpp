/*
 * Drives the dialog that lists paid bills, on top of the query ADOQ_jzd held by vexmorDMForm.
 * OpenList binds the period edits and reruns the query, a filter then narrows its rows by cashier
 * and payment method, and ReloadList has to follow so that the grid shows the change. Because the
 * query is not the dialog's own, its filter and open state would outlast the dialog; leaving
 * therefore goes through reject, which clears and closes it.
 */
#include "reports/cashier_takings.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/report/list_layout.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "reports/query_list_layouts.h"
#include "reports/report_grids.h"
#include "ui_cashier_takings.h"

namespace {

// Keyed by column name, so a different column order in the query does not shift the widths. 当前状态
// gets kHiddenColumn in place of a width.
const QHash<QString, int> kBillWidths{
    {QStringLiteral("帐单号"), 90},    {QStringLiteral("收款时间"), 120},
    {QStringLiteral("进店时间"), 120}, {QStringLiteral("结帐状态"), 80},
    {QStringLiteral("银行卡号"), 100}, {QStringLiteral("会员姓名"), 90},
    {QStringLiteral("结帐备注"), 150}, {QStringLiteral("当前状态"), kHiddenColumn}};

}  // namespace

TsymxcxForm::TsymxcxForm(QWidget* parent)
    : QDialog(parent),
      SkmxreportForm(std::make_unique<TskmxreportForm>()),
      ui(new Ui::TsymxcxForm) {
    ui->setupUi(this);
    BindReportGrid(ui->DBGrid1, &vexmorDMForm->ADOQ_jzd);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TsymxcxForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TsymxcxForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TsymxcxForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TsymxcxForm::SpeedButton4Click);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TsymxcxForm::SpeedButton5Click);
}

// Defined here rather than in the header, because the header only declares TskmxreportForm and the
// unique_ptr needs the complete type to destroy it.
TsymxcxForm::~TsymxcxForm() { delete ui; }

void TsymxcxForm::ReloadList() {
    ReloadQueryGrid(ui->DBGrid1, WidthsByName(vexmorDMForm->ADOQ_jzd, kBillWidths, 70));
}

void TsymxcxForm::OpenList() {
    Query& bills = vexmorDMForm->ADOQ_jzd;
    BindPeriod(bills, ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    // Closing first makes open() run the query again with the bounds just bound.
    bills.close();
    bills.open();
}

void TsymxcxForm::PrepareForToday() {
    ui->ComboBox1->clear();
    // This entry must come first: index 0, selected below, stands for no particular cashier, and
    // the operators follow from index 1.
    ui->ComboBox1->addItem(QStringLiteral("所有收银员"));
    Query& operators =
        ChangeQuery(QStringLiteral("select [操作人员] from [操作人员] order by rowid"));
    operators.open();
    for (operators.first(); !operators.eof(); operators.next()) {
        ui->ComboBox1->addItem(operators.field(0).asString());
    }
    operators.close();
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    // Clears whatever filter was left on the query, so the list matches the combo boxes just set
    // back to 0.
    vexmorDMForm->ADOQ_jzd.clearFilter();
    OpenList();
    ReloadList();
}

void TsymxcxForm::SpeedButton1Click() {
    OpenList();
    Query& bills = vexmorDMForm->ADOQ_jzd;
    // Set after the rerun, so that it applies to the rows of the new period; a bill has to meet
    // both conditions.
    bills.setFilter(ComboFilter(QStringLiteral("收款人"), ui->ComboBox1) &&
                    ComboFilter(QStringLiteral("收款方式"), ui->ComboBox2));
    ReloadList();
}

void TsymxcxForm::SpeedButton2Click() {
    // Only the filter goes. The query is not rerun, so edited dates wait for SpeedButton1Click,
    // and the combo boxes keep their choice.
    vexmorDMForm->ADOQ_jzd.clearFilter();
    ReloadList();
}

void TsymxcxForm::SpeedButton3Click() {
    const Query& bills = vexmorDMForm->ADOQ_jzd;
    if (!HasCurrentRow(bills)) return;
    PrintBillLines(bills.field(QStringLiteral("帐单号")).asString(), PrintLines);
}

void TsymxcxForm::SpeedButton4Click() {
    const Query& bills = vexmorDMForm->ADOQ_jzd;
    SkmxreportForm->SetText(kLeftLabel, QStringLiteral("收款起始时间：") + ui->DateEdit1->text() +
                                            QLatin1Char(' ') + ui->MaskEdit1->text());
    SkmxreportForm->SetText(kRightLabel, QStringLiteral("收款终止时间：") + ui->DateEdit2->text() +
                                             QLatin1Char(' ') + ui->MaskEdit2->text());
    SkmxreportForm->SetText(kCountLabel,
                            QStringLiteral("记录：") + QString::number(bills.recordCount()));
    SkmxreportForm->Preview(bills);
}

// The reload comes last, when the query is already closed, so that the grid lets go of the old
// rows.
void TsymxcxForm::CloseList() {
    vexmorDMForm->ADOQ_jzd.clearFilter();
    vexmorDMForm->ADOQ_jzd.close();
    ReloadList();
}

void TsymxcxForm::SpeedButton5Click() { reject(); }

void TsymxcxForm::reject() {
    CloseList();
    QDialog::reject();
}
