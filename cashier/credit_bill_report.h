#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// "宾客挂帐表": the credit bills as the list shows them (filtered or not) on
// A4 portrait under the title "挂  帐  单", boxed column heads and rows, and a
// summary row with the record count, the four money sums and dashes.
class TgzdreportForm {
  public:
    TgzdreportForm();

    ReportLayout layout;

    // The record-count label ("记录数：" + count).
    void SetRecordText(const QString& text);
    // The list must stay open until this returns.
    void Preview(const Query& creditBills);
};
