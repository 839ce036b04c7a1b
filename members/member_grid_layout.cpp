#include "members/member_grid_layout.h"

#include <QList>

#include "platform/ui/grid_look.h"
#include "platform/ui/query_grid.h"

void MemberGridLayout(QTableView* grid) {
    // [会员编号] .. [照片], in the order of the table's columns.
    constexpr int hidden = kHiddenColumn;
    static const QList<int> widths{65, 65,     40, 70, 70, hidden, 65,     65,  hidden, 80, hidden,
                                   65, hidden, 80, 65, 65, hidden, hidden, 120, hidden};
    ReloadQueryGrid(grid, widths);
}
