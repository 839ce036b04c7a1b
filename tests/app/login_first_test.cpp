// What the program makes before its login shows, what follows behind the
// login, and what waits for the operator: the start-up makes the login and
// the console (the reminders emptied, the shifts rotated, the worker
// started), the window sets follow once the login has been painted, and the
// board once an operator is in. Every window is made once for the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidgetItem>

#include "cashier/settlement_window.h"
#include "core/console_window.h"
#include "core/input_method.h"
#include "core/settings_file.h"
#include "frontdesk/consumption_window.h"
#include "inventory/goods_launcher_window.h"
#include "members/birthday_list_window.h"
#include "members/member_management_window.h"
#include "platform/data/query.h"
#include "program_fixture.h"
#include "reports/business_query_launcher.h"
#include "settings/company_info_window.h"
#include "settings/settings_window.h"
#include "support/table_rows.h"
#include "support/window_seams.h"

namespace {

template <class W>
QList<W*> Windows() {
    QList<W*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<W*>(w)) found << window;
    }
    return found;
}

// One window of each set: how many of each exist.
QList<int> SetWindowCounts() {
    return {int(Windows<TxtszForm>().size()), int(Windows<ThyglForm>().size()),
            int(Windows<TzjxfForm>().size()), int(Windows<TsyjzForm>().size()),
            int(Windows<TspglForm>().size()), int(Windows<TyycxForm>().size())};
}
const QList<int> kNone = {0, 0, 0, 0, 0, 0};
const QList<int> kOnce = {1, 1, 1, 1, 1, 1};

// The program up to its login window, over a wristband type with two units,
// an old instant reminder, a technician whose shift rotates since yesterday,
// a company name and a stored input method.
class LoginFirstTest : public ProgramFixture {
  protected:
    void SetUp() override { StartProgram(); }
    void BeforeStart(Connection& setup) override {
        test_rows::AddUnitType(setup,
                               {.name = "男宾", .kind = test_rows::kWristbands, .nature = "男"});
        test_rows::AddUnit(setup,
                           {.number = "A01", .type = "男宾", .nature = "男", .state = "可供"});
        test_rows::AddUnit(setup,
                           {.number = "A02", .type = "男宾", .nature = "男", .state = "占用"});
        Query(setup, "insert into [即时提醒] values (1,'10:00:00','旧提醒')").exec();
        Query(setup, "update [技师状态] set [启用状态]=1,[自动排班]=1").exec();
        Query(setup,
              "insert into [班次] values ('早班','08:00:00','16:00:00',0),"
              "('中班','12:00:00','20:00:00',0)")
            .exec();
        Query(setup,
              "insert into [技师] ([编号],[服务班次],[起始时间],[终止时间]) values "
              "('J1','早班','08:00:00','16:00:00')")
            .exec();
        Query(setup,
              "insert into [技师排班] ([排班时间],[技师编号],[服务班次],[起始时间],[终止时间]) "
              "values ('2024-03-14 00:00:00','J1','早班','08:00:00','16:00:00')")
            .exec();
        Query(setup, "update [用户信息] set [用户名称]='蔚川会所'").exec();
        ASSERT_TRUE(WriteInputMethodName(folder.file("club.INI"), "fcitx5"));
    }
    // The stored input method on the company window's free-text fields.
    void expectInputMethodOnTheCompanyFields() {
        ASSERT_EQ(Windows<TuserinfoForm>().size(), 1);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(control<QLineEdit>(Windows<TuserinfoForm>().first(),
                                         QStringLiteral("Edit%1").arg(n))
                          ->property(kInputMethodProperty)
                          .toString(),
                      "fcitx5")
                << n;
        }
    }
};

TEST_F(LoginFirstTest, TheLoginShowsBeforeTheWindowSetsAndTheBoardWaitsForTheOperator) {
    TmainForm* console = app.MainForm.get();
    // Up to the login: the login and the console, and the console's creation
    // done in full but for its board.
    EXPECT_TRUE(app.LoginForm->isVisible());
    EXPECT_FALSE(console->isVisible());
    EXPECT_EQ(SetWindowCounts(), kNone);
    EXPECT_FALSE(app.WindowSetsCreated());
    EXPECT_EQ(scalar("select count(*) from [即时提醒]").toInt(), 0);
    EXPECT_EQ(scalar("select [服务班次] from [技师排班] where [技师编号]='J1'").toString(), "中班");
    EXPECT_TRUE(console->WorkerRunning.load());
    EXPECT_EQ(console->BoardTabCount, 0);

    // Behind the login: every set, each window once; still no board.
    ASSERT_TRUE(WindowSetsMadeBehindTheLogin(app));
    EXPECT_EQ(SetWindowCounts(), kOnce);
    EXPECT_EQ(console->BoardTabCount, 0);

    // The operator is in: the board, then the console.
    LogInAsSuperUser(app);
    EXPECT_FALSE(app.LoginForm->isVisible());
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(console->BoardTabCount, 1);
    EXPECT_EQ(console->BoardCounters(), (BoardCounts{.total = 2, .occupied = 1, .free = 1}));
    EXPECT_EQ(console->FindBoardItem("A02")->data(kBoardIconRole).toInt(), 1);
    app.CreateWindowSets();
    EXPECT_EQ(SetWindowCounts(), kOnce) << "made once for the run";
    EXPECT_TRUE(prompts.prompts().empty()) << prompts.texts().join('|').toStdString();
}

// A login before the event loop has made the sets makes them first: the
// birthday list and the windows that keep the company name hear the login.
TEST_F(LoginFirstTest, ALoginBeforeTheWindowSetsMakesThemBeforeItShowsTheConsole) {
    test_rows::AddMember(db(), {.number = "0001",
                                .name = "会员0001",
                                .card = std::nullopt,
                                .phone = "13900000001",
                                .birthday = QDate(1990, 3, 16),
                                .state = std::nullopt});
    test_rows::SetBirthdayReminder(db(), true, 3);
    ASSERT_FALSE(app.WindowSetsCreated());
    bool consoleShown = false;
    modals.on<TmrtxForm>([&](TmrtxForm*) { consoleShown = app.MainForm->isVisible(); });
    LogInAsSuperUser(app);
    EXPECT_TRUE(app.WindowSetsCreated());
    EXPECT_EQ(SetWindowCounts(), kOnce);
    EXPECT_EQ(modals.shown(), QStringList{"TmrtxForm"});
    EXPECT_TRUE(consoleShown);
    ASSERT_EQ(Windows<TuserinfoForm>().size(), 1);
    EXPECT_EQ(Windows<TuserinfoForm>().first()->CompanyName, "蔚川会所");
    EXPECT_EQ(app.MainForm->BoardTabCount, 1);
}

// The stored input method reaches the free-text fields of the windows made
// after the start-up, however they come to be made.
TEST_F(LoginFirstTest, TheWindowsMadeBehindTheLoginGetTheInputMethod) {
    ASSERT_TRUE(WindowSetsMadeBehindTheLogin(app));
    expectInputMethodOnTheCompanyFields();
}
TEST_F(LoginFirstTest, TheWindowsMadeAtTheLoginGetTheInputMethod) {
    LogInAsSuperUser(app);
    ASSERT_TRUE(app.WindowSetsCreated());
    expectInputMethodOnTheCompanyFields();
}

}  // namespace
