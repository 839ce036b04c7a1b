/*
 * Keeps a unit's state in line with its reservations by reading both tables before deciding on a
 * change. Reserving and releasing write through ChangeUnitState and report the new state, while
 * ReleasedUnitState only works out the answer and leaves the writing to its caller.
 */
#include "core/unit_reservations.h"

#include "core/board.h"
#include "core/unit_state_change.h"
#include "db/change_query.h"
#include "platform/data/query.h"

namespace {

// [手牌房间].[状态] of the unit; empty when it has no row.
QString CurrentUnitState(const QString& unitNumber) {
    Query& q = ChangeQuery(QStringLiteral("select [状态] from [手牌房间] where [编号]=:bh"));
    q.bindText(QStringLiteral("bh"), unitNumber);
    q.open();
    const QString state = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return state;
}

}  // namespace

bool UnitHasActiveReservation(const QString& unitNumber) {
    Query& q = ChangeQuery(
        QStringLiteral("select [编号] from [预订包间] where [房间编号]=:fjbh and [预订状态]=:zt"));
    q.bindText(QStringLiteral("fjbh"), unitNumber);
    q.bindText(QStringLiteral("zt"), kReservationActive);
    return OpenFindsRow(q);
}

QString ReserveUnitIfFree(const QString& unitNumber) {
    const QString state = CurrentUnitState(unitNumber);
    // An empty state means no row was found, so there is nothing to change.
    if (state.isEmpty() || state == kUnitOccupied || state == kUnitReserved) return {};
    ChangeUnitState({.unit = unitNumber, .newState = kUnitReserved, .icon = BoardIconMove::Always});
    return kUnitReserved;
}

QString ReleaseUnitIfUnreserved(const QString& unitNumber, BoardCounterMove counters) {
    // The reservation that ended must already be stored as such, or it is found here and keeps the
    // unit. With two active reservations, ending one leaves the unit as it is.
    if (UnitHasActiveReservation(unitNumber)) return {};
    const QString state = CurrentUnitState(unitNumber);
    // An occupied unit is left alone.
    if (state.isEmpty() || state == kUnitOccupied) return {};
    ChangeUnitState({.unit = unitNumber,
                     .newState = kUnitFree,
                     .icon = BoardIconMove::Always,
                     .counters = counters,
                     .countedFrom = kUnitReserved});
    return kUnitFree;
}

QString ReleasedUnitState(const QString& unitNumber) {
    return UnitHasActiveReservation(unitNumber) ? kUnitReserved : kUnitFree;
}
