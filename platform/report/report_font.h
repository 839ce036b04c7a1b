#pragma once
#include <QFont>
#include <QString>

// A font as a layout names it: family, size in points, weight.
struct ReportFont {
    QString family = QStringLiteral("宋体");
    double pointSize = 9.0;
    int weight = QFont::Normal;  // QFont::Weight values; QFont::Bold for bold
    bool italic = false;

    static ReportFont of(const QString& family, double pointSize, bool bold = false) {
        ReportFont f;
        f.family = family;
        f.pointSize = pointSize;
        f.weight = bold ? QFont::Bold : QFont::Normal;
        return f;
    }
    bool bold() const { return weight >= QFont::DemiBold; }
    bool operator==(const ReportFont&) const = default;
};

// The QFont that prints a layout font on this system. The Windows families the
// layouts name ("宋体", "华文中宋", "黑体", ...) are not installed here, so each
// maps to the nearest installed CJK face (Song styles to Noto Serif CJK SC,
// the others to Noto Sans CJK SC), with the other CJK face and the system's
// default behind it, so Chinese text always finds glyphs.
// `scale` multiplies the point size (the preview's zoom).
QFont ToQFont(const ReportFont& font, double scale = 1.0);

// The families ToQFont asks for, in order of preference.
QStringList ReportFontFamilies(const QString& family);
