#pragma once
#include <QString>
#include <vector>

#include "platform/report/report_layout.h"

class Query;

// One column of a printed list: its header over a field of the rows, and
// what the summary band prints under it.
struct ListReportColumn {
    enum class Foot { None, Sum, Dashes };
    QString title;
    QString field;
    double widthMm = 20;
    QString format;  // of the field and its sum ("0.00")
    Foot foot = Foot::None;
    QString dashes = QStringLiteral("--------");
};

// The printed lists of the queries: A4, 10 mm top and bottom, "宋体" 9 point;
// a bold centred title, optional period labels at the left and right, an
// optional fixed note, the column header, one line per row and the summary
// band with the count label and the column feet.
struct ListReportDesign {
    QString title;
    double sideMarginMm = 10;
    bool landscape = false;
    bool leftLabel = false;   // element "LeftLabel"
    bool rightLabel = false;  // element "RightLabel"
    bool printTime = false;   // element "PrintTimeLabel", at the right under the title
    QString note;             // a fixed line under the title
    std::vector<ListReportColumn> columns;
    QString sumCaption;      // before the first sum ("提成合计："), element "SumCaption"
    bool countLabel = true;  // element "CountLabel" in the summary band
};

inline const QString kLeftLabel = QStringLiteral("LeftLabel");
inline const QString kRightLabel = QStringLiteral("RightLabel");
inline const QString kPrintTimeLabel = QStringLiteral("PrintTimeLabel");
inline const QString kCountLabel = QStringLiteral("CountLabel");
inline const QString kTitleLabel = QStringLiteral("TitleLabel");

// "打印时间：" + now as "yyyy-mm-dd hh:nn:ss" + four spaces.
QString PrintTimeText();
// "记录数：" + count.
QString RecordCountText(int count);

class ListReport {
  public:
    explicit ListReport(const ListReportDesign& design);
    ReportLayout layout;
    void SetText(const QString& element, const QString& text) { layout.setText(element, text); }
    // Previews the rows of `rows` as it is filtered now.
    void Preview(const Query& rows);
};
