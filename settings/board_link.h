#pragma once
#include <QString>

#include "settings/unit_type_key.h"

// The console's board as the settings pages change it. The console window
// implements this interface and installs itself with SetBoardLink when it is
// created; without a link the settings pages leave the board alone.
class BoardLink {
  public:
    virtual ~BoardLink() = default;

    // 1 while the board shows wristband types ("手牌类"), 2 while it shows room
    // types ("区域类").
    virtual int BoardMode() const = 0;

    // Appends an empty tab for a new type of the shown kind, captioned
    // BoardTabCaption(type), with its list view in the next board slot.
    virtual void AddBoardTab(const UnitTypeKey& type) = 0;
    // Lists the units of the type again in the first tab captioned
    // BoardTabCaption(type); nothing when the board shows the other kind or
    // no tab matches. Counters are left to the board's periodic refresh.
    virtual void RefreshBoardTab(const UnitTypeKey& type) = 0;
    // Destroys every tab and builds them again for the current mode, clears
    // the selected board item and recomputes the five counters.
    virtual void RebuildBoard() = 0;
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

// The board operations as the settings pages call them: each does nothing
// without a board, and the first two only when the board shows the type's kind.
void AddBoardTabIfShown(const UnitTypeKey& type);
void RefreshBoardTabIfShown(const UnitTypeKey& type);
void RebuildBoardIfLinked();
