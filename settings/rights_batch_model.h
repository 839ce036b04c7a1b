#pragma once
#include <QAbstractTableModel>
#include <QMap>
#include <QPair>
#include <QString>

class Query;

// The rights list of the rights editor over ADOQ_czqx ([操作人员],
// [系统功能类别], [系统功能名称], [操作权限] of one operator), holding its
// changes as one batch: a flipped right shows at once and reaches
// [工作人员操作权限] only when the batch is written.
class RightsBatchModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit RightsBatchModel(Query* rights, QObject* parent = nullptr);

    static constexpr int kRightColumn = 3;  // [操作权限], shown as a tick box

    // Shows the query's rows again (after it was reopened or closed).
    void reload();

    // Flips the right of a row into the batch; nothing for a row out of range.
    void flip(int row);
    bool right(int row) const;
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    // Writes the batch to [工作人员操作权限] in one transaction, empties it and
    // reads the open list again.
    void writePending();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    using Key = QPair<QString, QString>;  // operator, function name
    Key keyOf(int row) const;
    bool storedRight(int row) const;

    Query* rights_;
    QMap<Key, bool> pending_;
};
