/*
 * Pairs each row position with its rowid, sorts the pairs in memory and returns the positions
 * alone.
 */
#include "core/written_order.h"

#include <QString>
#include <algorithm>
#include <utility>

#include "platform/data/query.h"

std::vector<int> RowsInWrittenOrder(const Query& query) {
    const int rowid = query.fieldIndex(QStringLiteral("rowid"));
    const int count = query.recordCount();
    std::vector<std::pair<qint64, int>> keyed;
    keyed.reserve(size_t(count));
    for (int row = 0; row < count; ++row) keyed.push_back({query.fieldAt(row, rowid).asInt(), row});
    // Pairs compare by rowid first: rowids 7, 3, 5 give positions 1, 2, 0.
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> rows;
    rows.reserve(keyed.size());
    for (const auto& [id, row] : keyed) rows.push_back(row);
    return rows;
}
