#pragma once
#include <QList>
#include <QString>

class QWidget;

// The console's commands: every tool-bar button, main-menu item and board
// pop-up item, with the checks each one makes before it opens its window.

// Where a command sits.
enum class CommandPlace {
    ToolBar,        // ToolBar1
    MainMenu,       // MainMenu1 (the menu is ConsoleCommand::menu)
    WristbandMenu,  // PopupMenu1, the pop-up of wristband tabs
    RoomMenu,       // PopupMenu2, the pop-up of room tabs
};

// The state test of a command, on the selected unit's [手牌房间].[状态] (empty
// when the unit has no row).
enum class StateTest {
    None,
    NotOccupied,              // refused unless "占用"
    EmptyOccupiedOrDisabled,  // refused when empty, "占用" or "停用"
    EmptyOrDisabled,          // refused when empty or "停用"
};

struct ConsoleCommand {
    QString handler;  // "ToolButton4Click"
    QString control;  // "ToolButton4"
    CommandPlace place = CommandPlace::ToolBar;
    QString menu;     // main-menu commands: the menu's object name ("N1" ...); empty for the
                      // single items of the menu bar
    QString caption;  // "增加消费"
    // Runs that handler instead, with no checks of its own (empty: none).
    QString sameAs;
    // The checks, in this order; an empty text means the check is not made.
    QString rightsName;          // CheckOperatorRight (error kind)
    QString roomBoardMessage;    // refused while the board shows rooms (warning)
    QString noSelectionMessage;  // refused while no board item is selected (warning)
    StateTest stateTest = StateTest::None;
    QString stateMessage;  // (warning)
    QString question;      // OK/Cancel question; only OK goes on
    // The window the command opens ("TzjxfForm 增加消费"), or what it does.
    QString opens;
};

// Every command in the order of the tool bar, the main menu and the two
// pop-up menus.
const QList<ConsoleCommand>& ConsoleCommandTable();
// The command of a handler; nullptr for a handler that is not in the table.
const ConsoleCommand* FindConsoleCommand(const QString& handler);
// The command that actually runs: the one a "same as" entry names.
const ConsoleCommand& ResolvedCommand(const ConsoleCommand& command);

// What the checks look at on the board.
struct CommandBoardState {
    int boardMode = 1;          // BoardMode
    bool hasSelection = false;  // SelectedBoardItem is not none
    QString selectedNumber;     // its caption
};

// [手牌房间].[状态] of a unit, read by [编号]; empty when there is no row.
QString ReadUnitState(const QString& unitNumber);

// Whether a state passes a command's state test.
bool PassesStateTest(StateTest test, const QString& state);

// Runs a command's checks in their order (right, room board, selection,
// state, question); the first that fails shows its message and gives false,
// before anything is read or written for the command.
bool PassesCommandChecks(const ConsoleCommand& command, const CommandBoardState& board,
                         QWidget* parent = nullptr);
