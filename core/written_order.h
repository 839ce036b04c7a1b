#pragma once
#include <vector>

class Query;

// The rows of an open query in the order they were written: its row
// positions (0-based among the rows that pass its filter) sorted by its field
// "rowid". A rebuild that adds rows together in that order reads them without
// an "order by rowid", which would make the database sort whole rows.
std::vector<int> RowsInWrittenOrder(const Query& query);
