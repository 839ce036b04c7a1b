/*
 * Takes in a new reservation for one or more units, or changes the guest data and times of an
 * existing one. PrepareNew and PrepareChange fill the same controls and set AddMode, which decides
 * later which checks run and whether SaveNew or SaveChange writes. In add mode, choosing a type
 * fills the unit list, choosing a unit loads its booked guests, and SpeedButton1Click tests the
 * arrival against those guests before it appends the unit to the picked list. BitBtn1Click
 * validates, saves, reopens the reservation list and closes the window. The two grids run on data
 * module queries that done closes.
 */
#include "frontdesk/reservation_entry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTableView>

#include "core/board.h"
#include "core/scratch_table.h"
#include "core/sentinels.h"
#include "core/unit_reservations.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/member_lookup.h"
#include "frontdesk/reservation_list.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_reservation_entry.h"

namespace {

const QList<int> kBookedGuestWidths{60, 120, 120};
const QList<int> kPickedUnitWidths{110, 110};
const QString kBookedGuestsCaption = QStringLiteral("已预订的宾客");
const QString kNone = QStringLiteral("无");

Query& BookedGuests() { return vexmorDMForm->ADOQ_bjydbk; }
Query& PickedUnits() { return vexmorDMForm->ADODS_tmpydd; }

QString BookedGuestsCaptionFor(const QString& unitNumber) {
    return QStringLiteral("已预订 ") + unitNumber + QStringLiteral(" 的宾客");
}

// The trimmed text, or "无" when nothing is left.
QString OrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? kNone : trimmed;
}

// The look is set only when the grid's delegate is a GridLookDelegate; with another delegate the
// grid is still bound and keeps its own look.
void SetGridLook(QTableView* grid, Query* query) {
    BindQueryGrid(grid, query);
    GridLook look;
    look.selectedText = QColor(50, 50, 50);
    if (auto* delegate = qobject_cast<GridLookDelegate*>(grid->itemDelegate())) {
        delegate->setLook(look);
    }
}

}  // namespace

TyddjlrForm::TyddjlrForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyddjlrForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    SetGridLook(ui->DBGrid1, &BookedGuests());
    SetGridLook(ui->DBGrid2, &PickedUnits());
    // These four need eventFilter: Memo1 for the Enter key, the other three for the work done when
    // the focus leaves them.
    for (QWidget* w : {static_cast<QWidget*>(ui->Edit1), static_cast<QWidget*>(ui->DateEdit1),
                       static_cast<QWidget*>(ui->MaskEdit1), static_cast<QWidget*>(ui->Memo1)}) {
        w->installEventFilter(this);
    }
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TyddjlrForm::ComboBox1Change);
    connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this, &TyddjlrForm::ComboBox2Change);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TyddjlrForm::SpeedButton1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TyddjlrForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TyddjlrForm::BitBtn2Click);
}

TyddjlrForm::~TyddjlrForm() { delete ui; }

bool TyddjlrForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter leaves the remark too, as it does every other control here.
    if (watched == ui->Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad carries KeypadModifier, which is masked out so that both
        // Enter keys move on. With Shift, Ctrl or Alt held the key falls through to the memo.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            FocusNextControl(ui->Memo1);
            return true;
        }
    }
    // The event is not swallowed here: it goes on to the base class, so the control still finishes
    // its own focus handling.
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui->Edit1) Edit1Exit();
        if (watched == ui->DateEdit1 || watched == ui->MaskEdit1) ArrivalExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TyddjlrForm::FillTypes() {
    // Clearing the box and adding its first entry both move the current index, which would run
    // ComboBox1Change while types_ is still being filled.
    const QSignalBlocker block(ui->ComboBox1);
    ui->ComboBox1->clear();
    types_.clear();
    Query types(vexmorDMForm->mainADOC,
                QStringLiteral("select [项目名称],[项目性质],[项目类型] from [房间类型] order by "
                               "rowid"));
    types.open();
    for (; !types.eof(); types.next()) {
        UnitTypeKey key{types.field(0).asString(), types.field(1).asString(),
                        types.field(2).asString()};
        // The box and types_ grow together, one entry each per row, because FillUnits takes the
        // box's index as the index into types_. Sorting or filtering one without the other would
        // pair a caption with the wrong type.
        ui->ComboBox1->addItem(UnitTypeTabCaption(key.name, key.nature, key.kind));
        types_.append(key);
    }
    // Nothing is preselected, so ChoicesStand can tell that the user has not chosen yet.
    ui->ComboBox1->setCurrentIndex(-1);
}

// A room type's units by name; a wristband type's by name and nature. The
// entry is known by its position, so a name holding "(" is no trouble.
void TyddjlrForm::FillUnits(int typeIndex) {
    const QSignalBlocker block(ui->ComboBox2);
    ui->ComboBox2->clear();
    // An index of -1 means no type is chosen; the unit list is then left empty. PrepareNew relies
    // on this to start with no units.
    if (typeIndex < 0 || typeIndex >= types_.size()) return;
    const UnitTypeKey& type = types_[typeIndex];
    Query units(
        vexmorDMForm->mainADOC,
        type.isRoomType()
            ? QStringLiteral("select [编号] from [手牌房间] where [名称]=:mc order by [编号]")
            : QStringLiteral("select [编号] from [手牌房间] where [名称]=:mc and "
                             "[性质]=:xz order by [编号]"));
    units.bindText(QStringLiteral("mc"), type.name);
    // The nature is bound only for the statement that has :xz in it, so this condition must stay
    // the same as the one that picks the SQL text.
    if (!type.isRoomType()) units.bindText(QStringLiteral("xz"), type.nature);
    units.open();
    for (; !units.eof(); units.next()) ui->ComboBox2->addItem(units.field(0).asString());
    ui->ComboBox2->setCurrentIndex(-1);
}

void TyddjlrForm::ShowBookedGuests(const QString& unitNumber) {
    Query& booked = BookedGuests();
    booked.close();
    // Only reservations in the active state are loaded, so a cancelled one neither shows in the
    // grid nor counts in the overlap test of SpeedButton1Click.
    booked.bindText(QStringLiteral("cdbh"), unitNumber);
    booked.bindText(QStringLiteral("ydzt"), kReservationActive);
    booked.open();
    ReloadQueryGrid(ui->DBGrid1, kBookedGuestWidths);
}

void TyddjlrForm::SetTimes(const QDateTime& arrival, const QDateTime& hold,
                           const QDateTime& departure) {
    ui->DateEdit1->setDate(arrival.date());
    ui->MaskEdit1->setTime(arrival.time());
    ui->DateEdit2->setDate(hold.date());
    ui->MaskEdit2->setTime(hold.time());
    ui->DateEdit3->setDate(departure.date());
    ui->MaskEdit3->setTime(departure.time());
}

void TyddjlrForm::PrepareNew(const QString& pickedUnit) {
    FillTypes();
    FillUnits(-1);
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5}) edit->clear();
    ui->Memo1->clear();
    const QDateTime now = Now();
    // At 14:00 this proposes arrival at 15:00, hold until 16:00 and departure at 17:00, the same
    // gaps that ArrivalExit keeps. The date is carried along: opened at 22:30, the arrival is
    // 23:30 today and the hold ends at 00:30 tomorrow.
    SetTimes(now.addSecs(3600), now.addSecs(2 * 3600), now.addSecs(3 * 3600));
    ShowBookedGuests(NoMatchKey);
    // The reset must come before the unit picked in advance is appended, and the grid is reloaded
    // after both.
    ResetScratchTable(QStringLiteral("临时预订单"), PickedUnits());
    if (!pickedUnit.isEmpty()) {
        Query unit(vexmorDMForm->mainADOC,
                   QStringLiteral("select [名称],[性质],[类型] from [手牌房间] where [编号]=:bh"));
        unit.bindText(QStringLiteral("bh"), pickedUnit);
        unit.open();
        // A number that is not found in [手牌房间] is passed over, and the window opens with nothing
        // picked.
        if (!unit.eof()) {
            // The type is stored as the caption built by UnitTypeTabCaption, the same form that
            // ComboBox1 holds, so PrepareChange can find it again by its text.
            PickedUnits().appendRecord(
                {{QStringLiteral("预订类型"),
                  UnitTypeTabCaption(unit.field(0).asString(), unit.field(1).asString(),
                                     unit.field(2).asString())},
                 {QStringLiteral("预订房间"), pickedUnit}});
        }
    }
    ReloadQueryGrid(ui->DBGrid2, kPickedUnitWidths);
    AddMode = true;
    ReservationId = 0;
    ui->SpeedButton1->setEnabled(true);
    ui->GroupBox1->setTitle(kBookedGuestsCaption);
}

// The values come from the current row of ADODS_ydbj, so the reservation list must be open and
// standing on the row to be changed.
void TyddjlrForm::PrepareChange() {
    const Query& row = vexmorDMForm->ADODS_ydbj;
    const auto text = [&row](const char* column) {
        return row.field(QString::fromUtf8(column)).asString();
    };
    FillTypes();
    const QString unitNumber = text("房间编号");
    {
        const QSignalBlocker block(ui->ComboBox1);
        // A type that is no longer offered gives index -1, and FillUnits then leaves the unit list
        // empty. That does not stop the save, since a change writes neither the type nor the unit.
        ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(text("房间类型")));
    }
    FillUnits(ui->ComboBox1->currentIndex());
    {
        // Without the blocker, setting the index would run ComboBox2Change and load the booked
        // guests a first time. The explicit call further down loads them even when the unit is not
        // among the entries.
        const QSignalBlocker block(ui->ComboBox2);
        ui->ComboBox2->setCurrentIndex(ui->ComboBox2->findText(unitNumber));
    }
    ui->Edit1->setText(text("会员编号"));
    ui->Edit2->setText(text("宾客姓名"));
    ui->Edit3->setText(text("联系电话"));
    ui->Edit4->setText(text("公司名称"));
    ui->Edit5->setText(text("预订单号"));
    ui->Memo1->setPlainText(text("备注"));
    SetTimes(row.field(QStringLiteral("预抵时间")).asDateTime(),
             row.field(QStringLiteral("保留时间")).asDateTime(),
             row.field(QStringLiteral("预离时间")).asDateTime());
    ShowBookedGuests(unitNumber);
    ResetScratchTable(QStringLiteral("临时预订单"), PickedUnits());
    ReloadQueryGrid(ui->DBGrid2, kPickedUnitWidths);
    // A change concerns one existing row, so no unit can be added to the picked list in this mode.
    ui->SpeedButton1->setEnabled(false);
    ui->GroupBox1->setTitle(BookedGuestsCaptionFor(unitNumber));
    AddMode = false;
    // The key is kept in a member because SaveChange closes ADODS_ydbj before its update runs, and
    // the row can then no longer be asked.
    ReservationId = row.field(QStringLiteral("编号")).asInt();
}

void TyddjlrForm::ComboBox1Change() {
    // Blank text counts as no choice even when an entry is current, and -1 empties the unit list.
    FillUnits(ui->ComboBox1->currentText().trimmed().isEmpty() ? -1
                                                               : ui->ComboBox1->currentIndex());
}

void TyddjlrForm::ComboBox2Change() {
    const QString unitNumber = ui->ComboBox2->currentText();
    // With no unit current the text is empty, and the guests shown before stay as they are.
    if (unitNumber.isEmpty()) return;
    ui->GroupBox1->setTitle(BookedGuestsCaptionFor(unitNumber));
    ShowBookedGuests(unitNumber);
}

void TyddjlrForm::Edit1Exit() {
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) return;
    Query& member = OpenMemberByNumber(number);
    // An unknown number is passed over without a prompt and leaves the name and telephone as
    // typed, so a guest who is no member can still be entered.
    if (!member.eof()) {
        ui->Edit2->setText(member.field(QStringLiteral("会员姓名")).asString());
        ui->Edit3->setText(member.field(QStringLiteral("电话")).asString());
    }
    member.close();
}

// A half-typed arrival time is no time: nothing is recomputed until it is
// complete, and the save refuses it.
void TyddjlrForm::ArrivalExit() {
    const QTime time = ui->MaskEdit1->time();
    if (!time.isValid()) return;
    const QDateTime arrival(ui->DateEdit1->date(), time);
    const QDateTime hold = arrival.addSecs(3600);
    const QDateTime departure = arrival.addSecs(2 * 3600);
    // Both later times are overwritten each time an arrival field is left, so times that differ
    // from the usual gaps have to be set after the arrival. Arrival at 23:15 gives hold until
    // 00:15 and departure at 01:15, both on the next day, which is why the dates are set along
    // with the times.
    ui->DateEdit2->setDate(hold.date());
    ui->MaskEdit2->setTime(hold.time());
    ui->DateEdit3->setDate(departure.date());
    ui->MaskEdit3->setTime(departure.time());
}

// True when both a type and a unit are chosen; otherwise it prompts for the first one missing and
// puts the focus there. Adding a unit and saving a new reservation both pass through it.
bool TyddjlrForm::ChoicesStand() {
    if (ui->ComboBox1->currentText().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("请选择预订房间类型！"), PromptKind::Warning, kPromptCaption,
                   this);
        ui->ComboBox1->setFocus();
        return false;
    }
    if (ui->ComboBox2->currentText().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("请选择预订房间编号！"), PromptKind::Warning, kPromptCaption,
                   this);
        ui->ComboBox2->setFocus();
        return false;
    }
    return true;
}

void TyddjlrForm::SpeedButton1Click() {
    if (!ChoicesStand()) return;
    const QString unitNumber = ui->ComboBox2->currentText().trimmed();
    Query& picked = PickedUnits();
    // A unit may stand in the picked list once only, because SaveNew writes one reservation per
    // row and a second row would book the unit twice.
    for (int row = 0; row < picked.recordCount(); ++row) {
        if (picked.fieldAt(row, picked.fieldIndex(QStringLiteral("预订房间"))).asString() ==
            unitNumber) {
            ShowPrompt(QStringLiteral("此房间已添加！"), PromptKind::Error, kPromptCaption, this);
            return;
        }
    }
    // The time is checked before it is combined with the date, since the comparisons below need a
    // valid arrival.
    if (!TimesAreValid({ui->MaskEdit1})) return;
    const QDateTime arrival(ui->DateEdit1->date(), ui->MaskEdit1->time());
    // These rows belong to the unit now chosen in ComboBox2, as ComboBox2Change loaded them, so no
    // further query is needed.
    Query& booked = BookedGuests();
    const int from = booked.fieldIndex(QStringLiteral("预抵时间"));
    const int to = booked.fieldIndex(QStringLiteral("预离时间"));
    for (int row = 0; row < booked.recordCount(); ++row) {
        // Both ends count as taken: against a booking from 14:00 to 16:00, an arrival at 14:00 or
        // 16:00 asks the question and one at 16:01 does not.
        if (booked.fieldAt(row, from).asDateTime() <= arrival &&
            arrival <= booked.fieldAt(row, to).asDateTime()) {
            if (!ShowPrompt(QStringLiteral("此时间段已有人预订！还要预订此时间段吗？"),
                            PromptKind::Question, kPromptCaption, this)) {
                return;
            }
            // One agreement is enough; further bookings around the same time do not ask again.
            break;
        }
    }
    picked.appendRecord({{QStringLiteral("预订类型"), ui->ComboBox1->currentText().trimmed()},
                         {QStringLiteral("预订房间"), unitNumber}});
    ReloadQueryGrid(ui->DBGrid2, kPickedUnitWidths);
}

void TyddjlrForm::BitBtn1Click() {
    // The telephone must be checked before the loop below, which would turn an empty field into
    // "无" and let it pass.
    if (ui->Edit3->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("请输入联系电话！"), PromptKind::Warning, kPromptCaption, this);
        ui->Edit3->setFocus();
        return;
    }
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5}) {
        edit->setText(OrNone(edit->text()));
    }
    ui->Memo1->setPlainText(OrNone(ui->Memo1->toPlainText()));
    // These checks apply to a new reservation only; a change keeps its unit, and its picked list
    // is empty.
    if (AddMode) {
        if (!ChoicesStand()) return;
        if (PickedUnits().recordCount() == 0) {
            ShowPrompt(QStringLiteral("请先选择房间再预订！"), PromptKind::Warning, kPromptCaption,
                       this);
            return;
        }
    }
    if (!TimesAreValid({ui->MaskEdit1, ui->MaskEdit2, ui->MaskEdit3})) return;
    // Equal times pass: with arrival at 15:00, departure at 15:00 is accepted and 14:59 is
    // refused. The comparison includes the dates, so 01:00 on the next day is later than 23:00.
    if (QDateTime(ui->DateEdit3->date(), ui->MaskEdit3->time()) <
        QDateTime(ui->DateEdit1->date(), ui->MaskEdit1->time())) {
        ShowPrompt(QStringLiteral("预离时间不能早于预抵时间！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->MaskEdit3->setFocus();
        return;
    }
    // The list is closed while the rows are written; it comes back whatever
    // happens, so a failed save does not leave it empty behind this window.
    try {
        if (AddMode) {
            SaveNew();
        } else {
            SaveChange();
        }
    } catch (...) {
        try {
            ReopenList();
        } catch (...) {
            // The save's own error is the one reported.
        }
        // The inner handler has ended by now, so the bare throw passes on the exception of the
        // save. accept is not reached, and the window stays open with what was typed.
        throw;
    }
    ReopenList();
    accept();
}

// The guest's fields, the three times, the time of booking and the remark,
// as the insert and the update of a reservation name them.
void TyddjlrForm::BindGuestAndTimes(Query& statement, const QDateTime& bookedAt) {
    // Both statements must contain these ten parameter names. Two are easily confused: yudisj goes
    // to [预抵时间], the arrival, and yudingsj to [预订时间], the time of booking. What differs between
    // the statements, such as the state, the unit or the row's key, is bound by the caller.
    statement.bindText(QStringLiteral("hybh"), ui->Edit1->text().trimmed());
    statement.bindText(QStringLiteral("bkxm"), ui->Edit2->text().trimmed());
    statement.bindText(QStringLiteral("lxdh"), ui->Edit3->text().trimmed());
    statement.bindText(QStringLiteral("gsmc"), ui->Edit4->text().trimmed());
    statement.bindText(QStringLiteral("yddh"), ui->Edit5->text().trimmed());
    statement.bindDateTime(QStringLiteral("yudisj"),
                           QDateTime(ui->DateEdit1->date(), ui->MaskEdit1->time()));
    statement.bindDateTime(QStringLiteral("ylsj"),
                           QDateTime(ui->DateEdit3->date(), ui->MaskEdit3->time()));
    statement.bindDateTime(QStringLiteral("blsj"),
                           QDateTime(ui->DateEdit2->date(), ui->MaskEdit2->time()));
    statement.bindDateTime(QStringLiteral("yudingsj"), bookedAt);
    statement.bindText(QStringLiteral("bz"), ui->Memo1->toPlainText().trimmed());
}

void TyddjlrForm::SaveNew() {
    vexmorDMForm->ADODS_ydbj.close();
    Query& picked = PickedUnits();
    const int typeColumn = picked.fieldIndex(QStringLiteral("预订类型"));
    const int unitColumn = picked.fieldIndex(QStringLiteral("预订房间"));
    // Taken once before the loop, so the rows of one save share the same time of booking.
    const QDateTime now = Now();
    {
        // All rows and their units' states or none: a retry after a failure
        // must not find half of them written.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // Its own statement: the unit's state below runs ChangeQuery.
        Query insert(
            vexmorDMForm->mainADOC,
            QStringLiteral(
                "insert into [预订包间] "
                "([预订状态],[房间类型],[房间编号],[会员编号],[宾客姓名],[联系电话],[公司名称],"
                "[预订单号],[预抵时间],[预离时间],[保留时间],[预订时间],[备注]) values(:ydzt,:cdlx,"
                ":cdbh,:hybh,:bkxm,:lxdh,:gsmc,:yddh,:yudisj,:ylsj,:blsj,:yudingsj,:bz)"));
        // The one statement is bound afresh and run for each picked unit: three units give three
        // inserts and three calls of ReserveUnitIfFree, all before the single commit.
        for (int row = 0; row < picked.recordCount(); ++row) {
            const QString unitNumber = picked.fieldAt(row, unitColumn).asString();
            insert.bindText(QStringLiteral("ydzt"), kReservationActive);
            insert.bindText(QStringLiteral("cdlx"), picked.fieldAt(row, typeColumn).asString());
            insert.bindText(QStringLiteral("cdbh"), unitNumber);
            BindGuestAndTimes(insert, now);
            insert.exec();
            ReserveUnitIfFree(unitNumber);
        }
        guard.commit();
    }
}

// The state, type and unit of the reservation stay as they are, so no unit's state has to follow.
// The time of booking is replaced by the present time.
void TyddjlrForm::SaveChange() {
    vexmorDMForm->ADODS_ydbj.close();
    Query& update = ChangeQuery(QStringLiteral(
        "update [预订包间] set [会员编号]=:hybh,[宾客姓名]=:bkxm,[联系电话]=:lxdh,[公司名称]="
        ":gsmc,[预订单号]=:yddh,[预抵时间]=:yudisj,[预离时间]=:ylsj,[保留时间]=:blsj,[预订时间]"
        "=:yudingsj,[备注]=:bz where [编号]=:bh"));
    BindGuestAndTimes(update, Now());
    update.bindInt(QStringLiteral("bh"), ReservationId);
    update.exec();
}

void TyddjlrForm::ReopenList() {
    vexmorDMForm->ADODS_ydbj.open();
    // The pointer is null until it has been given; the query is reopened all the same and only the
    // layout of the list's grid is left out.
    if (YdglForm) YdglForm->ReloadList();
}

void TyddjlrForm::BitBtn2Click() { reject(); }

void TyddjlrForm::done(int result) {
    // Runs for a save as well as for a cancel. The grids are reloaded after both queries are
    // closed, so neither keeps showing old rows; the next opening fills them again.
    BookedGuests().close();
    PickedUnits().close();
    ReloadQueryGrid(ui->DBGrid1);
    ReloadQueryGrid(ui->DBGrid2);
    QDialog::done(result);
}

void OpenReservationEntry(TyddjlrForm* window, const QString& pickedUnit) {
    window->PrepareNew(pickedUnit);
    PrepareAndShow(window);
}

void OpenReservationEntryForChange(TyddjlrForm* window) {
    window->PrepareChange();
    PrepareAndShow(window);
}
