/*
 * Answers a grid's calls from one Query held by plain pointer: cell values are read from the query
 * on each call, while titles, check-box names and the display rule per column are kept here. Index
 * rows are 0-based among the filtered rows and the query's record numbers are 1-based, so setData
 * adds one. The pointer may be null; gridColumn and isCheckColumn use it without a test, which is
 * why their callers go through isOpen() first. Changes to the query, the check columns or
 * editability run between beginResetModel and endResetModel, so views drop their old indexes.
 */
#include "platform/data/query_table_model.h"

#include "platform/data/query.h"

QueryTableModel::QueryTableModel(Query* query, QObject* parent)
    : QAbstractTableModel(parent), query_(query) {}

void QueryTableModel::setQuery(Query* query) {
    beginResetModel();
    query_ = query;
    // The new query may have the same text and column count as the old one, a change gridColumn's
    // own test would not notice.
    gridColumns_.clear();
    endResetModel();
}

void QueryTableModel::reload() {
    beginResetModel();
    gridColumns_.clear();
    endResetModel();
}

// Rebuilds the whole list when the text or the column count differs, then returns a reference that
// holds until the next rebuild or clear. `column` must be below fieldCount(); it is not checked
// here.
const GridColumn& QueryTableModel::gridColumn(int column) const {
    // The same dataset may be given another statement and reopened.
    if (int(gridColumns_.size()) != query_->fieldCount() || gridColumnsSql_ != query_->sql()) {
        gridColumns_.clear();
        for (int i = 0; i < query_->fieldCount(); ++i) {
            gridColumns_.push_back(GridColumn::of(*query_, i));
        }
        gridColumnsSql_ = query_->sql();
    }
    return gridColumns_[column];
}

void QueryTableModel::setEditable(bool editable) {
    beginResetModel();
    editable_ = editable;
    endResetModel();
}

void QueryTableModel::setCheckColumns(const QStringList& names) {
    beginResetModel();
    checkColumns_.clear();
    for (const QString& name : names) checkColumns_.insert(name.toLower());
    endResetModel();
}

void QueryTableModel::setTitle(const QString& field, const QString& title) {
    titles_.insert(field.toLower(), title);
    // With no columns the last section would be -1, which is no valid range to announce.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool QueryTableModel::isOpen() const { return query_ && query_->isOpen(); }

bool QueryTableModel::isCheckColumn(int column) const {
    return checkColumns_.contains(query_->fieldName(column).toLower());
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !isOpen()) return 0;
    return query_->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_) return 0;
    return query_->fieldCount();
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    // A view can still hold an index from before the filter narrowed the rows, so the row is
    // compared with the present count.
    if (!index.isValid() || !isOpen() || index.row() >= query_->recordCount()) return {};
    const int row = index.row();
    const int column = index.column();
    // Handled before the switch so that a check column gives no text or alignment; a null value
    // reads as unchecked.
    if (isCheckColumn(column)) {
        const bool checked = query_->fieldAt(row, column).asBool();
        if (role == Qt::CheckStateRole) return checked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::EditRole) return checked;
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return gridColumn(column).text(*query_, row);
        case Qt::TextAlignmentRole:
            return gridColumn(column).alignment(*query_, row);
        case Qt::EditRole: {
            const Field field = query_->fieldAt(row, column);
            const QVariant value = field.value();
            const int type = value.typeId();
            // Numbers go to the editor as numbers, not as the formatted cell text: a money value
            // of 12.5 shows as 12.50 but is edited as 12.5.
            if (type == QMetaType::LongLong || type == QMetaType::Double) return value;
            return field.asString();
        }
        default:
            return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (!query_) return {};
    const QString name = query_->fieldName(section);
    return titles_.value(name.toLower(), name);
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_ && isOpen() && query_->isEditable()) {
        flags |= isCheckColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return flags;
}

bool QueryTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !editable_ || !isOpen() || !query_->isEditable()) return false;
    QVariant stored = value;
    if (isCheckColumn(index.column())) {
        if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
        // Qt::Checked is 2, so a partially checked state (1) is stored as false.
        stored = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
    } else if (role != Qt::EditRole) {
        return false;
    }
    // Database errors escape to the application's report, as from any handler.
    query_->moveTo(index.row() + 1);
    query_->edit();
    query_->setField(query_->fieldName(index.column()), stored);
    query_->post();
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}
