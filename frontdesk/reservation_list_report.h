#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// The printed reservation list "宾客预订信息表": A4 portrait, boxed column
// heads and rows over the list as it is filtered, and the record label
// QRLabel9 closing it; printed also when the list is empty.
class TydbjreportForm {
  public:
    TydbjreportForm();

    ReportLayout layout;

    void SetRecordText(const QString& text);
    // The query must stay open until this returns.
    void Preview(const Query& reservations);
};
