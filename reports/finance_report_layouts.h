#pragma once
#include "platform/report/list_layout.h"

// "费用及收入统计表": the summary per type.
class TfysrhzreportForm : public ListReport {
  public:
    TfysrhzreportForm();
};

// "费用及收入明细表（" + type + "）": the entries of one type.
class TfysrmxreportForm : public ListReport {
  public:
    TfysrmxreportForm();
};

// "经营情况统计表": the statement rows.
class TjyqkreportForm : public ListReport {
  public:
    TjyqkreportForm();
};

// "应收应付汇总表": the stock documents with their balances.
class TysyfhzreportForm : public ListReport {
  public:
    TysyfhzreportForm();
};
