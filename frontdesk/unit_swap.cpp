/*
 * Moves a guest from one unit to another of the same kind, rewriting the open records instead of
 * booking anew. The dialog offers the free units and passes the choice to SwapUnit, which runs the
 * room or the wristband variant and then switches both units' states in one transaction. Both
 * variants look up the line or bill by the old number first, because their updates replace that
 * number.
 */
#include "frontdesk/unit_swap.h"

#include "core/board.h"
#include "core/board_link.h"
#include "core/open_bill.h"
#include "core/room_line.h"
#include "core/unit_row.h"
#include "core/unit_state_change.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/consumption_booking.h"
#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_unit_swap.h"

namespace {

Connection& Db() { return vexmorDMForm->mainADOC; }

void SwapRoom(const QString& oldRoom, const QString& newRoom) {
    // The newest line: an older bill's line may still carry the room's name.
    const RoomLine line = FindRoomLine(oldRoom);
    {
        Query& q = ChangeQuery(QStringLiteral(
            "update [顾客消费] set [项目编码]=:xmbm,[消费项目]=:xfxm where [编号]=:bh"));
        q.bindText(QStringLiteral("xmbm"), newRoom);
        // Code and name change together, since later lookups of the room's line go by the name
        // made from its number.
        q.bindText(QStringLiteral("xfxm"), RoomLineName(newRoom));
        q.bindInt(QStringLiteral("bh"), line.found ? line.id : 0);
        q.exec();
    }
    {
        // The commission row must carry the new name too: a later technician change looks for it
        // by item name and line id, and would miss it under the old name.
        Query& q = ChangeQuery(
            QStringLiteral("update [员工提成] set [服务项目]=:fwxm where [标记编号]=:bjbh"));
        q.bindText(QStringLiteral("fwxm"), RoomLineName(newRoom));
        q.bindInt(QStringLiteral("bjbh"), line.found ? line.id : 0);
        q.exec();
    }
    // The guests go with the room; a count left behind would charge the
    // overcapacity fee at the old room's next opening.
    const UnitRow old = ReadUnitRow(oldRoom);
    Query& q = ChangeQuery(
        QStringLiteral("update [手牌房间] set [来宾手牌]=:lb,[人数]=:rs where [编号]=:bh"));
    // The same statement runs twice with different values: the new room first receives the old
    // one's wristbands and count, then the old room is emptied. With 3 guests in the old room, the
    // new one ends with 3 and the old one with 0.
    q.bindText(QStringLiteral("lb"), old.guestWristbands);
    q.bindInt(QStringLiteral("rs"), old.guests);
    q.bindText(QStringLiteral("bh"), newRoom);
    q.exec();
    q.bindText(QStringLiteral("lb"), QString());
    q.bindInt(QStringLiteral("rs"), 0);
    q.bindText(QStringLiteral("bh"), oldRoom);
    q.exec();
}

void SwapWristband(const QString& oldWristband, const QString& newWristband) {
    // Looked up while the rows still carry the old number; after the loop below it would lead
    // nowhere.
    QString bill = BillOfWristband(oldWristband);
    if (bill.isEmpty()) bill = kMinimumChargeCode;  // matches no commission row
    for (const QString& table : {QStringLiteral("顾客开单"), QStringLiteral("顾客消费")}) {
        // The table name comes from this list, never from the user.
        Query& q = ChangeQuery(
            QStringLiteral("update [%1] set [手牌号]=:newsph where [手牌号]=:oldsph").arg(table));
        q.bindText(QStringLiteral("newsph"), newWristband);
        q.bindText(QStringLiteral("oldsph"), oldWristband);
        q.exec();
    }
    // Commission rows are limited to the current bill, so rows the same wristband earned under
    // other bills keep their number.
    Query& q = ChangeQuery(QStringLiteral(
        "update [员工提成] set [手牌号]=:newsph where [手牌号]=:oldsph and [帐单号]=:zdh"));
    q.bindText(QStringLiteral("newsph"), newWristband);
    q.bindText(QStringLiteral("oldsph"), oldWristband);
    q.bindText(QStringLiteral("zdh"), bill);
    q.exec();
}

}  // namespace

// All writes of the swap share this transaction, and an exception from any of them leaves before
// the commit is reached.
void SwapUnit(const QString& kind, const QString& oldNumber, const QString& newNumber) {
    TransactionGuard guard(Db());
    if (kind == kWristbandKind)
        SwapWristband(oldNumber, newNumber);
    else
        SwapRoom(oldNumber, newNumber);
    // Icons only: one unit leaves each state and one enters it.
    const QString boardKind = kind == kWristbandKind ? kWristbandKind : kRoomKind;
    ChangeUnitState({.unit = oldNumber, .kind = boardKind, .newState = kUnitFree});
    ChangeUnitState({.unit = newNumber, .kind = boardKind, .newState = kUnitOccupied});
    RefreshBoardDetailAfterCommit();
    guard.commit();
}

// The kind starts as the wristband's and is replaced by the unit's own in PrepareFor.
TthspForm::TthspForm(QWidget* parent)
    : QDialog(parent), UnitKind(kWristbandKind), ui(new Ui::TthspForm) {
    ui->setupUi(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TthspForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TthspForm::BitBtn2Click);
}

TthspForm::~TthspForm() { delete ui; }

void TthspForm::PrepareFor(const QString& number) {
    const UnitRow unit = ReadUnitRow(number);
    ui->ComboBox1->clear();
    // Only free units of the same kind are offered, because SwapUnit applies a single kind to both
    // numbers.
    ui->ComboBox1->addItems(UnitsOfKindInState(unit.kind, kUnitFree));
    // Nothing is selected in advance, so confirming without a choice ends in the message about an
    // empty number.
    ui->ComboBox1->setCurrentIndex(-1);
    ui->Label3->setText(number);
    UnitKind = unit.kind;
}

void TthspForm::BitBtn1Click() {
    const QString oldNumber = ui->Label3->text();
    const QString newNumber = ui->ComboBox1->currentText().trimmed();
    if (newNumber.isEmpty()) {
        ShowPrompt(QStringLiteral("调整手牌不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->ComboBox1->setFocus();
        return;
    }
    // Swapping a room with itself would do harm: the second step of SwapRoom would clear the
    // guests that the first had just written.
    if (newNumber == oldNumber) {
        ShowPrompt(QStringLiteral("调整手牌不能和原来手牌相同！"), PromptKind::Warning,
                   kPromptCaption, this);
        ui->ComboBox1->setFocus();
        return;
    }
    // Only database errors are handled here; any other exception passes on to the caller.
    try {
        SwapUnit(UnitKind, oldNumber, newNumber);
    } catch (const DatabaseError&) {
        ShowPrompt(QStringLiteral("操作失败，请重新调换！"), PromptKind::Warning, kPromptCaption,
                   this);
    }
    accept();
}

void TthspForm::BitBtn2Click() { reject(); }

void OpenUnitSwap(TthspForm* window, const QString& number) {
    // Fills the list and the old number anew for each showing, so the choices reflect the units
    // free at that moment.
    window->PrepareFor(number);
    PrepareAndShow(window);
}
