#pragma once
#include <QList>
#include <QString>

class Query;
class QTableView;
class QWidget;

// A read-only, row-select list over a dataset: the shared grid look without
// zebra rows, centred titles, and the dataset's cursor following the selected
// row, so that "the list's current row" is the row the operator picked.
//
// Bind once when the window is built; reload after the dataset was opened,
// reopened, filtered or closed (a closed dataset shows no rows).
void BindQueryGrid(QTableView* view, Query* query);

// Shows the dataset's rows again, sets the column widths by position
// (kHiddenColumn hides a column), centres the titles and selects the
// dataset's current row.
void ReloadQueryGrid(QTableView* view, const QList<int>& widths = {});

// The dataset a grid was bound to.
Query* GridQuery(const QTableView* view);

// Whether the dataset is open and shows at least one row (the buttons that
// act on a list's current row do nothing otherwise).
bool HasCurrentRow(const Query& query);

// Reloads a list of the window that `inside` belongs to, by the list's object
// name ("DBGrid4"), after its dataset was reopened by a change made on another
// page of the window. Nothing when the window has no such list or the list is
// not bound to a dataset.
void ReloadWindowGrid(QWidget* inside, const QString& gridName, const QList<int>& widths);
