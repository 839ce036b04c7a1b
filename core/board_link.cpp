/*
 * Keeps one process-wide pointer to the installed board and forwards requests to it, so callers
 * work the same way whether a board exists or not. Tab requests pass through BoardShowsKind first;
 * the others need only a board. The pointer does not own the board, so it has to be replaced
 * before that board is destroyed.
 */
#include "core/board_link.h"

#include <memory>

#include "db/data_module.h"

namespace {

BoardLink* installedBoard = nullptr;
// Alive while a detail refresh waits for a commit; the waiting work holds it,
// so a rollback that drops the work lets the next save ask again.
std::weak_ptr<bool> waitingDetailRefresh;

}  // namespace

BoardLink* SetBoardLink(BoardLink* link) {
    BoardLink* previous = installedBoard;
    installedBoard = link;
    return previous;
}

BoardLink* CurrentBoardLink() { return installedBoard; }

QString BoardTabCaption(const UnitTypeKey& type) {
    if (type.kind == kWristbandKind) return UnitTypeEntryText(type.name, type.nature);
    return type.name;
}

bool BoardShowsKind(const QString& kind) {
    if (!installedBoard) return false;
    const int mode = installedBoard->ShownBoardMode();
    return (mode == 1 && kind == kWristbandKind) || (mode == 2 && kind == kRoomKind);
}

void AddBoardTabIfShown(const UnitTypeKey& type) {
    if (BoardShowsKind(type.kind)) installedBoard->AddBoardTab(type);
}

void RefreshBoardTabIfShown(const UnitTypeKey& type) {
    if (BoardShowsKind(type.kind)) installedBoard->RefreshBoardTab(type);
}

void RebuildBoardIfLinked() {
    if (installedBoard) installedBoard->RebuildBoard();
}

void RefreshBoardItemsIfLinked(bool recount) {
    if (installedBoard) installedBoard->RefreshBoardItems(recount);
}

void ClearBoardDetailIfLinked() {
    if (installedBoard) installedBoard->ClearBoardDetail();
}

void RefreshBoardDetailAfterCommit() {
    if (!installedBoard || !waitingDetailRefresh.expired()) return;
    if (!vexmorDMForm) {
        installedBoard->RefreshBoardDetail();
        return;
    }
    auto waiting = std::make_shared<bool>(true);
    waitingDetailRefresh = waiting;
    vexmorDMForm->mainADOC.afterCommit([waiting] {
        // Reset first, because this lambda still owns the flag while it runs: expired() would stay
        // false and a request made during the refresh would be lost.
        waitingDetailRefresh.reset();
        // Looked up again, since the board can be removed between the request and the commit.
        if (installedBoard) installedBoard->RefreshBoardDetail();
    });
}

void ShowAllUnitsFreeIfLinked() {
    if (installedBoard) installedBoard->ShowAllUnitsFree();
}
