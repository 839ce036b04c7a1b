/*
 * Lets a report read its detail rows straight from a query. Only a reference is kept and each call
 * asks the query afresh, so a closed query simply has no rows and no columns.
 */
#include "platform/report/query_row_source.h"

#include "platform/data/query.h"

QueryRowSource::QueryRowSource(const Query& query) : query_(query) {}

int QueryRowSource::rowCount() const { return query_.isOpen() ? query_.recordCount() : 0; }

int QueryRowSource::columnIndex(const QString& name) const {
    return query_.isOpen() ? query_.fieldIndex(name) : -1;
}

QVariant QueryRowSource::value(int row, int column) const {
    // For a closed query rowCount() is 0, so this returns before any field is touched.
    if (row < 0 || row >= rowCount() || column < 0 || column >= query_.fieldCount()) return {};
    const Field field = query_.fieldAt(row, column);
    if (field.isNull()) return {};
    // Dates reach the report as dates, so that formats apply and the default
    // text is the one the grids show.
    switch (field.kind()) {
        case dbvalue::ColumnKind::DateTime:
        case dbvalue::ColumnKind::Expression:
            // An expression column counts as a date only when its text has the stored date-time
            // form; other results keep their own value.
            if (field.kind() == dbvalue::ColumnKind::DateTime ||
                dbvalue::isStoredDateTime(field.value().toString())) {
                const QDateTime dateTime = field.asDateTime();
                if (dateTime.isValid()) return dateTime;
            }
            break;
        case dbvalue::ColumnKind::TimeOfDay: {
            const QTime time = field.asTime();
            if (time.isValid()) return time;
            break;
        }
        case dbvalue::ColumnKind::Plain:
            break;
    }
    // Dates and times that do not convert also end here and keep their stored value instead of
    // turning blank.
    return field.value();
}

#include "platform/report/report_layout.h"

void ReportLayout::setDetailRows(const Query& query) {
    setDetailRows(std::make_shared<QueryRowSource>(query));
}
