/*
 * Converts Qt values to the forms kept in SQLite and back to text for display. toStored is the way
 * in, with dates and times written as "yyyy-MM-dd hh:mm:ss"; readDateTime and displayText are the
 * way out. A date alone is stored with midnight and a time alone with the day 1899-12-30, and
 * displayDateTime leaves that filler half out again. Text in exactly the stored form takes the
 * quick path through storedParts, and looser spellings go through the patterns in readDateTime.
 */
#include "platform/data/values.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cmath>

namespace dbvalue {

namespace {

QDateTime fromParts(const QDate& date, const QTime& time) {
    // A part out of range, such as 30 February, makes the whole result invalid instead of being
    // moved to another day.
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

// The parts of a text in exactly the stored form "yyyy-MM-dd hh:mm:ss",
// read without a QDateTime: a local date-time consults the time zone, which
// for a report of many rows costs more than reading them.
bool storedParts(const QString& text, QDate* date, QTime* time) {
    if (text.size() != 19) return false;
    for (int i = 0; i < 19; ++i) {
        const char16_t c = text[i].unicode();
        // A separator of 0 means a digit is required at this place. The digits are compared as '0'
        // to '9' because number() below subtracts '0', which would go wrong for digits of other
        // scripts.
        const char16_t separator = i == 4 || i == 7     ? u'-'
                                   : i == 10            ? u' '
                                   : i == 13 || i == 16 ? u':'
                                                        : 0;
        if (separator ? c != separator : (c < u'0' || c > u'9')) return false;
    }
    auto number = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) value = value * 10 + (text[i].unicode() - u'0');
        return value;
    };
    *date = QDate(number(0, 4), number(5, 2), number(8, 2));
    *time = QTime(number(11, 2), number(14, 2), number(17, 2));
    // "2024-02-30 10:00:00" has the right form but fails here. The outputs have been written by
    // then, so callers may use them on true alone.
    return date->isValid() && time->isValid();
}

}  // namespace

// storeTime writes this day as literal text; if the two differed, a stored time would be displayed
// with its date.
QDate timeOnlyDay() { return QDate(1899, 12, 30); }

QString storeDateTime(const QDateTime& v) {
    if (!v.isValid()) return {};
    // Milliseconds are dropped: the stored form has whole seconds.
    return v.date().toString("yyyy-MM-dd") + ' ' + v.time().toString("HH:mm:ss");
}

QString storeDate(const QDate& v) {
    // The null string, as distinct from an empty one, is what toStored tests to bind null.
    if (!v.isValid()) return {};
    return v.toString("yyyy-MM-dd") + QStringLiteral(" 00:00:00");
}

QString storeTime(const QTime& v) {
    if (!v.isValid()) return {};
    return QStringLiteral("1899-12-30 ") + v.toString("HH:mm:ss");
}

QDateTime readDateTime(const QString& stored) {
    const QString text = stored.trimmed();
    // Groups 1 to 3 are the date, 4 to 6 the time and 7 the first three digits of a fraction;
    // further digits are matched but dropped. Time, seconds and fraction may each be missing, and
    // missing seconds read as 0.
    static const QRegularExpression dateTime(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?)?$)");
    static const QRegularExpression timeAlone(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)");
    QRegularExpressionMatch m = dateTime.match(text);
    if (m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (m.captured(4).isEmpty()) return fromParts(date, QTime(0, 0));
        // The fraction is padded on the right to make milliseconds: ".5" gives "500", not 5, and
        // ".1234" gives "123".
        QString ms = m.captured(7);
        while (!ms.isEmpty() && ms.size() < 3) ms += '0';
        return fromParts(date, QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                                     m.captured(6).toInt(), ms.toInt()));
    }
    m = timeAlone.match(text);
    if (m.hasMatch()) {
        // "8:05" becomes 08:05:00 on 1899-12-30, the same value storeTime's text reads back as.
        return fromParts(timeOnlyDay(), QTime(m.captured(1).toInt(), m.captured(2).toInt(),
                                              m.captured(3).toInt()));
    }
    return {};
}

bool isStoredDateTime(const QString& text) {
    QDate date;
    QTime time;
    return storedParts(text, &date, &time);
}

QString displayDateTime(const QString& stored) {
    QDate date;
    QTime time;
    if (storedParts(stored, &date, &time)) {
        // Midnight is tested before the filler day, so "1899-12-30 00:00:00" shows as the date and
        // not as "00:00:00". Otherwise "2024-03-15 00:00:00" gives "2024-03-15" and "1899-12-30
        // 08:05:00" gives "08:05:00".
        if (time == QTime(0, 0)) return stored.left(10);
        if (date == timeOnlyDay()) return stored.mid(11);
        return stored;
    }
    // Looser spellings are brought into the same form, "2024-3-5" to "2024-03-05"; text that is no
    // date comes back unchanged.
    const QDateTime v = readDateTime(stored);
    if (!v.isValid()) return stored;
    if (v.time() == QTime(0, 0)) return v.date().toString("yyyy-MM-dd");
    if (v.date() == timeOnlyDay()) return v.time().toString("HH:mm:ss");
    return v.toString(kStoredFormat);
}

ColumnKind kindOfDeclaredType(const char* declaredType) {
    // SQLite reports no declared type for an expression, so displayText has to judge such a column
    // by its text.
    if (!declaredType) return ColumnKind::Expression;
    const QByteArray type = QByteArray(declaredType).toUpper();
    // DATE comes first because DATETIME contains both words and would otherwise count as a time of
    // day.
    if (type.contains("DATE")) return ColumnKind::DateTime;
    if (type.contains("TIME")) return ColumnKind::TimeOfDay;
    return ColumnKind::Plain;
}

QVariant toStored(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        // A null QString is still text: an empty edit binds ''.
        if (v.typeId() == QMetaType::QString) return QString("");
        return {};
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            return qint64(v.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            // Every integer width becomes a qint64, the one integer type Statement::bind binds as
            // a number.
            return v.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // SQLite has no NaN and would store it as NULL, so it is made null here already.
            if (std::isnan(d)) return {};
            return d;
        }
        case QMetaType::QDate: {
            const QString s = storeDate(v.toDate());
            return s.isNull() ? QVariant() : QVariant(s);
        }
        case QMetaType::QTime: {
            const QString s = storeTime(v.toTime());
            return s.isNull() ? QVariant() : QVariant(s);
        }
        case QMetaType::QDateTime: {
            const QString s = storeDateTime(v.toDateTime());
            return s.isNull() ? QVariant() : QVariant(s);
        }
        case QMetaType::QByteArray:
            return v.toByteArray();
        case QMetaType::QString:
            return v.toString();
        default:
            return v.toString();
    }
}

QString numberText(double v) {
    if (v == 0) return QStringLiteral("0");  // also -0, which money arithmetic can give
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. From 1e15 upwards
    // the text turns to exponent form, "1e+15".
    return QString::number(v, 'g', 15);
}

QString displayText(const QVariant& stored, ColumnKind kind) {
    if (!stored.isValid() || stored.isNull()) return QString("");
    switch (stored.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return numberText(stored.toDouble());
        case QMetaType::Bool:
            return stored.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime:
            // toStored gives text or null for these types, so the second call does not come back
            // here.
            return displayText(toStored(stored), kind);
        default:
            break;
    }
    // Whole numbers and bytes leave here; the column kind matters for text alone.
    if (stored.typeId() != QMetaType::QString) return stored.toString();
    const QString text = stored.toString();
    switch (kind) {
        case ColumnKind::DateTime:
            return displayDateTime(text);
        case ColumnKind::TimeOfDay: {
            QDate date;
            QTime time;
            // The date is dropped whatever day it is, and midnight stays visible: "2024-03-15
            // 00:00:00" gives "00:00:00", where displayDateTime would give the date.
            if (storedParts(text, &date, &time)) return text.mid(11);
            const QDateTime v = readDateTime(text);
            return v.isValid() ? v.time().toString("HH:mm:ss") : text;
        }
        case ColumnKind::Expression:
            // Without a declared type just the exact stored form counts as a date: "2024-3-5" from
            // an expression stays as it is, while a DateTime column shows "2024-03-05".
            return isStoredDateTime(text) ? displayDateTime(text) : text;
        case ColumnKind::Plain:
            break;
    }
    return text;
}

}  // namespace dbvalue
