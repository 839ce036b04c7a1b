#include "frontdesk/room_checkout.h"

#include "core/board.h"
#include "core/board_link.h"
#include "core/room_line.h"
#include "core/technician_state.h"
#include "core/unit_state_change.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/technician_service.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

void CheckOutRoom(const QString& roomNumber) {
    // The newest line: after a check-out the room may be opened again while
    // the first party's stopped line stays on its bill.
    const RoomLine line = FindRoomLine(roomNumber);
    TransactionGuard guard(vexmorDMForm->mainADOC);
    if (line.found) {
        Query& q =
            ChangeQuery(QStringLiteral("update [顾客消费] set [计费方式]=:jffs where [编号]=:bh"));
        q.bindText(QStringLiteral("jffs"), kStoppedBilling);
        q.bindInt(QStringLiteral("bh"), line.id);
        q.exec();
        if (const std::optional<QString> technician =
                CommissionTechnician(RoomLineName(roomNumber), line.id))
            FreeTechnician(*technician);
    }
    // The guests leave with the room, as settlement's release clears them; a
    // count left behind would charge the overcapacity fee at the next opening.
    ChangeUnitState({.unit = roomNumber,
                     .kind = kRoomKind,
                     .newState = kUnitFree,
                     .counters = BoardCounterMove::WhenKindShown,
                     .countedFrom = kUnitOccupied,
                     .guests = RoomGuests{}});
    RefreshBoardDetailAfterCommit();
    guard.commit();
}
