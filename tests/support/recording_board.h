#pragma once
#include <QStringList>

#include "core/board_link.h"

// The board as the console would keep it, recording what it was asked to do;
// installed as the board link for its lifetime. Unit states still reach the
// database, as the console's board writes them.
class RecordingBoard : public BoardLink {
  public:
    RecordingBoard() : previous_(SetBoardLink(this)) {}
    ~RecordingBoard() override { SetBoardLink(previous_); }
    RecordingBoard(const RecordingBoard&) = delete;
    RecordingBoard& operator=(const RecordingBoard&) = delete;

    int mode = 1;
    QString selected;   // the caption SelectedUnitNumber gives
    QStringList calls;  // "add:<caption>", "refresh:<caption>", "rebuild", "items", "items+count",
                        // "state:<unit>:<state>", "icon:<unit>:<state>", "counters:<old>><new>",
                        // "detail", "all-free"

    int ShownBoardMode() const override { return mode; }
    void AddBoardTab(const UnitTypeKey& type) override {
        calls << QStringLiteral("add:") + BoardTabCaption(type);
    }
    void RefreshBoardTab(const UnitTypeKey& type) override {
        calls << QStringLiteral("refresh:") + BoardTabCaption(type);
    }
    void RebuildBoard() override { calls << QStringLiteral("rebuild"); }
    void RefreshBoardItems(bool recount) override {
        calls << (recount ? QStringLiteral("items+count") : QStringLiteral("items"));
    }
    void SetUnitState(const QString& unitNumber, const QString& newState) override;
    bool SetBoardItemIcon(const QString& unitNumber, const QString& state) override {
        calls << QStringLiteral("icon:%1:%2").arg(unitNumber, state);
        return true;
    }
    void AdjustBoardCounters(const QString& oldState, const QString& newState) override {
        calls << QStringLiteral("counters:%1>%2").arg(oldState, newState);
    }
    QString SelectedUnitNumber() const override { return selected; }
    void ClearBoardDetail() override { calls << QStringLiteral("detail"); }
    void ShowAllUnitsFree() override { calls << QStringLiteral("all-free"); }

  private:
    BoardLink* previous_;
};
