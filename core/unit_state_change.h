#pragma once
#include <QString>
#include <optional>

// A unit's state ([手牌房间].[状态]) changes here and nowhere else, and the
// board follows once the change is committed. Each save asks for the board
// moves it has always made, so the icons and counters move as they did.

// Which board item gets the new state's icon.
enum class BoardIconMove {
    WhenKindShown,  // the unit's item, only while the board shows its kind
    Always,         // the first item with the unit's number, whatever is shown
};

// Whether the counters move one unit from `countedFrom` to the new state.
enum class BoardCounterMove {
    None,           // left to the board's next recount
    WhenKindShown,  // only while the board shows the unit's kind
    Always,         // whatever kind the board shows
    WhenIconMoved,  // only when an item of the unit got the icon
};

// A room's guests, written with its state.
struct RoomGuests {
    QString wristbands;  // [来宾手牌]
    qint64 count = 0;    // [人数]
};

struct UnitStateChange {
    QString unit;      // [编号]
    QString kind;      // kWristbandKind or kRoomKind: which board shows the unit
    QString newState;  // [状态]
    BoardIconMove icon = BoardIconMove::WhenKindShown;
    BoardCounterMove counters = BoardCounterMove::None;
    QString countedFrom;
    bool countersFirst = false;  // the counters move before the icon
    std::optional<RoomGuests> guests;
};

// Writes the unit's row and records the change on the current transaction;
// one step after the outermost commit moves the board for every change the
// save recorded, in order (at once outside a transaction), and a rollback
// drops the changes of the levels it undoes. When a change is of the unit
// the board's panel shows, the panel is shown again afterwards
// (RefreshBoardDetailAfterCommit). Without a board only the row is written.
void ChangeUnitState(const UnitStateChange& change);
