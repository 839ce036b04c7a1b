#pragma once
#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/report/report_font.h"
#include "platform/report/row_source.h"

class Query;

// A banded report layout, in place of the report designer's layouts: a page,
// margins and bands, each band holding elements placed in millimetres from
// the band's top-left corner (the left edge of the printable area).
//
// Bands print in this order on each page: page header, title (first page
// only), column header, the detail band once per row (breaking to a new page
// when a row does not fit), summary (after the last row), and the page footer
// at the bottom of the page. Title and summary print also when there is no row.

enum class BandKind { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class LineStyle { Solid, Dash, Dot, DashDot, DashDotDot };

struct ReportPen {
    LineStyle style = LineStyle::Solid;
    double widthMm = 0.2;
    QColor color = Qt::black;

    static ReportPen of(LineStyle style, double widthMm = 0.2) {
        ReportPen p;
        p.style = style;
        p.widthMm = widthMm;
        return p;
    }
};

// Rules along the edges of a text element: the boxed cells of the A4 lists.
// The text keeps 0.8 mm clear of a left or right rule.
struct FrameSides {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    ReportPen pen;

    static FrameSides all(ReportPen pen = {}) { return {true, true, true, true, pen}; }
    bool any() const { return left || top || right || bottom; }
};

class ReportContext;

enum class ElementKind { Label, Field, Expression, Sum, Count, Line, Box, Picture };

// One element of a band. Text elements (label, field, expression, sum, count)
// print `text` + their value + `suffix` in their rectangle. A width of 0 means
// the natural width for left-aligned text and "up to the right edge of the
// printable area" for centred and right-aligned text; a height of 0 means one
// line of the element's font.
struct ReportElement {
    ElementKind kind = ElementKind::Label;
    QString name;  // the caller's handle ("QRLabel10"), for ReportLayout::setText
    QRectF rect;   // mm within the band; for lines the start is rect.topLeft()
    QPointF lineEnd;

    QString text;    // a label's text; the text before a field, expression, sum or count
    QString suffix;  // the text after it
    QString column;  // fields and sums: the column of the detail rows
    QString format;  // "0.00", "yyyy-mm-dd hh:nn:ss" (see report_format.h)
    // Fields and sums: when set, a number prints through this instead of the
    // format (a layout that shows money as the rest of the system does).
    std::function<QString(double)> numberText;
    std::function<QString(const ReportContext&)> expression;

    std::optional<ReportFont> font;  // unset: the layout's font
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    // Cut text at the rectangle instead of letting it run over; a single line
    // too wide for it then starts at its left edge, whatever its alignment.
    bool clip = false;
    QColor color = Qt::black;
    FrameSides frame;

    ReportPen pen;  // lines and boxes
    QColor fill;    // boxes: invalid for none
    QImage picture;
    bool keepAspect = true;

    ReportElement& named(const QString& elementName);
    ReportElement& withFont(const ReportFont& f);
    ReportElement& withFont(const QString& family, double pointSize, bool bold = false);
    ReportElement& bold(bool on = true);
    ReportElement& aligned(HAlign h, VAlign v = VAlign::Top);
    ReportElement& centred();
    ReportElement& rightAligned();
    ReportElement& wrapped(bool on = true);
    ReportElement& clipped(bool on = true);
    ReportElement& framed(const FrameSides& sides);
    ReportElement& boxed(const ReportPen& p = {});
    ReportElement& withFormat(const QString& f);
    ReportElement& withNumberText(std::function<QString(double)> f);
    ReportElement& withPrefix(const QString& before);
    ReportElement& withSuffix(const QString& after);
    ReportElement& withColor(const QColor& c);

    bool isText() const;
};

// A band: its height in millimetres and its elements.
class ReportBand {
  public:
    ReportBand(BandKind kind, double heightMm) : kind_(kind), heightMm_(heightMm) {}

    BandKind kind() const { return kind_; }
    double heightMm() const { return heightMm_; }
    void setHeightMm(double h) { heightMm_ = h; }

    // Rectangles are x, y, width, height in mm within the band.
    ReportElement& addLabel(const QString& text, const QRectF& rect);
    // A field of the current detail row, by column name, under a format.
    // Outside the detail band a field reads the row that band stands by (see
    // ReportContext::row).
    ReportElement& addField(const QString& column, const QRectF& rect, const QString& format = {});
    ReportElement& addExpression(std::function<QString(const ReportContext&)> expression,
                                 const QRectF& rect);
    // The sum of a column over every detail row printed (nulls count 0).
    ReportElement& addSum(const QString& column, const QRectF& rect, const QString& format = {});
    // The number of detail rows printed, after `prefix` ("记录数：").
    ReportElement& addCount(const QRectF& rect, const QString& prefix = {});
    ReportElement& addHLine(double x, double y, double length, const ReportPen& pen = {});
    ReportElement& addVLine(double x, double y, double length, const ReportPen& pen = {});
    ReportElement& addLine(const QPointF& from, const QPointF& to, const ReportPen& pen = {});
    ReportElement& addBox(const QRectF& rect, const ReportPen& pen = {}, const QColor& fill = {});
    ReportElement& addPicture(const QImage& image, const QRectF& rect, bool keepAspect = true);

    const std::deque<ReportElement>& elements() const { return elements_; }
    std::deque<ReportElement>& elements() { return elements_; }

  private:
    ReportElement& add(ElementKind kind, const QRectF& rect);
    BandKind kind_;
    double heightMm_;
    std::deque<ReportElement> elements_;  // a deque keeps references stable while adding
};

// The paper: a portrait size (width x height in mm), turned by the orientation.
struct PageSetup {
    double widthMm = 210.0;
    double heightMm = 297.0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10.0, 10.0, 10.0, 10.0};  // left, top, right, bottom
    // A single page whose height is the sum of its margins and bands, so a
    // receipt's length follows its number of lines; `heightMm` is ignored.
    bool lengthFollowsContent = false;

    static PageSetup a4(QPageLayout::Orientation orientation = QPageLayout::Portrait);
    static PageSetup custom(double widthMm, double heightMm);
    // A strip `widthMm` wide whose length follows its content.
    static PageSetup strip(double widthMm);

    QSizeF orientedSizeMm() const;  // the paper as it lies, before content length
    double printableWidthMm() const;
};

// What an expression sees when it is evaluated.
class ReportContext {
  public:
    ReportContext(const RowSource* rows, int row, int pageNumber, int pageCount)
        : rows_(rows), row_(row), pageNumber_(pageNumber), pageCount_(pageCount) {}

    // The 0-based row a band stands by: its own row in the detail band; outside
    // it the first row for the title, the next row to print for page and
    // column headers, the last row for summary and footer; -1 without rows.
    int row() const { return row_; }
    int rowCount() const { return rows_ ? rows_->rowCount() : 0; }
    int pageNumber() const { return pageNumber_; }  // 1-based
    int pageCount() const { return pageCount_; }
    // A column of that row (null without a row or when the column is absent).
    QVariant value(const QString& column) const;
    QString text(const QString& column, const QString& format = {}) const;
    // Over every detail row.
    double sum(const QString& column) const;

  private:
    const RowSource* rows_;
    int row_;
    int pageNumber_;
    int pageCount_;
};

class ReportLayout {
  public:
    QString caption;  // the layout's own caption ("结帐单"): the print job's name
    PageSetup page;
    ReportFont font;  // elements without a font of their own use this one

    // The band of a kind, created on first use; a second call sets its height.
    ReportBand& addBand(BandKind kind, double heightMm);
    ReportBand* band(BandKind kind);
    const ReportBand* band(BandKind kind) const;

    // The detail band's rows. The rows are read when the report renders.
    void setDetailRows(std::shared_ptr<const RowSource> rows);
    // The rows of an opened query as its current filter shows them; the query
    // must live until the report has rendered.
    void setDetailRows(const Query& query);
    const RowSource* detailRows() const { return rows_.get(); }

    // Elements by name, over every band.
    ReportElement* element(const QString& name);
    const ReportElement* element(const QString& name) const;
    // Sets a named element's text (a label's text, another element's prefix);
    // false when there is no such element.
    bool setText(const QString& name, const QString& text);

  private:
    std::map<BandKind, ReportBand> bands_;
    std::shared_ptr<const RowSource> rows_;
};
