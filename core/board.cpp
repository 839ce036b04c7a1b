/*
 * Shows rooms or wristbands as icon lists, one tab per unit type, and keeps their state icons and
 * counters up to date. RebuildBoard reads the types, matches the tabs to them, lists the units of
 * each tab and writes the counters; the other methods refresh, filter or adjust what it built.
 * BoardListViews and tabTypes_ run in parallel by index and must change together.
 * SelectedBoardItem is a plain pointer into one of the lists, so it has to be cleared before its
 * item is deleted. AttachBoard comes first, since it supplies the widgets, menus and handlers.
 */
#include "core/board.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <utility>

#include "core/console_icons.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/list_filter.h"
#include "platform/data/query.h"

namespace {

// A board list view: large read-only icons. Its click reaches the console on
// every left click, on an item or on empty space (which leaves no item
// selected), as the board's click handler expects; a right click acts as a
// click and then drops down the tab's pop-up menu.
class BoardListView : public QListWidget {
  public:
    // Holds pointers to the board's handlers, not copies, so handlers set later by AttachBoard
    // also reach existing views. An empty handler is skipped.
    BoardListView(ConsoleBoard::ListViewHandler* click, ConsoleBoard::ListViewHandler* doubleClick,
                  QMenu* menu)
        : click_(click), doubleClick_(doubleClick), menu_(menu) {
        setViewMode(QListView::IconMode);
        setIconSize(QSize(kBoardIconSize, kBoardIconSize));
        setGridSize(QSize(kBoardIconSize + 22, kBoardIconSize + 26));
        setFrameShape(QFrame::NoFrame);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setMovement(QListView::Static);
        setResizeMode(QListView::Adjust);
        setWrapping(true);
        setUniformItemSizes(true);
        setDragEnabled(false);
        // The pop-up is opened in mousePressEvent after the click handler has run, so Qt's own
        // context menu event is not used.
        setContextMenuPolicy(Qt::NoContextMenu);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        // A window opened by a double click takes the release that ends it,
        // so a fresh press forgets the double click and its release counts.
        afterDoubleClick_ = false;
        QListWidget::mousePressEvent(event);
        if (event->button() != Qt::RightButton) return;
        // Selection comes first, then the click, then the menu, so that the menu's actions meet
        // the unit under the mouse as the selected one.
        SelectUnder(event->position().toPoint());
        if (*click_) (*click_)(this);
        if (menu_) menu_->popup(event->globalPosition().toPoint());
    }
    // Qt sends press, release, double click, release. The first release reports a click, the
    // double click reports a click and a double click, and the flag swallows the last release,
    // which would otherwise report one more click.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QListWidget::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton) return;
        if (afterDoubleClick_) {
            afterDoubleClick_ = false;
            return;
        }
        SelectUnder(event->position().toPoint());
        if (*click_) (*click_)(this);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        if (event->button() != Qt::LeftButton) return;
        // The double click acts on the unit under the mouse, whether or not a
        // click reached the console before it.
        afterDoubleClick_ = true;
        SelectUnder(event->position().toPoint());
        if (*click_) (*click_)(this);
        if (*doubleClick_) (*doubleClick_)(this);
    }

  private:
    // Empty space clears the current index as well as the selection, because clearSelection alone
    // leaves the current item in place.
    void SelectUnder(const QPoint& position) {
        QListWidgetItem* item = itemAt(position);
        if (item) {
            setCurrentItem(item);
            item->setSelected(true);
        } else {
            clearSelection();
            setCurrentIndex(QModelIndex());
        }
    }

    ConsoleBoard::ListViewHandler* click_;
    ConsoleBoard::ListViewHandler* doubleClick_;
    QMenu* menu_;
    // Set by a left double click, cleared by the release that ends it or by the next press.
    bool afterDoubleClick_ = false;
};

TvexmorDMForm& Dm() { return *vexmorDMForm; }

// Qt reads a single & in a tab text as a shortcut mark, so "A&B" is passed as "A&&B" to be shown
// as typed.
QString EscapedTabText(const QString& caption) {
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The text is the unit number and also the key by which ShowUnits and FindBoardItem recognise the
// item, so nothing else may be written into it.
QListWidgetItem* NewBoardItem(const QString& number) {
    auto* item = new QListWidgetItem(number);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return item;
}

// A label that holds no whole number is left as it is, so an empty counter does not turn into -1.
void AdjustCounter(QLabel* label, int delta) {
    if (!label) return;
    bool ok = false;
    const int value = label->text().trimmed().toInt(&ok);
    if (ok) label->setText(QString::number(value + delta));
}

}  // namespace

// The result indexes icons_ and also selects the counter in BoardCounts::add and CounterOf, so the
// order 0 to 3 must stay the same in all of them. An unknown state gives -1.
int BoardIconIndex(const QString& state) {
    if (state == kUnitFree) return 0;
    if (state == kUnitOccupied) return 1;
    if (state == kUnitReserved) return 2;
    if (state == kUnitDisabled) return 3;
    return -1;
}

// A unit with an unknown state counts in the total alone, so the four state counts can add up to
// less than the total.
void BoardCounts::add(const QString& state) {
    ++total;
    switch (BoardIconIndex(state)) {
        case 0:
            ++free;
            break;
        case 1:
            ++occupied;
            break;
        case 2:
            ++reserved;
            break;
        case 3:
            ++disabled;
            break;
        default:
            break;
    }
}

// Two wristband types of the same name are told apart by their nature; room types show the name
// alone. RefreshBoardTab finds its tab by this caption, so a change here also changes which tab it
// matches.
QString UnitTypeTabCaption(const QString& name, const QString& nature, const QString& kind) {
    if (kind == kWristbandKind) return name + QStringLiteral("(") + nature + QStringLiteral(")");
    return name;
}

ConsoleBoard::ConsoleBoard() {
    for (int i = 0; i < 4; ++i) icons_[static_cast<size_t>(i)] = BoardStateIcon(i);
}

ConsoleBoard::~ConsoleBoard() = default;

// The object names are remembered as they stand now, because ShowTabsOfMode later passes them back
// and forth between the two page controls.
void ConsoleBoard::AttachBoard(const Widgets& widgets, ListViewHandler click,
                               ListViewHandler doubleClick) {
    widgets_ = widgets;
    if (widgets_.pages) pagesName_ = widgets_.pages->objectName();
    if (widgets_.keptPages) keptPagesName_ = widgets_.keptPages->objectName();
    click_ = std::move(click);
    doubleClick_ = std::move(doubleClick);
}

// The pop-up menu is fixed when the view is made, so a view cannot serve the other kind later;
// MatchTabsTo therefore has the kind in its key. The caller must put the view into a page control
// and into BoardListViews.
QListWidget* ConsoleBoard::CreateListView(const TabType& type) {
    const bool room = type.kind != kWristbandKind;
    auto* view = new BoardListView(&click_, &doubleClick_,
                                   room ? widgets_.roomMenu : widgets_.wristbandMenu);
    view->setProperty("boardCaption", UnitTypeTabCaption(type.name, type.nature, type.kind));
    return view;
}

// Goes by tabsMode_, the mode whose tabs are in place, and not by BoardMode, which may already
// hold the next one. Without a second page control, one control serves both modes.
QTabWidget* ConsoleBoard::ShownPages() const {
    if (widgets_.keptPages && tabsMode_ == kRoomBoard) return widgets_.keptPages;
    return widgets_.pages;
}

// Names the views by position and fills the page control anew. removeTab takes a page out without
// deleting it, so the views survive and can be added again in their new order.
void ConsoleBoard::PutTabsInPages() {
    for (int i = 0; i < BoardListViews.size(); ++i) {
        BoardListViews.at(i)->setObjectName(QStringLiteral("BoardListView%1").arg(i));
    }
    BoardTabCount = static_cast<int>(BoardListViews.size());
    QTabWidget* pages = ShownPages();
    if (!pages) return;
    // From the last tab, so the current page is not handed on at every step.
    for (int i = pages->count() - 1; i >= 0; --i) pages->removeTab(i);
    for (int i = 0; i < BoardListViews.size(); ++i) {
        const TabType& type = tabTypes_.at(i);
        pages->addTab(BoardListViews.at(i),
                      EscapedTabText(UnitTypeTabCaption(type.name, type.nature, type.kind)));
    }
}

// Exchanges the current tabs with those set aside for the other mode. Going from rooms to
// wristbands stores the room views in otherTabs_ and brings back the wristband views, or empty
// lists the first time, which MatchTabsTo then fills. On the very first call tabsMode_ is 0 and
// there is nothing to exchange.
void ConsoleBoard::ShowTabsOfMode(int mode) {
    if (tabsMode_ == mode) return;
    if (tabsMode_ != 0) {
        std::swap(BoardListViews, otherTabs_.views);
        std::swap(tabTypes_, otherTabs_.types);
    }
    tabsMode_ = mode;
    if (!widgets_.keptPages || !widgets_.pages) {
        PutTabsInPages();
        return;
    }
    // Each kind keeps its own page control; the one shown takes the name.
    QTabWidget* shown = ShownPages();
    QTabWidget* kept = shown == widgets_.pages ? widgets_.keptPages : widgets_.pages;
    // After both calls the shown control bears the main name, so a lookup by that name reaches
    // whichever control is visible.
    kept->setObjectName(keptPagesName_);
    shown->setObjectName(pagesName_);
    // A stacked parent hides the other page by itself; under another parent the two are switched
    // by hand.
    if (auto* stack = qobject_cast<QStackedWidget*>(shown->parentWidget())) {
        stack->setCurrentWidget(shown);
    } else {
        kept->hide();
        shown->show();
    }
    BoardTabCount = static_cast<int>(BoardListViews.size());
}

void ConsoleBoard::MatchTabsTo(const QList<TabType>& types) {
    // With unchanged types the tabs stay untouched, and BoardTabCount is already right from the
    // last fill or mode switch.
    if (types == tabTypes_) return;
    // The separator keeps joined fields apart: "AB" with "C" and "A" with "BC" would otherwise
    // give the same key.
    auto key = [](const TabType& t) {
        return t.name + QChar(0x1f) + t.nature + QChar(0x1f) + t.kind;
    };
    // Holds a list per key because two types may share name, nature and kind; takeFirst then hands
    // their views out in the old tab order.
    QHash<QString, QList<QListWidget*>> unused;
    for (int i = 0; i < BoardListViews.size(); ++i) {
        unused[key(tabTypes_.at(i))].append(BoardListViews.at(i));
    }
    QList<QListWidget*> views;
    views.reserve(types.size());
    for (const TabType& type : types) {
        QList<QListWidget*>& same = unused[key(type)];
        views.append(same.isEmpty() ? CreateListView(type) : same.takeFirst());
    }
    // The new lists go in before PutTabsInPages, which empties the page control; the leftover
    // views are thus out of the tabs before they are deleted below.
    BoardListViews = views;
    tabTypes_ = types;
    PutTabsInPages();
    // A list view may be deleted from within its own click (a window opened
    // by a click rebuilds the board), so it goes away once that event is done.
    for (const QList<QListWidget*>& left : std::as_const(unused)) {
        for (QListWidget* view : left) {
            // The view's items die with it, so a selection pointing into it is dropped while the
            // item still exists.
            ForgetSelectionIn(view);
            view->hide();
            view->deleteLater();
        }
    }
}

// Brings a list into line with an open query. If the numbers and their order are unchanged, just
// the icons are checked. Otherwise a list of 101, 102, 103 against rows 101, 103, 104 keeps the
// items of 101 and 103, creates 104 and deletes 102. A null counts skips the counting.
void ConsoleBoard::ShowUnits(QListWidget* view, Query& units, BoardCounts* counts) {
    QStringList numbers;
    QStringList states;
    for (units.first(); !units.eof(); units.next()) {
        numbers << units.field(QStringLiteral("编号")).asString();
        states << units.field(QStringLiteral("状态")).asString();
    }
    bool same = view->count() == numbers.size();
    for (int row = 0; same && row < numbers.size(); ++row) {
        same = view->item(row)->text() == numbers.at(row);
    }
    if (!same) {
        // The items of numbers still listed are kept, so the selected item
        // stays what it was when its unit is still in the tab.
        QListWidgetItem* selected = SelectedBoardItem && SelectedBoardItem->listWidget() == view
                                        ? SelectedBoardItem
                                        : nullptr;
        QHash<QString, QList<QListWidgetItem*>> previous;
        // takeItem hands the item over without deleting it. Going from the last row up and
        // prepending keeps items with equal numbers in their old order.
        for (int row = view->count() - 1; row >= 0; --row) {
            QListWidgetItem* item = view->takeItem(row);
            previous[item->text()].prepend(item);
        }
        for (const QString& number : std::as_const(numbers)) {
            QList<QListWidgetItem*>& kept = previous[number];
            view->addItem(kept.isEmpty() ? NewBoardItem(number) : kept.takeFirst());
        }
        for (const QList<QListWidgetItem*>& left : std::as_const(previous)) {
            for (QListWidgetItem* item : left) {
                // Cleared before the delete; the comparison below then fails and the dead item is
                // not made current again.
                if (item == SelectedBoardItem) SelectedBoardItem = nullptr;
                delete item;
            }
        }
        // Taking the item out of the list also ended its being the current one, so it is made
        // current again once it is back.
        if (selected && selected == SelectedBoardItem) view->setCurrentItem(selected);
    }
    for (int row = 0; row < numbers.size(); ++row) {
        QListWidgetItem* item = view->item(row);
        const QString& state = states.at(row);
        const QVariant icon = item->data(kBoardIconRole);
        // A new item has no stored index and gets its icon here; an item whose index already fits
        // is not touched.
        if (!icon.isValid() || icon.toInt() != BoardIconIndex(state)) GiveStateIcon(item, state);
        if (counts) counts->add(state);
    }
}

// A null nature selects the query by name alone, while a pointer to an empty text still asks for
// that empty nature. The two queries are shared by all tabs, so each use starts from a closed,
// unfiltered state and leaves them that way; a filter left behind would shorten the next list.
void ConsoleBoard::ListTabUnits(QListWidget* view, const QString& name, const QString* nature,
                                const QString& stateFilter, BoardCounts* counts) {
    Query& units = nature ? Dm().ADOQ_spfjmcxzxx : Dm().ADOQ_spfjmcxx;
    units.close();
    units.clearFilter();
    units.bindText(QStringLiteral("mc"), name);
    if (nature) units.bindText(QStringLiteral("xz"), *nature);
    if (!stateFilter.isEmpty()) {
        units.setFilter(ListFilter::equals(QStringLiteral("状态"), stateFilter));
    }
    units.open();
    ShowUnits(view, units, counts);
    units.close();
    units.clearFilter();
}

// Leaves at most one selected unit across the shown tabs: the kept item in its own view and
// nothing in the others. Null clears them all. Views that already fit are not touched.
void ConsoleBoard::ResetSelections(QListWidgetItem* kept) {
    for (QListWidget* view : std::as_const(BoardListViews)) {
        if (kept && kept->listWidget() == view) {
            if (view->currentItem() != kept) view->setCurrentItem(kept);
            if (!kept->isSelected()) kept->setSelected(true);
        } else if (view->currentItem() || !view->selectedItems().isEmpty()) {
            view->setCurrentItem(nullptr);
            view->clearSelection();
        }
    }
}

// The mode's tabs are brought in first, because MatchTabsTo compares the types read here with
// tabTypes_. It ends with no unit selected, the first tab in front and counters taken from the
// rows just listed.
void ConsoleBoard::RebuildBoard() {
    ShowTabsOfMode(BoardMode);
    SelectedBoardItem = nullptr;
    const bool rooms = BoardMode == kRoomBoard;
    if (widgets_.heading) {
        widgets_.heading->setText(rooms ? QStringLiteral("房间信息") : QStringLiteral("手牌信息"));
    }
    Query& typeRows = rooms ? Dm().ADODS_fjlxbjxx : Dm().ADODS_fjlxfbjxx;
    QList<TabType> types;
    typeRows.close();
    typeRows.open();
    for (typeRows.first(); !typeRows.eof(); typeRows.next()) {
        types.append(TabType{typeRows.field(QStringLiteral("项目名称")).asString(),
                             typeRows.field(QStringLiteral("项目性质")).asString(),
                             rooms ? kRoomKind : kWristbandKind});
    }
    typeRows.close();
    MatchTabsTo(types);
    BoardCounts counts;
    for (int i = 0; i < BoardTabCount; ++i) {
        const TabType& type = tabTypes_.at(i);
        ListTabUnits(BoardListViews.at(i), type.name, &type.nature, {}, &counts);
        BoardListViews.at(i)->scrollToTop();
    }
    ResetSelections(nullptr);
    if (QTabWidget* pages = ShownPages(); pages && pages->count() > 0) pages->setCurrentIndex(0);
    WriteBoardCounters(counts);
}

// Must run while the item still exists, since it asks the item for its list; call it before the
// view is deleted.
void ConsoleBoard::ForgetSelectionIn(QListWidget* view) {
    if (SelectedBoardItem && SelectedBoardItem->listWidget() == view) SelectedBoardItem = nullptr;
    view->setCurrentItem(nullptr);
    view->clearSelection();
}

void ConsoleBoard::RelistTab(int index, const QString& stateFilter, BoardCounts* counts) {
    // The type each tab was made for is kept with the tab, so a name that
    // itself contains "(" still finds its units; room tabs list the units of
    // the type's name whatever their nature.
    const TabType& type = tabTypes_.at(index);
    const bool byNameAlone = type.kind != kWristbandKind;
    ListTabUnits(BoardListViews.at(index), type.name, byNameAlone ? nullptr : &type.nature,
                 stateFilter, counts);
}

// The selection survives when its unit is still listed, because ShowUnits keeps that item. If the
// unit is gone, SelectedBoardItem has become null and the last step clears every view. Without
// recount the counter labels keep their values.
void ConsoleBoard::RefreshBoardItems(bool recount) {
    BoardCounts counts;
    for (int i = 0; i < BoardTabCount; ++i) RelistTab(i, {}, &counts);
    ResetSelections(SelectedBoardItem);
    if (recount) WriteBoardCounters(counts);
}

// The counters are left alone, since counting a filtered list would lose the units it hides. An
// empty state lists every unit again.
void ConsoleBoard::FilterBoardByState(const QString& state) {
    SelectedBoardItem = nullptr;
    for (int i = 0; i < BoardTabCount; ++i) RelistTab(i, state, nullptr);
    ResetSelections(nullptr);
}

// Changes the row and then the icon. A unit that is not on the shown tabs changes in the table
// alone. The counters are not touched here; AdjustBoardCounters does that.
void ConsoleBoard::SetUnitState(const QString& unitNumber, const QString& newState) {
    Query& change =
        ChangeQuery(QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
    change.bindText(QStringLiteral("zt"), newState);
    change.bindText(QStringLiteral("bh"), unitNumber);
    change.exec();
    SetBoardItemIcon(unitNumber, newState);
}

QString ConsoleBoard::SelectedUnitNumber() const {
    return SelectedBoardItem ? SelectedBoardItem->text() : QString();
}

bool ConsoleBoard::SetBoardItemIcon(const QString& unitNumber, const QString& state) {
    QListWidgetItem* item = FindBoardItem(unitNumber);
    if (!item) return false;
    GiveStateIcon(item, state);
    return true;
}

// The index is stored beside the icon because ShowUnits compares it to decide whether the icon is
// due for a change; setting an icon elsewhere without it would break that check. An unknown state
// gets an empty icon.
void ConsoleBoard::GiveStateIcon(QListWidgetItem* item, const QString& state) {
    const int icon = BoardIconIndex(state);
    item->setData(kBoardIconRole, icon);
    item->setIcon(icon >= 0 ? icons_[static_cast<size_t>(icon)] : QIcon());
}

// Changes the display and writes nothing to the database. The total is read back from its label:
// 40 gives 40 in total, 40 free and 0 in the other three.
void ConsoleBoard::ShowAllUnitsFree() {
    if (widgets_.heading) {
        widgets_.heading->setText(BoardMode == kRoomBoard ? QStringLiteral("房间信息")
                                                          : QStringLiteral("手牌信息"));
    }
    for (int i = 0; i < BoardTabCount; ++i) {
        QListWidget* view = BoardListViews.at(i);
        for (int row = 0; row < view->count(); ++row) GiveStateIcon(view->item(row), kUnitFree);
    }
    const int total = BoardCounters().total;
    WriteBoardCounters(BoardCounts{total, 0, total, 0, 0});
}

// The labels stand in the order total, occupied, free, reserved, disabled, which differs from the
// icon order, hence the explicit mapping. An unknown state has no label, and AdjustCounter ignores
// the null.
QLabel* ConsoleBoard::CounterOf(const QString& state) const {
    switch (BoardIconIndex(state)) {
        case 0:
            return widgets_.counters[2];
        case 1:
            return widgets_.counters[1];
        case 2:
            return widgets_.counters[3];
        case 3:
            return widgets_.counters[4];
        default:
            return nullptr;
    }
}

// From free to occupied, free 12 becomes 11 and occupied 5 becomes 6; the total stays. Equal
// states cancel out.
void ConsoleBoard::AdjustBoardCounters(const QString& oldState, const QString& newState) {
    AdjustCounter(CounterOf(oldState), -1);
    AdjustCounter(CounterOf(newState), +1);
}

// Extends both parallel lists and the count together. The new tab is empty, as no units are listed
// here; its name takes the list size before the append, which is its index.
void ConsoleBoard::AddBoardTab(const QString& name, const QString& nature, const QString& kind) {
    const TabType type{name, nature, kind};
    QListWidget* view = CreateListView(type);
    view->setObjectName(QStringLiteral("BoardListView%1").arg(BoardListViews.size()));
    if (QTabWidget* pages = ShownPages()) {
        pages->addTab(view, EscapedTabText(UnitTypeTabCaption(name, nature, kind)));
    }
    BoardListViews.append(view);
    tabTypes_.append(type);
    BoardTabCount += 1;
}

// Does nothing when the type's kind is not the one on the board. The first tab with the same
// caption is listed again without its selection, and the counters keep their values.
void ConsoleBoard::RefreshBoardTab(const QString& name, const QString& nature,
                                   const QString& kind) {
    const bool shown = (BoardMode == kWristbandBoard && kind == kWristbandKind) ||
                       (BoardMode == kRoomBoard && kind == kRoomKind);
    if (!shown) return;
    const QString caption = UnitTypeTabCaption(name, nature, kind);
    for (int i = 0; i < BoardTabCount; ++i) {
        const TabType& type = tabTypes_.at(i);
        if (UnitTypeTabCaption(type.name, type.nature, type.kind) != caption) continue;
        QListWidget* view = BoardListViews.at(i);
        ForgetSelectionIn(view);
        ListTabUnits(view, name, &nature, {}, nullptr);
        return;
    }
}

// Searches the tabs of the shown mode in order and returns the first match; a unit of the other
// mode gives null.
QListWidgetItem* ConsoleBoard::FindBoardItem(const QString& unitNumber) const {
    for (QListWidget* view : BoardListViews) {
        for (int row = 0; row < view->count(); ++row) {
            if (view->item(row)->text() == unitNumber) return view->item(row);
        }
    }
    return nullptr;
}

// The old selection is dropped first, so an unknown number leaves none. The tab is brought to the
// front before the focus is set, because a view on a hidden page cannot show it.
QListWidgetItem* ConsoleBoard::SelectBoardItem(const QString& unitNumber) {
    SelectedBoardItem = nullptr;
    QListWidgetItem* item = FindBoardItem(unitNumber);
    if (!item) return nullptr;
    QListWidget* view = item->listWidget();
    if (QTabWidget* pages = ShownPages()) {
        const int index = pages->indexOf(view);
        if (index >= 0) pages->setCurrentIndex(index);
    }
    view->setFocus();
    view->setCurrentItem(item);
    item->setSelected(true);
    view->scrollToItem(item);
    SelectedBoardItem = item;
    return item;
}

// Reads the numbers back from the labels; a missing label or one without a number counts as 0.
BoardCounts ConsoleBoard::BoardCounters() const {
    auto read = [](QLabel* label) { return label ? label->text().trimmed().toInt() : 0; };
    return BoardCounts{read(widgets_.counters[0]), read(widgets_.counters[1]),
                       read(widgets_.counters[2]), read(widgets_.counters[3]),
                       read(widgets_.counters[4])};
}

// The order of values must match the positions in widgets_.counters, as in BoardCounters and
// CounterOf. Missing labels are skipped.
void ConsoleBoard::WriteBoardCounters(const BoardCounts& counts) {
    const int values[] = {counts.total, counts.occupied, counts.free, counts.reserved,
                          counts.disabled};
    for (size_t i = 0; i < widgets_.counters.size(); ++i) {
        if (widgets_.counters[i]) widgets_.counters[i]->setText(QString::number(values[i]));
    }
}
