#pragma once
#include <QString>
#include <vector>

#include "platform/report/list_layout.h"

class Query;

// The printed lists of the goods windows: boxed, a 15 pt title, a header line
// at the left (the period or the warehouse) and the print time at the right,
// and a summary row with "记录数：" under the first column, the sums of the
// summed columns and dashes under the rest.
ListColumn GoodsColumn(const QString& title, const QString& field, double widthMm,
                       const QString& format = {});
ListColumn SummedGoodsColumn(const QString& title, const QString& field, double widthMm,
                             const QString& format = {});

void BuildGoodsListReport(ReportLayout& layout, const QString& caption, const QString& title,
                          std::vector<ListColumn> columns);

// Sets the header line (empty for none), the print time and the count of the
// rows as filtered, and previews them; `rows` must stay open until it returns.
void PreviewGoodsListReport(ReportLayout& layout, const QString& headerLine, const Query& rows);

inline const QString kMoneyFormat = QStringLiteral("0.00");
