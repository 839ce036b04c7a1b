#pragma once
#include "platform/report/list_layout.h"

// "日营业报表": the bills of the daily list, 9 mm side margins.
class TryybbreportForm : public ListReport {
  public:
    TryybbreportForm();
};

// "月营业报表": the day rows, 10 mm side margins, without [代金券] and [银行卡].
class TyyybbreportForm : public ListReport {
  public:
    TyyybbreportForm();
};
