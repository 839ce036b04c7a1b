#pragma once
#include "platform/report/report_layout.h"

class Query;

// The printed supplier list "供货商信息": A4 portrait, one boxed row per
// supplier as the list is filtered, "记录数：" + the number of rows.
class TghsxxreportForm {
  public:
    TghsxxreportForm();

    ReportLayout layout;

    void Preview(const Query& suppliers);
};
