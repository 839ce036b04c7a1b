#pragma once
#include <QString>

#include "core/unit_state_change.h"

// How reservations set the state of their units ([预订包间] against
// [手牌房间].[状态]). Reservation entry, the reservation list, the worker's
// expiry and settlement all follow these rules; states are written with
// ChangeUnitState: the unit's first board item gets the icon whatever kind
// the board shows, and the counters are left to the board's periodic
// recount unless the caller asks for them.

inline const QString kReservationActive = QStringLiteral("预订中");
inline const QString kReservationCancelled = QStringLiteral("已取消");

// Whether a "预订中" reservation names the unit.
bool UnitHasActiveReservation(const QString& unitNumber);

// A reservation was saved new or restored: the unit becomes "预订" when its
// state is known and neither "占用" nor "预订". Returns the state written, or
// an empty text when nothing changed.
QString ReserveUnitIfFree(const QString& unitNumber);

// A reservation was cancelled, deleted or expired: the unit becomes "可供"
// when no active reservation names it any more and it is not "占用"; the
// counters move from "预订" to "可供" as `counters` asks. Returns the state
// written, or an empty text when nothing changed.
QString ReleaseUnitIfUnreserved(const QString& unitNumber,
                                BoardCounterMove counters = BoardCounterMove::None);

// The state an occupied unit takes when settlement releases it: "预订" while
// an active reservation names it, else "可供".
QString ReleasedUnitState(const QString& unitNumber);
