/*
 * Runs the member window: the member list with one member's record lists under it, and five period
 * pages that are queried, filtered and printed. The queries live in the data module vexmorDMForm,
 * not in the window, so PrepareForOpening fills them afresh and done() clears their filters and
 * closes them. A period page is one PeriodPage entry, and the same routines query, lay out and
 * print whichever entry they get. Actions on the current member go through RunMemberHook, which
 * checks the operator's right and the current row before handing over to another window or a hook.
 */
#include "members/member_management_window.h"

#include <QCursor>
#include <QMenu>

#include "core/current_operator.h"
#include "core/operator_rights.h"
#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "members/card_password_change_window.h"
#include "members/card_replacement_window.h"
#include "members/member_editor_window.h"
#include "members/member_grid_layout.h"
#include "members/member_list_upkeep.h"
#include "members/member_records.h"
#include "members/member_report_layouts.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/period_params.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_member_management_window.h"

// One period page: its controls, its list and its printout.
struct ThyglForm::PeriodPage {
    // The constructor fills this struct by position, so the order of the fields here and of the
    // values in pages_ must change together.
    QLineEdit* keyword;
    QDateEdit* date1;
    TimeMaskEdit* time1;
    QDateEdit* date2;
    TimeMaskEdit* time2;
    QTableView* grid;
    // Points into the data module. The window opens and closes this query but does not own it.
    Query* list;
    QList<int> widths;
    MemberListReport* report;
    bool periodLabels;  // the printout shows the period and "制表人："
};

namespace {

const QString kMemberNumber = QStringLiteral("会员编号");
const QString kMemberName = QStringLiteral("会员姓名");

// Keeps a query and its column widths side by side, so that a list cannot be laid out with the
// widths of another.
struct RecordList {
    Query* query;
    QList<int> widths;
};

}  // namespace

ThyglForm::ThyglForm(QWidget* parent)
    : QDialog(parent),
      HyxxreportForm(std::make_unique<ThyxxreportForm>()),
      HyxfqkreportForm(std::make_unique<ThyxfqkreportForm>()),
      GrxfmxreportForm(std::make_unique<TgrxfmxreportForm>()),
      HyzzhzreportForm(std::make_unique<ThyzzhzreportForm>()),
      HyczhzreportForm(std::make_unique<ThyczhzreportForm>()),
      HyjcczhzreportForm(std::make_unique<ThyjcczhzreportForm>()),
      DhspjlreportForm(std::make_unique<TdhspjlreportForm>()),
      ui(new Ui::ThyglForm) {
    ui->setupUi(this);
    // The data module is dereferenced here, so it must exist before this window is constructed.
    TvexmorDMForm& dm = *vexmorDMForm;
    // The member list and the period lists alternate their rows; the record
    // lists under the member list do not.
    const std::pair<QTableView*, Query*> striped[] = {
        {ui->DBGrid1, &dm.ADODS_hyxx},   {ui->DBGrid2, &dm.ADOQ_hyxf},
        {ui->DBGrid3, &dm.ADOQ_hyzz},    {ui->DBGrid4, &dm.ADOQ_hycz},
        {ui->DBGrid11, &dm.ADOQ_hyjccz}, {ui->DBGrid5, &dm.ADOQ_dhspjl}};
    for (const auto& [grid, query] : striped) {
        BindQueryGrid(grid, query);
        ApplyGridLook(grid, GridLook::striped());
    }
    BindQueryGrid(ui->DBGrid6, &dm.ADOQ_hyjcxxhybh);
    BindQueryGrid(ui->DBGrid7, &dm.ADOQ_jzdhybh);
    BindQueryGrid(ui->DBGrid8, &dm.ADOQ_hyzzhybh);
    BindQueryGrid(ui->DBGrid9, &dm.ADOQ_hyczhybh);
    BindQueryGrid(ui->DBGrid10, &dm.ADOQ_hyjcczhybh);

    // One table ties each button to its slot. The numbers follow the pages except for
    // SpeedButton20, which deletes a redemption and so belongs with the buttons of page 6.
    const std::pair<QPushButton*, void (ThyglForm::*)()> buttons[] = {
        {ui->SpeedButton1, &ThyglForm::SpeedButton1Click},
        {ui->SpeedButton2, &ThyglForm::SpeedButton2Click},
        {ui->SpeedButton3, &ThyglForm::SpeedButton3Click},
        {ui->SpeedButton4, &ThyglForm::SpeedButton4Click},
        {ui->SpeedButton5, &ThyglForm::SpeedButton5Click},
        {ui->SpeedButton6, &ThyglForm::SpeedButton6Click},
        {ui->SpeedButton7, &ThyglForm::SpeedButton7Click},
        {ui->SpeedButton8, &ThyglForm::SpeedButton8Click},
        {ui->SpeedButton9, &ThyglForm::SpeedButton9Click},
        {ui->SpeedButton10, &ThyglForm::SpeedButton10Click},
        {ui->SpeedButton11, &ThyglForm::SpeedButton11Click},
        {ui->SpeedButton12, &ThyglForm::SpeedButton12Click},
        {ui->SpeedButton13, &ThyglForm::SpeedButton13Click},
        {ui->SpeedButton14, &ThyglForm::SpeedButton14Click},
        {ui->SpeedButton15, &ThyglForm::SpeedButton15Click},
        {ui->SpeedButton16, &ThyglForm::SpeedButton16Click},
        {ui->SpeedButton17, &ThyglForm::SpeedButton17Click},
        {ui->SpeedButton18, &ThyglForm::SpeedButton18Click},
        {ui->SpeedButton19, &ThyglForm::SpeedButton19Click},
        {ui->SpeedButton20, &ThyglForm::SpeedButton20Click},
        {ui->SpeedButton21, &ThyglForm::SpeedButton21Click},
        {ui->SpeedButton22, &ThyglForm::SpeedButton22Click},
        {ui->SpeedButton23, &ThyglForm::SpeedButton23Click},
        {ui->SpeedButton24, &ThyglForm::SpeedButton24Click}};
    for (const auto& [button, slot] : buttons) {
        connect(button, &QPushButton::clicked, this, slot);
    }
    // The widths stand in the column order of each query. A column added to or moved in a query
    // needs the same change in its list here.
    static const QList<int> consumption{70, 70, 90, 65, 65, 65, 65, 65, 75, 75, 120};
    static const QList<int> transfers{120, 120, 120, 120, 230, 120};
    static const QList<int> recharges{120, 120, 230, 120, 120, 120};
    static const QList<int> countRecharges{120, 120, 120, 120, 120, 230};
    static const QList<int> redemptions{kHiddenColumn, 95, 95, 129, 95, 129, 95, 95, 95};
    // The position in this vector is the page number less 2, which Page() relies on. The control
    // numbers do not follow that order: the fourth entry, page 5, uses Edit6 and DBGrid11, while
    // the fifth, page 6, uses Edit5 and DBGrid5. The report pointers are borrowed from the
    // window's unique_ptr members and stay valid as long as the window does.
    pages_ = {{ui->Edit2, ui->DateEdit1, ui->MaskEdit1, ui->DateEdit2, ui->MaskEdit2, ui->DBGrid2,
               &dm.ADOQ_hyxf, consumption, HyxfqkreportForm.get(), true},
              {ui->Edit3, ui->DateEdit3, ui->MaskEdit3, ui->DateEdit4, ui->MaskEdit4, ui->DBGrid3,
               &dm.ADOQ_hyzz, transfers, HyzzhzreportForm.get(), true},
              {ui->Edit4, ui->DateEdit5, ui->MaskEdit5, ui->DateEdit6, ui->MaskEdit6, ui->DBGrid4,
               &dm.ADOQ_hycz, recharges, HyczhzreportForm.get(), true},
              {ui->Edit6, ui->DateEdit9, ui->MaskEdit9, ui->DateEdit10, ui->MaskEdit10,
               ui->DBGrid11, &dm.ADOQ_hyjccz, countRecharges, HyjcczhzreportForm.get(), true},
              {ui->Edit5, ui->DateEdit7, ui->MaskEdit7, ui->DateEdit8, ui->MaskEdit8, ui->DBGrid5,
               &dm.ADOQ_dhspjl, redemptions, DhspjlreportForm.get(), false}};

    connect(ui->DBGrid1, &QTableView::clicked, this, &ThyglForm::DBGrid1CellClick);
    // A double click takes the button's own path, so it passes the same check of the right to
    // change a member.
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &ThyglForm::SpeedButton2Click);
}

ThyglForm::~ThyglForm() { delete ui; }

// Pages are counted from 1 and page 1 is the member list, which has no entry. Page 2 therefore
// maps to index 0 and page 6 to index 4; at() throws for a number outside that range, including 1,
// where the subtraction wraps to a huge index.
const ThyglForm::PeriodPage& ThyglForm::Page(int page) const {
    return pages_.at(static_cast<size_t>(page - 2));
}

namespace {

// The record lists under the member list, with their widths.
std::vector<RecordList> RecordLists() {
    TvexmorDMForm& dm = *vexmorDMForm;
    // The order here must match the grids array in ReloadRecordGrids, which pairs the two by
    // index.
    return {{&dm.ADOQ_hyjcxxhybh, {162, 230, 200, 230}},
            {&dm.ADOQ_jzdhybh, {70, 70, 90, 65, 65, 65, 65, 65, 70, 70, 120}},
            {&dm.ADOQ_hyzzhybh, {130, 130, 130, 130, 170, 130}},
            {&dm.ADOQ_hyczhybh, {120, 120, 180, 140, 140, 120}},
            {&dm.ADOQ_hyjcczhybh, {120, 120, 140, 140, 120, 180}}};
}

}  // namespace

void ThyglForm::PrepareForOpening() {
    ui->ComboBox1->clear();
    // The entry for all levels is added first so that index 0, selected below, stands for no
    // particular level.
    ui->ComboBox1->addItem(QStringLiteral("所有等级"));
    Query& levels = ChangeQuery(QStringLiteral("select [会员等级] from [会员等级] order by rowid"));
    levels.open();
    for (levels.first(); !levels.eof(); levels.next()) {
        ui->ComboBox1->addItem(levels.field(0).asString());
    }
    levels.close();
    ui->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* keyword : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6}) {
        keyword->clear();
    }
    // The list keeps its rows and its filter between openings, so a filter left from earlier has
    // to go before the list is shown again.
    vexmorDMForm->ADODS_hyxx.clearFilter();
    ReopenMemberList();

    ui->ComboBox2->setCurrentIndex(0);
    // The bounds match the five entries of pages_. Another period page needs both changed.
    for (int page = 2; page <= 6; ++page) {
        const PeriodPage& p = Page(page);
        // The period controls are preset first because BindPeriod takes the query's parameters
        // from them; binding earlier would load the rows of the previous period.
        PresetPeriod(p.date1, p.time1, p.date2, p.time2);
        p.list->close();
        BindPeriod(*p.list, p.date1, p.time1, p.date2, p.time2);
        p.list->open();
        p.list->clearFilter();
        ReloadPeriodGrid(p);
    }
    // Reopening the member list has made its first row current, so an empty number would load that
    // member's records. Passing a key instead keeps OpenMemberRecords from falling back to the
    // current member.
    OpenMemberRecords(NoMatchKey);
    ui->PageControl1->setCurrentIndex(0);
    ui->PageControl2->setCurrentIndex(0);
}

bool ThyglForm::HasCurrentMember() const { return HasCurrentRow(vexmorDMForm->ADODS_hyxx); }

QString ThyglForm::CurrentMemberNumber() const {
    if (!HasCurrentMember()) return {};
    return vexmorDMForm->ADODS_hyxx.field(kMemberNumber).asString();
}

Query& ThyglForm::MemberList() const { return vexmorDMForm->ADODS_hyxx; }

bool ThyglForm::HasCurrentRedemption() const { return HasCurrentRow(vexmorDMForm->ADOQ_dhspjl); }

Query& ThyglForm::RedemptionList() const { return vexmorDMForm->ADOQ_dhspjl; }

void ThyglForm::ReopenMemberList() {
    OpenMemberList(vexmorDMForm->ADODS_hyxx);
    LayOutMemberList();
}

// Inside the class the method's name hides the free function of the same name, hence the leading
// :: on the call. Unlike ReopenMemberList, which goes to the first row, this keeps the record
// number where it can.
void ThyglForm::RefreshMemberList() {
    ::RefreshMemberList(vexmorDMForm->ADODS_hyxx);
    LayOutMemberList();
}

void ThyglForm::LayOutMemberList() { MemberGridLayout(ui->DBGrid1); }

// An empty number stands for the current member. If no member is current either, the empty text
// itself is bound, so callers that want to avoid this check HasCurrentMember first, as
// DBGrid1CellClick does.
void ThyglForm::OpenMemberRecords(const QString& memberNumber) {
    const QString number = memberNumber.isEmpty() ? CurrentMemberNumber() : memberNumber;
    for (const RecordList& records : RecordLists()) {
        records.query->close();
        records.query->bindText(QStringLiteral("hybh"), number);
        records.query->open();
    }
    ReloadRecordGrids();
    ui->PageControl2->setCurrentIndex(0);
}

void ThyglForm::ReloadRecordGrids() {
    const std::vector<RecordList> lists = RecordLists();
    QTableView* grids[] = {ui->DBGrid6, ui->DBGrid7, ui->DBGrid8, ui->DBGrid9, ui->DBGrid10};
    for (size_t i = 0; i < lists.size(); ++i) ReloadQueryGrid(grids[i], lists[i].widths);
}

void ThyglForm::ReloadPeriodGrid(const PeriodPage& page) {
    ReloadQueryGrid(page.grid, page.widths);
}

void ThyglForm::QueryPeriodPage(int page) { RunPeriodQuery(Page(page)); }

void ThyglForm::ReloadPeriodList(int page) { ReloadPeriodGrid(Page(page)); }

// Works in two stages: the period goes into the query's parameters and decides which rows are
// read, then the keyword and type narrow those rows through a filter. A changed date therefore
// takes effect only when the query is run again, not when a filter is set.
void ThyglForm::RunPeriodQuery(const PeriodPage& page) {
    Query& list = *page.list;
    list.close();
    BindPeriod(list, page.date1, page.time1, page.date2, page.time2);
    list.open();
    list.clearFilter();
    ListFilter filter;
    // The transfer page is recognised by the address of its query, not by its page number. It is
    // the one page that also reads ComboBox2.
    if (page.list == &vexmorDMForm->ADOQ_hyzz) {
        // The transfer type by the first two characters of the entry ("转出",
        // "转入"), then the name alone.
        if (ui->ComboBox2->currentIndex() > 0) {
            filter = ListFilter::equals(QStringLiteral("转帐类型"),
                                        ui->ComboBox2->currentText().left(2));
        }
        filter = filter && KeywordFilter(kMemberName, page.keyword->text());
    } else {
        // The other four pages match the keyword against the member's number or name, so their
        // queries must deliver both columns.
        filter = CodeOrNameFilter(kMemberNumber, kMemberName, page.keyword->text());
    }
    list.setFilter(filter);
    ReloadPeriodGrid(page);
}

void ThyglForm::PrintPeriodPage(const PeriodPage& page) {
    MemberListReport& report = *page.report;
    // The redemption page has this flag off, so its report is given a count but neither period nor
    // maker.
    if (page.periodLabels) {
        report.SetPeriod(page.date1->text() + QLatin1Char(' ') + page.time1->text(),
                         page.date2->text() + QLatin1Char(' ') + page.time2->text());
        report.SetMaker(CurrentOperatorName());
    }
    report.SetCount(page.list->recordCount());
    report.Preview(*page.list);
}

// The shared gate for actions on the current member. The right is checked first, then the row, and
// the hook runs only when both hold. An empty hook is skipped, since calling an empty
// std::function would throw.
void ThyglForm::RunMemberHook(const QString& rightsName, const std::function<void()>& hook) {
    if (!CheckOperatorRight(rightsName)) return;
    if (!HasCurrentMember()) return;
    if (hook) hook();
}

void ThyglForm::SpeedButton1Click() {
    // Adding needs no current member, so the right is checked directly here; RunMemberHook would
    // refuse to add to an empty list.
    if (!CheckOperatorRight(QStringLiteral("添加会员"))) return;
    if (HyxxForm) HyxxForm->OpenForAdding();
}

void ThyglForm::SpeedButton2Click() {
    RunMemberHook(QStringLiteral("修改会员"), [this] {
        if (HyxxForm) HyxxForm->OpenForChanging(vexmorDMForm->ADODS_hyxx);
    });
}

void ThyglForm::SpeedButton3Click() {
    RunMemberHook(QStringLiteral("删除会员"), [this] {
        if (!ShowPrompt(QStringLiteral("删除后将不能恢复，真的要删除？"), PromptKind::Question,
                        kPromptCaption, this)) {
            return;
        }
        Query& members = vexmorDMForm->ADODS_hyxx;
        // Read before the deletion because ReopenMemberList makes the first row current. If row 7
        // of 20 is deleted, the former row 8 becomes row 7, and moving to 7 keeps the operator at
        // the same spot instead of at the top.
        const int row = members.recNo();
        try {
            DeleteMember(members.field(kMemberNumber).asString(), [this, row] {
                // The next member moves into the deleted one's place.
                ReopenMemberList();
                vexmorDMForm->ADODS_hyxx.moveTo(row);
                // ReopenMemberList laid the grid out while the first row was still current, so it
                // is laid out once more after the move.
                LayOutMemberList();
            });
        } catch (...) {
            ReopenMemberList();  // nothing was deleted; the list shows the tables again
            // Rethrown so that the failure still reaches the caller once the list has been
            // restored.
            throw;
        }
    });
}

void ThyglForm::SpeedButton4Click() { RunMemberHook(QStringLiteral("会员充值"), RechargeMember); }

void ThyglForm::SpeedButton5Click() {
    RunMemberHook(QStringLiteral("会员转帐"), TransferFromMember);
}

void ThyglForm::SpeedButton6Click() { RunMemberHook(QStringLiteral("兑换商品"), RedeemPoints); }

void ThyglForm::SpeedButton7Click() {
    RunMemberHook(QStringLiteral("改密码"), [this] {
        if (XgmmForm) XgmmForm->OpenForMember(CurrentMemberNumber());
    });
}

// Searches by filter alone: the rows already read are narrowed by name and level together, and the
// table is not queried again.
void ThyglForm::SpeedButton8Click() {
    Query& members = vexmorDMForm->ADODS_hyxx;
    members.clearFilter();
    members.setFilter(KeywordFilter(kMemberName, ui->Edit1->text()) &&
                      ComboFilter(QStringLiteral("会员等级"), ui->ComboBox1));
    LayOutMemberList();
}

void ThyglForm::SpeedButton9Click() {
    const Query& members = vexmorDMForm->ADODS_hyxx;
    HyxxreportForm->SetCount(members.recordCount());
    HyxxreportForm->Preview(members);
}

void ThyglForm::SpeedButton10Click() {
    RunMemberHook(QStringLiteral("会员补卡"), [this] {
        if (HyhkForm) HyhkForm->OpenForMember(vexmorDMForm->ADODS_hyxx);
    });
}

// Connected to the grid's clicked signal, so the record lists follow a click on a row and not
// every change of the current row.
void ThyglForm::DBGrid1CellClick() {
    if (!HasCurrentMember()) return;
    OpenMemberRecords();
}

void ThyglForm::SpeedButton11Click() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<const char*, void (ThyglForm::*)()> entries[] = {
        {"所有帐单", &ThyglForm::N1Click}, {"结帐帐单", &ThyglForm::N2Click},
        {"挂帐帐单", &ThyglForm::N3Click}, {"免费帐单", &ThyglForm::N4Click},
        {"已退帐单", &ThyglForm::N5Click}, {"会员充值", &ThyglForm::N6Click}};
    for (const auto& [caption, slot] : entries) {
        connect(menu.addAction(QString::fromUtf8(caption)), &QAction::triggered, this, slot);
    }
    // The menu is a local object. exec() returns only after an entry was chosen or the menu
    // dismissed, so the chosen slot has run before the menu is destroyed.
    menu.exec(QCursor::pos());
}

void ThyglForm::SpeedButton12Click() { QueryPeriodPage(2); }

void ThyglForm::SpeedButton13Click() { N1Click(); }

void ThyglForm::SpeedButton14Click() {
    const Query& bills = vexmorDMForm->ADOQ_hyxf;
    if (!HasCurrentRow(bills)) return;
    Query& lines = vexmorDMForm->ADOQ_grxfmx;
    // Closed before binding so that the reopened query reads the lines of the bill now current,
    // not those of the bill printed last.
    lines.close();
    lines.bindText(QStringLiteral("zdh"), bills.field(QStringLiteral("帐单号")).asString());
    lines.open();
    GrxfmxreportForm->PreviewLines(lines);
}

void ThyglForm::SpeedButton15Click() { PrintPeriodPage(Page(2)); }

// Narrows the bills already loaded on page 2 without running the period query again. An empty
// state removes the filter altogether, including a keyword filter set by RunPeriodQuery, so all
// bills of the loaded period show.
void ThyglForm::SetBillStateFilter(const QString& state) {
    Query& bills = vexmorDMForm->ADOQ_hyxf;
    if (state.isEmpty()) {
        bills.clearFilter();
    } else {
        bills.setFilter(ListFilter::equals(QStringLiteral("结算状态"), state));
    }
    ReloadPeriodGrid(Page(2));
}

void ThyglForm::N1Click() { SetBillStateFilter({}); }
void ThyglForm::N2Click() { SetBillStateFilter(QStringLiteral("已结帐")); }
void ThyglForm::N3Click() { SetBillStateFilter(QStringLiteral("挂帐")); }
void ThyglForm::N4Click() { SetBillStateFilter(QStringLiteral("免费")); }
void ThyglForm::N5Click() { SetBillStateFilter(QStringLiteral("退单")); }
// The state stored for recharges differs from the menu's caption, so this text must follow the
// data and not the menu.
void ThyglForm::N6Click() { SetBillStateFilter(QStringLiteral("充值卡充值")); }

void ThyglForm::SpeedButton16Click() { QueryPeriodPage(3); }
void ThyglForm::SpeedButton17Click() { PrintPeriodPage(Page(3)); }
void ThyglForm::SpeedButton18Click() { QueryPeriodPage(4); }
void ThyglForm::SpeedButton19Click() { PrintPeriodPage(Page(4)); }
void ThyglForm::SpeedButton21Click() { QueryPeriodPage(5); }
void ThyglForm::SpeedButton22Click() { PrintPeriodPage(Page(5)); }
void ThyglForm::SpeedButton23Click() { QueryPeriodPage(6); }
void ThyglForm::SpeedButton24Click() { PrintPeriodPage(Page(6)); }

void ThyglForm::SpeedButton20Click() {
    if (!HasCurrentRedemption()) return;
    if (DeleteRedemption) DeleteRedemption();
}

// QDialog routes accept(), reject() and closing the window through done(), so the lists are
// released whichever way the dialog ends.
void ThyglForm::done(int result) {
    Query& members = vexmorDMForm->ADODS_hyxx;
    // Cleared before closing because CloseMemberList keeps the rows and their filter, and the SMS
    // window shares this list; a search made here would otherwise still apply there.
    members.clearFilter();
    CloseMemberList(members);
    LayOutMemberList();
    for (const PeriodPage& page : pages_) {
        page.list->clearFilter();
        page.list->close();
        ReloadPeriodGrid(page);
    }
    // The base call comes last because it hides the dialog and emits finished(), by which time the
    // shared lists are already closed.
    QDialog::done(result);
}
