/*
 * Checks the text and alignment the grids display rather than the values stored beneath them. One
 * test adds goods to a bill and reads both grids of the consumption window; the other opens the
 * reservation list on a row whose times fall at midnight.
 */
#include <QTableView>

#include "consumption_fixture.h"
#include "frontdesk/reservation_list.h"
#include "frontdesk/reservation_list_report.h"
#include "frontdesk/time_range_dialog.h"
#include "support/grid_cells.h"

namespace {

// The front desk's grids show money with two decimals, right aligned, and
// date-times in full; quantities and rates as they are.
class GridDisplayTest : public ConsumptionFixture {};

TEST_F(GridDisplayTest, TheConsumptionWindowsGoodsAndLines) {
    window->PrepareFor(QStringLiteral("A04"));
    add("G2", "4");
    add("G1", "1");
    auto* goods = control<QTableView>(window.get(), "DBGrid1");
    // A negative row means not found; the assertion stops the test before at() is called with it.
    const int cola = FindGridRow(goods, 0, "G1");
    ASSERT_GE(cola, 0);
    EXPECT_EQ(GridColumnShown(goods, 3).at(cola), "0.12|R");  // 0.125, cents as the labels round
    EXPECT_EQ(GridColumnShown(goods, 3).at(FindGridRow(goods, 0, "G2")), "5.00|R");
    auto* lines = control<QTableView>(window.get(), "DBGrid2");
    EXPECT_EQ(GridColumnShown(lines, 3), (QStringList{"红 茶", "可乐"}));
    EXPECT_EQ(GridColumnShown(lines, 4), (QStringList{"5.00|R", "0.12|R"}));
    EXPECT_EQ(GridColumnShown(lines, 5), (QStringList{"1", "1"}));
    EXPECT_EQ(GridColumnShown(lines, 6), (QStringList{"4", "1"}));
    // Amount is price times quantity: 5.00 times 4 gives 20.00.
    EXPECT_EQ(GridColumnShown(lines, 7), (QStringList{"20.00|R", "0.12|R"}));
    EXPECT_EQ(GridColumnShown(lines, 8),
              (QStringList{"2024-03-15 10:30:00", "2024-03-15 10:30:00"}));
}

TEST_F(GridDisplayTest, AReservationAtMidnightShowsItsTime) {
    // Midnight is the case where a default conversion to text could drop the time part.
    addReservation("A02", "预订中", "李女士", "2026-12-27 00:00:00");
    // Declared before the list, so both outlive it while it holds pointers to them.
    TsjcxForm range;
    TydbjreportForm report;
    TydglForm list;
    list.SjcxForm = &range;
    list.YdbjreportForm = &report;
    list.PrepareForOpening();
    auto* grid = control<QTableView>(&list, "DBGrid1");
    const int row = FindGridRow(grid, 3, "A02");
    ASSERT_GE(row, 0);
    for (int column : {9, 10, 11, 12}) {
        EXPECT_EQ(GridColumnShown(grid, column).at(row), "2026-12-27 00:00:00") << column;
    }
}

}  // namespace
