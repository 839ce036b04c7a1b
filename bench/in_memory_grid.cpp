/*
 * Reads a select once into rows of text, then shows subsets of them by position: visible_ holds
 * indexes into rows_, so a filter rebuilds that short list and copies no cells. Both filter
 * overloads end in show(), which brackets the change in a model reset so that the view asks for
 * counts and cells afresh.
 */
#include "bench/in_memory_grid.h"

#include "bench/raw_database.h"
#include "platform/data/sqlite.h"

InMemoryGrid::InMemoryGrid(RawStatement& select, std::vector<int> searched)
    : searched_(std::move(searched)) {
    for (int c = 0; c < sqlite3_column_count(select.get()); ++c)
        columns_ << QString::fromUtf8(sqlite3_column_name(select.get(), c));
    while (select.next()) {
        QStringList row;
        for (int c = 0; c < columns_.size(); ++c) row << select.text(c);
        rows_.push_back(row);
        visible_.push_back(int(rows_.size()) - 1);
    }
    // Attached last, so the view first meets a model already filled and no insert signals are
    // needed.
    view_.setModel(this);
}

template <class Predicate>
void InMemoryGrid::show(const Predicate& keep) {
    beginResetModel();
    visible_.clear();
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (keep(rows_[r])) visible_.push_back(r);
    }
    endResetModel();
    // A reset leaves nothing current; with no row kept there is no first cell to select.
    if (!visible_.empty()) {
        view_.selectionModel()->setCurrentIndex(
            index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void InMemoryGrid::filter(const QString& text) {
    const QString wanted = text.trimmed();
    show([&](const QStringList& row) {
        bool match = wanted.isEmpty();
        for (int c : searched_) match = match || row[c].contains(wanted, Qt::CaseInsensitive);
        return match;
    });
}

void InMemoryGrid::filter(const Keep& keep) { show(keep); }

int InMemoryGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(visible_.size());
}

int InMemoryGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant InMemoryGrid::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return rows_[visible_[index.row()]][index.column()];
}
