/*
 * Paints the cells of a list through an item delegate and sets up the views that use it. paint()
 * sends each cell to the selected or the unselected routine; both fill the background first, then
 * draw a check box or the text over it. The helpers below the delegate attach it to a view and set
 * titles and columns. SetColumnWidths reads the titles from the model, so the model has to be set
 * before it for them to count.
 */
#include "platform/ui/grid_look.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <algorithm>

namespace {

// A check state supplied by the model wins over the cell's value, and a partly checked state
// counts as unchecked. Without one, the edit value is read as a bool, so 0 is off and 1 is on.
bool IsChecked(const QModelIndex& index) {
    const QVariant state = index.data(Qt::CheckStateRole);
    if (state.isValid()) return state.toInt() == Qt::Checked;
    return index.data(Qt::EditRole).toBool();
}

}  // namespace

GridLookDelegate::GridLookDelegate(GridLook look, QObject* parent)
    : QStyledItemDelegate(parent), look_(std::move(look)) {}

void GridLookDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (option.state & QStyle::State_Selected) {
        DrawSelectedCell(painter, option, index);
    } else {
        DrawGridCell(painter, option, index);
    }
}

void GridLookDelegate::DrawGridCell(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int recordNumber = index.row() + 1;
    // Row 0 is record 1 and takes the odd fill, row 1 is record 2 and takes the even one. With
    // zebra set, rowFill is ignored.
    const QColor fill = look_.zebra
                            ? (recordNumber % 2 == 1 ? GridLook::kZebraOdd : GridLook::kZebraEven)
                            : look_.rowFill;
    painter->fillRect(option.rect, fill);

    if (look_.checkColumns.contains(index.column())) {
        drawCheck(painter, option, index);
    } else {
        // The fill is already painted; clearing the focus, background and alternate flags keeps
        // the style from drawing its own over it.
        opt.state &= ~QStyle::State_HasFocus;
        opt.backgroundBrush = Qt::NoBrush;
        opt.features &= ~QStyleOptionViewItem::Alternate;
        // Calling an empty std::function throws, so a look without row colours is tested for
        // first.
        if (look_.rowTextColor) {
            const QColor text = look_.rowTextColor(index.row());
            if (text.isValid()) {
                opt.palette.setColor(QPalette::Text, text);
                opt.palette.setColor(QPalette::WindowText, text);
            }
        }
        // Cells with an icon or a check indicator of their own go to the style, which places these
        // beside the text; DrawCellText draws text alone.
        if (opt.features &
            (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator)) {
            const QWidget* widget = option.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        } else {
            DrawCellText(painter, opt, opt.palette.color(QPalette::Text),
                         (opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        }
    }

    // Drawn last so that the fill and the contents do not cover the lines. QRect's bottom and
    // right lie inside the cell, so neighbours do not paint over them. Pen width 0 is cosmetic:
    // one pixel at any scale.
    const QRect r = option.rect;
    painter->save();
    painter->setPen(QPen(look_.edgeLine, 0));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

void GridLookDelegate::DrawSelectedCell(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    // The selected look is the same for all rows: neither zebra nor rowTextColor is consulted, and
    // no edge lines are drawn.
    painter->fillRect(option.rect, look_.selectedFill);
    if (look_.checkColumns.contains(index.column())) {
        drawCheck(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Money stays right aligned when its row is selected.
    DrawCellText(painter, opt, look_.selectedText,
                 (opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void GridLookDelegate::DrawCellText(QPainter* painter, const QStyleOptionViewItem& opt,
                                    const QColor& color, Qt::Alignment alignment) const {
    // Text sits 2 pixels in and is cut at the cell's edge rather than shortened
    // with an ellipsis, so the column widths of the lists show whole values.
    // The column widths of the lists are made for 宋体, whose letters and digits
    // are half as wide as its ideographs; where it is missing, the CJK face with
    // the same proportions keeps codes, dates and amounts within their columns.
    QFont font = opt.font;
    font.setFamilies(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                 QStringLiteral("Noto Sans Mono CJK SC"), opt.font.family()} +
                     opt.font.families());
    // The painter is shared by all cells of the view, so the font, pen and clip set here must be
    // undone before the next one.
    painter->save();
    painter->setFont(font);
    painter->setPen(color);
    painter->setClipRect(opt.rect);
    // In a cell 80 pixels wide starting at x 0, the text runs from x 2 to x 78. For centred text
    // the top inset of 2 moves it down by about one pixel.
    const QRect textRect = opt.rect.adjusted(2, 2, -1, 0);
    painter->drawText(textRect, alignment | Qt::TextSingleLine, opt.text);
    painter->restore();
}

void GridLookDelegate::drawCheck(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem check = option;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget);
    // Centres the box: a 13 by 13 indicator in a 60 by 20 cell at the origin has its centre at
    // (29, 9) and its corner at (23, 3).
    check.rect = QRect(option.rect.center().x() - w / 2, option.rect.center().y() - h / 2, w, h);
    // The box is drawn enabled whatever the cell's state; selection, hover and focus flags are not
    // carried over.
    check.state = (option.state & QStyle::State_Enabled) | QStyle::State_Enabled;
    check.state |= IsChecked(index) ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
}

GridLookDelegate* ApplyGridLook(QTableView* view, const GridLook& look) {
    // setItemDelegate does not take ownership, so the view is made the parent. A second call
    // installs a new delegate while the earlier one lives on until the view is destroyed.
    auto* delegate = new GridLookDelegate(look, view);
    view->setItemDelegate(delegate);
    view->setShowGrid(false);
    view->verticalHeader()->hide();
    return delegate;
}

void CenterTitles(QTableView* view) {
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

namespace {

// The width the column's title needs in the header, padding and edge included.
int TitleWidth(const QTableView* view, int column) {
    // A missing model, a column past its end or an empty title gives 0, which leaves the requested
    // width as it is.
    const QAbstractItemModel* model = view->model();
    if (!model || column >= model->columnCount()) return 0;
    const QString title = model->headerData(column, Qt::Horizontal).toString();
    if (title.isEmpty()) return 0;
    return view->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 6;
}

}  // namespace

void SetColumnWidths(QTableView* view, const QList<int>& widths) {
    for (int column = 0; column < widths.size(); ++column) {
        if (widths[column] == kHiddenColumn) {
            view->setColumnHidden(column, true);
        } else {
            // Shows a column again that an earlier call had hidden. As for the width, 40 asked for
            // a title 50 pixels wide becomes 56, while 100 stays 100.
            view->setColumnHidden(column, false);
            // A narrow column still shows its whole title.
            view->setColumnWidth(column, std::max(widths[column], TitleWidth(view, column)));
        }
    }
}

void HideColumns(QTableView* view, const QList<int>& columns) {
    // Only hides: columns not named here keep their state, and hidden ones are not brought back.
    for (int column : columns) view->setColumnHidden(column, true);
}
