/*
 * Shows the technicians twice: as a filtered grid on ADODS_jsgl and as an icon list that
 * RebuildStateView fills from ADODS_listjs. PrepareForOpening must run before each showing; it
 * opens the grid's query, which stays open until done() closes it. The state buttons go through
 * ChangeState, which writes the current grid row and then updates the matching icon. The view
 * buttons and the popup menu go through RebuildStateView and leave the grid alone.
 */
#include "settings/technician_management_window.h"

#include <QCursor>
#include <QListWidget>
#include <QMenu>

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/technician_rota_dialog.h"
#include "settings/technician_state_icons.h"
#include "ui_technician_management_window.h"

namespace {

// These texts are compared with and written to [当前状态] as they stand, so they must match the stored
// values exactly; the technician dialog inserts '闲' for a new technician.
const QString kFree = QStringLiteral("闲");
const QString kBusy = QStringLiteral("忙");
const QString kOffDuty = QStringLiteral("停工");

// Every column of [技师], in table order.
const QList<int> kTechnicianWidths{50, 60, 60, 40, 65, 65, 60, 60, 180, 100, 120, 150};

}  // namespace

TjsglForm::TjsglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjsglForm) {
    ui->setupUi(this);
    JspbForm = new TjspbForm(this);
    PopupMenu1 = new QMenu(this);
    // The menu shows the form's own actions and does not own them; their triggered signals are
    // connected below.
    PopupMenu1->addActions({ui->N1, ui->N2, ui->N3, ui->N4});

    Query* technicians = &vexmorDMForm->ADODS_jsgl;
    BindQueryGrid(ui->DBGrid1, technicians);
    // Off-duty technicians in grey, busy ones in red; the selected cell in
    // blue on green.
    GridLook look;
    look.selectedText = QColor(50, 50, 255);
    // The delegate keeps this function after the constructor has returned, so the query pointer is
    // captured by value; a reference to the local variable would dangle.
    look.rowTextColor = [technicians](int row) {
        const int column = technicians->fieldIndex(QStringLiteral("当前状态"));
        // An invalid QColor stands for "no colour of its own" when the column is missing or the
        // row lies past the end, and no field is read then.
        if (column < 0 || row >= technicians->recordCount()) return QColor();
        const QString state = technicians->fieldAt(row, column).asString();
        if (state == kOffDuty) return QColor(128, 128, 128);
        if (state == kBusy) return QColor(Qt::red);
        return QColor(Qt::black);
    };
    // The cast gives null when the grid has another kind of delegate, and the grid then keeps its
    // present look.
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(look);
    }

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjsglForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TjsglForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TjsglForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TjsglForm::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TjsglForm::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &TjsglForm::BitBtn6Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TjsglForm::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TjsglForm::BitBtn8Click);
    connect(ui->BitBtn9, &QPushButton::clicked, this, &TjsglForm::BitBtn9Click);
    connect(ui->BitBtn10, &QPushButton::clicked, this, &TjsglForm::BitBtn10Click);
    connect(ui->BitBtn11, &QPushButton::clicked, this, &TjsglForm::BitBtn11Click);
    connect(ui->BitBtn12, &QPushButton::clicked, this, &TjsglForm::BitBtn12Click);
    connect(ui->BitBtn13, &QPushButton::clicked, this, &TjsglForm::BitBtn13Click);
    connect(ui->N1, &QAction::triggered, this, &TjsglForm::N1Click);
    connect(ui->N2, &QAction::triggered, this, &TjsglForm::N2Click);
    connect(ui->N3, &QAction::triggered, this, &TjsglForm::N3Click);
    connect(ui->N4, &QAction::triggered, this, &TjsglForm::N4Click);
}

TjsglForm::~TjsglForm() { delete ui; }

void TjsglForm::ReloadList() { ReloadQueryGrid(ui->DBGrid1, kTechnicianWidths); }

void TjsglForm::PrepareForOpening() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(QStringLiteral("所有班次"));
    AppendFirstColumn(ui->ComboBox1, QStringLiteral("select [班次] from [班次] order by rowid"));
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit1->clear();

    Query& technicians = vexmorDMForm->ADODS_jsgl;
    // Closing and reopening without a filter gives current rows and drops what an earlier search
    // left behind, in step with the search fields reset above.
    technicians.close();
    technicians.clearFilter();
    technicians.open();
    ReloadList();
    RebuildStateView(QString());
    ui->PageControl1->setCurrentIndex(0);
}

// Accepting, rejecting and closing the window all pass through done(), so the shared query is left
// closed and unfiltered each time.
void TjsglForm::done(int result) {
    Query& technicians = vexmorDMForm->ADODS_jsgl;
    technicians.clearFilter();
    technicians.close();
    // Reloaded after the close, so that the grid does not go on showing rows of a closed query.
    ReloadQueryGrid(ui->DBGrid1);
    QDialog::done(result);
}

// Fills the icon list afresh from the database; an empty `state` shows every technician, otherwise
// only those in that state.
void TjsglForm::RebuildStateView(const QString& state) {
    ui->ListView1->clear();
    Query& states = vexmorDMForm->ADODS_listjs;
    states.close();
    states.clearFilter();
    states.open();
    if (!state.isEmpty()) states.setFilter(ListFilter::equals(QStringLiteral("当前状态"), state));
    for (states.first(); !states.eof(); states.next()) {
        const QString number = states.field(QStringLiteral("编号")).asString();
        const int icon =
            TechnicianStateIconIndex(states.field(QStringLiteral("当前状态")).asString());
        auto* item = new QListWidgetItem(TechnicianStateIcon(icon),
                                         number + QStringLiteral("(") +
                                             states.field(QStringLiteral("姓名")).asString() +
                                             QStringLiteral(")"),
                                         ui->ListView1);
        // The number is kept apart from the label, which also holds the name, so that ChangeState
        // can find the item without taking the text apart.
        item->setData(Qt::UserRole, number);
        item->setData(kStateIconRole, icon);
    }
    states.close();
    states.clearFilter();
}

void TjsglForm::BitBtn1Click() {
    Query& technicians = vexmorDMForm->ADODS_jsgl;
    // Shift and name are joined into one filter, so a technician has to meet both conditions.
    technicians.setFilter(ComboFilter(QStringLiteral("服务班次"), ui->ComboBox1) &&
                          KeywordFilter(QStringLiteral("姓名"), ui->Edit1->text()));
    ReloadList();
}

void TjsglForm::BitBtn2Click() {
    ui->ComboBox1->setCurrentIndex(0);
    ui->Edit1->clear();
    vexmorDMForm->ADODS_jsgl.clearFilter();
    ReloadList();
}

void TjsglForm::BitBtn3Click() {
    Query& technicians = vexmorDMForm->ADODS_jsgl;
    // Set before Preview, which shows the layout as it stands at that moment; the count comes from
    // the same query as the rows.
    FwsxxreportForm.SetSummaryText(QStringLiteral("记录数：") +
                                   QString::number(technicians.recordCount()));
    FwsxxreportForm.Preview(technicians);
}

// Does nothing without a current technician. The grid is reloaded after the rota dialog so that it
// shows the query's present rows.
void TjsglForm::BitBtn4Click() {
    if (!HasCurrentRow(vexmorDMForm->ADODS_jsgl)) return;
    JspbForm->Prepare();
    PrepareAndShow(JspbForm);
    ReloadList();
}

// Writes `state` to the current grid row once the user confirms; without a current row or on a
// refusal nothing changes. `clearService` also empties [当前服务对象].
void TjsglForm::ChangeState(const QString& state, bool clearService) {
    Query& technicians = vexmorDMForm->ADODS_jsgl;
    if (!HasCurrentRow(technicians)) return;
    if (!ShowPrompt(QStringLiteral("确定要改变技师状态吗？"), PromptKind::Question)) return;
    technicians.edit();
    technicians.setField(QStringLiteral("当前状态"), state);
    if (clearService) technicians.setField(QStringLiteral("当前服务对象"), QString());
    // Neither field written here is part of the search filter, which tests shift and name, so the
    // row stays in the list and the number read next is still this technician's.
    technicians.post();

    // The technician's icon follows, when the view shows the technician.
    const QString number = technicians.field(QStringLiteral("编号")).asString();
    const int icon = TechnicianStateIconIndex(state);
    // Only the icon is changed and the view is not rebuilt. If the view shows the '闲' technicians
    // and one is set to '忙', the item stays there with the busy icon until the next rebuild. No
    // match simply means the view leaves this technician out.
    for (int i = 0; i < ui->ListView1->count(); ++i) {
        QListWidgetItem* item = ui->ListView1->item(i);
        if (item->data(Qt::UserRole).toString() == number) {
            item->setIcon(TechnicianStateIcon(icon));
            item->setData(kStateIconRole, icon);
            break;
        }
    }
    ReloadList();
}

// Going off duty or becoming free ends the current service, so [当前服务对象] is emptied.
void TjsglForm::BitBtn5Click() { ChangeState(kOffDuty, true); }
void TjsglForm::BitBtn6Click() { ChangeState(kFree, true); }
void TjsglForm::BitBtn7Click() { ChangeState(kFree, true); }
// Setting a technician busy by hand keeps whatever [当前服务对象] holds.
void TjsglForm::BitBtn8Click() { ChangeState(kBusy, false); }

void TjsglForm::BitBtn9Click() { RebuildStateView(kFree); }
void TjsglForm::BitBtn10Click() { RebuildStateView(kBusy); }
void TjsglForm::BitBtn11Click() { RebuildStateView(kOffDuty); }
// popup() returns at once; the choice arrives later through the N1 to N4 actions.
void TjsglForm::BitBtn12Click() { PopupMenu1->popup(QCursor::pos()); }
void TjsglForm::BitBtn13Click() { RebuildStateView(QString()); }
void TjsglForm::N1Click() { RebuildStateView(QString()); }
void TjsglForm::N2Click() { RebuildStateView(kFree); }
void TjsglForm::N3Click() { RebuildStateView(kBusy); }
void TjsglForm::N4Click() { RebuildStateView(kOffDuty); }
