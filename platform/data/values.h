#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// The one place where values cross between Qt and the database file.
// Dates and times are stored as text "yyyy-mm-dd hh:nn:ss": a date alone at
// 00:00:00, a time of day alone on 1899-12-30, so text order is time order.
// Yes/no is stored as the integers 0 and 1.
namespace dbvalue {

inline constexpr const char* kStoredFormat = "yyyy-MM-dd HH:mm:ss";
QDate timeOnlyDay();  // 1899-12-30

// The wall-clock fields of the value are stored as they are given (no time
// zone conversion); an invalid value stores as a null string.
QString storeDateTime(const QDateTime& v);
QString storeDate(const QDate& v);
QString storeTime(const QTime& v);

// Reads a stored date-time text (also "yyyy-mm-dd" alone, "yyyy-mm-ddThh:nn:ss",
// seconds with a fraction, or "hh:nn[:ss]" alone as a time on 1899-12-30);
// invalid when the text is none of these.
QDateTime readDateTime(const QString& stored);

// True for text in exactly the stored form "yyyy-mm-dd hh:nn:ss".
bool isStoredDateTime(const QString& text);

// How a stored date-time reads as text: the date alone when the time is
// midnight, the time alone on 1899-12-30, else both. Text that is no date
// comes back unchanged.
QString displayDateTime(const QString& stored);

// What a column holds, from its declared type.
enum class ColumnKind {
    Plain,       // declared, not a date: shown as stored
    DateTime,    // declared type contains DATE (DATE, DATETIME): displayDateTime
    TimeOfDay,   // declared type contains TIME but not DATE: always "hh:nn:ss"
    Expression,  // no declared type (an expression, an aggregate): text in the
                 // stored date-time form is shown as DateTime, the rest as Plain
};
ColumnKind kindOfDeclaredType(const char* declaredType);

// A Qt value as it is written to the database: null stays null (an invalid
// QVariant), bool becomes 0/1, whole numbers qint64, floating numbers double,
// QDate/QTime/QDateTime the stored text, QByteArray a blob, anything else text.
QVariant toStored(const QVariant& v);

// A number as text, as the grids and labels show it by default: whole numbers
// without decimals, others with up to 15 significant digits ("12.5", "0.3").
QString numberText(double v);

// A stored value as text: null reads "", numbers by numberText, dates by kind.
QString displayText(const QVariant& stored, ColumnKind kind);

}  // namespace dbvalue
