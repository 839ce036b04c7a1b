#include "core/unit_state_change.h"

#include <memory>
#include <vector>

#include "core/board_link.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace {

void WriteUnitRow(const UnitStateChange& change) {
    Query& write = ChangeQuery(
        change.guests ? QStringLiteral("update [手牌房间] set [状态]=:zt,[来宾手牌]=:lb,[人数]=:rs "
                                       "where [编号]=:bh")
                      : QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
    write.bindText(QStringLiteral("zt"), change.newState);
    if (change.guests) {
        write.bindText(QStringLiteral("lb"), change.guests->wristbands);
        write.bindInt(QStringLiteral("rs"), change.guests->count);
    }
    write.bindText(QStringLiteral("bh"), change.unit);
    write.exec();
}

bool CountersAsked(const UnitStateChange& change, bool kindShown, bool iconMoved) {
    switch (change.counters) {
        case BoardCounterMove::None:
            return false;
        case BoardCounterMove::WhenKindShown:
            return kindShown;
        case BoardCounterMove::Always:
            return true;
        case BoardCounterMove::WhenIconMoved:
            return iconMoved;
    }
    return false;
}

// The board moves one change asks for. `boardWritesRow`: the row is still to
// be written, by the board's own SetUnitState together with the icon.
void FollowOnBoard(BoardLink& board, const UnitStateChange& change, bool boardWritesRow) {
    const bool kindShown = BoardShowsKind(change.kind);
    if (change.countersFirst && CountersAsked(change, kindShown, false))
        board.AdjustBoardCounters(change.countedFrom, change.newState);
    bool iconMoved = false;
    if (boardWritesRow) {
        board.SetUnitState(change.unit, change.newState);
    } else if (change.icon == BoardIconMove::Always || kindShown) {
        iconMoved = board.SetBoardItemIcon(change.unit, change.newState);
    }
    if (!change.countersFirst && CountersAsked(change, kindShown, iconMoved))
        board.AdjustBoardCounters(change.countedFrom, change.newState);
}

// The changes of the save in progress, in order, for the one step that runs
// after its outermost commit. Each change is held by work registered on the
// level that recorded it, so rolling that level back drops it from the batch.
struct RecordedChanges {
    std::vector<std::weak_ptr<const UnitStateChange>> changes;
};
std::weak_ptr<RecordedChanges> waitingChanges;

// The panel beside the board shows the selected unit; after a change of
// that unit it is shown again as the database now holds it.
bool PanelShows(const BoardLink& board, const QString& unit) {
    return !unit.isEmpty() && unit == board.SelectedUnitNumber();
}

void FollowCommittedChanges(const RecordedChanges& recorded) {
    BoardLink* board = CurrentBoardLink();
    if (!board) return;
    bool panelShowsAChange = false;
    for (const auto& held : recorded.changes) {
        const std::shared_ptr<const UnitStateChange> change = held.lock();
        if (!change) continue;
        FollowOnBoard(*board, *change, false);
        panelShowsAChange |= PanelShows(*board, change->unit);
    }
    if (panelShowsAChange) RefreshBoardDetailAfterCommit();
}

void RecordOnTransaction(Connection& db, const UnitStateChange& change) {
    std::shared_ptr<RecordedChanges> recorded = waitingChanges.lock();
    if (!recorded) {
        // The step is registered with the first change; when that change's
        // level is rolled back, the step goes with it and the next change
        // registers a new one.
        recorded = std::make_shared<RecordedChanges>();
        waitingChanges = recorded;
        db.afterCommit([recorded] {
            waitingChanges.reset();
            FollowCommittedChanges(*recorded);
        });
    }
    auto held = std::make_shared<const UnitStateChange>(change);
    recorded->changes.push_back(held);
    db.afterCommit([held] {});
}

}  // namespace

void ChangeUnitState(const UnitStateChange& change) {
    Connection& db = vexmorDMForm->mainADOC;
    BoardLink* board = CurrentBoardLink();
    if (db.transactionDepth() > 0) {
        WriteUnitRow(change);
        RecordOnTransaction(db, change);
        return;
    }
    // Nothing waits for a commit: an icon on any board is the console's own
    // SetUnitState, which writes the row and gives the icon in one.
    const bool boardWritesRow = board && change.icon == BoardIconMove::Always && !change.guests;
    if (!boardWritesRow) WriteUnitRow(change);
    if (!board) return;
    FollowOnBoard(*board, change, boardWritesRow);
    if (PanelShows(*board, change.unit)) RefreshBoardDetailAfterCommit();
}
