#pragma once
#include <QString>

#include "platform/report/report_layout.h"

// The counter-sale receipt "POS结账单": a 58 mm strip with 5 mm margins, 6 mm
// per basket line plus 72 mm long; the venue and the sale in the title, one
// line per basket row (name, quantity, amount), the total with its method,
// the card balance, and the venue's phone and address in the summary.
class TposjzreportForm {
  public:
    TposjzreportForm();

    ReportLayout layout;

    // The page for a basket of `rows` lines.
    void SetPageLength(int rows);
};

// The receipt's page length in mm for a basket of `rows` lines.
double CounterReceiptLengthMm(int rows);

struct CounterReceipt {
    QString number;        // the number the sale took
    QString memberNumber;  // "*" for a walk-in guest
    QString memberName;
    double total = 0;
    QString method;
    double balanceAfter = 0;  // the card's stored value after the sale; 0 for a guest
};

// Fills the receipt from the sale, the venue ([用户信息]) and the basket
// ([临时销售单]), and previews it.
void FillCounterReceipt(TposjzreportForm& report, const CounterReceipt& sale);
