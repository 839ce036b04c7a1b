/*
 * Pins down which birthdays are due and how the reminder table is rebuilt from them. BirthdayIsDue
 * is checked alone with a table of dates; RebuildBirthdayReminders is then run on a database, and
 * the tests read the table and the dataset it leaves open. The rebuild takes the switch and the
 * days ahead from the stored setting, so setReminder() must come before it, while today's date is
 * passed in. BirthdayPhoneNumbers reads the open dataset and so needs a successful rebuild first.
 */
#include "members/birthday_reminders.h"

#include <gtest/gtest.h>

#include "support/database_fixture.h"
#include "support/table_rows.h"

namespace {

struct DueCase {
    // Printed on failure to tell which row of the table went wrong.
    const char* what;
    QDate birthday;
    QDate today;
    int daysAhead;
    bool due;
};

// The birthday is taken in today's year and is due from today up to today plus daysAhead, both
// ends included: on 15 March with 7 days, the 22nd is due and the 23rd is not. Seen from 29
// December, 2 January counts as 2 January of the same year and is long past. In a common year 29
// February becomes the 28th, so 6 days ahead reach it from 22 February.
TEST(BirthdayIsDue, FollowsTheWindowOfTheCurrentYear) {
    const DueCase cases[] = {
        {"today, no days ahead", {1990, 3, 15}, {2024, 3, 15}, 0, true},
        {"tomorrow, no days ahead", {1990, 3, 16}, {2024, 3, 15}, 0, false},
        {"yesterday", {1990, 3, 14}, {2024, 3, 15}, 7, false},
        {"last day of the window", {1990, 3, 22}, {2024, 3, 15}, 7, true},
        {"one day past the window", {1990, 3, 23}, {2024, 3, 15}, 7, false},
        {"early January seen from late December", {1990, 1, 2}, {2024, 12, 29}, 7, false},
        {"New Year's Eve seen from late December", {1990, 12, 31}, {2024, 12, 29}, 7, true},
        {"no birthday", QDate(), {2024, 3, 15}, 365, false},
        {"29 February in a common year falls on the 28th", {2000, 2, 29}, {2023, 2, 28}, 0, true},
        {"29 February in a common year, seen on 1 March", {2000, 2, 29}, {2023, 3, 1}, 0, false},
        {"29 February in a common year, seen a week ahead", {2000, 2, 29}, {2023, 2, 22}, 6, true},
        {"29 February in a leap year", {2000, 2, 29}, {2024, 2, 29}, 0, true},
        {"29 February in a leap year is not the 28th", {2000, 2, 29}, {2024, 2, 28}, 0, false},
        {"negative days ahead list nobody", {1990, 3, 15}, {2024, 3, 15}, -1, false},
    };
    for (const DueCase& c : cases) {
        EXPECT_EQ(BirthdayIsDue(c.birthday, c.today, c.daysAhead), c.due) << c.what;
    }
}

class BirthdayRebuildTest : public DatabaseFixture {
  protected:
    // The birthday is a QVariant so that a test can also store null, empty text or text that is no
    // date.
    void addMember(const QString& number, const QVariant& birthday, const QString& phone = {}) {
        test_rows::AddMember(db(), {.number = number,
                                    .name = QStringLiteral("会员") + number,
                                    .card = std::nullopt,
                                    .phone = phone,
                                    .birthday = birthday,
                                    .level = "金卡",
                                    .state = std::nullopt});
    }
    void setReminder(bool on, int daysAhead) {
        test_rows::SetBirthdayReminder(db(), on, daysAhead);
    }
    // Rowid order is the order in which the rebuild wrote the rows, so comparing this list checks
    // the sorting too.
    QStringList listed() {
        QStringList numbers;
        Query q(db(), QStringLiteral("select [会员编号] from [生日提醒] order by rowid"));
        q.open();
        for (q.first(); !q.eof(); q.next()) numbers << q.field(0).asString();
        return numbers;
    }
};

TEST_F(BirthdayRebuildTest, ListsTheMembersDueInMemberNumberOrderWithTheirData) {
    // Added before 0001 on purpose, so the expected order cannot come from the order of insertion.
    // The window is 15 to 22 March: the 20th is in, and 1 April of member 0002 is out.
    addMember(QStringLiteral("0003"), QDate(1985, 3, 20), QStringLiteral("13900000003"));
    addMember(QStringLiteral("0001"), QDate(1990, 3, 15), QStringLiteral("13900000001"));
    addMember(QStringLiteral("0002"), QDate(1970, 4, 1));
    setReminder(true, 7);
    ASSERT_TRUE(RebuildBirthdayReminders(dm(), QDate(2024, 3, 15)));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0001"), QStringLiteral("0003")}));
    EXPECT_EQ(scalar(QStringLiteral("select [会员生日] from [生日提醒] where [会员编号]='0001'")),
              QVariant(QStringLiteral("1990-03-15 00:00:00")))
        << "the birthday as stored, not moved into this year";
    EXPECT_EQ(scalar(QStringLiteral("select [会员电话] from [生日提醒] where [会员编号]='0003'")),
              QVariant(QStringLiteral("13900000003")));
    EXPECT_EQ(scalar(QStringLiteral("select [会员姓名] from [生日提醒] where [会员编号]='0003'")),
              QVariant(QStringLiteral("会员0003")));
    EXPECT_EQ(scalar(QStringLiteral("select [会员等级] from [生日提醒] where [会员编号]='0003'")),
              QVariant(QStringLiteral("金卡")));
    EXPECT_TRUE(dm().ADODS_srtx.isOpen());
    EXPECT_EQ(dm().ADODS_srtx.recordCount(), 2);
}

TEST_F(BirthdayRebuildTest, NoDaysAheadListsOnlyTodaysBirthdays) {
    addMember(QStringLiteral("0001"), QDate(1990, 3, 15));
    addMember(QStringLiteral("0002"), QDate(1990, 3, 16));
    setReminder(true, 0);
    ASSERT_TRUE(RebuildBirthdayReminders(dm(), QDate(2024, 3, 15)));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("0001")});
}

TEST_F(BirthdayRebuildTest, TheWindowDoesNotRunOverTheYearsEnd) {
    addMember(QStringLiteral("0001"), QDate(1990, 1, 2));
    addMember(QStringLiteral("0002"), QDate(1990, 12, 31));
    setReminder(true, 7);
    // Seven days from 29 December would reach 5 January, but the window stops at the year's end,
    // which leaves 31 December.
    ASSERT_TRUE(RebuildBirthdayReminders(dm(), QDate(2024, 12, 29)));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("0002")});
}

TEST_F(BirthdayRebuildTest, MembersWithoutABirthdayOrBornOn29FebruaryNeverFailIt) {
    // Null, empty and unreadable birthdays are passed over; one such member must not stop the list
    // for the others.
    addMember(QStringLiteral("0001"), QVariant());
    addMember(QStringLiteral("0002"), QString());
    addMember(QStringLiteral("0003"), QStringLiteral("not a date"));
    addMember(QStringLiteral("0004"), QDate(2000, 2, 29));
    setReminder(true, 3);
    // Three days from 26 February 2023 reach 1 March, so the 28th, standing in for the 29th, is
    // inside. On 1 March it has passed and the second rebuild empties the list.
    ASSERT_TRUE(RebuildBirthdayReminders(dm(), QDate(2023, 2, 26)));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("0004")}) << "remembered on 28 February";
    ASSERT_TRUE(RebuildBirthdayReminders(dm(), QDate(2023, 3, 1)));
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(BirthdayRebuildTest, ARebuildReplacesTheOldList) {
    addMember(QStringLiteral("0001"), QDate(1990, 3, 15));
    // No member has this number, so the row can only disappear because the rebuild clears the
    // table first.
    execute(QStringLiteral("insert into [生日提醒] ([会员编号]) values ('old')"));
    setReminder(true, 0);
    ASSERT_TRUE(RebuildBirthdayReminders(dm(), QDate(2024, 3, 15)));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("0001")});
}

TEST_F(BirthdayRebuildTest, SwitchedOffItKeepsTheOldRowsAndOpensNothing) {
    addMember(QStringLiteral("0001"), QDate(1990, 3, 15));
    execute(QStringLiteral("insert into [生日提醒] ([会员编号]) values ('old')"));
    setReminder(false, 7);
    // False means the switch is off: the table is left as it was and the dataset stays closed, so
    // callers must not read it.
    EXPECT_FALSE(RebuildBirthdayReminders(dm(), QDate(2024, 3, 15)));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("old")});
    EXPECT_FALSE(dm().ADODS_srtx.isOpen());
}

TEST_F(BirthdayRebuildTest, PhoneNumbersLeaveOutEmptyOnesAndKeepTheListOrder) {
    addMember(QStringLiteral("0001"), QDate(1990, 3, 15), QStringLiteral("13900000001"));
    // A phone of blanks counts as empty, just like the empty one of member 0004.
    addMember(QStringLiteral("0002"), QDate(1990, 3, 15), QStringLiteral("  "));
    addMember(QStringLiteral("0003"), QDate(1990, 3, 15), QStringLiteral("13900000003"));
    addMember(QStringLiteral("0004"), QDate(1990, 3, 15), QString());
    setReminder(true, 0);
    ASSERT_TRUE(RebuildBirthdayReminders(dm(), QDate(2024, 3, 15)));
    EXPECT_EQ(BirthdayPhoneNumbers(dm().ADODS_srtx),
              (QStringList{QStringLiteral("13900000001"), QStringLiteral("13900000003")}));
}

}  // namespace
