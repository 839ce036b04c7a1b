#include "core/board.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>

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
        setContextMenuPolicy(Qt::NoContextMenu);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        // A window opened by a double click takes the release that ends it,
        // so a fresh press forgets the double click and its release counts.
        afterDoubleClick_ = false;
        QListWidget::mousePressEvent(event);
        if (event->button() != Qt::RightButton) return;
        SelectUnder(event->position().toPoint());
        if (*click_) (*click_)(this);
        if (menu_) menu_->popup(event->globalPosition().toPoint());
    }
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
    bool afterDoubleClick_ = false;
};

TvexmorDMForm& Dm() { return *vexmorDMForm; }

QString EscapedTabText(const QString& caption) {
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void AdjustCounter(QLabel* label, int delta) {
    if (!label) return;
    bool ok = false;
    const int value = label->text().trimmed().toInt(&ok);
    if (ok) label->setText(QString::number(value + delta));
}

}  // namespace

int BoardIconIndex(const QString& state) {
    if (state == kUnitFree) return 0;
    if (state == kUnitOccupied) return 1;
    if (state == kUnitReserved) return 2;
    if (state == kUnitDisabled) return 3;
    return -1;
}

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

QString UnitTypeTabCaption(const QString& name, const QString& nature, const QString& kind) {
    if (kind == kWristbandTypeKind)
        return name + QStringLiteral("(") + nature + QStringLiteral(")");
    return name;
}

ConsoleBoard::ConsoleBoard() {
    for (int i = 0; i < 4; ++i) icons_[static_cast<size_t>(i)] = BoardStateIcon(i);
}

ConsoleBoard::~ConsoleBoard() = default;

void ConsoleBoard::AttachBoard(const Widgets& widgets, ListViewHandler click,
                               ListViewHandler doubleClick) {
    widgets_ = widgets;
    click_ = std::move(click);
    doubleClick_ = std::move(doubleClick);
}

QListWidget* ConsoleBoard::CreateListView(const TabType& type) {
    const bool room = type.kind != kWristbandTypeKind;
    auto* view = new BoardListView(&click_, &doubleClick_,
                                   room ? widgets_.roomMenu : widgets_.wristbandMenu);
    const QString caption = UnitTypeTabCaption(type.name, type.nature, type.kind);
    view->setObjectName(QStringLiteral("BoardListView%1").arg(BoardListViews.size()));
    view->setProperty("boardCaption", caption);
    if (widgets_.pages) widgets_.pages->addTab(view, EscapedTabText(caption));
    BoardListViews.append(view);
    tabTypes_.append(type);
    BoardTabCount += 1;
    return view;
}

void ConsoleBoard::ClearTabs() {
    SelectedBoardItem = nullptr;
    // A list view may be deleted from within its own click (a window opened
    // by a click rebuilds the board), so it goes away once that event is done.
    for (QListWidget* view : BoardListViews) {
        if (widgets_.pages) {
            const int index = widgets_.pages->indexOf(view);
            if (index >= 0) widgets_.pages->removeTab(index);
        }
        view->hide();
        view->deleteLater();
    }
    BoardListViews.clear();
    tabTypes_.clear();
    BoardTabCount = 0;
}

void ConsoleBoard::FillListView(QListWidget* view, Query& units, BoardCounts* counts) {
    for (units.first(); !units.eof(); units.next()) {
        const QString state = units.field(QStringLiteral("状态")).asString();
        auto* item = new QListWidgetItem(units.field(QStringLiteral("编号")).asString(), view);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        GiveStateIcon(item, state);
        if (counts) counts->add(state);
    }
}

void ConsoleBoard::RebuildBoard() {
    ClearTabs();
    const bool rooms = BoardMode == kRoomBoard;
    if (widgets_.heading) {
        widgets_.heading->setText(rooms ? QStringLiteral("房间信息") : QStringLiteral("手牌信息"));
    }
    Query& types = rooms ? Dm().ADODS_fjlxbjxx : Dm().ADODS_fjlxfbjxx;
    Query& units = Dm().ADOQ_spfjmcxzxx;
    BoardCounts counts;
    types.close();
    types.open();
    for (types.first(); !types.eof(); types.next()) {
        const TabType type{types.field(QStringLiteral("项目名称")).asString(),
                           types.field(QStringLiteral("项目性质")).asString(),
                           rooms ? kRoomTypeKind : kWristbandTypeKind};
        QListWidget* view = CreateListView(type);
        units.close();
        units.clearFilter();
        units.bindText(QStringLiteral("mc"), type.name);
        units.bindText(QStringLiteral("xz"), type.nature);
        units.open();
        FillListView(view, units, &counts);
        units.close();
    }
    types.close();
    WriteBoardCounters(counts);
}

void ConsoleBoard::ForgetSelectionIn(QListWidget* view) {
    if (SelectedBoardItem && SelectedBoardItem->listWidget() == view) SelectedBoardItem = nullptr;
}

void ConsoleBoard::RelistTab(int index, const QString& stateFilter, BoardCounts* counts) {
    QListWidget* view = BoardListViews.at(index);
    const TabType& type = tabTypes_.at(index);
    ForgetSelectionIn(view);
    view->clear();
    // The type each tab was made for is kept with the tab, so a name that
    // itself contains "(" still finds its units.
    const bool byNameAlone = type.kind != kWristbandTypeKind;
    Query& units = byNameAlone ? Dm().ADOQ_spfjmcxx : Dm().ADOQ_spfjmcxzxx;
    units.close();
    units.clearFilter();
    units.bindText(QStringLiteral("mc"), type.name);
    if (!byNameAlone) units.bindText(QStringLiteral("xz"), type.nature);
    if (!stateFilter.isEmpty()) {
        units.setFilter(ListFilter::equals(QStringLiteral("状态"), stateFilter));
    }
    units.open();
    FillListView(view, units, counts);
    units.close();
    units.clearFilter();
}

void ConsoleBoard::RefreshBoardItems(bool recount) {
    SelectedBoardItem = nullptr;
    BoardCounts counts;
    for (int i = 0; i < BoardTabCount; ++i) RelistTab(i, {}, &counts);
    if (recount) WriteBoardCounters(counts);
}

void ConsoleBoard::FilterBoardByState(const QString& state) {
    SelectedBoardItem = nullptr;
    for (int i = 0; i < BoardTabCount; ++i) RelistTab(i, state, nullptr);
}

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

void ConsoleBoard::GiveStateIcon(QListWidgetItem* item, const QString& state) {
    const int icon = BoardIconIndex(state);
    item->setData(kBoardIconRole, icon);
    item->setIcon(icon >= 0 ? icons_[static_cast<size_t>(icon)] : QIcon());
}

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

void ConsoleBoard::AdjustBoardCounters(const QString& oldState, const QString& newState) {
    AdjustCounter(CounterOf(oldState), -1);
    AdjustCounter(CounterOf(newState), +1);
}

void ConsoleBoard::AddBoardTab(const QString& name, const QString& nature, const QString& kind) {
    CreateListView(TabType{name, nature, kind});
}

void ConsoleBoard::RefreshBoardTab(const QString& name, const QString& nature,
                                   const QString& kind) {
    const bool shown = (BoardMode == kWristbandBoard && kind == kWristbandTypeKind) ||
                       (BoardMode == kRoomBoard && kind == kRoomTypeKind);
    if (!shown) return;
    const QString caption = UnitTypeTabCaption(name, nature, kind);
    for (int i = 0; i < BoardTabCount; ++i) {
        const TabType& type = tabTypes_.at(i);
        if (UnitTypeTabCaption(type.name, type.nature, type.kind) != caption) continue;
        QListWidget* view = BoardListViews.at(i);
        ForgetSelectionIn(view);
        view->clear();
        Query& units = Dm().ADOQ_spfjmcxzxx;
        units.close();
        units.clearFilter();
        units.bindText(QStringLiteral("mc"), name);
        units.bindText(QStringLiteral("xz"), nature);
        units.open();
        FillListView(view, units, nullptr);
        units.close();
        return;
    }
}

QListWidgetItem* ConsoleBoard::FindBoardItem(const QString& unitNumber) const {
    for (QListWidget* view : BoardListViews) {
        for (int row = 0; row < view->count(); ++row) {
            if (view->item(row)->text() == unitNumber) return view->item(row);
        }
    }
    return nullptr;
}

QListWidgetItem* ConsoleBoard::SelectBoardItem(const QString& unitNumber) {
    SelectedBoardItem = nullptr;
    QListWidgetItem* item = FindBoardItem(unitNumber);
    if (!item) return nullptr;
    QListWidget* view = item->listWidget();
    if (widgets_.pages) {
        const int index = widgets_.pages->indexOf(view);
        if (index >= 0) widgets_.pages->setCurrentIndex(index);
    }
    view->setFocus();
    view->setCurrentItem(item);
    item->setSelected(true);
    view->scrollToItem(item);
    SelectedBoardItem = item;
    return item;
}

BoardCounts ConsoleBoard::BoardCounters() const {
    auto read = [](QLabel* label) { return label ? label->text().trimmed().toInt() : 0; };
    return BoardCounts{read(widgets_.counters[0]), read(widgets_.counters[1]),
                       read(widgets_.counters[2]), read(widgets_.counters[3]),
                       read(widgets_.counters[4])};
}

void ConsoleBoard::WriteBoardCounters(const BoardCounts& counts) {
    const int values[] = {counts.total, counts.occupied, counts.free, counts.reserved,
                          counts.disabled};
    for (size_t i = 0; i < widgets_.counters.size(); ++i) {
        if (widgets_.counters[i]) widgets_.counters[i]->setText(QString::number(values[i]));
    }
}
