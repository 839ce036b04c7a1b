#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// The printed stock document "进货单", for every kind: A4 portrait, the
// title by kind (15 pt), "填单日期：" and "货单编号：", one boxed row per line
// of [临时货单], the line count and the sums of [数量] and [金额], "制 表 人："
// and "制表时间：". Printed also when there is no line.
class TcgjhreportForm {
  public:
    TcgjhreportForm();

    ReportLayout layout;

    // Fills the labels (the number as the window shows it) and previews the
    // lines of `lines`, which must stay open until this returns.
    void Preview(const QString& title, const QString& dateText, const QString& numberText,
                 const Query& lines);
};
