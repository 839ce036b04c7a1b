/*
 * Turns a layout's font into a QFont. ToQFont() takes its family list from ReportFontFamilies(),
 * which puts the requested family first and then both CJK faces, ordered by whether the name is a
 * Song style.
 */
#include "platform/report/report_font.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kSans = QStringLiteral("Noto Sans CJK SC");

// Compares whole names, ignoring case: "simsun" matches, a longer name that merely starts with it
// does not.
bool IsSongStyle(const QString& family) {
    static const QStringList song = {
        QStringLiteral("宋体"),        QStringLiteral("新宋体"),      QStringLiteral("仿宋"),
        QStringLiteral("仿宋_GB2312"), QStringLiteral("华文中宋"),    QStringLiteral("华文宋体"),
        QStringLiteral("华文仿宋"),    QStringLiteral("SimSun"),      QStringLiteral("NSimSun"),
        QStringLiteral("FangSong"),    QStringLiteral("STZhongsong"), QStringLiteral("STSong"),
    };
    for (const QString& s : song) {
        if (family.compare(s, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace

QStringList ReportFontFamilies(const QString& family) {
    QStringList families;
    // An empty name is left out, and the sans face then leads.
    if (!family.isEmpty()) families << family;
    if (IsSongStyle(family)) {
        families << kSerif << kSans;
    } else {
        families << kSans << kSerif;
    }
    return families;
}

QFont ToQFont(const ReportFont& font, double scale) {
    QFont f;
    f.setFamilies(ReportFontFamilies(font.family));
    // Qt needs a size above zero: 9 pt at a scale of 0.02 would be 0.18 and becomes 0.5.
    f.setPointSizeF(std::max(0.5, font.pointSize * scale));
    f.setWeight(static_cast<QFont::Weight>(font.weight));
    f.setItalic(font.italic);
    // Hinting would make a line's width depend on the zoom; the pages must
    // measure the same on screen, on paper and in the PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
