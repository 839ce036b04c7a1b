#pragma once
#include <QMarginsF>
#include <QString>
#include <vector>

#include "platform/report/report_layout.h"

// The small receipt slips: "宋体" 9 pt on a strip of paper, a centred bold
// heading at the top of the title band and lines at the left under it.

// The paper `widthMm` x `lengthMm` with `marginsMm` round it.
PageSetup SlipPage(double widthMm, double lengthMm, const QMarginsF& marginsMm);
PageSetup SlipPage(double widthMm, double lengthMm, double marginMm);

// The slip's caption, paper and "宋体" 9 pt.
void SetUpSlip(ReportLayout& layout, const QString& caption, const PageSetup& page);

// The heading, centred and bold at `topMm` of `band`, element "QRLabel1".
ReportElement& AddSlipHeading(ReportBand& band, const QString& text, double topMm, double pointSize,
                              const QString& family = QStringLiteral("宋体"));

// A line of one text at the left edge, named for the caller to fill.
struct SlipLabel {
    QString text;
    double topMm;
    QString name;
};
void AddSlipLabels(ReportBand& band, const std::vector<SlipLabel>& lines);

// The item columns of a receipt: the heading at `x` in the column header, the
// field at `x`, `widthMm` wide and cut there, in the detail band, both at
// `topMm`.
struct SlipColumn {
    QString title;
    QString field;
    double x;
    double widthMm;
    QString format;
};
void AddSlipColumns(ReportBand& header, ReportBand& detail, const std::vector<SlipColumn>& columns,
                    double topMm);
