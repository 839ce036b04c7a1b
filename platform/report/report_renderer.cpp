/*
 * Turns a layout and its detail rows into finished pages in two passes. The Paginator first
 * decides where each band lands, from band heights and the row count alone, without reading a
 * cell. Only then is the page count known, which the PageWriter passes to expressions on every
 * page, the first included. The writer goes through the placements, works out the texts and adds
 * lines, boxes, pictures and text runs to the pages, in millimetres from the paper's top left
 * corner.
 */
#include "platform/report/report_renderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QTextLayout>
#include <QtGlobal>

#include "platform/report/report_format.h"

namespace {

// Summed band heights drift in their last binary digits. Without this slack a row that exactly
// fills the page could be pushed to the next one.
constexpr double kEpsilonMm = 1e-6;
constexpr double kMeasureDpi = 1200.0;
constexpr double kCellPaddingMm = 0.8;

// Text is measured at a printer's resolution, where rounding to whole pixels
// is far below a tenth of a millimetre.
const QImage& MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // Qt wants dots per metre: 1200 / 0.0254 rounds to 47244.
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// There are 1200 / 25.4 = 47.24 pixels to a millimetre, so 472.4 pixels are 10 mm.
double PixelsToMm(double px) { return px / (kMeasureDpi / 25.4); }

// Where one band lands: on which page, at which height, for which row.
struct Placement {
    int page = 0;  // 0-based
    const ReportBand* band = nullptr;
    double topMm = 0.0;  // from the paper's top edge
    int row = -1;        // the detail row it shows, or the row fields outside the detail read
};

double HeightOf(const ReportBand* band) { return band ? band->heightMm() : 0.0; }

// Moves a cursor, y_, down the current page and records a Placement for each band it passes. The
// headers are repeated on every page, the title comes on the first page only, and the footer has a
// fixed place outside the cursor's path.
class Paginator {
  public:
    Paginator(const ReportLayout& layout, int rowCount) : layout_(layout), rowCount_(rowCount) {
        pageHeader_ = layout.band(BandKind::PageHeader);
        title_ = layout.band(BandKind::Title);
        columnHeader_ = layout.band(BandKind::ColumnHeader);
        detail_ = layout.band(BandKind::Detail);
        summary_ = layout.band(BandKind::Summary);
        pageFooter_ = layout.band(BandKind::PageFooter);
        const QMarginsF& m = layout.page.marginsMm;
        pageSize_ = layout.page.orientedSizeMm();
        if (layout.page.lengthFollowsContent) {
            // The paper grows to hold each band once and the detail band once per row. With 10 mm
            // of margins, 40 mm of other bands and 10 rows of 4 mm it is 90 mm long, so everything
            // lands on one page. Without a detail band the rows take no space.
            const int rows = detail_ ? rowCount_ : 0;
            pageSize_.setHeight(m.top() + m.bottom() + HeightOf(pageHeader_) + HeightOf(title_) +
                                HeightOf(columnHeader_) + rows * HeightOf(detail_) +
                                HeightOf(summary_) + HeightOf(pageFooter_));
        }
        // The footer's height is reserved from the start, so body bands stop above it on every
        // page.
        contentBottom_ = pageSize_.height() - m.bottom() - HeightOf(pageFooter_);
    }

    QSizeF pageSize() const { return pageSize_; }

    // Call this once, and before pageCount(), which is final only afterwards. The placements are
    // moved out, so a second call would not start from a fresh state.
    std::vector<Placement> run() {
        startPage(0);
        if (detail_) {
            for (int r = 0; r < rowCount_; ++r) {
                ensureRoom(detail_->heightMm(), r);
                place(detail_, r);
            }
        }
        // The summary and the last footer read the last detail row. With no rows they get -1, for
        // which fieldValue gives null.
        const int lastRow = rowCount_ > 0 ? rowCount_ - 1 : -1;
        if (summary_) {
            ensureRoom(summary_->heightMm(), lastRow);
            place(summary_, lastRow);
        }
        finishPage(lastRow);
        return std::move(placements_);
    }

    int pageCount() const { return page_ + 1; }

  private:
    void place(const ReportBand* band, int row) {
        if (!band) return;
        placements_.push_back({page_, band, y_, row});
        y_ += band->heightMm();
    }

    void startPage(int nextRow) {
        y_ = layout_.page.marginsMm.top();
        // Page and column headers read the row about to be printed, so a field in them shows the
        // value of the page's first row. The title reads the first row of the report.
        place(pageHeader_, nextRow);
        if (page_ == 0) place(title_, rowCount_ > 0 ? 0 : -1);
        place(columnHeader_, nextRow);
        // The height at which the headers end. While y_ is still here the body is empty, which is
        // how ensureRoom knows that a further break would gain nothing.
        bodyTop_ = y_;
    }

    void finishPage(int row) {
        if (!pageFooter_) return;
        // Placed at contentBottom_ and not at y_, so the footer sits at the same height on a
        // half-filled page.
        placements_.push_back({page_, pageFooter_, contentBottom_, row});
    }

    // Breaks to a new page when a band of this height does not fit, unless
    // the page holds nothing but its headers (a band taller than the page
    // then runs over instead of breaking forever).
    void ensureRoom(double height, int nextRow) {
        // With contentBottom_ at 277 and y_ at 270, a 7 mm band still fits, while a 10 mm band
        // would end at 280 and breaks the page.
        if (y_ + height <= contentBottom_ + kEpsilonMm || y_ <= bodyTop_ + kEpsilonMm) return;
        finishPage(nextRow > 0 ? nextRow - 1 : nextRow);
        ++page_;
        startPage(nextRow);
    }

    const ReportLayout& layout_;
    int rowCount_;
    const ReportBand* pageHeader_ = nullptr;
    const ReportBand* title_ = nullptr;
    const ReportBand* columnHeader_ = nullptr;
    const ReportBand* detail_ = nullptr;
    const ReportBand* summary_ = nullptr;
    const ReportBand* pageFooter_ = nullptr;
    QSizeF pageSize_;
    double contentBottom_ = 0.0;
    double y_ = 0.0;
    double bodyTop_ = 0.0;
    int page_ = 0;
    std::vector<Placement> placements_;
};

// Draws placements onto pages. One writer serves the whole report, because warned_ has to span all
// its pages. It only borrows the layout and the rows, which must outlive it.
class PageWriter {
  public:
    PageWriter(const ReportLayout& layout, const RowSource* rows, int pageCount)
        : layout_(layout), rows_(rows), pageCount_(pageCount) {}

    void write(const Placement& at, RenderedPage& page) {
        const double left = layout_.page.marginsMm.left();
        for (const ReportElement& e : at.band->elements()) {
            const QPointF origin(left, at.topMm);
            switch (e.kind) {
                case ElementKind::Line:
                    // Both ends are points measured from the band's corner; lineEnd is not an
                    // offset from the line's start.
                    page.lines.push_back(
                        {QLineF(origin + e.rect.topLeft(), origin + e.lineEnd), e.pen});
                    break;
                case ElementKind::Box:
                    page.boxes.push_back({e.rect.translated(origin), e.pen, e.fill});
                    break;
                case ElementKind::Picture:
                    page.pictures.push_back({e.rect.translated(origin), e.picture, e.keepAspect});
                    break;
                default:
                    writeText(e, at, origin, page);
                    break;
            }
        }
    }

  private:
    // Gives null without a row source, for row -1 and for an unknown column, so such a field still
    // prints its leading text and suffix.
    QVariant fieldValue(const QString& column, int row) const {
        if (!rows_ || row < 0) return {};
        const int c = rows_->columnIndex(column);
        if (c < 0) {
            // A misspelt column prints empty; say so once per report.
            if (!warned_.contains(column)) {
                warned_.insert(column);
                qWarning("report \"%s\": no column \"%s\" in the detail rows",
                         qUtf8Printable(layout_.caption), qUtf8Printable(column));
            }
            return {};
        }
        return rows_->value(row, c);
    }

    QString valueText(const ReportElement& e, const Placement& at) const {
        const int row = at.row;
        switch (e.kind) {
            case ElementKind::Label:
                return e.text;
            case ElementKind::Field: {
                const QVariant value = fieldValue(e.column, row);
                if (e.numberText && !value.isNull())
                    return e.text + e.numberText(value.toDouble()) + e.suffix;
                return e.text + FormatReportValue(value, e.format) + e.suffix;
            }
            case ElementKind::Expression: {
                // Placement pages count from 0, while the context gets page numbers from 1.
                const ReportContext context(rows_, row, at.page + 1, pageCount_);
                return e.text + (e.expression ? e.expression(context) : QString()) + e.suffix;
            }
            case ElementKind::Sum: {
                // A sum belongs to no single row, so the context gets -1 whatever row the band
                // shows.
                const ReportContext context(rows_, -1, at.page + 1, pageCount_);
                const double sum = context.sum(e.column);
                const QString number =
                    e.numberText ? e.numberText(sum) : FormatReportNumber(sum, e.format);
                return e.text + number + e.suffix;
            }
            case ElementKind::Count: {
                // This is the row count of the whole report, also in a band that is repeated on
                // each page.
                const int count = rows_ ? rows_->rowCount() : 0;
                const QString number = e.format.isEmpty() ? QString::number(count)
                                                          : FormatReportNumber(count, e.format);
                return e.text + number + e.suffix;
            }
            default:
                return {};
        }
    }

    void writeText(const ReportElement& e, const Placement& at, const QPointF& origin,
                   RenderedPage& page) {
        const ReportFont font = e.font.value_or(layout_.font);
        const QString text = valueText(e, at);
        QRectF rect = e.rect.translated(origin);
        // A width of 0 asks for an automatic one. Left-aligned text gets its natural width; other
        // alignments need a box to align in and get one up to the right margin. With a 5 mm left
        // margin and 70 mm printable, an element at x 0 spans 5 to 75, so centred text has its
        // middle at 40.
        if (rect.width() <= 0) {
            if (e.align == HAlign::Left) {
                rect.setWidth(ReportTextWidthMm(font, text));
            } else {
                const double right =
                    layout_.page.marginsMm.left() + layout_.page.printableWidthMm();
                rect.setRight(right);
            }
        }
        // This has to follow the width step, since the number of wrapped lines depends on the
        // final width. Three lines at 9 pt make 3 * 3.81 = 11.43 mm, and an empty text still
        // counts as one line.
        if (rect.height() <= 0) {
            double height = ReportLineHeightMm(font);
            if (e.wordWrap && rect.width() > 0) {
                const auto lines = ReportTextLines(font, text, rect.width()).size();
                height *= static_cast<double>(std::max<qsizetype>(1, lines));
            }
            rect.setHeight(height);
        }
        if (e.frame.any()) {
            const ReportPen& pen = e.frame.pen;
            if (e.frame.top) page.lines.push_back({QLineF(rect.topLeft(), rect.topRight()), pen});
            if (e.frame.bottom) {
                page.lines.push_back({QLineF(rect.bottomLeft(), rect.bottomRight()), pen});
            }
            if (e.frame.left)
                page.lines.push_back({QLineF(rect.topLeft(), rect.bottomLeft()), pen});
            if (e.frame.right) {
                page.lines.push_back({QLineF(rect.topRight(), rect.bottomRight()), pen});
            }
        }
        // Tested only after the frame is drawn, so an empty cell keeps its rules.
        if (text.isEmpty()) return;
        // Text in a ruled cell keeps clear of the cell's side rules.
        QRectF textRect = rect;
        if (e.frame.left) textRect.setLeft(textRect.left() + kCellPaddingMm);
        if (e.frame.right) textRect.setRight(textRect.right() - kCellPaddingMm);
        TextRun run;
        run.rectMm = textRect;
        run.text = text;
        run.font = font;
        run.align = e.align;
        run.valign = e.valign;
        run.wordWrap = e.wordWrap;
        run.clip = e.clip;
        run.color = e.color;
        run.elementName = e.name;
        run.band = at.band->kind();
        page.textRuns.push_back(std::move(run));
    }

    const ReportLayout& layout_;
    const RowSource* rows_;
    int pageCount_;
    mutable QSet<QString> warned_;
};

}  // namespace

double ReportLineHeightMm(const ReportFont& font) {
    // A single line is set on a 宋体-like em box (see PaintPage): 1.2 em.
    return font.pointSize * 25.4 / 72.0 * 1.2;
}

double ReportTextWidthMm(const ReportFont& font, const QString& text) {
    // The font is bound to the measuring image; metrics for the screen would give widths that
    // change with its resolution.
    const QFontMetricsF fm(ToQFont(font), &MeasureDevice());
    return PixelsToMm(fm.horizontalAdvance(text));
}

QStringList ReportTextLines(const ReportFont& font, const QString& text, double widthMm) {
    QStringList lines;
    // QTextLayout lays out a single paragraph and does not break at a newline, so each piece gets
    // a layout of its own.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, ToQFont(font), &MeasureDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's length is read, because it decides how much
            // text the line takes. The next createLine goes on from there and returns an invalid
            // line when the text is used up.
            line.setLineWidth(widthMm * (kMeasureDpi / 25.4));
            // Trimming drops the space at which the line was broken, which would otherwise shift
            // centred or right-aligned lines.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty()) lines << QString();
    }
    return lines;
}

// The paginator must run before the pages are allocated, as each placement's page number indexes
// report.pages. A layout without rows still gives one page, with whatever headers, title, summary
// and footer it has.
RenderedReport RenderReport(const ReportLayout& layout) {
    const RowSource* rows = layout.detailRows();
    const int rowCount = rows ? rows->rowCount() : 0;
    Paginator paginator(layout, rowCount);
    const std::vector<Placement> placements = paginator.run();
    const int pageCount = paginator.pageCount();

    RenderedReport report;
    report.caption = layout.caption;
    report.pages.resize(static_cast<size_t>(pageCount));
    for (RenderedPage& page : report.pages) {
        page.sizeMm = paginator.pageSize();
        page.orientation = layout.page.orientation;
    }
    PageWriter writer(layout, rows, pageCount);
    for (const Placement& at : placements)
        writer.write(at, report.pages[static_cast<size_t>(at.page)]);
    return report;
}
