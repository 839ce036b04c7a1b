/*
 * Finds the grids by object name anywhere in the enclosing window and reloads those that are bound
 * to a query.
 */
#include "settings/sibling_grids.h"

#include <QTableView>
#include <QWidget>

#include "settings/query_grid.h"

void ReloadWindowGrid(QWidget* inside, const QString& gridName, const QList<int>& widths) {
    QWidget* window = inside->window();
    const QList<QTableView*> grids = window->findChildren<QTableView*>(gridName);
    for (QTableView* grid : grids) {
        if (GridQuery(grid)) ReloadQueryGrid(grid, widths);
    }
}
