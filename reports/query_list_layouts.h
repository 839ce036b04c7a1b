#pragma once
#include "platform/report/list_layout.h"

// "来 宾 信 息": the guests of either page of the guest query.
class TlbxxreportForm : public ListReport {
  public:
    TlbxxreportForm();
};

// "收款员收款明细": the takings list, A4 landscape.
class TskmxreportForm : public ListReport {
  public:
    TskmxreportForm();
};

// "在/离店宾客消费明细": the consumption lines of the in-house page (amount
// [消费金额], time [消费时间]) or of the settled page ([应收金额], [入帐时间]).
class TbkxfmxreportForm : public ListReport {
  public:
    explicit TbkxfmxreportForm(bool settled);
};

// "结帐状态表": the settled-bill list.
class TjzdcxreportForm : public ListReport {
  public:
    TjzdcxreportForm();
};
