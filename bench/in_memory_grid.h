#pragma once
// The yardstick of a list filtered in memory (a search over rows already
// read): the plainest Qt way to do the same work, the rows held as text, a
// table view over a model that shows the rows a filter keeps, reset on each
// filter, its first row made current. No statement runs: like ours, it
// filters what it holds.
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

class RawStatement;

class InMemoryGrid : public QAbstractTableModel {
  public:
    using Keep = std::function<bool(const QStringList& row)>;

    // The rows of a select, every cell as text; `searched` names the
    // positions of the columns filter(text) looks in.
    explicit InMemoryGrid(RawStatement& select, std::vector<int> searched = {});

    // The position of a column of the select by its name (-1 when absent).
    int column(const QString& name) const { return int(columns_.indexOf(name)); }
    // The rows whose searched columns contain `text` (no regard to case;
    // every row when it is blank).
    void filter(const QString& text);
    // The rows `keep` keeps.
    void filter(const Keep& keep);
    int shown() const { return rowCount(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    template <class Predicate>
    void show(const Predicate& keep);

    QStringList columns_;
    std::vector<QStringList> rows_;
    std::vector<int> searched_;
    std::vector<int> visible_;
    QTableView view_;
};
