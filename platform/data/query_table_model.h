#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

#include "platform/data/grid_columns.h"

class Query;

// A grid's view of an opened query: its rows as filtered, its columns as the
// select names them. Read-only unless made editable; edits post through the
// query (edit, setField, post), which moves the query's cursor to the row.
// Call reload() after the query was reopened, filtered or edited elsewhere.
//
// DisplayRole and TextAlignmentRole follow the grids' column rule
// (platform/data/grid_columns.h): money with two decimals and right aligned,
// date-times in full, the rest as Field::asString. Check-box columns (yes/no
// columns named by setCheckColumns) give CheckStateRole instead and no text.
// A closed query shows no rows.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit QueryTableModel(Query* query = nullptr, QObject* parent = nullptr);

    void setQuery(Query* query);
    Query* query() const { return query_; }
    void reload();

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    // Columns shown as check boxes (yes/no columns), by name.
    void setCheckColumns(const QStringList& names);
    // Column titles other than the field names.
    void setTitle(const QString& field, const QString& title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    bool isCheckColumn(int column) const;
    bool isOpen() const;
    // How the column shows, worked out once per statement and column count.
    const GridColumn& gridColumn(int column) const;

    Query* query_ = nullptr;
    bool editable_ = false;
    QSet<QString> checkColumns_;      // lower case
    QHash<QString, QString> titles_;  // by lower-case field name
    mutable std::vector<GridColumn> gridColumns_;
    mutable QString gridColumnsSql_;
};
