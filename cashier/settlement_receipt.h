#pragma once
#include <QString>
#include <array>

#include "platform/report/report_layout.h"

struct SettlementBill;

// The settlement receipt "结帐单": a 58 mm strip, 6 mm per line of
// [临时结帐单] plus 85.6 mm long, margins 5 mm (2 mm at the right); the venue
// and the settlement in the title, one line per row, the totals one per line,
// the card line and the venue's phone and address in the summary.
class TjzdreportForm {
  public:
    TjzdreportForm();

    ReportLayout layout;

    // The page for a list of `rows` lines.
    void SetPageLength(int rows);
};

// The receipt's page length in mm for a list of `rows` lines.
double ReceiptLengthMm(int rows);

// Fills the receipt from the cashier window's bill and the database and
// previews it: the amount received and the payment method as given ("实收："
// + amount + "(" + method + ")"), the settlement number as given, the rest
// from the bill. Used by "打印清单", the commit and the combined payment.
void FillSettlementReceipt(TjzdreportForm& report, const SettlementBill& bill,
                           const QString& amount, const QString& method, const QString& number);

// The title band of the 58 mm slips: the venue in bold, centred at the top,
// four lines of text under it, named as given (venue first), each cut at the
// printable width, and a dash-dot-dot rule `ruleMm` long under them.
void AddSlipTitleBand(ReportLayout& layout, const std::array<QString, 5>& labelNames,
                      double ruleMm);

// The venue's name, "电话：" + its phone and "地址：" + its address, from
// [用户信息], into three named labels of a receipt.
void FillVenueLabels(ReportLayout& layout, const QString& nameLabel, const QString& phoneLabel,
                     const QString& addressLabel);
