/*
 * Puts a window round one rendered report. The constructor connects the tool buttons and sets the
 * opening zoom, attach() then hands over the pages, and the buttons act on the preview area or the
 * printer. The report is shared, read-only, with the preview area, while the printer belongs to
 * the window and takes its page layout and document name from the report. Closing detaches the
 * preview area before the window lets go of its report.
 */
#include "platform/report/mavo_preview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

#include "platform/report/preview_icons.h"
#include "platform/report/report_preview.h"
#include "ui_mavo_preview.h"

TMavoPreview::TMavoPreview(QWidget* parent)
    : QWidget(parent), Printer(std::make_unique<QPrinter>()), ui(new Ui::TMavoPreview) {
    ui->setupUi(this);
    // Qt deletes the window once it accepts a close, so it must be created with new, and a pointer
    // kept to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    // The tool buttons show pictures; their hints name what they do.
    const std::pair<QAbstractButton*, PreviewIcon> icons[] = {
        {ui->ToolButton1, PreviewIcon::FitPage},    {ui->ToolButton2, PreviewIcon::FitWidth},
        {ui->ToolButton3, PreviewIcon::ActualSize}, {ui->ToolButton5, PreviewIcon::FirstPage},
        {ui->ToolButton6, PreviewIcon::PriorPage},  {ui->ToolButton7, PreviewIcon::NextPage},
        {ui->ToolButton8, PreviewIcon::LastPage},   {ui->ToolButton10, PreviewIcon::PrinterSetup},
        {ui->ToolButton11, PreviewIcon::Print},     {ui->BitBtn1, PreviewIcon::Close},
    };
    for (const auto& [button, icon] : icons) {
        button->setIcon(MakePreviewIcon(icon));
        button->setIconSize(QSize(24, 24));
    }

    connect(ui->ToolButton1, &QToolButton::clicked, this, &TMavoPreview::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TMavoPreview::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &TMavoPreview::ToolButton3Click);
    connect(ui->TrackBar1, &QSlider::valueChanged, this, &TMavoPreview::TrackBar1Change);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &TMavoPreview::ToolButton5Click);
    connect(ui->ToolButton6, &QToolButton::clicked, this, &TMavoPreview::ToolButton6Click);
    connect(ui->ToolButton7, &QToolButton::clicked, this, &TMavoPreview::ToolButton7Click);
    connect(ui->ToolButton8, &QToolButton::clicked, this, &TMavoPreview::ToolButton8Click);
    connect(ui->ToolButton10, &QToolButton::clicked, this, &TMavoPreview::ToolButton10Click);
    connect(ui->ToolButton11, &QToolButton::clicked, this, &TMavoPreview::ToolButton11Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TMavoPreview::BitBtn1Click);

    // Needs the widgets that setupUi() made, so it cannot move above that call.
    FormCreate();
}

TMavoPreview::~TMavoPreview() { delete ui; }

void TMavoPreview::FormCreate() {
    // One third of the track bar's range: a preview opens at 66 %. Set even
    // when the position is already 33, so the zoom follows it.
    ui->TrackBar1->setValue(33);
    TrackBar1Change();
}

void TMavoPreview::attach(RenderedReport report) {
    Report = std::make_shared<const RenderedReport>(std::move(report));
    // A report without pages leaves the printer on its default layout, as page(0) would throw.
    // Later pages do not change the layout.
    if (Report->pageCount() > 0) Printer->setPageLayout(Report->page(0).pageLayout());
    // Page coordinates count from the paper's corner, not from the printable area. Set after the
    // page layout, which carries a mode of its own.
    Printer->setFullPage(true);
    if (!Report->caption.isEmpty()) Printer->setDocName(Report->caption);
    ui->QRPreview1->setReport(Report);
}

void TMavoPreview::ToolButton1Click() { ui->QRPreview1->zoomToFit(); }

void TMavoPreview::ToolButton2Click() { ui->QRPreview1->zoomToWidth(); }

void TMavoPreview::ToolButton3Click() { ui->QRPreview1->setZoom(100); }

// The position is half the percentage: 33 gives 66 %.
void TMavoPreview::TrackBar1Change() { ui->QRPreview1->setZoom(ui->TrackBar1->value() * 2); }

void TMavoPreview::ToolButton5Click() { ui->QRPreview1->setPageNumber(1); }

void TMavoPreview::ToolButton6Click() {
    int page = ui->QRPreview1->pageNumber() - 1;
    if (page == 0) page = 1;
    ui->QRPreview1->setPageNumber(page);
}

void TMavoPreview::ToolButton7Click() {
    ui->QRPreview1->setPageNumber(ui->QRPreview1->pageNumber() + 1);
}

// Page numbers count from 1, so the page count is also the last page's number.
void TMavoPreview::ToolButton8Click() {
    ui->QRPreview1->setPageNumber(ui->QRPreview1->pageCount());
}

// Works on the same printer object that ToolButton11Click() prints with.
void TMavoPreview::ToolButton10Click() { CurrentPrinterSeam().setUp(*Printer, this); }

void TMavoPreview::ToolButton11Click() {
    // Report is null until attach() and again after closeEvent().
    if (!Report) return;
    CurrentPrinterSeam().print(*Report, *Printer, this);
}

void TMavoPreview::BitBtn1Click() {
    ui->QRPreview1->detach();
    close();
}

// Runs for every way of closing, so after BitBtn1Click() the preview area is detached a second
// time.
void TMavoPreview::closeEvent(QCloseEvent* event) {
    ui->QRPreview1->detach();
    Report.reset();
    event->accept();
}

TMavoPreview* ShowPreviewWindow(RenderedReport report) {
    // A window shown modally blocks every other top-level window, so a
    // preview asked for from a modal window belongs to it: it then takes
    // input while the modal window stays open, and both stay usable.
    QWidget* modalOwner = QApplication::activeModalWidget();
    auto* window = new TMavoPreview(modalOwner);
    // A child widget is otherwise drawn inside its parent. As a window of its own it still belongs
    // to the modal window and is deleted with it.
    if (modalOwner) window->setWindowFlag(Qt::Window, true);
    window->attach(std::move(report));
    // Centred on the screen when the user restores it from maximised.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // An available area of 1920 x 1040 gives 1536 x 832, placed at about (191, 103). This has
        // to be set before showMaximized() to serve as the restored geometry.
        const QSize restored(available.width() * 4 / 5, available.height() * 4 / 5);
        window->resize(restored);
        window->move(available.center() - QPoint(restored.width() / 2, restored.height() / 2));
    }
    window->showMaximized();
    return window;
}
