#pragma once
#include <QWidget>
#include <memory>

#include "platform/report/rendered_report.h"

class QPrinter;
namespace Ui {
class TMavoPreview;
}

// The shared print preview ("打印预览"): a new window for every preview,
// shown maximised and not modal, freed when it closes. Zoom, paging, the
// printer set-up and printing act on the report it shows.
class TMavoPreview : public QWidget {
    Q_OBJECT
  public:
    explicit TMavoPreview(QWidget* parent = nullptr);
    ~TMavoPreview() override;

    // Attaches the preview area to the report and the window's printer to
    // the report's first page (its paper and orientation).
    void attach(RenderedReport report);

    std::shared_ptr<const RenderedReport> Report;  // the pages shown
    std::unique_ptr<QPrinter> Printer;             // the report's printer

  public slots:
    void FormCreate();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void TrackBar1Change();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void BitBtn1Click();

  protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose

  private:
    Ui::TMavoPreview* ui;
};

// What the real preview seam does: a new TMavoPreview on the pages, shown
// maximised without waiting. The window deletes itself when closed.
TMavoPreview* ShowPreviewWindow(RenderedReport report);
