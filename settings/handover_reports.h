#pragma once
#include <QString>

#include "platform/report/report_layout.h"

class Query;

// The handover record "交班信息": a slip 57.9 mm wide and 103.2 mm long, one
// title band with the title and one caption/value line per figure. The
// values are the labels QRLabel17 to QRLabel31, QRLabel34 and QRLabel35,
// which the handover window fills before the preview.
class TjbxxreportForm {
  public:
    TjbxxreportForm();

    ReportLayout layout;

    void SetValue(const QString& label, const QString& text);
    QString Value(const QString& label) const;
    void Preview();
};

// The handover list "交班信息汇总表": A4 portrait over the handover log as it
// is filtered, eight boxed columns, and a summary line with QRLabel10 (the
// record count) under the first column and the five money sums under theirs.
class TjbxxhzreportForm {
  public:
    TjbxxhzreportForm();

    ReportLayout layout;

    // QRLabel10 := "记录数：" + the rows shown; previews them. `handovers`
    // must stay open until this returns.
    void Preview(const Query& handovers);
};
