#pragma once
#include "core/board.h"
#include "settings/board_link.h"

// The console's board behind the settings windows' BoardLink. Header-only, so
// the core library does not link the settings library that declares the
// interface: the application object makes one for the console and installs
// it with SetBoardLink.
class ConsoleBoardLink final : public BoardLink {
  public:
    explicit ConsoleBoardLink(ConsoleBoard& board) : board_(board) {}

    int BoardMode() const override { return board_.BoardMode; }
    void AddBoardTab(const UnitTypeKey& type) override {
        board_.AddBoardTab(type.name, type.nature, type.kind);
    }
    void RefreshBoardTab(const UnitTypeKey& type) override {
        board_.RefreshBoardTab(type.name, type.nature, type.kind);
    }
    void RebuildBoard() override { board_.RebuildBoard(); }

  private:
    ConsoleBoard& board_;
};
