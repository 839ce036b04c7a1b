/*
 * Sends previews and printing through two replaceable seams, with a preview window and the
 * system's print dialog as the defaults. The recorders install themselves when constructed and put
 * the former seam back when destroyed, so nested recorders must end in reverse order.
 */
#include "platform/report/report_preview.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/mavo_preview.h"
#include "platform/report/report_output.h"
#include "platform/report/report_renderer.h"
#include "platform/ui/prompt.h"

namespace {

class WindowPreviewSeam : public PreviewSeam {
  public:
    void show(RenderedReport report) override { ShowPreviewWindow(std::move(report)); }
};

class DialogPrinterSeam : public PrinterSeam {
  public:
    // The dialog works on the caller's printer object, so the settings accepted there are in place
    // for a later print() with the same printer.
    void setUp(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("打印机和页面设置"));
        dialog.exec();
    }
    void print(const RenderedReport& report, QPrinter& printer, QWidget* parent) override {
        // A failed print must not pass for a printed receipt.
        if (!PrintReport(report, printer)) {
            ShowPrompt(QStringLiteral("打印失败，请检查打印机设置！"), PromptKind::Warning,
                       kPromptCaption, parent);
        }
    }
};

// Created on first use and kept until the program ends, so the reference stays valid for callers.
WindowPreviewSeam& RealPreviewSeam() {
    static WindowPreviewSeam seam;
    return seam;
}

DialogPrinterSeam& RealPrinterSeam() {
    static DialogPrinterSeam seam;
    return seam;
}

// Null means the default seam is used. These pointers own nothing: an installed seam must outlive
// its time here.
PreviewSeam* g_previewSeam = nullptr;
PrinterSeam* g_printerSeam = nullptr;

}  // namespace

// The result may be null, and passing it back restores the default.
PreviewSeam* SetPreviewSeam(PreviewSeam* seam) {
    PreviewSeam* previous = g_previewSeam;
    g_previewSeam = seam;
    return previous;
}

// Rendering finishes before the seam is called, so a recorder too receives finished pages.
void PreviewReport(const ReportLayout& layout) { PreviewReport(RenderReport(layout)); }

void PreviewReport(RenderedReport report) {
    PreviewSeam& seam = g_previewSeam ? *g_previewSeam : RealPreviewSeam();
    seam.show(std::move(report));
}

PreviewRecorder::PreviewRecorder() : previous_(SetPreviewSeam(this)) {}

PreviewRecorder::~PreviewRecorder() { SetPreviewSeam(previous_); }

void PreviewRecorder::show(RenderedReport report) { reports_.push_back(std::move(report)); }

PrinterSeam* SetPrinterSeam(PrinterSeam* seam) {
    PrinterSeam* previous = g_printerSeam;
    g_printerSeam = seam;
    return previous;
}

PrinterSeam& CurrentPrinterSeam() { return g_printerSeam ? *g_printerSeam : RealPrinterSeam(); }

PrinterRecorder::PrinterRecorder() : previous_(SetPrinterSeam(this)) {}

PrinterRecorder::~PrinterRecorder() { SetPrinterSeam(previous_); }

// Only counts the call; no dialog opens, so nothing waits for a user.
void PrinterRecorder::setUp(QPrinter&, QWidget*) { ++setUps_; }

void PrinterRecorder::print(const RenderedReport& report, QPrinter&, QWidget*) {
    printed_.push_back(report);
}
