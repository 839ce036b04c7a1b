/*
 * Turns field values into printed text. FormatReportValue() sends a value down one of three paths:
 * the default text when there is no format, the number path when the format has an unquoted 0 or
 * #, and otherwise the date path. Numbers are rounded to a bare digit string, split at the decimal
 * places and dressed with the pattern's prefix, grouping and suffix. Text that cannot be read as
 * the number or date its format asks for is printed unchanged.
 */
#include "platform/report/report_format.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace {

// The day given to a time that has no date. DefaultText() recognises it and prints the time alone.
const QDate kTimeOnlyDay(1899, 12, 30);

// Quoted text is skipped, so a quoted 0 does not turn a date format into a number format.
bool IsNumberFormat(const QString& format) {
    bool quoted = false;
    QChar quote;
    for (QChar c : format) {
        if (quoted) {
            if (c == quote) quoted = false;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quoted = true;
            quote = c;
        } else if (c == u'0' || c == u'#') {
            return true;
        }
    }
    return false;
}

// Types that convert to double directly. Other values, such as the text "12.50", are parsed from
// their string form by FormatReportValue().
bool IsNumeric(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

// Groups the digits of a whole number by thousands.
QString GroupThousands(const QString& digits) {
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes wherever the digits still to come are a multiple of three: "1234567" gets
        // one before the 2 and one before the 5. The input must be digits only, as a sign would be
        // counted too.
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

// Rounds |value| to `decimals` places half away from zero. A product such as
// 1.005 * 100 lands just below the half in binary; a tie is recognised within
// a small tolerance so the printed cents match what the cashier expects.
QString RoundedDigits(double magnitude, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = magnitude * scale;
    double whole = std::floor(scaled);
    // 1.005 at two places scales to just under 100.5; the tolerance lifts it to 101, which the
    // caller splits into 1 and 01.
    if (scaled - whole >= 0.5 - 1e-7) whole += 1.0;
    QString digits = QString::number(whole, 'f', 0);
    // Keeps at least one digit before the decimal places: 0.05 at two places is "5" here and
    // becomes "005", so the caller can cut off "05" and still have "0".
    if (decimals > 0) {
        while (digits.size() <= decimals) digits.prepend(u'0');
    }
    return digits;
}

// A number format taken apart. The digit counts tell how many places are forced by "0";
// maxDecimals also counts the optional "#" places and sets the rounding.
struct NumberPattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

// "¥#,##0.00元" gives prefix "¥", suffix "元", grouping, at least one integer digit and exactly two
// decimals.
NumberPattern ParseNumberPattern(const QString& format) {
    NumberPattern p;
    int firstPlaceholder = -1;
    int lastPlaceholder = -1;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (c == u',' || c == u'.') {
                // Only part of the pattern when between placeholders.
                if (firstPlaceholder < 0) continue;
            }
            if (firstPlaceholder < 0) firstPlaceholder = i;
            lastPlaceholder = i;
        }
    }
    if (firstPlaceholder < 0) return p;
    // Drops the quote marks and keeps what they enclose, so a prefix or suffix may hold quoted
    // text.
    auto unquote = [](const QString& text) {
        QString out;
        bool quoted = false;
        QChar quote;
        for (QChar c : text) {
            if (quoted) {
                if (c == quote) {
                    quoted = false;
                } else {
                    out += c;
                }
            } else if (c == u'"' || c == u'\'') {
                quoted = true;
                quote = c;
            } else {
                out += c;
            }
        }
        return out;
    };
    p.prefix = unquote(format.left(firstPlaceholder));
    p.suffix = unquote(format.mid(lastPlaceholder + 1));
    const QString body = format.mid(firstPlaceholder, lastPlaceholder - firstPlaceholder + 1);
    const qsizetype point = body.indexOf(u'.');
    // Without a point the whole body is the integer part and the number is rounded to a whole one.
    const QString integerPart = point < 0 ? body : body.left(point);
    const QString decimalPart = point < 0 ? QString() : body.mid(point + 1);
    p.grouping = integerPart.contains(u',');
    p.minIntegerDigits = static_cast<int>(integerPart.count(u'0'));
    p.minDecimals = static_cast<int>(decimalPart.count(u'0'));
    p.maxDecimals = static_cast<int>(decimalPart.count(u'0') + decimalPart.count(u'#'));
    return p;
}

// Reads the format as runs of one repeated letter, ignoring case; the run's length decides the
// zero padding. On 5 March "m" gives 3 and "mm" gives 03.
QString FormatDateTime(const QDateTime& dt, const QString& format) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool lastWasHour = false;
    const int n = static_cast<int>(format.size());
    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    int i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the format as literal text.
            const qsizetype stop = end < 0 ? n : end;
            out += format.mid(i + 1, stop - i - 1);
            i = static_cast<int>(stop) + 1;
            continue;
        }
        const QChar lower = c.toLower();
        int run = 1;
        while (i + run < n && format[i + run].toLower() == lower) ++run;
        bool hour = false;
        if (lower == u'y') {
            out +=
                run >= 3 ? QString::number(d.year()).rightJustified(4, u'0') : two(d.year() % 100);
        } else if (lower == u'm') {
            // Minutes when it follows an hour or precedes seconds.
            QString rest = format.mid(i + run).trimmed();
            while (!rest.isEmpty() && !rest[0].isLetter()) rest.remove(0, 1);
            // "mm" is the minute in "hh:mm" because an hour came before, and in "mm:ss" because
            // the next letter is an s. In "yyyy-mm-dd" neither holds, so it is the month.
            const bool minutes = lastWasHour || rest.startsWith(u's', Qt::CaseInsensitive);
            const int v = minutes ? t.minute() : d.month();
            out += run >= 2 ? two(v) : QString::number(v);
        } else if (lower == u'd') {
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
        } else if (lower == u'h') {
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
            hour = true;
        } else if (lower == u'n') {
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (lower == u's') {
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
        } else if (lower == u'z') {
            out += run >= 3 ? QString::number(t.msec()).rightJustified(3, u'0')
                            : QString::number(t.msec());
        } else {
            // Characters without a meaning of their own, such as 年 or a colon, are copied as they
            // stand.
            out += QString(run, c);
            i += run;
            continue;  // separators keep the hour context for "hh:mm"
        }
        // Only the field just before counts: in "hh:nn mm" the n ends the hour's effect and "mm"
        // is the month.
        lastWasHour = hour;
        i += run;
    }
    return out;
}

QString DefaultText(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    }
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate ||
        value.typeId() == QMetaType::QTime) {
        const QDateTime dt = ReportValueAsDateTime(value);
        if (!dt.isValid()) return {};
        // Must come before the midnight test, or a bare time of 00:00 would print as the date
        // 1899-12-30.
        if (dt.date() == kTimeOnlyDay) return dt.time().toString(QStringLiteral("HH:mm:ss"));
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

}  // namespace

// Typed values convert directly; anything else is parsed from its trimmed text. The result is
// invalid when no form fits, which callers must check.
QDateTime ReportValueAsDateTime(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value.toDateTime();
        case QMetaType::QDate:
            return QDateTime(value.toDate(), QTime(0, 0));
        case QMetaType::QTime:
            return QDateTime(kTimeOnlyDay, value.toTime());
        default:
            break;
    }
    const QString text = value.toString().trimmed();
    // Each form has to match the whole text, so "2024-05-01T08:00" fits none of them.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    for (const char* f : {"HH:mm:ss", "HH:mm"}) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(f));
        if (t.isValid()) return QDateTime(kTimeOnlyDay, t);
    }
    return {};
}

// 1234.5 with "#,##0.00" is rounded to "123450", split into "1234" and "50", and printed as
// "1,234.50".
QString FormatReportNumber(double value, const QString& format) {
    // A format without a digit placeholder is ignored, its literal text included.
    if (!IsNumberFormat(format)) return QString::number(value, 'g', 15);
    const NumberPattern p = ParseNumberPattern(format);
    const bool negative = value < 0;
    QString digits = RoundedDigits(std::fabs(value), p.maxDecimals);
    QString integerDigits = p.maxDecimals > 0 ? digits.left(digits.size() - p.maxDecimals) : digits;
    QString decimals = p.maxDecimals > 0 ? digits.right(p.maxDecimals) : QString();
    // Optional decimals ("#") drop their trailing zeros.
    while (decimals.size() > p.minDecimals && decimals.endsWith(u'0')) decimals.chop(1);
    // Leading zeros beyond the required integer digits go.
    while (integerDigits.size() > 1 && integerDigits.startsWith(u'0')) integerDigits.remove(0, 1);
    // With no "0" before the point a zero integer part vanishes: 0.5 under "#.##" prints ".5", and
    // 0 under "#" prints no digits.
    if (integerDigits == QStringLiteral("0") && p.minIntegerDigits == 0) integerDigits.clear();
    while (integerDigits.size() < p.minIntegerDigits) integerDigits.prepend(u'0');
    // Grouping waits until the zeros are trimmed and padded, because the commas depend on the
    // final digit count.
    if (p.grouping) integerDigits = GroupThousands(integerDigits);
    QString number = integerDigits;
    if (!decimals.isEmpty()) number += u'.' + decimals;
    // The sign is judged by the digits printed, not by the value: -0.004 under "0.00" prints
    // "0.00" without a minus.
    const bool isZero = !number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return p.prefix + (negative && !isZero ? QStringLiteral("-") : QString()) + number + p.suffix;
}

QString FormatReportValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull()) return {};
    if (format.isEmpty()) return DefaultText(value);
    if (IsNumberFormat(format)) {
        bool ok = true;
        // `ok` can only turn false for values parsed from text, which are then printed as they
        // stand.
        const double number = IsNumeric(value) ? value.toDouble() : value.toString().toDouble(&ok);
        return ok ? FormatReportNumber(number, format) : value.toString();
    }
    const QDateTime dt = ReportValueAsDateTime(value);
    return dt.isValid() ? FormatDateTime(dt, format) : value.toString();
}
