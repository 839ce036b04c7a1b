#include "reports/report_grids.h"

#include <QTableView>

#include "platform/ui/query_grid.h"

void BindReportGrid(QTableView* view, Query* query, const GridLook& look) {
    BindQueryGrid(view, query);
    if (auto* delegate = qobject_cast<GridLookDelegate*>(view->itemDelegate())) {
        delegate->setLook(look);
    }
}

#include "platform/data/query.h"

QList<int> WidthsByName(const Query& query, const QHash<QString, int>& widths, int otherWidth) {
    QList<int> result;
    for (const QString& name : query.fieldNames()) result << widths.value(name, otherWidth);
    return result;
}
