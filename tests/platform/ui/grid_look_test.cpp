#include "platform/ui/grid_look.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// A grid of five rows: text only in the first column, so the middle of the
// other cells shows the fill alone.
class GridLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model.setColumnCount(4);
        for (int row = 0; row < 5; ++row) {
            QList<QStandardItem*> items;
            items << new QStandardItem(QStringLiteral("MMMM")) << new QStandardItem()
                  << new QStandardItem() << new QStandardItem();
            items[3]->setData(row % 2 == 0, Qt::EditRole);
            model.appendRow(items);
        }
        view.setModel(&model);
        view.resize(420, 220);
    }

    QImage render() {
        view.show();
        QApplication::processEvents();
        return view.viewport()->grab().toImage();
    }
    QRect cell(int row, int column) { return view.visualRect(model.index(row, column)); }
    void select(int row, int column) {
        view.selectionModel()->select(model.index(row, column),
                                      QItemSelectionModel::ClearAndSelect);
    }

    static QColor at(const QImage& image, QPoint p) { return image.pixelColor(p); }
    // Whether any pixel of the rectangle is close to the colour (text is
    // anti-aliased, so only its core reaches the colour).
    static bool anyNear(const QImage& image, const QRect& r, const QColor& c) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (qAbs(p.red() - c.red()) < 40 && qAbs(p.green() - c.green()) < 40 &&
                    qAbs(p.blue() - c.blue()) < 40) {
                    return true;
                }
            }
        }
        return false;
    }

    QStandardItemModel model;
    QTableView view;
};

TEST_F(GridLookTest, ZebraRowsEdgeLinesAndTheSelectedCell) {
    GridLook look = GridLook::striped();
    look.rowTextColor = [](int row) { return row == 2 ? QColor(Qt::red) : QColor(); };
    ApplyGridLook(&view, look);
    SetColumnWidths(&view, {80, 90, 70, 60});
    select(1, 0);
    const QImage image = render();

    // Record numbers 1, 3, 5 are odd.
    EXPECT_EQ(at(image, cell(0, 1).center()), QColor(211, 232, 207));
    EXPECT_EQ(at(image, cell(1, 1).center()), QColor(255, 255, 255));
    EXPECT_EQ(at(image, cell(2, 2).center()), QColor(211, 232, 207));
    EXPECT_EQ(at(image, cell(3, 2).center()), QColor(255, 255, 255));

    // The edge line along the bottom and the right edge of every cell.
    const QRect c = cell(0, 1);
    EXPECT_EQ(at(image, {c.center().x(), c.bottom()}), QColor(255, 150, 50));
    EXPECT_EQ(at(image, {c.right(), c.center().y()}), QColor(255, 150, 50));
    EXPECT_EQ(at(image, {c.center().x(), c.bottom() - 1}), QColor(211, 232, 207));

    // The selected cell: bright green, red text starting 2 pixels in.
    const QRect s = cell(1, 0);
    EXPECT_EQ(at(image, {s.right() - 2, s.bottom() - 1}), QColor(50, 255, 50));
    EXPECT_TRUE(anyNear(image, s, QColor(255, 50, 50)));
    for (int x = s.left(); x <= s.right(); ++x) {
        EXPECT_EQ(at(image, {x, s.top() + 1}), QColor(50, 255, 50)) << "text above top + 2";
    }
    for (int y = s.top(); y <= s.bottom(); ++y) {
        EXPECT_EQ(at(image, {s.left() + 1, y}), QColor(50, 255, 50)) << "text left of left + 2";
    }

    // The row text colour rule: row 2 red, row 0 the grid's default.
    EXPECT_TRUE(anyNear(image, cell(2, 0), QColor(255, 0, 0)));
    EXPECT_FALSE(anyNear(image, cell(0, 0), QColor(255, 0, 0)));
}

// A right-aligned cell (money) keeps its text at the right edge, selected or
// not: the left half of a wide cell stays bare.
TEST_F(GridLookTest, RightAlignedTextStaysRightWhenSelected) {
    for (int row = 0; row < 2; ++row) {
        QStandardItem* money = model.item(row, 1);
        money->setText(QStringLiteral("50.00"));
        money->setData(int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    }
    ApplyGridLook(&view);
    SetColumnWidths(&view, {80, 160, 70, 60});
    select(1, 1);
    const QImage image = render();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row == 1 ? "selected" : "not selected");
        const QRect c = cell(row, 1);
        const QColor text = row == 1 ? QColor(255, 50, 50) : QColor(0, 0, 0);
        const QRect left(c.left(), c.top(), c.width() / 2, c.height() - 1);
        const QRect right(c.center().x(), c.top(), c.width() / 2 - 1, c.height() - 1);
        EXPECT_FALSE(anyNear(image, left, text));
        EXPECT_TRUE(anyNear(image, right, text));
    }
}

TEST_F(GridLookTest, ReminderColoursWithoutZebra) {
    ApplyGridLook(&view, GridLook::reminder());
    select(0, 0);
    const QImage image = render();
    EXPECT_EQ(at(image, cell(1, 1).center()), QColor(165, 230, 140));
    EXPECT_EQ(at(image, cell(2, 1).center()), QColor(165, 230, 140));
    const QRect s = cell(0, 0);
    EXPECT_EQ(at(image, {s.right() - 2, s.bottom() - 1}), QColor(50, 50, 250));
    EXPECT_TRUE(anyNear(image, s, QColor(165, 230, 140)));
}

TEST_F(GridLookTest, YesNoColumnsAreCheckBoxes) {
    GridLook look;
    look.checkColumns = {3};
    ApplyGridLook(&view, look);
    const QImage image = render();
    // Row 0 holds true, row 1 false: the two cells differ only by the tick.
    const QImage ticked = image.copy(cell(0, 3));
    const QImage unticked = image.copy(cell(1, 3));
    EXPECT_NE(ticked, unticked);
    EXPECT_EQ(at(image, cell(1, 3).topLeft() + QPoint(1, 1)), QColor(255, 255, 255));
}

TEST_F(GridLookTest, WidthsHiddenColumnsAndCentredTitles) {
    SetColumnWidths(&view, {110, kHiddenColumn, 80});
    CenterTitles(&view);
    EXPECT_EQ(view.columnWidth(0), 110);
    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_EQ(view.columnWidth(2), 80);
    EXPECT_FALSE(view.isColumnHidden(3));
    HideColumns(&view, {3});
    EXPECT_TRUE(view.isColumnHidden(3));
    EXPECT_EQ(view.horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
}

TEST_F(GridLookTest, ANarrowColumnShowsItsWholeTitleAndItsWholeValue) {
    model.setHorizontalHeaderLabels({QStringLiteral("打折比例"), QStringLiteral("数量")});
    ApplyGridLook(&view);
    SetColumnWidths(&view, {20, 200});
    const QFontMetrics titleFont = view.horizontalHeader()->fontMetrics();
    EXPECT_GE(view.columnWidth(0), titleFont.horizontalAdvance(QStringLiteral("打折比例")));
    EXPECT_EQ(view.columnWidth(1), 200) << "a title that fits keeps the width asked for";

    // A value that just fits the cell is drawn whole, not cut short with an
    // ellipsis: two values differing in their last letter look different.
    const QString value = QStringLiteral("1985-09-01");
    model.item(1, 0)->setText(value);
    model.item(3, 0)->setText(QStringLiteral("1985-09-07"));
    view.setColumnWidth(0, view.fontMetrics().horizontalAdvance(value) + 4);
    const QImage image = render();
    EXPECT_NE(image.copy(cell(1, 0)), image.copy(cell(3, 0)));
}

}  // namespace
