/*
 * Drives the birthday list window both through a login and on its own. The login form points to a
 * console window; logging in shows the console, may rebuild the list, and opens it as a modal that
 * a scripted handler inspects and closes. The clock is fixed at 10 June 2024, so what is due
 * follows from the rows and the days-ahead setting a test stores. Both must be in the database
 * before logIn(), which reads them.
 */
#include "members/birthday_list_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/console_window.h"
#include "core/login_window.h"
#include "core/shutdown.h"
#include "members/members_windows.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

class BirthdayWindowTest : public DatabaseFixture {
  protected:
    // The base fixture goes first because the windows built afterwards work on its database. The
    // clock is set before the login that depends on the date.
    void SetUp() override {
        DatabaseFixture::SetUp();
        clock.set(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
        members = std::make_unique<MembersWindows>(console);
        window = members->MrtxForm.get();
        login = std::make_unique<TLoginForm>();
        login->MainForm = &console;
        login->show();
    }
    // Reverse order of creation: the login form, the member windows, then the background work, and
    // the database last so that nothing above still uses it while it is taken down.
    void TearDown() override {
        login.reset();
        members.reset();
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }

    void addMember(const QString& number, const QDate& birthday, const QString& phone) {
        test_rows::AddMember(db(), {.number = number,
                                    .name = QStringLiteral("会员") + number,
                                    .card = std::nullopt,
                                    .phone = phone,
                                    .birthday = birthday,
                                    .state = std::nullopt});
    }
    void setReminder(bool on, int daysAhead) {
        test_rows::SetBirthdayReminder(db(), on, daysAhead);
    }
    // The click returns after the scripted list window has closed, so a test can check the outcome
    // on the next line.
    void logIn() {
        QTest::keyClicks(control<QLineEdit>(login.get(), QStringLiteral("Edit1")),
                         kTestSuperUserPassword);
        control<QPushButton>(login.get(), QStringLiteral("BitBtn1"))->click();
    }
    // Reads the stored setting, not the check box, so it shows what closing the window wrote.
    bool reminderSwitch() {
        return scalar(QStringLiteral("select [启用提醒] from [会员设置]")).toInt() != 0;
    }

    RecordingPrompts prompts;
    ScriptedModals modals;
    FixedClock clock;
    TmainForm console;
    std::unique_ptr<MembersWindows> members;
    // Points into members, which owns the window; it is not valid once members is reset.
    TmrtxForm* window = nullptr;
    std::unique_ptr<TLoginForm> login;
};

TEST_F(BirthdayWindowTest, TheLoginShowsTheLaidOutListWhenItHasRows) {
    addMember(QStringLiteral("0001"), QDate(1990, 6, 10), QStringLiteral("13900000001"));
    // With three days ahead the window runs from 10 to 13 June, so the 10th and the 12th are both
    // due.
    addMember(QStringLiteral("0002"), QDate(1991, 6, 12), QStringLiteral("13900000002"));
    setReminder(true, 3);
    // Cleared beforehand so that the tick seen later must come from showing the list.
    control<QCheckBox>(window, "CheckBox1")->setChecked(false);

    // Collected inside the handler because the list is closed again when logIn() returns. The
    // starting values, such as -1 rows, would fail the checks if the handler did not run.
    QList<int> widths;
    int rows = -1;
    bool ticked = false;
    bool consoleShown = false;
    Qt::Alignment titles;
    modals.on<TmrtxForm>([&](TmrtxForm* shown) {
        auto* grid = control<QTableView>(shown, QStringLiteral("DBGrid1"));
        for (int c = 0; c < 5; ++c) widths << grid->columnWidth(c);
        rows = grid->model()->rowCount();
        titles = grid->horizontalHeader()->defaultAlignment();
        ticked = control<QCheckBox>(shown, QStringLiteral("CheckBox1"))->isChecked();
        consoleShown = console.isVisible();
        control<QPushButton>(shown, QStringLiteral("BitBtn1"))->click();
    });
    logIn();
    EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("TmrtxForm")});
    EXPECT_EQ(widths, (QList<int>{70, 60, 60, 80, 60}));
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(titles & Qt::AlignHCenter);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(consoleShown) << "the console is shown before the list";
    EXPECT_TRUE(reminderSwitch()) << "closed with the box ticked";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("会员生日提醒"));
}

TEST_F(BirthdayWindowTest, AnEmptyListOrTheSwitchOffShowsNothing) {
    // 1 July lies past 13 June, the end of the window, so the list is empty and the login goes
    // straight to the console.
    addMember(QStringLiteral("0001"), QDate(1990, 7, 1), QStringLiteral("13900000001"));
    setReminder(true, 3);
    logIn();
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(console.isVisible());
}

TEST_F(BirthdayWindowTest, SwitchedOffTheLoginNeitherRebuildsNorShows) {
    addMember(QStringLiteral("0001"), QDate(1990, 6, 10), QStringLiteral("13900000001"));
    execute(QStringLiteral("insert into [生日提醒] ([会员编号]) values ('old')"));
    setReminder(false, 3);
    logIn();
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from [生日提醒]")).toInt(), 1);
}

TEST_F(BirthdayWindowTest, ClosingWithTheBoxClearedSwitchesTheReminderOff) {
    setReminder(true, 3);
    // Opened by hand because no login runs here; the window is then seen to close it.
    dm().ADODS_srtx.open();
    window->show();
    control<QCheckBox>(window, "CheckBox1")->setChecked(false);
    control<QPushButton>(window, "BitBtn1")->click();
    EXPECT_FALSE(reminderSwitch());
    EXPECT_FALSE(dm().ADODS_srtx.isOpen());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BirthdayWindowTest, ClosingByTheTitleBarLeavesTheSettingAlone) {
    setReminder(true, 3);
    dm().ADODS_srtx.open();
    window->show();
    control<QCheckBox>(window, "CheckBox1")->setChecked(false);
    // Skips the button, which is what saves the check box. The cleared box is therefore dropped,
    // while the dataset is closed all the same.
    window->close();
    EXPECT_TRUE(reminderSwitch());
    EXPECT_FALSE(dm().ADODS_srtx.isOpen());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BirthdayWindowTest, SmsHandsOverTheNumbersThatAreNotEmpty) {
    addMember(QStringLiteral("0001"), QDate(1990, 6, 10), QStringLiteral("13900000001"));
    // Due today but without a phone, so this member is on the list and missing from the numbers
    // handed over.
    addMember(QStringLiteral("0002"), QDate(1990, 6, 10), QString());
    addMember(QStringLiteral("0003"), QDate(1990, 6, 11), QStringLiteral("13900000003"));
    setReminder(true, 3);
    QStringList handed;
    // Stands in for the SMS window and keeps the numbers it would have been given.
    window->OpenSmsWindow = [&](const QStringList& numbers) { handed = numbers; };
    modals.on<TmrtxForm>([&](TmrtxForm* shown) {
        control<QPushButton>(shown, QStringLiteral("BitBtn2"))->click();
        EXPECT_TRUE(dm().ADODS_srtx.isOpen()) << "the list stays open behind the SMS window";
        control<QPushButton>(shown, QStringLiteral("BitBtn1"))->click();
    });
    logIn();
    EXPECT_EQ(handed, (QStringList{QStringLiteral("13900000001"), QStringLiteral("13900000003")}));
}

TEST_F(BirthdayWindowTest, ThePictureBlinksEvery600Milliseconds) {
    auto* timer = window->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 600);
    window->show();
    EXPECT_TRUE(timer->isActive());
    // A child widget counts as visible only while its window is shown, hence the show() above.
    auto* picture = control<QLabel>(window, "Image1");
    ASSERT_TRUE(picture->isVisible());
    // Calls the handler directly instead of waiting for the timer. One call hides the picture and
    // the next brings it back.
    window->Timer1Timer();
    EXPECT_FALSE(picture->isVisible());
    window->Timer1Timer();
    EXPECT_TRUE(picture->isVisible());
    window->hide();
    EXPECT_FALSE(timer->isActive());
}

}  // namespace
