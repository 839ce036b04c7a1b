#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// The new-consumption slip "消费单据": 58 mm wide and (rows x 6 + 44) mm long
// with 5 mm margins; the title "顾客新增消费单" with the wristband, one row
// per booking (item, quantity, amount) and the totals with the time of
// printing. Always previewed.
class TxfdjreportForm {
  public:
    TxfdjreportForm();

    ReportLayout layout;

    // The paper length of a slip of that many rows.
    static double PageLengthMm(int rows);

    // `bookings` is the opened [新增消费] list; it must stay open until this
    // returns.
    void Preview(const Query& bookings, const QString& wristband);
};
