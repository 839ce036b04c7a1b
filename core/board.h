#pragma once
#include <QIcon>
#include <QList>
#include <QString>
#include <Qt>
#include <array>
#include <functional>

#include "core/board_link.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTabWidget;
class Query;

// The four states of a wristband or room ([手牌房间].[状态]).
inline const QString kUnitFree = QStringLiteral("可供");
inline const QString kUnitOccupied = QStringLiteral("占用");
inline const QString kUnitReserved = QStringLiteral("预订");
inline const QString kUnitDisabled = QStringLiteral("停用");

// The board modes that show each kind of unit type (kWristbandKind,
// kRoomKind).
inline constexpr int kWristbandBoard = 1;
inline constexpr int kRoomBoard = 2;

// The board icon of a state: "可供" 0, "占用" 1, "预订" 2, "停用" 3; -1 (no
// icon) for any other text.
int BoardIconIndex(const QString& state);

// Each board item keeps its icon index (-1 for none) under this role.
inline constexpr int kBoardIconRole = Qt::UserRole + 1;

// The five counters of the board: every item, and the items per state.
struct BoardCounts {
    int total = 0;
    int occupied = 0;
    int free = 0;
    int reserved = 0;
    int disabled = 0;
    void add(const QString& state);
    bool operator==(const BoardCounts&) const = default;
};

// The caption of a unit type's tab: name + "(" + nature + ")" for a wristband
// type, the name alone for a room type.
QString UnitTypeTabCaption(const QString& name, const QString& nature, const QString& kind);

// The board of wristbands or rooms: one tab per unit type of the shown kind,
// one list view per tab with an item per unit, captioned with its number and
// iconed by its state, and the five counter labels. The console holds it
// (TmainForm derives from it, so its fields are the console's public fields);
// the settings windows, the worker and every window that changes a unit's
// state act on it through these routines. Reads and writes go through the
// data module (vexmorDMForm).
class ConsoleBoard : public BoardLink {
  public:
    // The controls the board lives in, owned by the window.
    struct Widgets {
        QTabWidget* pages = nullptr;  // PageControl1
        // Optional: a second page control beside `pages` (in one stacked
        // widget) that holds the room tabs while `pages` holds the wristband
        // tabs, so a switch of kind shows the other control instead of
        // moving every tab. The control shown carries the object name of
        // `pages` and the other the name of this one.
        QTabWidget* keptPages = nullptr;    // PageControl2
        QLabel* heading = nullptr;          // Label1
        std::array<QLabel*, 5> counters{};  // Label22 (all), Label23 to Label26 (by state)
        QMenu* wristbandMenu = nullptr;     // PopupMenu1
        QMenu* roomMenu = nullptr;          // PopupMenu2
    };
    using ListViewHandler = std::function<void(QListWidget*)>;

    ConsoleBoard();
    ~ConsoleBoard() override;
    ConsoleBoard(const ConsoleBoard&) = delete;
    ConsoleBoard& operator=(const ConsoleBoard&) = delete;

    // Gives the board its controls and the handlers of a click and of a double
    // click on a list view (NewListViewClick, NewListViewDblClick). A right
    // click on a list view runs the click handler first and then shows the
    // tab's pop-up menu, so the pop-up always acts on the unit under the mouse.
    void AttachBoard(const Widgets& widgets, ListViewHandler click, ListViewHandler doubleClick);

    // 1 = wristband types shown, 2 = room types shown.
    int BoardMode = kWristbandBoard;
    // The number of tabs; every unit type of the shown kind has one, however
    // many there are.
    int BoardTabCount = 0;
    // The list view of each tab, index = tab index.
    QList<QListWidget*> BoardListViews;
    // The item clicked or found last; none after a rebuild and a filter. A
    // refresh keeps it while its unit is still listed in its tab.
    QListWidgetItem* SelectedBoardItem = nullptr;

    // The board of BoardMode as a complete rebuild shows it: one tab per type
    // of the shown kind in table order, each listing its units by number; the
    // heading set to "手牌信息" or "房间信息"; no item selected, the first tab
    // current; the five counters written from what was listed. The tabs of
    // both kinds are kept once built, so a switch of kind only puts the other
    // kind's tabs in place and changes what differs from the database.
    void RebuildBoard() override;
    // Every tab's items listed again (the tabs stay); wristband tabs by the
    // type's name and nature, room tabs by the type's name alone. With
    // `recount` the five counters are written from what was listed. The
    // selected item stays selected while its unit is still in its tab.
    void RefreshBoardItems(bool recount) override;
    // As RefreshBoardItems without recounting, but only the units in `state`;
    // no item selected afterwards.
    void FilterBoardByState(const QString& state);

    // Writes the unit's new state to [手牌房间] and gives the first board item
    // with that number the state's icon (nothing on the board when no item
    // shows the unit).
    void SetUnitState(const QString& unitNumber, const QString& newState) override;
    // The first board item (tabs in order, items in order) with this caption
    // gets the state's icon; false when there is none. The database is left
    // alone.
    bool SetBoardItemIcon(const QString& unitNumber, const QString& state) override;
    // Counter of the old state - 1, counter of the new state + 1; a state
    // without a counter changes nothing; the total never changes.
    void AdjustBoardCounters(const QString& oldState, const QString& newState) override;

    // A new, empty tab at the end for a type (the caller checks that the board
    // shows its kind); counters are left alone.
    void AddBoardTab(const QString& name, const QString& nature, const QString& kind);
    // The first tab captioned for the type lists its units again, as
    // RebuildBoard lists them; only while the board shows the type's kind;
    // counters are left alone.
    void RefreshBoardTab(const QString& name, const QString& nature, const QString& kind);

    // The board as the other windows reach it (BoardLink).
    int ShownBoardMode() const override { return BoardMode; }
    void AddBoardTab(const UnitTypeKey& type) override {
        AddBoardTab(type.name, type.nature, type.kind);
    }
    void RefreshBoardTab(const UnitTypeKey& type) override {
        RefreshBoardTab(type.name, type.nature, type.kind);
    }
    QString SelectedUnitNumber() const override;
    void ShowAllUnitsFree() override;
    // The detail panel belongs to the window that holds the board (TmainForm
    // clears it); a board on its own has none.
    void ClearBoardDetail() override {}

    // The first item with this caption, tabs in order; nullptr when none.
    QListWidgetItem* FindBoardItem(const QString& unitNumber) const;
    // Quick search on the board: SelectedBoardItem := none, then the first
    // item captioned `unitNumber` is made current (its tab shown, its list
    // view focused, the item selected and scrolled into view) and becomes
    // SelectedBoardItem. Returns it, or nullptr when there is none.
    QListWidgetItem* SelectBoardItem(const QString& unitNumber);

    // The counters as the labels show them (a text that is no number reads 0).
    BoardCounts BoardCounters() const;
    void WriteBoardCounters(const BoardCounts& counts);

    // The icons items get, by index 0 to 3 (the console's own pictures by
    // default).
    void SetBoardIcons(const std::array<QIcon, 4>& icons) { icons_ = icons; }

  private:
    struct TabType {
        QString name;
        QString nature;
        QString kind;
        bool operator==(const TabType&) const = default;
    };
    // The tabs of one kind: those of the kind shown are in the page control
    // (and in BoardListViews), the other kind's wait outside it.
    struct KindTabs {
        QList<QListWidget*> views;
        QList<TabType> types;
    };
    QListWidget* CreateListView(const TabType& type);
    // The page control that shows the board's tabs now.
    QTabWidget* ShownPages() const;
    // Shows the tabs of `mode`, keeping the other kind's.
    void ShowTabsOfMode(int mode);
    // The tabs made to be `types`, in order: a tab whose type is still there
    // keeps its list view and items, the others are made or dropped.
    void MatchTabsTo(const QList<TabType>& types);
    void PutTabsInPages();
    // A tab's items listed again as the refresh and the filter list them.
    void RelistTab(int index, const QString& stateFilter, BoardCounts* counts);
    // The view shows the units of that name (and nature, when given; of
    // that state, when given) by number.
    void ListTabUnits(QListWidget* view, const QString& name, const QString* nature,
                      const QString& stateFilter, BoardCounts* counts);
    // The view's items made to be the units the open query lists, in order:
    // items whose number stays are kept (a selection on them too), icons
    // change only where the state did.
    void ShowUnits(QListWidget* view, Query& units, BoardCounts* counts);
    // The selection of every view dropped, except that of `kept` in its own.
    void ResetSelections(QListWidgetItem* kept);
    void ForgetSelectionIn(QListWidget* view);
    void GiveStateIcon(QListWidgetItem* item, const QString& state);
    QLabel* CounterOf(const QString& state) const;

    Widgets widgets_;
    ListViewHandler click_;
    ListViewHandler doubleClick_;
    std::array<QIcon, 4> icons_;
    QString pagesName_;
    QString keptPagesName_;
    // The types of the shown tabs, index = tab index.
    QList<TabType> tabTypes_;
    // The mode whose tabs are shown (0 before the first rebuild) and the
    // tabs of the other kind, once built.
    int tabsMode_ = 0;
    KindTabs otherTabs_;
};
