/*
 * Checks how daily document numbers are built: a two-letter prefix for the kind, the day as eight
 * digits and a four-digit count that follows the numbers already recorded for that day in the
 * kind's own table. NextDailyNumber looks without writing, RecordDailyNumber stores a number it is
 * given, and TakeDailyNumber issues the next number and stores it in one call. The cases mix these
 * calls and then count the rows with a query of their own. The fixed clock supplies the day when a
 * call names none. A full or unreadable counter has to throw instead of yielding a number.
 */
#include "core/daily_number.h"

#include <gtest/gtest.h>

#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/ui/error_report.h"
#include "support/database_fixture.h"
#include "support/window_seams.h"

namespace {

// The expected numbers spell this day out as 20240305, so a change here means changing those
// literals too.
const QDate kDay(2024, 3, 5);

struct KindCase {
    DailyNumberKind kind;
    const char* prefix;
    const char* table;
};

const KindCase kKinds[] = {
    {DailyNumberKind::OpenBill, "KD", "开单帐号"},
    {DailyNumberKind::SettledBill, "ZD", "结帐单号"},
    {DailyNumberKind::CounterSale, "PK", "销售单号"},
    {DailyNumberKind::Purchase, "JH", "进货单号"},
    {DailyNumberKind::PurchaseReturn, "TH", "退货单号"},
    {DailyNumberKind::Transfer, "DB", "调拨单号"},
    {DailyNumberKind::LossOverflow, "SY", "损溢单号"},
};

class DailyNumberTest : public DatabaseFixture {
  protected:
    // Rows of a counter table recorded for a day, bound as a date.
    int rowsOn(const QString& table, const QDate& day, const QString& number = {}) {
        // An SQL identifier cannot be a bound parameter, so the table name is put into the text,
        // while day and number are bound.
        QString sql = QStringLiteral("select count(*) from [%1] where [开单日期]=:kdrq").arg(table);
        if (!number.isEmpty()) sql += QStringLiteral(" and [单据号]=:djh");
        Query q(db(), sql);
        q.bindDate("kdrq", day);
        if (!number.isEmpty()) q.bindText("djh", number);
        q.open();
        return int(q.field(0).asInt());
    }

    // Seconds before midnight, so a small step of the clock crosses into the next day.
    FixedClock clock{QDateTime(kDay, QTime(23, 59, 58))};
};

TEST_F(DailyNumberTest, EveryKindCountsEachDayFromOneOnItsOwnTable) {
    for (const KindCase& k : kKinds) {
        const QString prefix = QString::fromLatin1(k.prefix);
        const QString table = QString::fromUtf8(k.table);
        SCOPED_TRACE(k.prefix);
        EXPECT_EQ(DailyNumberPrefix(k.kind), prefix);
        EXPECT_EQ(DailyNumberTable(k.kind), table);

        // The previous kind left the clock on the following day, so it is set back before the
        // expectations for kDay.
        clock.set(QDateTime(kDay, QTime(23, 59, 58)));
        const QString first = NextDailyNumber(k.kind);
        EXPECT_EQ(first, prefix + "202403050001");
        // Two letters, eight date digits and four counter digits make 14.
        EXPECT_EQ(first.size(), 14);
        // Asking again without recording gives the same number.
        EXPECT_EQ(NextDailyNumber(k.kind), first);
        // Both calls above were mere questions, so the table must still be empty.
        EXPECT_EQ(rowsOn(table, kDay), 0);

        RecordDailyNumber(k.kind, kDay, first);
        EXPECT_EQ(rowsOn(table, kDay, first), 1);
        // With 0001 recorded, the question and the take both give 0002; the take stores it, which
        // moves the next answer to 0003.
        EXPECT_EQ(NextDailyNumber(k.kind), prefix + "202403050002");
        EXPECT_EQ(TakeDailyNumber(k.kind), prefix + "202403050002");
        EXPECT_EQ(NextDailyNumber(k.kind), prefix + "202403050003");

        // Past midnight the counter starts again.
        clock.set(QDateTime(kDay.addDays(1), QTime(0, 0, 1)));
        EXPECT_EQ(NextDailyNumber(k.kind), prefix + "202403060001");
        EXPECT_EQ(TakeDailyNumber(k.kind), prefix + "202403060001");
        EXPECT_EQ(rowsOn(table, kDay.addDays(1)), 1);
        // The two rows are the recorded 0001 and the taken 0002; asking for 0003 added none, and
        // the take after midnight went to the other day.
        EXPECT_EQ(rowsOn(table, kDay), 2);
    }
}

TEST_F(DailyNumberTest, KindsDoNotShareCounters) {
    TakeDailyNumber(DailyNumberKind::OpenBill);
    TakeDailyNumber(DailyNumberKind::OpenBill);
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::SettledBill), "ZD202403050001");
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::OpenBill), "KD202403050003");
}

TEST_F(DailyNumberTest, TheGreatestRecordedNumberOfTheDayCountsNotTheLastOrTheCount) {
    RecordDailyNumber(DailyNumberKind::OpenBill, kDay, "KD202403050009");
    RecordDailyNumber(DailyNumberKind::OpenBill, kDay, "KD202403050010");
    RecordDailyNumber(DailyNumberKind::OpenBill, kDay, "KD202403050003");
    RecordDailyNumber(DailyNumberKind::OpenBill, kDay.addDays(-1), "KD202403040500");
    // The greatest number of the day is 0010, hence 0011. Going by the last row (0003) or by the
    // count of three rows would give 0004, and looking across days would give 0501.
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::OpenBill), "KD202403050011");
}

TEST_F(DailyNumberTest, AStockDocumentCountsTheDocumentDay) {
    const QDate documentDay(2023, 12, 31);
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::Purchase, documentDay), "JH202312310001");
    EXPECT_EQ(TakeDailyNumber(DailyNumberKind::Purchase, documentDay), "JH202312310001");
    EXPECT_EQ(rowsOn("进货单号", documentDay, "JH202312310001"), 1);
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::Purchase, documentDay), "JH202312310002");
    // Today's counter knows nothing of that day.
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::Purchase), "JH202403050001");
    // Loss and overflow share one counter.
    TakeDailyNumber(DailyNumberKind::LossOverflow, documentDay);
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::LossOverflow, documentDay), "SY202312310002");
}

TEST_F(DailyNumberTest, TheTenThousandthNumberOfADayIsRefusedAndNothingIsRecorded) {
    // Seeding 9998 leaves exactly one number to issue, so the limit is reached without thousands
    // of takes.
    RecordDailyNumber(DailyNumberKind::CounterSale, kDay, "PK202403059998");
    EXPECT_EQ(TakeDailyNumber(DailyNumberKind::CounterSale), "PK202403059999");
    EXPECT_EQ(rowsOn("销售单号", kDay), 2);

    try {
        TakeDailyNumber(DailyNumberKind::CounterSale);
        FAIL() << "a 10000th number was issued";
    } catch (const DailyNumberExhausted& e) {
        EXPECT_TRUE(e.message().contains("PK20240305")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("9999"));
        EXPECT_EQ(QString::fromStdString(e.what()), e.message());
        // Left to escape a handler, the default error report shows that text.
        EXPECT_EQ(UncaughtErrorText(std::current_exception()), e.message());
    }
    EXPECT_THROW(NextDailyNumber(DailyNumberKind::CounterSale), DailyNumberExhausted);
    // Still the rows 9998 and 9999: the refused take stored nothing.
    EXPECT_EQ(rowsOn("销售单号", kDay), 2);
    // Other days and kinds go on.
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::CounterSale, kDay.addDays(1)), "PK202403060001");
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::OpenBill), "KD202403050001");
}

TEST_F(DailyNumberTest, AnUnreadableRecordedNumberStopsInsteadOfStartingOver) {
    // Prefix and day are right but the count is no number. Falling back to 0001 could issue a
    // number twice, so an error is expected.
    RecordDailyNumber(DailyNumberKind::Transfer, kDay, "DB20240305abcd");
    EXPECT_THROW(NextDailyNumber(DailyNumberKind::Transfer), DatabaseError);
}

}  // namespace
