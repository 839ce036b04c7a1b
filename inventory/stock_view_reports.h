#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// "当前库存报表": the stock list in use, with "仓库名称：" and the sums of
// [当前库存] and [库存总额].
class TdqkcreportForm {
  public:
    TdqkcreportForm();
    ReportLayout layout;
    void Preview(const QString& warehouse, const Query& stock);
};

// "库存报警商品": the alarm list as filtered, with the sums of [当前库存],
// [报警库存] and [库存总额].
class TkcbjreportForm {
  public:
    TkcbjreportForm();
    ReportLayout layout;
    void Preview(const Query& goods);
};

// "成本分析报表": the cost analysis as filtered, with "统计日期：" and the sums
// of [销售数量], [销售成本], [销售金额] and [毛利].
class TcbfxreportForm {
  public:
    TcbfxreportForm();
    ReportLayout layout;
    void Preview(const QString& startDate, const QString& endDate, const Query& rows);
};
