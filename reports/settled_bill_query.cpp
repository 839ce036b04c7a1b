/*
 * Shows the bills of a period in a grid over one dataset of the shared data module. Binding the
 * period and reopening the dataset fetches the rows; the keyword, the state menu and the refresh
 * button then only change the filter on them. There is one filter at a time, so the last choice
 * wins. Each change ends in ReloadList, and printing takes the dataset as it then stands.
 */
#include "reports/settled_bill_query.h"

#include <QCursor>
#include <QMenu>

#include "db/data_module.h"
#include "platform/report/list_layout.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "reports/optional_equals.h"
#include "reports/query_list_layouts.h"
#include "reports/report_grids.h"
#include "ui_settled_bill_query.h"

namespace {

const QList<int> kBillWidths{90, 70, 90, 70, 70, 70, 70, 120, 120, 70, 150};

}  // namespace

TjzdcxForm::TjzdcxForm(QWidget* parent)
    : QDialog(parent),
      JzdcxreportForm(std::make_unique<TjzdcxreportForm>()),
      ui(new Ui::TjzdcxForm) {
    ui->setupUi(this);
    BindReportGrid(ui->DBGrid1, &vexmorDMForm->ADOQ_jzdcx);
    PopupMenu1 = new QMenu(this);
    // The two arrays run in parallel: entry i is the menu text, state i the [结算状态] value it
    // filters for, such as "充值宾客" for "充值卡充值". A new entry needs a line in both and a higher loop
    // limit.
    const std::pair<const char*, const char*> entries[] = {{"N1", "结帐宾客"},
                                                           {"N2", "挂帐宾客"},
                                                           {"N3", "免费宾客"},
                                                           {"N4", "退单宾客"},
                                                           {"N5", "充值宾客"}};
    const char* states[] = {"已结帐", "挂帐", "免费", "退单", "充值卡充值"};
    for (int i = 0; i < 5; ++i) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(entries[i].second));
        action->setObjectName(QString::fromUtf8(entries[i].first));
        const QString state = QString::fromUtf8(states[i]);
        // The state is captured by value, since the loop's variable is gone by the time the entry
        // is clicked.
        connect(action, &QAction::triggered, this, [this, state] { StateFilterClick(state); });
    }
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TjzdcxForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TjzdcxForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TjzdcxForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TjzdcxForm::SpeedButton4Click);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TjzdcxForm::SpeedButton5Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TjzdcxForm::SpeedButton6Click);
}

// Kept in this file, where TjzdcxreportForm is complete, so that the unique_ptr can delete it.
TjzdcxForm::~TjzdcxForm() { delete ui; }

void TjzdcxForm::ReloadList() { ReloadQueryGrid(ui->DBGrid1, kBillWidths); }

void TjzdcxForm::PrepareForToday() {
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    ui->Edit1->clear();
    Query& bills = vexmorDMForm->ADOQ_jzdcx;
    bills.clearFilter();
    BindPeriod(bills, ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    bills.close();
    bills.open();
    ReloadList();
}

void TjzdcxForm::SpeedButton1Click() {
    Query& bills = vexmorDMForm->ADOQ_jzdcx;
    // Bound while the old list is still open, so that an incomplete time leaves that list
    // standing.
    BindPeriod(bills, ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    bills.close();
    bills.open();
    const QString keyword = ui->Edit1->text();
    // A row stays when at least one of the three columns matches the keyword; a state chosen
    // earlier no longer applies.
    bills.setFilter(KeywordFilter(QStringLiteral("帐单号"), keyword) ||
                    KeywordFilter(QStringLiteral("手牌号"), keyword) ||
                    KeywordFilter(QStringLiteral("宾客姓名"), keyword));
    ReloadList();
}

// popup returns at once; the choice arrives later through StateFilterClick.
void TjzdcxForm::SpeedButton2Click() { PopupMenu1->popup(QCursor::pos()); }

// Works on the rows already fetched, without running the query again, and takes the place of the
// keyword filter.
void TjzdcxForm::StateFilterClick(const QString& state) {
    vexmorDMForm->ADOQ_jzdcx.setFilter(OptionalEquals(QStringLiteral("结算状态"), state));
    ReloadList();
}

// Drops whichever filter is set; the period and the fetched rows stay, and so does the text in
// Edit1.
void TjzdcxForm::SpeedButton3Click() {
    vexmorDMForm->ADOQ_jzdcx.clearFilter();
    ReloadList();
}

void TjzdcxForm::SpeedButton4Click() {
    const Query& bills = vexmorDMForm->ADOQ_jzdcx;
    // Without a selected row there is no bill number to pass on.
    if (!HasCurrentRow(bills)) return;
    PrintBillLines(bills.field(QStringLiteral("帐单号")).asString(), PrintLines);
}

void TjzdcxForm::SpeedButton5Click() {
    const Query& bills = vexmorDMForm->ADOQ_jzdcx;
    JzdcxreportForm->SetText(kCountLabel, RecordCountText(bills.recordCount()));
    JzdcxreportForm->Preview(bills);
}

void TjzdcxForm::SpeedButton6Click() { reject(); }

void TjzdcxForm::reject() {
    vexmorDMForm->ADOQ_jzdcx.clearFilter();
    vexmorDMForm->ADOQ_jzdcx.close();
    // The grid is reloaded after the close, so that it does not go on showing the old rows.
    ReloadList();
    QDialog::reject();
}
