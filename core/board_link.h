#pragma once
#include <QString>

#include "core/unit_type_key.h"

// The console's board as every other window reaches it. The console's board
// (ConsoleBoard) implements this interface and is installed with SetBoardLink
// when the console is created; without a link the windows write the database
// and leave the board alone (tests, tools).
class BoardLink {
  public:
    virtual ~BoardLink() = default;

    // 1 while the board shows wristband types ("手牌类"), 2 while it shows room
    // types ("区域类").
    virtual int ShownBoardMode() const = 0;

    // Appends an empty tab for a new type of the shown kind, captioned
    // BoardTabCaption(type), with its list view in the next board slot.
    virtual void AddBoardTab(const UnitTypeKey& type) = 0;
    // Lists the units of the type again in the first tab captioned
    // BoardTabCaption(type); nothing when the board shows the other kind or
    // no tab matches. Counters are left to the board's periodic refresh.
    virtual void RefreshBoardTab(const UnitTypeKey& type) = 0;
    // The tabs of the current mode as a complete rebuild shows them (one per
    // type, each listing its units), no board item selected, the five
    // counters recomputed.
    virtual void RebuildBoard() = 0;
    // Every tab's items listed again; with `recount` the counters too. The
    // selected item stays selected while its unit is still in its tab.
    virtual void RefreshBoardItems(bool recount) = 0;

    // Writes the unit's state to [手牌房间] and gives its first board item the
    // state's icon (ChangeUnitState's way outside a transaction).
    virtual void SetUnitState(const QString& unitNumber, const QString& newState) = 0;
    // The first board item with this caption gets the state's icon; false
    // when none shows the unit. The database is left alone.
    virtual bool SetBoardItemIcon(const QString& unitNumber, const QString& state) = 0;
    // Counter of the old state - 1, of the new state + 1.
    virtual void AdjustBoardCounters(const QString& oldState, const QString& newState) = 0;
    // The caption of the selected board item; empty when none is selected.
    virtual QString SelectedUnitNumber() const = 0;

    // The unit detail beside the board emptied: its labels and the heading of
    // the consumption list, and the list reopened with no rows.
    virtual void ClearBoardDetail() = 0;
    // The unit detail beside the board shown again from the database: the
    // selected unit's information and lines, or emptied when no unit is
    // selected. A board without a detail has nothing to do.
    virtual void RefreshBoardDetail() {}
    // After every unit was set free in the database: the heading for the
    // mode, every item of every tab the free icon, the counters occupied,
    // reserved and disabled "0" and free = the total's text.
    virtual void ShowAllUnitsFree() = 0;
};

// Installs the board (nullptr removes it); returns the previous one.
BoardLink* SetBoardLink(BoardLink* link);
BoardLink* CurrentBoardLink();

// The caption of a type's board tab: name + "(" + nature + ")" for a
// wristband type, the name alone for a room type.
QString BoardTabCaption(const UnitTypeKey& type);

// Whether the board shows types of this kind (mode 1 and "手牌类", mode 2 and
// "区域类"); false without a board.
bool BoardShowsKind(const QString& kind);

// The board operations as the other windows call them: each does nothing to
// the board without a link, and the tab operations act only when the board
// shows the type's kind.
void AddBoardTabIfShown(const UnitTypeKey& type);
void RefreshBoardTabIfShown(const UnitTypeKey& type);
void RebuildBoardIfLinked();
void RefreshBoardItemsIfLinked(bool recount);
void ClearBoardDetailIfLinked();
// The board's unit detail read again once the current save is committed (at
// once outside a transaction, dropped with a rollback), so it shows what the
// save left in the database, or nothing when the unit is no longer selected.
// Asked several times within one save, it runs once.
void RefreshBoardDetailAfterCommit();
void ShowAllUnitsFreeIfLinked();
