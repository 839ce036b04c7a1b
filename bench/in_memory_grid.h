#pragma once
// The yardstick of a list filtered in memory (a search keystroke over rows
// already read): the plainest Qt way to do the same work, the rows held as
// text, a table view over a model that shows the rows whose chosen columns
// contain the text (no regard to case), reset on each filter, its first row
// made current. No statement runs: like ours, it filters what it holds.
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <vector>

class RawStatement;

class InMemoryGrid : public QAbstractTableModel {
  public:
    // The rows of a select, every cell as text; `searched` names the
    // positions of the columns a filter looks in.
    InMemoryGrid(RawStatement& select, const std::vector<int>& searched);

    void filter(const QString& text);
    int shown() const { return rowCount(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<QStringList> rows_;
    std::vector<int> searched_;
    std::vector<int> visible_;
    int columns_ = 0;
    QTableView view_;
};
