#pragma once
#include <QDateTime>
#include <QString>

#include "platform/report/report_layout.h"

// The bill-opening slip "开单信息": a 58 x 53.18 mm page with 5 mm margins and
// one title band of 42.3 mm in 宋体: the heading and five lines, one under
// another. Guest registration and room opening fill the first four lines
// with their own texts; the fifth, "宾客确认：", stays as designed. Always
// previewed (PreviewReport), never printed directly.
class TkdxxreportForm {
  public:
    TkdxxreportForm();

    ReportLayout layout;

    // Lines 1 to 5, top to bottom.
    void SetLine(int line, const QString& text);
    QString Line(int line) const;
    void Preview();
};

// The slip of a guest registration: "主单手牌：" + main, "其它手牌：" + the
// others (each followed by ";"), "押金金额：" + the deposit as "0.00",
// "进场时间：" + the arrival as "yy-mm-dd hh:nn".
void FillGuestRegistrationSlip(TkdxxreportForm& slip, const QString& mainWristband,
                               const QString& otherWristbands, double deposit,
                               const QDateTime& arrival);
