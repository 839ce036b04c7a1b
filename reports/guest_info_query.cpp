/*
 * Lists guests on two pages, those in house and those departed, through one set of helper
 * functions. A GuestPage bundles the datasets and input boxes of a page, so filtering, refreshing
 * and printing are written once and get the page as an argument. The pages differ in whether "查询"
 * and "刷新" use one dataset or two, which readsPeriod derives from the pointers. PrepareForToday
 * opens the in-house dataset that later filtering relies on, and reject closes the datasets of
 * both pages.
 */
#include "reports/guest_info_query.h"

#include "db/data_module.h"
#include "platform/report/list_layout.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/query_grid.h"
#include "reports/query_list_layouts.h"
#include "reports/report_grids.h"
#include "ui_guest_info_query.h"

namespace {

// Widths go by column name, not position, so the datasets may order their columns differently;
// columns not named here get the 65 passed in Reload.
const QHash<QString, int> kGuestWidths{
    {QStringLiteral("编号"), kHiddenColumn}, {QStringLiteral("帐单号"), kHiddenColumn},
    {QStringLiteral("进店时间"), 120},       {QStringLiteral("离店时间"), 120},
    {QStringLiteral("结帐单号"), 90},        {QStringLiteral("备注"), 108},
    {QStringLiteral("结帐备注"), 108}};

// A page's lists: the in-house guests are read once and narrowed on the
// client; the departed ones are read for the period ("查询") or whole
// ("刷新"), and the names narrowed on the client.
struct GuestPage {
    Query* list;      // what "查询" shows
    Query* everyRow;  // what "刷新" shows: the same dataset, unfiltered, in house
    QTableView* grid;
    QLineEdit* name;
    QDateEdit* date1;
    TimeMaskEdit* time1;
    QDateEdit* date2;
    TimeMaskEdit* time2;
    QLineEdit* opener;
    // Two different datasets mean the period is a query parameter; one shared dataset means it is
    // part of the client filter.
    bool readsPeriod() const { return list != everyRow; }
    // Asks the grid, so reloading and printing follow whichever dataset was shown last.
    Query* shown() const { return GridQuery(grid); }
};

void Reload(const GuestPage& page) {
    ReloadQueryGrid(page.grid, WidthsByName(*page.shown(), kGuestWidths, 65));
}

// Switches the grid to one of the page's datasets and closes the one no longer needed.
void Show(const GuestPage& page, Query* shown) {
    Query* other = shown == page.list ? page.everyRow : page.list;
    // In house both pointers are equal, so nothing is closed; otherwise the dataset about to be
    // shown would be shut.
    if (other != shown) {
        other->clearFilter();
        other->close();
    }
    // Comes before Reload, which takes the columns from the query bound to the grid.
    ShowInReportGrid(page.grid, shown);
    Reload(page);
}

// The arrival period, then the name and the operator when typed.
void FilterPage(const GuestPage& page) {
    const QDateTime start = PeriodEnd(page.date1, page.time1);
    const QDateTime end = PeriodEnd(page.date2, page.time2);
    // Both keywords must match, since the two filters are joined with &&.
    const ListFilter names = KeywordFilter(QStringLiteral("宾客姓名"), page.name->text()) &&
                             KeywordFilter(QStringLiteral("开单员工"), page.opener->text());
    if (page.readsPeriod()) {
        page.list->close();
        page.list->bindDateTime(QStringLiteral("time1"), start);
        page.list->bindDateTime(QStringLiteral("time2"), end);
        page.list->open();
        page.list->setFilter(names);
    } else {
        const QString arrival = QStringLiteral("进店时间");
        // Expects the list to be open already. Both bounds are inclusive, and setFilter gets
        // period and names together as one condition.
        page.list->setFilter(ListFilter::compare(arrival, ListFilter::Op::GreaterOrEqual, start) &&
                             ListFilter::compare(arrival, ListFilter::Op::LessOrEqual, end) &&
                             names);
    }
    Show(page, page.list);
}

// "刷新": every row of the page.
void ShowEveryRow(const GuestPage& page) {
    // In house, clearing the filter is enough to bring back every row; for departed guests the
    // full dataset is also reopened, so it is read again.
    page.everyRow->clearFilter();
    if (page.readsPeriod()) {
        page.everyRow->close();
        page.everyRow->open();
    }
    Show(page, page.everyRow);
}

// Prints what the grid shows, filtered or not. Both pages pass the same report object, so the
// labels are set again for each print.
void Print(const GuestPage& page, TlbxxreportForm& report) {
    report.SetText(kLeftLabel, QStringLiteral("统计时间：") + page.date1->text() +
                                   QLatin1Char(' ') + page.time1->text() + QStringLiteral(" 至 ") +
                                   page.date2->text() + QLatin1Char(' ') + page.time2->text());
    const Query& rows = *page.shown();
    report.SetText(kCountLabel, RecordCountText(rows.recordCount()));
    report.Preview(rows);
}

// The values follow the member order of GuestPage. Several neighbours share a type, so a swapped
// pair, such as the two QLineEdit boxes, would still compile. The same dataset twice is what makes
// readsPeriod false.
GuestPage InHouse(Ui::TlbxxcxForm* ui) {
    return {&vexmorDMForm->ADODS_zdkr,
            &vexmorDMForm->ADODS_zdkr,
            ui->DBGrid1,
            ui->Edit1,
            ui->DateEdit1,
            ui->MaskEdit1,
            ui->DateEdit2,
            ui->MaskEdit2,
            ui->Edit2};
}

// Two separate datasets: one bound to the period, the other read whole.
GuestPage Departed(Ui::TlbxxcxForm* ui) {
    return {&vexmorDMForm->ADODS_ldkr,
            &vexmorDMForm->ADODS_ldkrqb,
            ui->DBGrid2,
            ui->Edit3,
            ui->DateEdit3,
            ui->MaskEdit3,
            ui->DateEdit4,
            ui->MaskEdit4,
            ui->Edit4};
}

}  // namespace

TlbxxcxForm::TlbxxcxForm(QWidget* parent)
    : QDialog(parent),
      LbxxreportForm(std::make_unique<TlbxxreportForm>()),
      ui(new Ui::TlbxxcxForm) {
    ui->setupUi(this);
    // Set before the window is shown, because setWindowFlags hides a visible widget.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    BindReportGrid(ui->DBGrid1, &vexmorDMForm->ADODS_zdkr);
    BindReportGrid(ui->DBGrid2, &vexmorDMForm->ADODS_ldkr);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TlbxxcxForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TlbxxcxForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TlbxxcxForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TlbxxcxForm::SpeedButton4Click);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TlbxxcxForm::SpeedButton5Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TlbxxcxForm::SpeedButton6Click);
}

// The report type is complete here through the layouts header, as the unique_ptr member requires.
TlbxxcxForm::~TlbxxcxForm() { delete ui; }

void TlbxxcxForm::PrepareForToday() {
    PresetPeriod(ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2);
    PresetPeriod(ui->DateEdit3, ui->MaskEdit3, ui->DateEdit4, ui->MaskEdit4);
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4}) edit->clear();
    const GuestPage inHouse = InHouse(ui);
    // Rereads the in-house guests, because FilterPage only narrows that list; for the departed
    // page it opens the query itself.
    inHouse.list->close();
    inHouse.list->clearFilter();
    inHouse.list->open();
    FilterPage(inHouse);
    FilterPage(Departed(ui));
    ui->PageControl1->setCurrentIndex(0);
}

void TlbxxcxForm::SpeedButton1Click() { FilterPage(InHouse(ui)); }
void TlbxxcxForm::SpeedButton2Click() { Print(InHouse(ui), *LbxxreportForm); }

void TlbxxcxForm::SpeedButton3Click() { ShowEveryRow(InHouse(ui)); }

void TlbxxcxForm::SpeedButton4Click() { FilterPage(Departed(ui)); }
void TlbxxcxForm::SpeedButton5Click() { Print(Departed(ui), *LbxxreportForm); }

void TlbxxcxForm::SpeedButton6Click() { ShowEveryRow(Departed(ui)); }

void TlbxxcxForm::reject() {
    // In house the inner loop meets the same dataset twice, so the second clear and close act on
    // one already closed. Reload follows the closing, so the grid lets go of the old rows.
    for (const GuestPage& page : {InHouse(ui), Departed(ui)}) {
        for (Query* list : {page.list, page.everyRow}) {
            list->clearFilter();
            list->close();
        }
        Reload(page);
    }
    QDialog::reject();
}
