#pragma once
#include <QString>
#include <vector>

#include "platform/report/list_layout.h"

class Query;

// The printed lists of the member window: A4 portrait, a bold title, the
// period at the left and "制表人：" at the right of the title band where the
// list has them, the column headings, one line per row as the list shows it
// under its filter, and a summary line that starts with the count.
struct MemberReportColumn {
    QString heading;
    QString field;     // empty: the field of the heading's name
    double share = 1;  // of the printable width, against the other columns
    QString format;
    bool summed = false;
};

struct MemberReportDesign {
    QString caption;
    QString title;
    double sideMarginMm = 10;
    bool headerLabels = false;  // the period label and "制表人："
    std::vector<MemberReportColumn> columns;
};

class MemberListReport : public ListReport {
  public:
    explicit MemberListReport(const MemberReportDesign& design);

    // "统计时间：" + from + " 至 " + to (each "yyyy-mm-dd hh:nn:ss").
    void SetPeriod(const QString& from, const QString& to);
    // "制表人：" + the operator.
    void SetMaker(const QString& operatorName);
    // "记录数：" + the number of rows listed.
    void SetCount(int count);
};

inline const QString kReportPeriodLabel = QStringLiteral("PeriodLabel");
inline const QString kReportMakerLabel = QStringLiteral("MakerLabel");
inline const QString kReportCountLabel = QStringLiteral("CountLabel");

// "会员信息报表": the member list.
class ThyxxreportForm : public MemberListReport {
  public:
    ThyxxreportForm();
};
// "会员消费情况": the members' settled bills of a period.
class ThyxfqkreportForm : public MemberListReport {
  public:
    ThyxfqkreportForm();
};
// "个人消费明细": the lines of one settled bill.
class TgrxfmxreportForm : public MemberListReport {
  public:
    TgrxfmxreportForm();
    // "记录数：" + the lines, then the preview (the business queries print
    // it too).
    void PreviewLines(const Query& lines);
};
// "会员转帐汇总表".
class ThyzzhzreportForm : public MemberListReport {
  public:
    ThyzzhzreportForm();
};
// "会员充值汇总报表".
class ThyczhzreportForm : public MemberListReport {
  public:
    ThyczhzreportForm();
};
// "会员计次充值报表".
class ThyjcczhzreportForm : public MemberListReport {
  public:
    ThyjcczhzreportForm();
};
// "兑换商品记录".
class TdhspjlreportForm : public MemberListReport {
  public:
    TdhspjlreportForm();
};
