#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// "单据信息表": the documents as the list is filtered, with the period, the
// print time, the count and the sums of the four money columns.
class TdjhzreportForm {
  public:
    TdjhzreportForm();
    ReportLayout layout;
    void Preview(const QString& startDate, const QString& endDate, const Query& documents);
};

// "单据明细报表": the lines as the list is filtered, with the sums of [数量]
// and [金额].
class TdjmxreportForm {
  public:
    TdjmxreportForm();
    ReportLayout layout;
    void Preview(const QString& startDate, const QString& endDate, const Query& lines);
};
