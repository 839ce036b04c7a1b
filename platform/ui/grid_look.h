#pragma once
#include <QColor>
#include <QList>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>

class QTableView;

// How a list draws its cells: the shared grid look, with the variants the
// windows ask for.
struct GridLook {
    static inline const QColor kZebraOdd{211, 232, 207};
    static inline const QColor kZebraEven{255, 255, 255};
    static inline const QColor kEdgeLine{255, 150, 50};
    static inline const QColor kSelectedFill{50, 255, 50};
    static inline const QColor kSelectedText{255, 50, 50};
    // The reminder window's own pair.
    static inline const QColor kReminderRows{165, 230, 140};
    static inline const QColor kReminderSelectedFill{50, 50, 250};

    // Alternate rows: odd record numbers (row + 1) light green, even ones white.
    bool zebra = false;
    // The fill of unselected cells when there are no zebra rows.
    QColor rowFill = kZebraEven;
    QColor edgeLine = kEdgeLine;
    QColor selectedFill = kSelectedFill;
    QColor selectedText = kSelectedText;
    // Yes/no columns drawn as check boxes (model columns, 0-based).
    QSet<int> checkColumns;
    // Text colour of a whole row (0-based model row); an invalid colour keeps
    // the grid's default. Alarm rows red, cancelled rows grey, and so on.
    std::function<QColor(int row)> rowTextColor;

    static GridLook striped() {
        GridLook look;
        look.zebra = true;
        return look;
    }
    static GridLook reminder() {
        GridLook look;
        look.rowFill = kReminderRows;
        look.selectedFill = kReminderSelectedFill;
        look.selectedText = kReminderRows;
        return look;
    }
};

// Draws every cell of a list: unselected cells as DrawGridCell, selected cells
// as DrawSelectedCell.
class GridLookDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit GridLookDelegate(GridLook look = {}, QObject* parent = nullptr);

    const GridLook& look() const { return look_; }
    void setLook(const GridLook& look) { look_ = look; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    // An unselected cell: the row's fill, the text drawn as the grid draws it,
    // then the edge line along the bottom and the right edge.
    void DrawGridCell(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const;
    // A selected cell: the selected fill, then the text in the selected text
    // colour 2 pixels right of the left edge (of the right edge where the
    // cell's text is right aligned, as money is) and 2 below the top edge.
    void DrawSelectedCell(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const;
    // The cell's text in one line, 2 pixels in from the left and the top edge.
    void DrawCellText(QPainter* painter, const QStyleOptionViewItem& opt, const QColor& color,
                      Qt::Alignment alignment) const;
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;

    GridLook look_;
};

// Gives a list the grid look: the delegate above (owned by the view), no grid
// lines of the view's own, no row header.
GridLookDelegate* ApplyGridLook(QTableView* view, const GridLook& look = {});

// Column titles centred.
void CenterTitles(QTableView* view);

inline constexpr int kHiddenColumn = -1;
// Pixel widths of the columns by position (0-based, as the model has them);
// kHiddenColumn hides a column; columns past the list are left as they are.
void SetColumnWidths(QTableView* view, const QList<int>& widths);
// Hides the columns at these positions.
void HideColumns(QTableView* view, const QList<int>& columns);
