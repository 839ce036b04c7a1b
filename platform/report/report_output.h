#pragma once
#include <QString>

#include "platform/report/rendered_report.h"

class QPrinter;

// Prints every page on the printer as it is set up (its printer, copies and
// range as the print dialog left them), each page on paper of its own size
// with no margins of the printer's own: the layout's margins are in the page.
// False when the printer cannot be started.
bool PrintReport(const RenderedReport& report, QPrinter& printer);

// Writes the pages into a PDF file, each page at its size. False when the
// file cannot be written.
bool SaveReportPdf(const RenderedReport& report, const QString& path);
