#include "platform/report/report_output.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace {

// Paints the pages one after the other on a device that takes a page layout
// per page (QPrinter and QPdfWriter are both QPagedPaintDevice).
// `first` and `last` are 0-based and inclusive.
bool PaintPages(const RenderedReport& report, QPagedPaintDevice& device, double dpi, int first,
                int last) {
    if (report.pages.empty() || first > last) return true;
    device.setPageLayout(report.page(first).pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            device.setPageLayout(report.page(i).pageLayout());
            if (!device.newPage()) {
                painter.end();
                return false;
            }
        }
        PaintPage(painter, report.page(i), dpi / 25.4);
    }
    return painter.end();
}

}  // namespace

bool PrintReport(const RenderedReport& report, QPrinter& printer) {
    printer.setFullPage(true);
    if (!report.caption.isEmpty()) printer.setDocName(report.caption);
    int first = 0;
    int last = report.pageCount() - 1;
    // The print dialog's page range, when the user chose one.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()) - 1);
    }
    return PaintPages(report, printer, printer.resolution(), first, last);
}

bool SaveReportPdf(const RenderedReport& report, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("club"));
    if (!report.caption.isEmpty()) writer.setTitle(report.caption);
    if (report.pages.empty()) {
        // A PDF needs a page; an empty report gives one blank A4 page.
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        return painter.end();
    }
    return PaintPages(report, writer, writer.resolution(), 0, report.pageCount() - 1);
}
