/*
 * Shows a query's rows as a table and keeps unsaved ticks in pending_, apart from the stored
 * values. The view reads a tick through right(), which prefers a pending value; flip() changes the
 * map, and writePending() saves it, refreshes the query and resets the view. While the query is
 * closed the model reports no rows, so the row checks stop access to its fields.
 */
#include "settings/rights_batch_model.h"

#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace {

const QString kOperator = QStringLiteral("操作人员");
const QString kFunction = QStringLiteral("系统功能名称");

}  // namespace

RightsBatchModel::RightsBatchModel(Query* rights, QObject* parent)
    : QAbstractTableModel(parent), rights_(rights) {}

// Leaves pending_ alone: its keys are operator and function, not row numbers, so unsaved ticks
// find their rows again even in another order.
void RightsBatchModel::reload() {
    beginResetModel();
    endResetModel();
}

RightsBatchModel::Key RightsBatchModel::keyOf(int row) const {
    return {rights_->fieldAt(row, rights_->fieldIndex(kOperator)).asString().toLower(),
            rights_->fieldAt(row, rights_->fieldIndex(kFunction)).asString().toLower()};
}

bool RightsBatchModel::storedRight(int row) const {
    return rights_->fieldAt(row, kRightColumn).asBool();
}

bool RightsBatchModel::right(int row) const {
    if (row < 0 || row >= rowCount()) return false;
    return pending_.value(keyOf(row), storedRight(row));
}

void RightsBatchModel::flip(int row) {
    if (row < 0 || row >= rowCount()) return;
    const bool flipped = !right(row);
    const Key key = keyOf(row);
    // Only differences from the stored value are kept. With a stored true, the first flip inserts
    // false; the second gives true again and removes the entry, so pendingCount() returns to 0.
    if (flipped == storedRight(row)) {
        pending_.remove(key);
    } else {
        pending_.insert(key, flipped);
    }
    const QModelIndex cell = index(row, kRightColumn);
    emit dataChanged(cell, cell);
}

void RightsBatchModel::writePending() {
    if (!pending_.isEmpty()) {
        Connection& db = rights_->connection();
        TransactionGuard guard(db);
        Query update(db, QStringLiteral("update [工作人员操作权限] set [操作权限]=:czqx where "
                                        "[操作人员]=:czry and [系统功能名称]=:gnmc"));
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
            update.bindText(QStringLiteral("czry"), it.key().first);
            update.bindText(QStringLiteral("gnmc"), it.key().second);
            update.bindBool(QStringLiteral("czqx"), it.value());
            update.exec();
        }
        guard.commit();
        // Emptied only after the commit, so an exception during the updates would leave the batch
        // in memory.
        pending_.clear();
    }
    // Runs for an empty batch too, so the call always rereads an open list.
    if (rights_->isOpen()) rights_->refresh();
    reload();
}

int RightsBatchModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !rights_->isOpen()) return 0;
    return rights_->recordCount();
}

int RightsBatchModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !rights_->isOpen()) return 0;
    return rights_->fieldCount();
}

QVariant RightsBatchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (index.column() == kRightColumn) {
        if (role == Qt::CheckStateRole) return right(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::EditRole) return right(index.row());
        // No display text for this column, otherwise the view would print a value beside the tick
        // box.
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return rights_->fieldAt(index.row(), index.column()).asString();
    }
    return {};
}

QVariant RightsBatchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return rights_->fieldName(section);
}
