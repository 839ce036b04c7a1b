#pragma once
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

#include "platform/report/report_layout.h"

class Query;

// The printed A4 lists: a "宋体" page with a bold centred title and the lines
// under it in the title band, one heading per column, one line per record and
// a summary line with the record count, the sums and the fixed feet.
//
// Two looks: boxed cells (a rule round every heading, field and foot), or
// ruled (rules above and under the headings and above the summary, amounts
// standing right).

struct ListColumn {
    // What the summary line prints under the column. Neighbouring Count
    // columns share one count cell.
    enum class Foot { None, Count, Sum, Text };
    QString title;
    QString field;
    double widthMm = 20;
    QString format;  // of the field and its sum ("0.00")
    Foot foot = Foot::None;
    QString footText = QStringLiteral("--------");  // Foot::Text
};

// A column under the count cell; a list of nothing else counts across the
// whole summary line.
ListColumn CountedColumn(const QString& title, const QString& field, double widthMm,
                         const QString& format = {});

// A further line of the title band (the period, the print time, the maker).
struct ListLabel {
    QString text;
    QRectF rect;
    QString name;
    bool rightAligned = false;
};

enum class ListRules { Boxed, Ruled };

struct ListDesign {
    QString caption;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    double fontPointSize = 9;

    double titleBandMm = 16;
    QString title;
    QRectF titleRect{0, 2, 0, 10};
    double titlePointSize = 16;
    QString titleName = QStringLiteral("QRLabel1");
    std::vector<ListLabel> labels;

    ListRules rules = ListRules::Boxed;
    std::vector<ListColumn> columns;
    QString countName;
    QString countText = QStringLiteral("记录数：");
    // Ruled: right-aligned in the cell before the first sum ("提成合计："),
    // element "SumCaption".
    QString sumCaption;

    // Boxed: the band heights (a ruled list has 7, 6 and 7 mm), the height of
    // the summary cells (0: the band's) and how the cells look.
    double headerMm = 8;
    double rowMm = 7;
    double summaryMm = 8;
    double footMm = 0;
    bool boldHeadings = true;
    HAlign footTextAlign = HAlign::Left;
    bool clipFootTexts = false;  // the count and the fixed feet
    bool clipSums = true;
};

// Gives the layout the design's caption, A4 page, font and bands.
void BuildListLayout(ReportLayout& layout, const ListDesign& design);

// A ruled list: `sideMarginMm` left and right, 10 mm top and bottom, the
// 16 pt title across the printable width in a 13 mm band, element
// "TitleLabel", the count reading "记录数：0" until it is set.
ListDesign RuledListDesign(const QString& title, double sideMarginMm = 10,
                           QPageLayout::Orientation orientation = QPageLayout::Portrait);

// The lines under a ruled list's title, 5 mm high on a 6 mm pitch from 12 mm,
// each half the printable width: the label `leftName` at the left, `rightName`
// at the right, and `printTimeName` at the right of the same line or, beside a
// right label, of the next one; then `note` across the page. An empty name
// leaves its label out.
void AddRuledTitleLines(ListDesign& design, const QString& leftName, const QString& rightName,
                        const QString& printTimeName, const QString& note = {});

inline const QString kLeftLabel = QStringLiteral("LeftLabel");
inline const QString kRightLabel = QStringLiteral("RightLabel");
inline const QString kPrintTimeLabel = QStringLiteral("PrintTimeLabel");
inline const QString kCountLabel = QStringLiteral("CountLabel");
inline const QString kTitleLabel = QStringLiteral("TitleLabel");

// "打印时间：" + now as "yyyy-mm-dd hh:nn:ss" + four spaces.
QString PrintTimeText();
// "记录数：" + count.
QString RecordCountText(int count);

// Sets the count label `countName` to the rows as filtered (0 for a closed
// query) and previews them; `rows` must stay open until it returns.
void PreviewListRows(ReportLayout& layout, const QString& countName, const Query& rows);

// A list layout built from its design, for the windows that set its labels
// and preview it.
class ListReport {
  public:
    explicit ListReport(const ListDesign& design) { BuildListLayout(layout, design); }
    virtual ~ListReport() = default;

    ReportLayout layout;
    void SetText(const QString& element, const QString& text) { layout.setText(element, text); }
    // Previews the rows of `rows` as it is filtered now.
    void Preview(const Query& rows);
};
