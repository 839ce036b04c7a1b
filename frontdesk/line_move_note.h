#pragma once
#include <QString>

#include "platform/report/report_layout.h"

// The transfer note "消费转单": 58 x 53.4 mm with 5 mm margins, the title
// "顾客转单", both wristbands, the moved line (item, quantity, the amount as
// "0.00") between dashed lines and the time of printing. Always previewed.
class TxfzdreportForm {
  public:
    TxfzdreportForm();

    ReportLayout layout;

    void Preview(const QString& fromWristband, const QString& toWristband, const QString& item,
                 double quantity, double amount);
};
