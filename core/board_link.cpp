#include "core/board_link.h"

#include <memory>

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"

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

void WriteUnitState(const QString& unitNumber, const QString& newState) {
    Query& change =
        ChangeQuery(QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
    change.bindText(QStringLiteral("zt"), newState);
    change.bindText(QStringLiteral("bh"), unitNumber);
    change.exec();
}

void ChangeUnitState(const QString& unitNumber, const QString& newState) {
    Connection& connection = vexmorDMForm->mainADOC;
    if (installedBoard && connection.transactionDepth() > 0) {
        // Inside a save the icon waits for the commit, so a rollback leaves
        // the board true.
        WriteUnitState(unitNumber, newState);
        connection.afterCommit([unitNumber, newState] {
            if (installedBoard) installedBoard->SetBoardItemIcon(unitNumber, newState);
        });
        return;
    }
    if (installedBoard) {
        installedBoard->SetUnitState(unitNumber, newState);
        return;
    }
    WriteUnitState(unitNumber, newState);
}

void AdjustBoardCountersIfLinked(const QString& oldState, const QString& newState) {
    if (installedBoard) installedBoard->AdjustBoardCounters(oldState, newState);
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
        waitingDetailRefresh.reset();
        if (installedBoard) installedBoard->RefreshBoardDetail();
    });
}

void ShowAllUnitsFreeIfLinked() {
    if (installedBoard) installedBoard->ShowAllUnitsFree();
}

int ShownBoardModeOrDefault() { return installedBoard ? installedBoard->ShownBoardMode() : 1; }
