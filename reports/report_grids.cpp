#include "reports/report_grids.h"

#include <QItemSelectionModel>
#include <QTableView>

#include "platform/ui/query_grid.h"

void BindReportGrid(QTableView* view, Query* query, const GridLook& look) {
    BindQueryGrid(view, query);
    if (auto* delegate = qobject_cast<GridLookDelegate*>(view->itemDelegate())) {
        delegate->setLook(look);
    }
}

void ShowInReportGrid(QTableView* view, Query* query) {
    if (GridQuery(view) == query) return;
    // A new binding, so that the selected row moves the new dataset's cursor;
    // the old model, its selection and the old delegate go with it.
    QAbstractItemModel* oldModel = view->model();
    QItemSelectionModel* oldSelection = view->selectionModel();
    QAbstractItemDelegate* oldDelegate = view->itemDelegate();
    const auto* look = qobject_cast<GridLookDelegate*>(oldDelegate);
    BindReportGrid(view, query, look ? look->look() : GridLook::striped());
    delete oldSelection;
    delete oldModel;
    if (oldDelegate != view->itemDelegate()) delete oldDelegate;
}

#include "platform/data/query.h"

QList<int> WidthsByName(const Query& query, const QHash<QString, int>& widths, int otherWidth) {
    QList<int> result;
    for (const QString& name : query.fieldNames()) result << widths.value(name, otherWidth);
    return result;
}
