#pragma once
#include <QString>
#include <vector>

#include "platform/report/report_layout.h"

// The boxed columns of the A4 lists: a bold centred header cell over each
// column, one field cell per row, and a summary row with the record-count
// label under the first column, the sums of the summed columns and
// `unsummedText` under the rest.
struct BoxedListColumn {
    QString title;
    QString field;
    double widthMm;
    bool summed = false;
    QString format;  // of the field and its sum ("0.00")
};

// Adds the column header (8 mm), detail (6 mm) and summary (7 mm) bands; the
// count label is named `countLabel` and reads "记录数：" until it is set.
void AddBoxedListColumns(ReportLayout& layout, const std::vector<BoxedListColumn>& columns,
                         const QString& countLabel, const QString& unsummedText);
