/*
 * Shows the reservations and lets the user search, filter, print, delete, cancel and restore them.
 * The rows live in the shared query ADODS_ydbj, opened by PrepareForOpening and closed by done;
 * filters are set on that open query and ReloadList then lays the grid out again. Deleting,
 * cancelling and restoring each change the reservation and its unit in one transaction, then
 * refresh the query. Adding and editing are left to the callbacks OpenNewReservation and
 * OpenReservationForEdit.
 */
#include "frontdesk/reservation_list.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTableView>

#include "core/unit_reservations.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/reservation_list_report.h"
#include "frontdesk/time_range_dialog.h"
#include "platform/data/list_filter.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_reservation_list.h"

namespace {

// Every column of [预订包间] in table order; [编号] hidden.
const QList<int> kReservationWidths{kHiddenColumn, 80, 80,  80,  80,  80,  120,
                                    120,           80, 120, 120, 120, 120, 200};

Query& Reservations() { return vexmorDMForm->ADODS_ydbj; }

// These three read the current row of the list, so callers check HasCurrentRow first.
QString CurrentUnit() { return Reservations().field(QStringLiteral("房间编号")).asString(); }
qint64 CurrentKey() { return Reservations().field(QStringLiteral("编号")).asInt(); }
QString CurrentState() { return Reservations().field(QStringLiteral("预订状态")).asString(); }

// The reservation's state := `state`, then the unit follows by the
// reservation rules; one transaction.
void SetReservationState(qint64 key, const QString& state, const QString& unit) {
    // The guard spans both the reservation and its unit: if either step throws, commit is not
    // reached and neither change is kept.
    TransactionGuard guard(vexmorDMForm->mainADOC);
    Query& change =
        ChangeQuery(QStringLiteral("update [预订包间] set [预订状态]=:ydzt where [编号]=:bh"));
    change.bindText(QStringLiteral("ydzt"), state);
    change.bindInt(QStringLiteral("bh"), key);
    change.exec();
    // Restoring a reservation tries to take the unit again, while any other state tries to give it
    // up. Both calls come after the update, so they run with the new state already written in this
    // transaction.
    if (state == kReservationActive) {
        ReserveUnitIfFree(unit);
    } else {
        ReleaseUnitIfUnreserved(unit);
    }
    guard.commit();
}

}  // namespace

TydglForm::TydglForm(QWidget* parent) : QDialog(parent), ui(new Ui::TydglForm) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    Query* list = &Reservations();
    BindQueryGrid(ui->DBGrid1, list);
    GridLook look;
    look.selectedFill = QColor(50, 255, 50);
    look.selectedText = QColor(50, 50, 50);
    // Captures the query pointer, not a row, so the colour follows the data at the time of
    // painting: blue for an active reservation, grey for any other state.
    look.rowTextColor = [list](int row) {
        const int column = list->fieldIndex(QStringLiteral("预订状态"));
        // The grid may ask while the column is not there or for a row past the end; a default
        // QColor is returned then instead of reading a missing field.
        if (column < 0 || row >= list->recordCount()) return QColor();
        return list->fieldAt(row, column).asString() == kReservationActive ? QColor(0, 0, 255)
                                                                           : QColor(128, 128, 128);
    };
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(look);
    }

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("今天预订到达的宾客"));
    N2 = PopupMenu1->addAction(QStringLiteral("明天预订到达的宾客"));
    N3 = PopupMenu1->addAction(QStringLiteral("预订时间范围在......"));
    PopupMenu2 = new QMenu(this);
    N4 = PopupMenu2->addAction(QStringLiteral("取消"));
    N5 = PopupMenu2->addAction(QStringLiteral("还原"));
    // Each action is paired with its slot, and the loop below also names them N1 to N5 by
    // position, so a new entry belongs at the end if the names are to stay.
    const QList<std::pair<QAction*, void (TydglForm::*)()>> actions{{N1, &TydglForm::N1Click},
                                                                    {N2, &TydglForm::N2Click},
                                                                    {N3, &TydglForm::N3Click},
                                                                    {N4, &TydglForm::N4Click},
                                                                    {N5, &TydglForm::N5Click}};
    int n = 1;
    for (const auto& [action, slot] : actions) {
        action->setObjectName(QStringLiteral("N%1").arg(n++));
        connect(action, &QAction::triggered, this, slot);
    }

    const QList<std::pair<QPushButton*, void (TydglForm::*)()>> buttons{
        {ui->BitBtn1, &TydglForm::BitBtn1Click}, {ui->BitBtn2, &TydglForm::BitBtn2Click},
        {ui->BitBtn3, &TydglForm::BitBtn3Click}, {ui->BitBtn4, &TydglForm::BitBtn4Click},
        {ui->BitBtn5, &TydglForm::BitBtn5Click}, {ui->BitBtn6, &TydglForm::BitBtn6Click},
        {ui->BitBtn7, &TydglForm::BitBtn7Click}, {ui->BitBtn8, &TydglForm::BitBtn8Click},
        {ui->BitBtn9, &TydglForm::BitBtn9Click}};
    for (const auto& [button, slot] : buttons) connect(button, &QPushButton::clicked, this, slot);
    // A double click edits the row just as BitBtn2 does; the lambda drops the index that the
    // signal passes, which the slot does not take.
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, [this] { BitBtn2Click(); });
}

TydglForm::~TydglForm() { delete ui; }

// Lays out the grid without touching the query. It is also called by the reservation entry window
// after a save.
void TydglForm::ReloadList() { ReloadQueryGrid(ui->DBGrid1, kReservationWidths); }

// The filter is dropped while the query is closed, so each opening starts with the full list
// whatever was searched for last.
void TydglForm::PrepareForOpening() {
    ui->Edit1->clear();
    Query& list = Reservations();
    list.close();
    list.clearFilter();
    list.open();
    ReloadList();
}

void TydglForm::BitBtn1Click() {
    // An opener that has not been set makes the button do nothing.
    if (OpenNewReservation) OpenNewReservation();
}

void TydglForm::BitBtn2Click() {
    if (!HasCurrentRow(Reservations())) return;
    if (OpenReservationForEdit) OpenReservationForEdit();
}

void TydglForm::BitBtn3Click() {
    Query& list = Reservations();
    if (!HasCurrentRow(list)) return;
    if (!ShowPrompt(QStringLiteral("删除后将不能恢复，真的要删除？"), PromptKind::Question,
                    kPromptCaption, this)) {
        return;
    }
    // The unit and the key are read before the delete, while the row they come from is still
    // current.
    const QString unit = CurrentUnit();
    const qint64 key = CurrentKey();
    {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        Query& change = ChangeQuery(QStringLiteral("delete from [预订包间] where [编号]=:bh"));
        change.bindInt(QStringLiteral("bh"), key);
        change.exec();
        // This follows the delete inside the same transaction, so the unit is judged without the
        // row just removed.
        ReleaseUnitIfUnreserved(unit);
        guard.commit();
    }
    // The refresh waits until the guard's block has ended, so the list is read again after the
    // commit.
    list.refresh();
    ReloadList();
}

void TydglForm::BitBtn4Click() {
    Query& list = Reservations();
    // The old filter goes first, so an empty search text brings the whole list back. Otherwise a
    // row is kept when the keyword filter matches either its unit number or its guest's name.
    list.clearFilter();
    const QString text = ui->Edit1->text().trimmed();
    if (!text.isEmpty()) {
        list.setFilter(KeywordFilter(QStringLiteral("房间编号"), text) ||
                       KeywordFilter(QStringLiteral("宾客姓名"), text));
    }
    ReloadList();
}

void TydglForm::BitBtn5Click() { PopupMenu1->popup(QCursor::pos()); }

void TydglForm::BitBtn6Click() {
    Reservations().clearFilter();
    ReloadList();
}

void TydglForm::BitBtn7Click() {
    if (!YdbjreportForm) return;
    Query& list = Reservations();
    // The count comes from the same query that Preview is given just after.
    YdbjreportForm->SetRecordText(QStringLiteral("记录数：") + QString::number(list.recordCount()));
    YdbjreportForm->Preview(list);
}

void TydglForm::BitBtn8Click() { PopupMenu2->popup(QCursor::pos()); }

void TydglForm::BitBtn9Click() { reject(); }

// The filter is cleared here too, because the query is shared and would otherwise carry the filter
// to its next user.
void TydglForm::done(int result) {
    Query& list = Reservations();
    list.clearFilter();
    list.close();
    ReloadList();
    QDialog::done(result);
}

void TydglForm::FilterArrivals(const QDateTime& from, const QDateTime& to) {
    const QString column = QStringLiteral("预抵时间");
    // Both ends are included: a range from 08:00 to 14:00 keeps arrivals at exactly 08:00 and
    // exactly 14:00.
    Reservations().setFilter(ListFilter::compare(column, ListFilter::Op::GreaterOrEqual, from) &&
                             ListFilter::compare(column, ListFilter::Op::LessOrEqual, to));
    ReloadList();
}

void TydglForm::FilterArrivalsOn(const QDate& day) {
    // The day runs from 00:00:00 through 23:59:59, so an arrival at midnight belongs to the day
    // that begins then.
    FilterArrivals(QDateTime(day, QTime(0, 0, 0)), QDateTime(day, QTime(23, 59, 59)));
}

void TydglForm::N1Click() { FilterArrivalsOn(Today()); }

void TydglForm::N2Click() { FilterArrivalsOn(Today().addDays(1)); }

void TydglForm::N3Click() {
    if (!SjcxForm) return;
    const QDateTime now = Now();
    // The range offered is the six hours up to now: at 14:00 it runs from 08:00 to 14:00.
    // RangeStart and RangeEnd are read only after the dialog was accepted, and any other result
    // leaves the present filter in place.
    SjcxForm->Prepare(QStringLiteral("预订时间在...."), QStringLiteral("预订时间："),
                      now.addSecs(-6 * 3600), now);
    if (PrepareAndShow(SjcxForm) != QDialog::Accepted) return;
    FilterArrivals(SjcxForm->RangeStart, SjcxForm->RangeEnd);
}

void TydglForm::N4Click() {
    Query& list = Reservations();
    if (!HasCurrentRow(list)) return;
    if (CurrentState() == kReservationCancelled) {
        ShowPrompt(QStringLiteral("只能取消预订状态的记录！"), PromptKind::Warning, kPromptCaption,
                   this);
        return;
    }
    if (!ShowPrompt(QStringLiteral("确认[取消]该预订吗？"), PromptKind::Question, kPromptCaption,
                    this)) {
        return;
    }
    // The key and the unit are read from the current row while the list is still unchanged; the
    // refresh comes only after SetReservationState has committed.
    SetReservationState(CurrentKey(), kReservationCancelled, CurrentUnit());
    list.refresh();
    ReloadList();
}

void TydglForm::N5Click() {
    Query& list = Reservations();
    if (!HasCurrentRow(list)) return;
    if (CurrentState() == kReservationActive) {
        ShowPrompt(QStringLiteral("该预订没有取消，不需要还原！"), PromptKind::Warning,
                   kPromptCaption, this);
        return;
    }
    if (!ShowPrompt(QStringLiteral("确认[还原]该预订吗？"), PromptKind::Question, kPromptCaption,
                    this)) {
        return;
    }
    // Restoring goes the same way as cancelling but with the active state, which makes
    // SetReservationState try to reserve the unit again.
    SetReservationState(CurrentKey(), kReservationActive, CurrentUnit());
    list.refresh();
    ReloadList();
}
