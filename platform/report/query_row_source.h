#pragma once
#include "platform/report/row_source.h"

class Query;

// The rows of an opened query as its client-side filter shows them, in the
// query's order. Date columns read as QDateTime and time-of-day columns as
// QTime, so date formats apply to them. The query must outlive the render; the render copies what
// it prints.
class QueryRowSource : public RowSource {
  public:
    explicit QueryRowSource(const Query& query);

    int rowCount() const override;
    int columnIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;

  private:
    const Query& query_;
};
