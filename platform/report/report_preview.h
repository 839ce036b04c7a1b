#pragma once
#include <vector>

#include "platform/report/rendered_report.h"
#include "platform/report/report_layout.h"

class QPrinter;
class QWidget;

// Every layout is shown through this: the report renders now (a snapshot, so
// the caller may empty its scratch table right after) and a new preview
// window `TMavoPreview` opens on the pages without waiting. Several previews
// may be open at once, each with its own pages.
void PreviewReport(const ReportLayout& layout);
void PreviewReport(RenderedReport report);

// The seam behind PreviewReport: the real one opens a TMavoPreview; tests
// install a PreviewRecorder that keeps the rendered pages instead.
class PreviewSeam {
  public:
    virtual ~PreviewSeam() = default;
    virtual void show(RenderedReport report) = 0;
};
// Installs a seam (nullptr restores the real one); returns the previous one.
PreviewSeam* SetPreviewSeam(PreviewSeam* seam);

// Keeps every report that PreviewReport was asked to show, for as long as it
// lives (it installs itself and puts the previous seam back when destroyed).
class PreviewRecorder : public PreviewSeam {
  public:
    PreviewRecorder();
    ~PreviewRecorder() override;
    PreviewRecorder(const PreviewRecorder&) = delete;
    PreviewRecorder& operator=(const PreviewRecorder&) = delete;

    void show(RenderedReport report) override;

    int count() const { return static_cast<int>(reports_.size()); }
    const std::vector<RenderedReport>& reports() const { return reports_; }
    const RenderedReport& last() const { return reports_.back(); }  // count() must be > 0
    void clear() { reports_.clear(); }

  private:
    PreviewSeam* previous_;
    std::vector<RenderedReport> reports_;
};

// The seam behind the preview window's printer buttons: the real one shows
// the print dialog for the set-up and prints on the chosen printer; tests
// install a PrinterRecorder.
class PrinterSeam {
  public:
    virtual ~PrinterSeam() = default;
    // "打印机和页面设置": lets the user choose the printer and its paper.
    virtual void setUp(QPrinter& printer, QWidget* parent) = 0;
    // "打印": prints the pages on the printer as set up.
    virtual void print(const RenderedReport& report, QPrinter& printer, QWidget* parent) = 0;
};
PrinterSeam* SetPrinterSeam(PrinterSeam* seam);
PrinterSeam& CurrentPrinterSeam();

class PrinterRecorder : public PrinterSeam {
  public:
    PrinterRecorder();
    ~PrinterRecorder() override;
    PrinterRecorder(const PrinterRecorder&) = delete;
    PrinterRecorder& operator=(const PrinterRecorder&) = delete;

    void setUp(QPrinter& printer, QWidget* parent) override;
    void print(const RenderedReport& report, QPrinter& printer, QWidget* parent) override;

    int setUpCount() const { return setUps_; }
    const std::vector<RenderedReport>& printed() const { return printed_; }

  private:
    PrinterSeam* previous_;
    int setUps_ = 0;
    std::vector<RenderedReport> printed_;
};
