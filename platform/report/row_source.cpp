/*
 * Keeps report rows in memory, with column names stored apart from the values and tied to them by
 * position alone.
 */
#include "platform/report/row_source.h"

MemoryRowSource::MemoryRowSource(QStringList columns) : columns_(std::move(columns)) {}

void MemoryRowSource::setColumns(const QStringList& columns) { columns_ = columns; }

void MemoryRowSource::addRow(const QVariantList& values) { rows_.push_back(values); }

// The column names stay, so new rows can follow at once.
void MemoryRowSource::clear() { rows_.clear(); }

int MemoryRowSource::rowCount() const { return static_cast<int>(rows_.size()); }

int MemoryRowSource::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        // Of two names that differ only in case, the first wins.
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QVariant MemoryRowSource::value(int row, int column) const {
    // Indexes out of range read as null.
    if (row < 0 || row >= rowCount() || column < 0) return {};
    const QVariantList& values = rows_[static_cast<size_t>(row)];
    return column < values.size() ? values[column] : QVariant();
}
