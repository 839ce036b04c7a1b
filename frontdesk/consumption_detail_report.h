#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// "个人消费明细": the lines of one wristband on A4 in boxed columns, with the
// cut-off time under the title and a summary of the row count and the sums
// of quantity and amount.
class TxfmxreportForm {
  public:
    TxfmxreportForm();

    ReportLayout layout;

    // `lines` is the opened detail list; it must stay open until this returns.
    void Preview(const Query& lines);
};
