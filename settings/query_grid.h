#pragma once
#include <QList>

class Query;
class QTableView;

// A read-only, row-select list over a dataset of the data module, as the
// settings windows show them: the shared grid look without zebra rows, centred
// titles, and the dataset's cursor following the selected row, so that "the
// list's current row" is the row the operator picked.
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
