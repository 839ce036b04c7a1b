/*
 * Ties a table view to a query's cursor in both directions: picking a row moves the cursor, and a
 * reload selects the row the cursor stands on. View rows count from 0 and record numbers from 1,
 * so each crossing shifts by one. Later calls find the query again through the model that
 * BindQueryGrid set on the view.
 */
#include "platform/ui/query_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWidget>

#include "platform/data/query.h"
#include "platform/data/query_table_model.h"
#include "platform/ui/grid_look.h"

void BindQueryGrid(QTableView* view, Query* query) {
    auto* model = new QueryTableModel(query, view);
    // setModel gives the view a new selection model, so the connection below has to come after it.
    view->setModel(model);
    ApplyGridLook(view);
    CenterTitles(view);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setHighlightSections(false);
    // One line of text per row, as the lists of the system are dense.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    QObject::connect(
        view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
        [query](const QModelIndex& current) {
            // A closed query or a row past its last record leaves the cursor alone; row 4 moves it
            // to record 5. The lambda keeps the bare pointer, so the query must outlive the
            // connection.
            if (current.isValid() && query->isOpen() && current.row() < query->recordCount()) {
                query->moveTo(current.row() + 1);
            }
        });
}

void ReloadQueryGrid(QTableView* view, const QList<int>& widths) {
    auto* model = qobject_cast<QueryTableModel*>(view->model());
    if (!model) return;
    model->reload();
    CenterTitles(view);
    SetColumnWidths(view, widths);
    Query* query = model->query();
    // Record number 0 has no row to select: it would become row -1.
    if (!query || !query->isOpen() || query->recNo() == 0) return;
    // The current index goes to the first visible column: with columns 0 and 1 hidden that is
    // column 2. With all of them hidden nothing is selected.
    int column = 0;
    while (column < model->columnCount() && view->isColumnHidden(column)) ++column;
    if (column >= model->columnCount()) return;
    const QModelIndex current = model->index(query->recNo() - 1, column);
    view->selectionModel()->setCurrentIndex(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

Query* GridQuery(const QTableView* view) {
    auto* model = qobject_cast<QueryTableModel*>(view->model());
    return model ? model->query() : nullptr;
}

bool HasCurrentRow(const Query& query) { return query.isOpen() && query.recordCount() > 0; }

void ReloadWindowGrid(QWidget* inside, const QString& gridName, const QList<int>& widths) {
    QWidget* window = inside->window();
    const QList<QTableView*> grids = window->findChildren<QTableView*>(gridName);
    for (QTableView* grid : grids) {
        // Several grids may share the name; those without a bound query are passed over.
        if (GridQuery(grid)) ReloadQueryGrid(grid, widths);
    }
}
