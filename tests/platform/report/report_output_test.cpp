/*
 * Writes sample reports to PDF files in a temporary folder, through SaveReportPdf and through a
 * QPrinter, then reads the files back and checks their raw bytes. Page counts come from a plain
 * text search of the PDF.
 */
#include "platform/report/report_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/report/report_renderer.h"
#include "sample_layouts.h"

namespace {

// A file that cannot be opened gives an empty array, which then fails the header and page checks.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The number of page objects in a PDF ("/Type /Page", not "/Type /Pages").
int PdfPageCount(const QByteArray& pdf) {
    int count = 0;
    qsizetype at = 0;
    const QByteArray key = "/Type /Page";
    while ((at = pdf.indexOf(key, at)) >= 0) {
        // Moving past the match keeps the search going forward and puts the next character at
        // hand: an s there means a page tree node, not a page.
        at += key.size();
        if (at < pdf.size() && pdf[at] != 's') ++count;
    }
    return count;
}

TEST(ReportOutput, SavesEveryPageAsPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RenderedReport list = RenderReport(MakeSampleList(MakeGuestRows(60)));
    const QString listPath = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(SaveReportPdf(list, listPath));
    const QByteArray pdf = ReadAll(listPath);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPageCount(pdf), 2);

    // A receipt keeps its narrow paper: 58 mm is 164.4 points.
    const RenderedReport receipt = RenderReport(MakeSampleReceipt(MakeReceiptLines(3)));
    const QString receiptPath = dir.filePath(QStringLiteral("receipt.pdf"));
    ASSERT_TRUE(SaveReportPdf(receipt, receiptPath));
    const QByteArray receiptPdf = ReadAll(receiptPath);
    EXPECT_TRUE(receiptPdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPageCount(receiptPdf), 1);
    // 58 / 25.4 × 72 = 164.4; the text stops at 164, so the decimals may be written in any way.
    EXPECT_TRUE(receiptPdf.contains("/MediaBox [0 0 164")) << receiptPdf.left(2000).toStdString();
}

TEST(ReportOutput, PdfIntoAMissingFolderFails) {
    QTemporaryDir dir;
    const RenderedReport receipt = RenderReport(MakeSampleReceipt(MakeReceiptLines(1)));
    // The folders are not created on the way; the failure comes back as false.
    EXPECT_FALSE(SaveReportPdf(receipt, dir.filePath(QStringLiteral("no/such/folder/r.pdf"))));
}

TEST(ReportOutput, PrintsThroughAPrinterHonouringItsPageRange) {
    QTemporaryDir dir;
    const RenderedReport list = RenderReport(MakeSampleList(MakeGuestRows(60)));

    QPrinter all(QPrinter::HighResolution);
    all.setOutputFormat(QPrinter::PdfFormat);
    all.setOutputFileName(dir.filePath(QStringLiteral("all.pdf")));
    ASSERT_TRUE(PrintReport(list, all));
    // Read while the printer object is still alive, so PrintReport must have finished the file
    // before returning.
    const QByteArray allPdf = ReadAll(dir.filePath(QStringLiteral("all.pdf")));
    EXPECT_TRUE(allPdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPageCount(allPdf), 2);

    QPrinter second(QPrinter::HighResolution);
    second.setOutputFormat(QPrinter::PdfFormat);
    second.setOutputFileName(dir.filePath(QStringLiteral("second.pdf")));
    second.setPrintRange(QPrinter::PageRange);
    // Page numbers count from 1 and both ends are included, so this is page 2 alone.
    second.setFromTo(2, 2);
    ASSERT_TRUE(PrintReport(list, second));
    EXPECT_EQ(PdfPageCount(ReadAll(dir.filePath(QStringLiteral("second.pdf")))), 1);
}

}  // namespace
