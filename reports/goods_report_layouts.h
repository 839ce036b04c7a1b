#pragma once
#include "platform/report/list_layout.h"

// "商品消费汇总表": the summary rows, 25 mm side margins.
class TspxfhzreportForm : public ListReport {
  public:
    TspxfhzreportForm();
};

// "商品消费明细表": the settled lines, 20 mm side margins.
class TspxfmxreportForm : public ListReport {
  public:
    TspxfmxreportForm();
};
