#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

// The rows a detail band prints: a table of values by row and column, read
// once when the report renders. Rows are 0-based; columns are found by name
// without regard to case, as the database names them.
class RowSource {
  public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual int columnIndex(const QString& name) const = 0;  // -1 when absent
    virtual QVariant value(int row, int column) const = 0;
};

// Rows held in memory: for tests, and for layouts whose lines a window
// computes itself.
class MemoryRowSource : public RowSource {
  public:
    explicit MemoryRowSource(QStringList columns = {});

    void setColumns(const QStringList& columns);
    // Values by column position; a short row reads null in its missing columns.
    void addRow(const QVariantList& values);
    void clear();

    int rowCount() const override;
    int columnIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;

  private:
    QStringList columns_;
    std::vector<QVariantList> rows_;
};
