/*
 * Builds the in-memory description of a banded report and answers questions about its rows;
 * nothing here draws. A caller asks the layout for a band, adds elements to it and chains setters
 * on the reference it gets back, each setter changing that stored element and returning it. Hold
 * the result by reference, because a copy would no longer change the layout. ReportContext is the
 * reading side: expressions use it to reach the detail rows through the RowSource.
 */
#include "platform/report/report_layout.h"

#include "platform/report/report_format.h"

// ReportLayout::setDetailRows(const Query&) lives in query_row_source.cpp, so
// the engine links without the data layer when a layout prints other rows.

ReportElement& ReportElement::named(const QString& elementName) {
    name = elementName;
    return *this;
}

ReportElement& ReportElement::withFont(const ReportFont& f) {
    font = f;
    return *this;
}

ReportElement& ReportElement::withFont(const QString& family, double pointSize, bool isBold) {
    font = ReportFont::of(family, pointSize, isBold);
    return *this;
}

// Changes only the weight, so call it after withFont, which replaces the whole font. On an element
// without a font it starts from a default ReportFont, and from then on the element no longer takes
// the layout's font.
ReportElement& ReportElement::bold(bool on) {
    ReportFont f = font.value_or(ReportFont{});
    f.weight = on ? QFont::Bold : QFont::Normal;
    font = f;
    return *this;
}

// Sets both directions: aligned(HAlign::Right) alone puts the vertical alignment back to Top
// through its default argument, while centred() and rightAligned() leave it as it was.
ReportElement& ReportElement::aligned(HAlign h, VAlign v) {
    align = h;
    valign = v;
    return *this;
}

ReportElement& ReportElement::centred() {
    align = HAlign::Center;
    return *this;
}

ReportElement& ReportElement::rightAligned() {
    align = HAlign::Right;
    return *this;
}

ReportElement& ReportElement::wrapped(bool on) {
    wordWrap = on;
    return *this;
}

ReportElement& ReportElement::clipped(bool on) {
    clip = on;
    return *this;
}

ReportElement& ReportElement::framed(const FrameSides& sides) {
    frame = sides;
    return *this;
}

// Replaces the whole frame, including sides set earlier by framed(), since both write the same
// field.
ReportElement& ReportElement::boxed(const ReportPen& p) {
    frame = FrameSides::all(p);
    return *this;
}

ReportElement& ReportElement::withFormat(const QString& f) {
    format = f;
    return *this;
}

ReportElement& ReportElement::withNumberText(std::function<QString(double)> f) {
    numberText = std::move(f);
    return *this;
}

// The prefix shares `text` with a label's own words, so on a label this replaces what addLabel
// stored.
ReportElement& ReportElement::withPrefix(const QString& before) {
    text = before;
    return *this;
}

ReportElement& ReportElement::withSuffix(const QString& after) {
    suffix = after;
    return *this;
}

ReportElement& ReportElement::withColor(const QColor& c) {
    color = c;
    return *this;
}

// Lines, boxes and pictures fall to the default, and so would a new text kind until it is listed
// here.
bool ReportElement::isText() const {
    switch (kind) {
        case ElementKind::Label:
        case ElementKind::Field:
        case ElementKind::Expression:
        case ElementKind::Sum:
        case ElementKind::Count:
            return true;
        default:
            return false;
    }
}

// Every add method comes through here. Adding at the end of a deque leaves references to earlier
// elements valid, so callers may keep one while they go on adding.
ReportElement& ReportBand::add(ElementKind kind, const QRectF& rect) {
    ReportElement& e = elements_.emplace_back();
    e.kind = kind;
    e.rect = rect;
    return e;
}

ReportElement& ReportBand::addLabel(const QString& text, const QRectF& rect) {
    ReportElement& e = add(ElementKind::Label, rect);
    e.text = text;
    return e;
}

ReportElement& ReportBand::addField(const QString& column, const QRectF& rect,
                                    const QString& format) {
    ReportElement& e = add(ElementKind::Field, rect);
    e.column = column;
    e.format = format;
    return e;
}

ReportElement& ReportBand::addExpression(std::function<QString(const ReportContext&)> expression,
                                         const QRectF& rect) {
    ReportElement& e = add(ElementKind::Expression, rect);
    e.expression = std::move(expression);
    return e;
}

ReportElement& ReportBand::addSum(const QString& column, const QRectF& rect,
                                  const QString& format) {
    ReportElement& e = add(ElementKind::Sum, rect);
    e.column = column;
    e.format = format;
    return e;
}

// The prefix goes into `text`, so withPrefix() or setText() can still change it later.
ReportElement& ReportBand::addCount(const QRectF& rect, const QString& prefix) {
    ReportElement& e = add(ElementKind::Count, rect);
    e.text = prefix;
    return e;
}

// The length becomes an absolute end point: x 5, y 10, length 180 gives a line from (5, 10) to
// (185, 10).
ReportElement& ReportBand::addHLine(double x, double y, double length, const ReportPen& pen) {
    return addLine(QPointF(x, y), QPointF(x + length, y), pen);
}

ReportElement& ReportBand::addVLine(double x, double y, double length, const ReportPen& pen) {
    return addLine(QPointF(x, y), QPointF(x, y + length), pen);
}

// The start is kept as the corner of an empty rectangle and the end in `lineEnd`, itself a
// position in the band and not an offset, so moving a line means changing both.
ReportElement& ReportBand::addLine(const QPointF& from, const QPointF& to, const ReportPen& pen) {
    ReportElement& e = add(ElementKind::Line, QRectF(from, QSizeF(0, 0)));
    e.lineEnd = to;
    e.pen = pen;
    return e;
}

ReportElement& ReportBand::addBox(const QRectF& rect, const ReportPen& pen, const QColor& fill) {
    ReportElement& e = add(ElementKind::Box, rect);
    e.pen = pen;
    e.fill = fill;
    return e;
}

ReportElement& ReportBand::addPicture(const QImage& image, const QRectF& rect, bool keepAspect) {
    ReportElement& e = add(ElementKind::Picture, rect);
    e.picture = image;
    e.keepAspect = keepAspect;
    return e;
}

PageSetup PageSetup::a4(QPageLayout::Orientation orientation) {
    PageSetup p;
    p.orientation = orientation;
    return p;
}

// Margins are 5 mm here instead of the default 10 mm.
PageSetup PageSetup::custom(double widthMm, double heightMm) {
    PageSetup p;
    p.widthMm = widthMm;
    p.heightMm = heightMm;
    p.marginsMm = QMarginsF(5.0, 5.0, 5.0, 5.0);
    return p;
}

// The height of 0 is only a filler, as the content decides the length. With custom()'s margins,
// strip(80) leaves 80 - 5 - 5 = 70 mm to print on.
PageSetup PageSetup::strip(double widthMm) {
    PageSetup p = custom(widthMm, 0.0);
    p.lengthFollowsContent = true;
    return p;
}

QSizeF PageSetup::orientedSizeMm() const {
    return orientation == QPageLayout::Landscape ? QSizeF(heightMm, widthMm)
                                                 : QSizeF(widthMm, heightMm);
}

// Uses the turned paper: landscape A4 is 297 mm wide, less two margins of 10 mm, which gives 277
// mm.
double PageSetup::printableWidthMm() const {
    return orientedSizeMm().width() - marginsMm.left() - marginsMm.right();
}

// A negative index from the row source means the column is absent. Both checks come before the
// read, so the source is never asked for row -1 or column -1.
QVariant ReportContext::value(const QString& column) const {
    if (!rows_ || row_ < 0) return {};
    const int c = rows_->columnIndex(column);
    return c < 0 ? QVariant() : rows_->value(row_, c);
}

QString ReportContext::text(const QString& column, const QString& format) const {
    return FormatReportValue(value(column), format);
}

// Goes through all rows on each call, whatever row the context stands by. Nulls are skipped and
// text that is not a number adds 0, so 12.5, null and 7.5 give 20.
double ReportContext::sum(const QString& column) const {
    if (!rows_) return 0.0;
    const int c = rows_->columnIndex(column);
    if (c < 0) return 0.0;
    double total = 0.0;
    for (int r = 0; r < rows_->rowCount(); ++r) {
        const QVariant v = rows_->value(r, c);
        if (!v.isNull()) total += v.toDouble();
    }
    return total;
}

// A repeated call keeps the band's elements and changes only its height. Map entries stay in
// place, so a band reference remains valid when other bands are added.
ReportBand& ReportLayout::addBand(BandKind kind, double heightMm) {
    auto it = bands_.find(kind);
    if (it == bands_.end()) it = bands_.emplace(kind, ReportBand(kind, heightMm)).first;
    it->second.setHeightMm(heightMm);
    return it->second;
}

ReportBand* ReportLayout::band(BandKind kind) {
    auto it = bands_.find(kind);
    return it == bands_.end() ? nullptr : &it->second;
}

const ReportBand* ReportLayout::band(BandKind kind) const {
    auto it = bands_.find(kind);
    return it == bands_.end() ? nullptr : &it->second;
}

void ReportLayout::setDetailRows(std::shared_ptr<const RowSource> rows) { rows_ = std::move(rows); }

// Names need not be unique: bands are searched in BandKind order, elements in the order they were
// added, and the first match wins.
ReportElement* ReportLayout::element(const QString& name) {
    for (auto& [kind, b] : bands_) {
        for (ReportElement& e : b.elements()) {
            if (e.name == name) return &e;
        }
    }
    return nullptr;
}

const ReportElement* ReportLayout::element(const QString& name) const {
    // Casting const away is sound only while the other overload does nothing but read.
    return const_cast<ReportLayout*>(this)->element(name);
}

bool ReportLayout::setText(const QString& name, const QString& text) {
    ReportElement* e = element(name);
    if (!e) return false;
    e->text = text;
    return true;
}
