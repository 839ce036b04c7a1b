/*
 * Opens a room for a party, or adds wristbands to a room that is already occupied. PrepareForRoom
 * has to run first: it loads the room's figures, fills the list and empties the staging table.
 * Staging moves a number from the list into that table and unstaging moves it back, with the shown
 * guest count following. BitBtn1Click checks the input and calls Save, which reads the staging
 * table again and writes the result in one transaction; the slip and the closing of the window are
 * left until after the commit.
 */
#include "frontdesk/room_opening.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableView>

#include "core/board.h"
#include "core/money.h"
#include "core/open_bill.h"
#include "core/sentinels.h"
#include "core/time_billing.h"
#include "core/unit_row.h"
#include "core/unit_state_change.h"
#include "core/unit_type_key.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/arrival_pick.h"
#include "frontdesk/checkin_slip.h"
#include "frontdesk/member_lookup.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/key_events.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/paste_refusal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_room_opening.h"

namespace {

const QList<int> kStagedWidths{40, 120};
constexpr int kListRowHeight = 20;

Query& Staged() { return vexmorDMForm->ADODS_kfspq; }

// A number without a unit row counts as free, the same rule Save applies to staged wristbands.
QString UnitStateOrFree(const QString& number) {
    const UnitRow unit = ReadUnitRow(number);
    return unit.found ? unit.state : kUnitFree;
}

// The items share one height because the list is set to uniform item sizes.
void AddListItem(QListWidget* list, const QString& number) {
    auto* item = new QListWidgetItem(number, list);
    item->setSizeHint(QSize(0, kListRowHeight));
}

}  // namespace

// Room "8" with "30" gives "8房间已计时:30分钟！".
QString RoomReminderText(const QString& room, const QString& minutes) {
    return room + QStringLiteral("房间已计时:") + minutes + QStringLiteral("分钟！");
}

TkfjForm::TkfjForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(new Ui::TkfjForm) {
    ui->setupUi(this);
    FilterNumericKey(ui->Edit1, NumericKind::WholeNumber);
    RefuseUnfitPastes(ui->CurrencyEdit1, kNotANumberText);
    ui->ListBox1->setUniformItemSizes(true);
    // Staged() goes through the data module's pointer, so the grid is bound only when that module
    // exists.
    if (vexmorDMForm) BindQueryGrid(ui->DBGrid1, &Staged());
    ui->Edit2->installEventFilter(this);
    ui->Label19->installEventFilter(this);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TkfjForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TkfjForm::SpeedButton2Click);
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SpeedButton1Click(); });
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, [this] { SpeedButton2Click(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TkfjForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TkfjForm::BitBtn2Click);
}

TkfjForm::~TkfjForm() { delete ui; }

bool TkfjForm::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps Enter from the dialog, where it could press the default button while
    // the operator is still typing wristband numbers.
    if (watched == ui->Edit2 && IsEnterKeyPress(event)) {
        Edit2KeyPress(QLatin1Char('\r'));
        return true;
    }
    if (watched == ui->Label19 && IsLinkClick(event)) {
        Label19Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TkfjForm::PrepareForRoom(const UnitRow& room) {
    // The choices are rebuilt at each opening: no billing first, then the types in table order,
    // then all-day billing. Index 0 therefore means no billing, which stays selected when the room
    // has no type row or its type names no billing mode.
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(kNoBilling);
    Query& types =
        ChangeQuery(QStringLiteral("select [包厢计费类型] from [钟点计费] order by rowid"));
    types.open();
    for (; !types.eof(); types.next()) ui->ComboBox1->addItem(types.field(0).asString());
    types.close();
    ui->ComboBox1->addItem(kAllDayBilling);
    ui->ComboBox1->setCurrentIndex(0);

    roomNumber_ = room.number;
    shownGuests_ = room.guests;
    // The figures of the previous room are dropped before the type is read. A room without a type
    // row keeps capacity 0 and fee 0, and with a fee of 0 BitBtn1Click asks no overcapacity
    // question.
    capacity_ = 0;
    minimumCharge_ = allDayPrice_ = overcapacityFee_ = 0;
    ui->Label11->setText(room.number);
    for (QLabel* label : {ui->Label12, ui->Label14, ui->Label15, ui->Label16}) label->clear();
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit3}) edit->clear();
    ui->CurrencyEdit1->setText(FormatMoney(0));

    const UnitTypeTerms type = ReadUnitTypeTerms(room.name, room.nature);
    if (type.found) {
        capacity_ = type.capacity;
        minimumCharge_ = type.minimumCharge;
        allDayPrice_ = type.allDayPrice;
        overcapacityFee_ = type.overcapacityFee;
        ui->Label12->setText(QString::number(capacity_));
        ui->Label14->setText(FormatMoney(minimumCharge_));
        ui->Label15->setText(FormatMoney(allDayPrice_));
        ui->Label16->setText(FormatMoney(overcapacityFee_));
        if (!type.billingMode.isEmpty()) {
            ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(type.billingMode));
        }
    }
    // The count starts from the guests already in the room, so staging two wristbands for a room
    // with 3 guests shows 5.
    ShowGuestCount();

    // The wristbands already in the room stay out of the list: staged again
    // they would count twice and pay the overcapacity fee.
    const QStringList inRoom = room.guestWristbands.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    ui->ListBox1->clear();
    Query& wristbands = ChangeQuery(
        QStringLiteral("select [编号] from [手牌房间] where [类型]=:lx order by [编号]"));
    wristbands.bindText(QStringLiteral("lx"), kWristbandKind);
    wristbands.open();
    for (; !wristbands.eof(); wristbands.next()) {
        const QString number = wristbands.field(0).asString();
        if (!inRoom.contains(number, Qt::CaseInsensitive)) AddListItem(ui->ListBox1, number);
    }
    wristbands.close();

    Staged().close();
    // Rows stay in the table after a save or a cancel, so they are deleted here before the grid
    // shows the table for this room.
    ChangeQuery(QStringLiteral("delete from [开房手牌区]")).exec();
    ReloadStaged();

    // Save decides by this state and adds to these guests. Staging changes only shownGuests_ and
    // leaves the three values as they were read here.
    RoomState = room.state;
    RoomWristbands = room.guestWristbands;
    RoomGuestCount = room.guests;
}

// Rows are added, removed and renumbered by other queries, so the grid's own query is reopened to
// pick up the changes.
void TkfjForm::ReloadStaged() {
    Staged().close();
    Staged().open();
    ReloadQueryGrid(ui->DBGrid1, kStagedWidths);
}

void TkfjForm::ShowGuestCount() { ui->Label13->setText(QString::number(shownGuests_)); }

// Uses a query of its own, so the grid's current row is left alone. The rowid order puts the
// wristband staged earliest first, which SpeedButton2Click relies on when it needs a new main
// wristband.
QStringList TkfjForm::StagedWristbands() const {
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select [开房手牌] from [开房手牌区] order by rowid"));
    q.open();
    QStringList wristbands;
    for (; !q.eof(); q.next()) wristbands << q.field(0).asString();
    return wristbands;
}

void TkfjForm::SpeedButton1Click() {
    QListWidgetItem* item = ui->ListBox1->currentItem();
    // Qt can keep a current item that is not selected, so both are checked.
    if (!item || !item->isSelected()) return;
    const QString wristband = item->text();
    // An occupied wristband is staged without asking. For any other the operator must agree,
    // because Save will open it along with the room.
    if (UnitStateOrFree(wristband) != kUnitOccupied &&
        !ShowPrompt(QStringLiteral("此手牌未开单，确定开房间时\n同时发手牌吗？"),
                    PromptKind::Question, kPromptCaption, this)) {
        return;
    }
    // Only an empty field is filled, so later wristbands don't displace the main one.
    if (ui->Edit3->text().isEmpty()) ui->Edit3->setText(wristband);
    // The position is the row count before the insert plus one: with two rows staged, the third
    // gets 3.
    Query& add =
        ChangeQuery(QStringLiteral("insert into [开房手牌区] ([序号],[开房手牌]) "
                                   "values((select count(*) from [开房手牌区]) + 1,:kfsp)"));
    add.bindText(QStringLiteral("kfsp"), wristband);
    add.exec();
    // takeItem only detaches the item from the list, so it must be deleted here. The number was
    // copied above because the item is gone after this line.
    delete ui->ListBox1->takeItem(ui->ListBox1->row(item));
    ++shownGuests_;
    ShowGuestCount();
    ReloadStaged();
}

void TkfjForm::Edit2KeyPress(QChar key) {
    if (key != QLatin1Char('\r')) return;
    const QString number = ui->Edit2->text().trimmed();
    if (number.isEmpty()) return;
    const QList<QListWidgetItem*> found = ui->ListBox1->findItems(number, Qt::MatchExactly);
    if (found.isEmpty()) {
        ShowPrompt(QStringLiteral("手牌“") + number + QStringLiteral("”不在此列表中！"),
                   PromptKind::Warning, kPromptCaption, this);
        ui->Edit2->setFocus();
        return;
    }
    // SpeedButton1Click works on the item that is both current and selected, so the one found is
    // made both before the call.
    ui->ListBox1->setCurrentItem(found.first());
    found.first()->setSelected(true);
    SpeedButton1Click();
    ui->Edit2->clear();
}

void TkfjForm::SpeedButton2Click() {
    Query& staged = Staged();
    if (!HasCurrentRow(staged)) return;
    // Both values are taken from the current row first; they identify the row to delete and the
    // number to put back into the list.
    const QString wristband = staged.field(QStringLiteral("开房手牌")).asString();
    const qint64 position = staged.field(QStringLiteral("序号")).asInt();
    AddListItem(ui->ListBox1, wristband);
    Query& remove = ChangeQuery(
        QStringLiteral("delete from [开房手牌区] where rowid=(select rowid from [开房手牌区] "
                       "where [序号]=:xh and [开房手牌]=:kfsp order by rowid limit 1)"));
    remove.bindInt(QStringLiteral("xh"), position);
    remove.bindText(QStringLiteral("kfsp"), wristband);
    remove.exec();
    // Read after the delete, so the first entry is the oldest wristband still staged.
    const QStringList rest = StagedWristbands();
    // Closes the gap left by the delete, so the count plus one used when staging stays a new
    // position. Each row gets the number of rows with a rowid up to its own: after the second of
    // three is removed, the third becomes 2.
    Query& renumber = ChangeQuery(
        QStringLiteral("update [开房手牌区] set [序号]=(select count(*) from [开房手牌区] as [前] "
                       "where [前].rowid<=[开房手牌区].rowid)"));
    renumber.exec();
    // When the main wristband is unstaged, the oldest remaining one takes its place; with none
    // left the field is emptied, and BitBtn1Click then refuses to save.
    if (ui->Edit3->text() == wristband) {
        ui->Edit3->setText(rest.isEmpty() ? QString() : rest.first());
    }
    --shownGuests_;
    ShowGuestCount();
    ReloadStaged();
}

void TkfjForm::Label19Click() {
    if (YzhyForm) ShowMemberLookup(YzhyForm);
}

void TkfjForm::BitBtn1Click() {
    const QString mainWristband = ui->Edit3->text().trimmed();
    if (mainWristband.isEmpty()) {
        ShowPrompt(QStringLiteral("没有发现预备开单的手牌！"), PromptKind::Warning, kPromptCaption,
                   this);
        return;
    }
    const QString depositText = ui->CurrencyEdit1->text().trimmed();
    bool depositOk = true;
    // An empty deposit means 0; text that can't be read as an amount is reported through depositOk
    // and stops the save.
    const double deposit = depositText.isEmpty() ? 0.0 : ParseMoney(depositText, &depositOk);
    if (!depositOk) {
        ShowPrompt(QStringLiteral("请输入有效的数值！"), PromptKind::Warning, kPromptCaption, this);
        ui->CurrencyEdit1->setFocus();
        return;
    }
    // shownGuests_ includes the guests already in the room: with capacity 4, 3 guests inside and 2
    // staged, 5 is above 4 and the question is asked, unless the fee is 0.
    if (shownGuests_ > capacity_ && !MoneyEquals(overcapacityFee_, 0) &&
        !ShowPrompt(QStringLiteral("追加手牌的数量超出了可容纳的人数，超出的\n人数将增加超员费！"
                                   "确定追加吗？"),
                    PromptKind::Question, kPromptCaption, this)) {
        return;
    }
    // An empty field becomes 0 minutes, for which Save writes no reminder.
    if (ui->Edit1->text().trimmed().isEmpty()) ui->Edit1->setText(QStringLiteral("0"));
    const int minutes = ui->Edit1->text().trimmed().toInt();
    Save(mainWristband, deposit, minutes);
}

// Expects input already checked by BitBtn1Click. The moment is taken once, so the reminder's due
// time and the slip start from the same value.
void TkfjForm::Save(const QString& mainWristband, double deposit, int reminderMinutes) {
    const QString room = roomNumber_;
    const QString billingMode = ui->ComboBox1->currentText();
    const QStringList staged = StagedWristbands();
    const bool printSlip = ui->CheckBox1->isChecked();
    const QDateTime now = Now();

    TransactionGuard guard(vexmorDMForm->mainADOC);
    DeletePickedReservations(PickedReservations);
    if (reminderMinutes != 0) {
        // The full date and time and the bare clock time are both stored: 30 minutes from 23:50:00
        // gives the next day's date in the first and 00:20:00 in the second.
        const QDateTime due = now.addSecs(qint64(reminderMinutes) * 60);
        Query& remind = ChangeQuery(
            QStringLiteral("insert into [开房提醒] ([详细时间],[提醒时间],[提醒内容],[提醒标志]) "
                           "values(:xxsj,:txsj,:txnr,:txbz)"));
        remind.bindDateTime(QStringLiteral("xxsj"), due);
        remind.bindText(QStringLiteral("txsj"), due.toString(QStringLiteral("hh:mm:ss")));
        remind.bindText(QStringLiteral("txnr"),
                        RoomReminderText(room, ui->Edit1->text().trimmed()));
        remind.bindBool(QStringLiteral("txbz"), false);
        remind.exec();
    }
    // Taken once before the loop, so all wristbands opened in this save share one bill.
    const QString newBill = TakeOpenBillNumber();
    const UnitRow roomRow = ReadUnitRow(room);
    const UnitTypeTerms roomType = ReadUnitTypeTerms(roomRow.name, roomRow.nature);
    const double ticketPrice = TicketPrice();
    // A main wristband that is already open keeps its bill, and the room's lines go there. One
    // that is not open yet has no bill to find, so the lines go to the new bill, on which the loop
    // opens it.
    const auto mainBill = [&] {
        const QString bill = OpenBillOfWristband(mainWristband);
        return bill.isEmpty() ? newBill : bill;
    };

    // Adding wristbands to an occupied room must not book the minimum charge and the room line a
    // second time.
    if (RoomState != kUnitOccupied) {
        const QString roomBill = mainBill();
        BookMinimumChargeLine(roomBill, mainWristband, roomType.minimumCharge);
        BookRoomLine(roomBill, mainWristband, room, billingMode,
                     RoomLinePrice(billingMode, roomType));
    }
    QString wristList;
    int k = 0;
    for (const QString& wristband : staged) {
        // Counted before use, so k is 1 for the first staged wristband and ends as the number of
        // guests added to the room.
        ++k;
        const UnitRow unit = ReadUnitRow(wristband);
        const QString state = unit.found ? unit.state : kUnitFree;
        const bool isMain = wristband == mainWristband;
        // A wristband not yet occupied is opened on the new bill with its ticket and time fee, and
        // only the main one carries the deposit. An occupied one keeps its own bill and gets
        // neither line again.
        if (state != kUnitOccupied) {
            OpenWristband(wristband, newBill, isMain ? deposit : 0.0, EmptyTextMarker);
            BookTicketLine(newBill, wristband, ticketPrice);
            BookTimeFeeLine(newBill, wristband, ReadUnitTypeTerms(unit.name, unit.nature));
        } else if (isMain) {
            // The deposit is added to what the wristband already holds: 50 held and 100 paid now
            // make 150.
            Query& topUp = ChangeQuery(QStringLiteral(
                "update [顾客开单] set [押金金额]=[押金金额]+:yjje where [手牌号]=:sph"));
            topUp.bindDouble(QStringLiteral("yjje"), deposit);
            topUp.bindText(QStringLiteral("sph"), wristband);
            topUp.exec();
        }
        // The closing ";" lets the new numbers be appended straight to the room's own: "101;"
        // followed by "102;103;".
        wristList += wristband + QStringLiteral(";");
        // Tested for each staged wristband with its running number, so the fee is booked as one
        // line per guest found to be above capacity, on the main wristband's bill.
        if (BringsRoomAboveCapacity(capacity_, RoomGuestCount, k)) {
            BookOvercapacityLine(mainBill(), mainWristband, overcapacityFee_);
        }
        // The staged wristbands' changes never touch the counters.
        ChangeUnitState({.unit = wristband, .kind = kWristbandKind, .newState = kUnitOccupied});
    }
    // Comes after the loop, when the ticket lines of the new bill have been booked.
    if (roomType.freeTicket) ApplyFreeTicket(newBill);
    // The counters count the kind the board shows: the room's change moves
    // them only on the room board, as does its icon, and only when the room
    // was not occupied already.
    ChangeUnitState({.unit = room,
                     .kind = kRoomKind,
                     .newState = kUnitOccupied,
                     .counters = RoomState != kUnitOccupied ? BoardCounterMove::WhenKindShown
                                                            : BoardCounterMove::None,
                     .countedFrom = RoomState,
                     .guests = RoomGuests{RoomWristbands + wristList, RoomGuestCount + k}});
    if (printSlip && KdxxreportForm) {
        TkdxxreportForm* slip = KdxxreportForm;
        // Captured by value, because slip goes out of scope with this block and the action runs
        // only after the commit.
        guard.afterCommit([slip, room, wristList, deposit, now] {
            FillRoomOpeningSlip(*slip, room, wristList, deposit, now);
            slip->Preview();
        });
    }
    // The window closes after the commit even when the slip fails.
    guard.afterCommit([this] {
        PickedReservations.clear();
        Staged().close();
        accept();
    });
    // Comes last, because the actions for after the commit must be registered before it.
    guard.commit();
}

// Emptying the picks leaves those reservations in place, since only Save deletes them.
void TkfjForm::BitBtn2Click() {
    PickedReservations.clear();
    Staged().close();
    reject();
}
