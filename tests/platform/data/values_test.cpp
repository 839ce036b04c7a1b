/*
 * Pins down how values become what the database stores and how stored texts become what the user
 * sees. The stored form of a moment is one fixed-width text, so comparing texts compares times. A
 * date alone is stored with midnight, and a time alone with the day 1899-12-30; display leaves
 * those fillers out again, depending on the kind of column.
 */
#include "platform/data/values.h"

#include <gtest/gtest.h>

using dbvalue::ColumnKind;

TEST(Values, StoredFormsOrderAsTime) {
    EXPECT_EQ(dbvalue::storeDate(QDate(2024, 5, 1)), "2024-05-01 00:00:00");
    // Milliseconds are cut off, not rounded: 08:05:09.500 keeps second 09, and 23:59:59.999 below
    // does not roll over into the next year.
    EXPECT_EQ(dbvalue::storeTime(QTime(8, 5, 9, 500)), "1899-12-30 08:05:09");
    EXPECT_EQ(dbvalue::storeDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999))),
              "2024-12-31 23:59:59");
    EXPECT_TRUE(dbvalue::storeDate(QDate()).isNull());
    // Text order is time order, also across a date alone and a date-time.
    EXPECT_LT(dbvalue::storeDate(QDate(2024, 5, 1)),
              dbvalue::storeDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0, 1))));
    // The two texts first differ at the tenth character, 1 against 2, so the day decides before
    // the time is reached.
    EXPECT_LT(dbvalue::storeDateTime(QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59))),
              dbvalue::storeDate(QDate(2024, 5, 2)));
}

TEST(Values, ReadAndDisplay) {
    // Reading keeps a fraction of a second, while display drops it. A text that is no real moment,
    // such as February 30 or a document number, reads as an invalid QDateTime and is shown
    // unchanged.
    const struct {
        const char* stored;
        QDateTime read;
        const char* shown;
    } cases[] = {
        {"2024-05-01 09:30:00", QDateTime(QDate(2024, 5, 1), QTime(9, 30)), "2024-05-01 09:30:00"},
        {"2024-05-01 00:00:00", QDateTime(QDate(2024, 5, 1), QTime(0, 0)), "2024-05-01"},
        {"2024-05-01", QDateTime(QDate(2024, 5, 1), QTime(0, 0)), "2024-05-01"},
        {"1899-12-30 08:00:00", QDateTime(QDate(1899, 12, 30), QTime(8, 0)), "08:00:00"},
        {"2024-05-01T09:30:00.250", QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0, 250)),
         "2024-05-01 09:30:00"},
        {"08:15:00", QDateTime(QDate(1899, 12, 30), QTime(8, 15)), "08:15:00"},
        {"2024-02-30 00:00:00", QDateTime(), "2024-02-30 00:00:00"},
        {"KD202405010001", QDateTime(), "KD202405010001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dbvalue::readDateTime(c.stored), c.read) << c.stored;
        EXPECT_EQ(dbvalue::displayDateTime(c.stored), c.shown) << c.stored;
    }
}

TEST(Values, ToStoredAndDisplayText) {
    // An invalid date becomes an empty QVariant, but a null QString becomes an empty text.
    const struct {
        QVariant given;
        QVariant stored;
    } cases[] = {
        {QVariant(), QVariant()},
        {true, qint64(1)},
        {false, qint64(0)},
        {int(42), qint64(42)},
        {12.5, 12.5},
        {QDate(2024, 5, 1), QString("2024-05-01 00:00:00")},
        {QTime(7, 0), QString("1899-12-30 07:00:00")},
        {QDate(), QVariant()},
        {QString(), QString("")},
        {QString("它's"), QString("它's")},
    };
    for (const auto& c : cases) {
        const QVariant stored = dbvalue::toStored(c.given);
        // QVariant's == converts between number types, so int 42 would equal qint64 42; the type
        // has to be compared separately.
        EXPECT_EQ(stored.typeId(), c.stored.typeId()) << c.given.toString().toStdString();
        EXPECT_EQ(stored, c.stored) << c.given.toString().toStdString();
    }
    EXPECT_EQ(dbvalue::displayText(QString("2024-05-01 00:00:00"), ColumnKind::Plain),
              "2024-05-01 00:00:00");
    EXPECT_EQ(dbvalue::displayText(QString("2024-05-01 00:00:00"), ColumnKind::DateTime),
              "2024-05-01");
    EXPECT_EQ(dbvalue::displayText(QString("2024-05-01 00:00:00"), ColumnKind::Expression),
              "2024-05-01");
    // Here both parts are fillers. The column kind settles that the time is the part to show.
    EXPECT_EQ(dbvalue::displayText(QString("1899-12-30 00:00:00"), ColumnKind::TimeOfDay),
              "00:00:00");
    EXPECT_EQ(dbvalue::displayText(100.0, ColumnKind::Plain), "100");
    // Ten significant digits: a conversion with the usual six would give 1.23457e+06.
    EXPECT_EQ(dbvalue::displayText(1234567.891, ColumnKind::Plain), "1234567.891");
    EXPECT_EQ(dbvalue::kindOfDeclaredType("DATETIME"), ColumnKind::DateTime);
    EXPECT_EQ(dbvalue::kindOfDeclaredType("time"), ColumnKind::TimeOfDay);
    EXPECT_EQ(dbvalue::kindOfDeclaredType("TEXT"), ColumnKind::Plain);
    EXPECT_EQ(dbvalue::kindOfDeclaredType(nullptr), ColumnKind::Expression);
}
