/*
 * Holds the one installed board and passes the settings pages' calls on to it. The add and refresh
 * calls go through BoardShowsKind, whose true result also proves that the pointer is not null, so
 * they use it without testing again.
 */
#include "settings/board_link.h"

namespace {

// Not owned: nothing here deletes it, so the link must be removed or replaced before its object is
// destroyed.
BoardLink* installedBoard = nullptr;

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
    // The mode is asked on each call, so a switch of the board takes effect at once; any mode
    // other than 1 or 2 shows no kind.
    const int mode = installedBoard->BoardMode();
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
