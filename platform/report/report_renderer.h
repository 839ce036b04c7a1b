#pragma once
#include "platform/report/rendered_report.h"
#include "platform/report/report_layout.h"

// Lays a layout out on pages and evaluates every field, sum, count and
// expression, reading the detail rows once. The result keeps no reference to
// the layout or its rows, so a caller may empty its scratch table right after.
RenderedReport RenderReport(const ReportLayout& layout);

// The height of one line of a font, in mm (what a text element of height 0
// gets: 1.2 em), and the natural width of a text in it.
double ReportLineHeightMm(const ReportFont& font);
double ReportTextWidthMm(const ReportFont& font, const QString& text);

// The lines a word-wrapped text breaks into at `widthMm` (a word too long for
// the width breaks inside it). The lines are set ReportLineHeightMm apart, as
// single lines are, and break the same on screen, on paper and in the PDF.
QStringList ReportTextLines(const ReportFont& font, const QString& text, double widthMm);
