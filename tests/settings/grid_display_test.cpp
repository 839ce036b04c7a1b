/*
 * Puts one handover row into the database, opens the history window on that day and compares the
 * whole displayed row with the expected cells. The row must exist before BitBtn5Click runs,
 * because the grid is read straight after it.
 */
#include <gtest/gtest.h>

#include <QTableView>

#include "core/current_operator.h"
#include "core/sentinels.h"
#include "platform/ui/clock.h"
#include "platform/ui/date_edit.h"
#include "settings/shift_handover.h"
#include "support/database_fixture.h"
#include "support/grid_cells.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

class GridDisplayTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
    }
    RecordingPrompts prompts;
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
};

// The handover history shows its amounts as its printout does ("200.00") and
// a handover at midnight with its time.
TEST_F(GridDisplayTest, TheHandoverHistory) {
    // The amounts mix whole numbers, a fraction, zero and a tiny negative of the kind left over by
    // floating-point sums. So 100 must show as 100.00, 300.5 as 300.50, and -2.8e-17 as 0.00
    // rather than -0.00.
    test_rows::InsertRow(db(), "交班信息",
                         {{"交班时间", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
                          {"交班员工", "收银乙"},
                          {"接班员工", "收银丙"},
                          {"交接金额", 100},
                          {"本班收款金额", 300.5},
                          {"上交营业款", 200},
                          {"下放营业款", 0},
                          {"签单金额", -2.7755575615628914e-17}});
    ThbdlForm window;
    window.Prepare();
    // The date has to be the day of the inserted row.
    control<DateEdit>(&window, "DateEdit1")->setDate(QDate(2024, 3, 15));
    window.BitBtn5Click();
    auto* grid = control<QTableView>(&window, "DBGrid1");
    QStringList row;
    // value(0) gives an empty string for a column without rows, so a row that was not found fails
    // the comparison instead of crashing.
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        row << GridColumnShown(grid, column).value(0);
    EXPECT_EQ(row, (QStringList{"2024-03-15 00:00:00", "收银乙", "收银丙", "100.00|R", "300.50|R",
                                "200.00|R", "0.00|R", "0.00|R"}));
}

}  // namespace
