#pragma once
#include <QMarginsF>
#include <QString>
#include <functional>
#include <vector>

#include "platform/report/report_layout.h"

// The small receipt slips: "宋体" 9 pt on a strip of paper, a centred bold
// heading at the top of the title band and lines at the left under it. Every
// text of a slip is cut at its column, so a long name never runs over the
// next text or off the paper.

// The paper `widthMm` x `lengthMm` with `marginsMm` round it.
PageSetup SlipPage(double widthMm, double lengthMm, const QMarginsF& marginsMm);
PageSetup SlipPage(double widthMm, double lengthMm, double marginMm);

// The slip's caption, paper and "宋体" 9 pt.
void SetUpSlip(ReportLayout& layout, const QString& caption, const PageSetup& page);

// How near the paper's right edge a slip prints at most: the settlement
// receipt's right margin. A line whose widest text (the largest amount with
// its payment method) does not fit a 5 mm margin runs on to there.
inline constexpr double kSlipRightEdgeMm = 2.0;
// The width from the left margin to kSlipRightEdgeMm before the paper's edge.
double SlipWideLineMm(const PageSetup& page);

// The heading, centred and bold at `topMm` of `band`, element "QRLabel1",
// cut at the printable width.
ReportElement& AddSlipHeading(ReportBand& band, const QString& text, double topMm, double pointSize,
                              const QString& family = QStringLiteral("宋体"));

// A line of one text at the left edge, `widthMm` wide and cut there, named
// for the caller to fill.
struct SlipLabel {
    QString text;
    double topMm;
    QString name;
};
void AddSlipLabels(ReportBand& band, const std::vector<SlipLabel>& lines, double widthMm);

// The item columns of a receipt: the heading at `x` in the column header, the
// field at `x`, `widthMm` wide and cut there, in the detail band, both at
// `topMm`. A money column prints through `numberText` (the system's money
// text) instead of a format. A heading centred over its cell keeps clear of
// the headings beside a wide cell.
struct SlipColumn {
    QString title;
    QString field;
    double x;
    double widthMm;
    QString format;
    std::function<QString(double)> numberText;
    bool centredTitle = false;
};
void AddSlipColumns(ReportBand& header, ReportBand& detail, const std::vector<SlipColumn>& columns,
                    double topMm);
