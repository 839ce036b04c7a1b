#pragma once
#include <QString>
#include <vector>

#include "platform/report/boxed_list.h"
#include "platform/report/report_layout.h"

class Query;

// The printed lists of the goods windows: A4 portrait, a 15 pt title, a
// header line at the left (the period or the warehouse) and the print time
// at the right, boxed columns, and a summary row with "记录数：" under the
// first column, the sums of the summed columns and dashes under the rest.
using GoodsListColumn = BoxedListColumn;

void BuildGoodsListReport(ReportLayout& layout, const QString& caption, const QString& title,
                          const std::vector<GoodsListColumn>& columns);

// Sets the header line (empty for none), the print time and the count of the
// rows as filtered, and previews them; `rows` must stay open until it returns.
void PreviewGoodsListReport(ReportLayout& layout, const QString& headerLine, const Query& rows);

inline const QString kMoneyFormat = QStringLiteral("0.00");
