#pragma once
#include "platform/ui/grid_look.h"

class Query;
class QTableView;

// Binds a list of the report windows to its dataset (BindQueryGrid) and gives
// it a look: the zebra rows of most query lists, or a variant.
void BindReportGrid(QTableView* view, Query* query, const GridLook& look = GridLook::striped());

// Binds a list bound with BindReportGrid to another dataset, with the look it
// had, for a page that shows one of two datasets (a period's rows or every
// row); nothing when it shows that dataset already. Reload it afterwards.
void ShowInReportGrid(QTableView* view, Query* query);

#include <QHash>
#include <QList>
#include <QString>

// Column widths by the dataset's column names (kHiddenColumn hides one);
// columns not named get `otherWidth`.
QList<int> WidthsByName(const Query& query, const QHash<QString, int>& widths, int otherWidth);
