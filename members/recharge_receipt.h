#pragma once
#include <QString>

#include "platform/report/report_layout.h"

// The recharge receipt "会员充值报表" of all three card recharges: a page of
// 58 x 69 mm with 5 mm margins and one title band of eight lines, the venue
// centred on top and seven lines of text under it.
class ThyczreportForm {
  public:
    ThyczreportForm();

    ReportLayout layout;
    // The venue name printed on top: set at log-in and when the company
    // information is saved; empty until then.
    QString CompanyName;
};

// The lines of one recharge that differ between the card kinds (lines 5 to 7).
struct RechargeReceiptLines {
    QString memberNumber;
    QString memberName;
    QString line5;
    QString line6;
    QString line7;
};

// Fills the eight lines (the venue, "会员编号：", "会员姓名：", "充值时间：" now as
// "yyyy-mm-dd hh:nn", lines 5 to 7 as given, "充值员工：" + the operator) and
// previews the receipt.
void PreviewRechargeReceipt(ThyczreportForm& report, const RechargeReceiptLines& lines);
