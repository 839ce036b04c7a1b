#include "bench/in_memory_grid.h"

#include "bench/raw_database.h"
#include "platform/data/sqlite.h"

InMemoryGrid::InMemoryGrid(RawStatement& select, const std::vector<int>& searched)
    : searched_(searched), columns_(sqlite3_column_count(select.get())) {
    while (select.next()) {
        QStringList row;
        for (int c = 0; c < columns_; ++c) row << select.text(c);
        rows_.push_back(row);
        visible_.push_back(int(rows_.size()) - 1);
    }
    view_.setModel(this);
}

void InMemoryGrid::filter(const QString& text) {
    const QString wanted = text.trimmed();
    beginResetModel();
    visible_.clear();
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool match = wanted.isEmpty();
        for (int c : searched_) match = match || rows_[r][c].contains(wanted, Qt::CaseInsensitive);
        if (match) visible_.push_back(r);
    }
    endResetModel();
    if (!visible_.empty()) {
        view_.selectionModel()->setCurrentIndex(
            index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

int InMemoryGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(visible_.size());
}

int InMemoryGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant InMemoryGrid::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return rows_[visible_[index.row()]][index.column()];
}
