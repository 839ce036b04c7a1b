#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// The printed technician list "服务生信息": A4 portrait, 10 mm margins, a
// boxed header row, one boxed row per technician of the list as it is
// filtered, and the boxed summary line QRLabel9 ("记录数：" + count).
class TfwsxxreportForm {
  public:
    TfwsxxreportForm();

    ReportLayout layout;

    // Sets the summary label's text.
    void SetSummaryText(const QString& text);
    // Previews the rows of `technicians` (every [技师] column) as it is
    // filtered now; the query must stay open until this returns.
    void Preview(const Query& technicians);
};
