#pragma once
#include "platform/report/list_layout.h"

// "服务生提成统计表": the totals per technician, 25 mm side margins.
class TygtctjreportForm : public ListReport {
  public:
    TygtctjreportForm();
};

// One technician's detail, 28 mm side margins; the title is set per print
// (design text "员工提成明细表").
class TygtcmxreportForm : public ListReport {
  public:
    TygtcmxreportForm();
};
