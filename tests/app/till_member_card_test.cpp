/*
 * Drives the running program through the windows a cashier uses, then checks the bill, the
 * member's uses, the wristband and the printed receipt. A step first registers scripts for the
 * modal windows it will meet, keyed by class name, and then runs a console command; the scripts
 * act as those windows open, and a script may register more for the windows it opens itself. Two
 * tests settle bills, one at once and one on credit and paid later, and a third compares two
 * readers of the same member card. The prices and uses set up in the fixture are the source of the
 * figures expected later.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "cashier/member_identification.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/login_window.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/installation.h"
#include "db/password_form.h"
#include "members/recharge_rules.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/money_edit.h"
#include "program_fixture.h"
#include "support/database_fixture.h"
#include "support/recording_sound.h"
#include "support/table_rows.h"
#include "support/temp_program_folder.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

// The whole program over a new club database, driven from the console as the
// cashier does it: a guest checked in, consumption booked, the wristband
// picked, a member card at the till, the card-paid lines and the combined
// payment; a credit bill paid later from the console's credit-bill list.
class TillMemberCardTest : public ProgramFixture {
  protected:
    // The amount due is spoken when settlement starts.
    void BeforeStart(Connection& setup) override {
        // Without a where clause this reaches each settings row. The first test depends on it, as
        // it waits for the spoken amount.
        Query(setup, "update [消费设置] set [结帐语音提示]=1").exec();
    }
    void SetUp() override {
        ProgramFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the inserts below would run on a program that did not start.
        if (HasFatalFailure()) return;

        execute(
            "insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式],[最低消费]) "
            "values ('男宾','手牌类','男','',0)");
        // A01 serves the test that pays at once and A02 the one that leaves on credit; both have
        // to be "可供" for the check-in.
        for (const char* unit : {"A01", "A02"}) {
            execute(QStringLiteral("insert into [手牌房间] ([编号],[类型],[名称],[性质],[状态]) "
                                   "values ('%1','手牌类','男宾','男','可供')")
                        .arg(QLatin1String(unit)));
        }
        test_rows::AddGoods(db(), {.code = "S01", .name = "搓澡"});
        test_rows::AddGoods(db(), {.code = "G01", .name = "啤酒"});
        // These prices give the expected figures: two 搓澡 make 60 and one beer makes 12.
        execute("update [商品信息] set [预设单价]=30 where [项目编码]='S01'");
        execute("update [商品信息] set [预设单价]=12 where [项目编码]='G01'");
        // A count card "按实际消费" paying 搓澡, three uses of it left (five in all).
        execute(
            "insert into [计次卡类型] ([卡编号],[卡名称],[扣除类型]) values "
            "('C1','搓澡卡','按实际消费')");
        execute(
            "insert into [计次卡信息] ([卡编号],[项目编号],[项目名称]) values ('C1','S01','搓澡')");
        // The 5 on the card and the 3 for 搓澡 in the next insert are separate counts. Paying two 搓澡
        // lowers both, to 3 and to 1.
        member("M01", "张三", "搓澡卡", 5);
        execute(
            "insert into [会员计次信息] ([会员编号],[项目编号],[充值项目],[当前可用次数]) values "
            "('M01','S01','搓澡',3)");
        // A bath-fee card with four uses.
        member("M02", "李四", "浴资卡", 4);
        // The wristbands were inserted after the program had started, so the board has to be
        // rebuilt before they can be selected on it.
        console->RebuildBoard();
    }
    // A member whose card has the password "1234".
    void member(const QString& number, const QString& name, const QString& card, double uses) {
        // For these cards the balance column holds uses, not money. The password goes through
        // StoreOperatorPassword, so that the "1234" typed at the till matches the stored form.
        test_rows::AddMember(db(), {.number = number,
                                    .name = name,
                                    .card = card,
                                    .balance = uses,
                                    .phone = "139",
                                    .password = StoreOperatorPassword("1234")});
    }
    static void enter(QLineEdit* edit, const QString& text) {
        // setText sends no key event, so the Return key is needed to make the window act on the
        // text.
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Checks the unit in from the board.
    void checkIn(const QString& unit) {
        // The script has to be registered before the command, because the window opens while the
        // command runs. A failed ASSERT_TRUE leaves just this helper and not the test that called
        // it.
        console->SelectBoardItem(unit);
        modals.on("TlbdjForm", [](QWidget* w) { control<QPushButton>(w, "BitBtn1")->click(); });
        ASSERT_TRUE(console->RunConsoleCommand("N25Click"));
    }
    // Books goods on the unit in the consumption window: code and quantity.
    void book(const QString& unit, const QList<std::pair<QString, QString>>& goods) {
        console->SelectBoardItem(unit);
        // Capturing goods by reference works because the window opens and closes inside the
        // command below, before this function returns.
        modals.on("TzjxfForm", [&](QWidget* w) {
            auto* grid = control<QTableView>(w, "DBGrid1");
            for (const auto& [code, quantity] : goods) {
                // The typed code has to bring the wanted goods to the first row of the grid, as
                // the click that follows is sent for row 0. BitBtn1 is pressed once for an item
                // and BitBtn6 once after the last.
                control<QLineEdit>(w, "Edit1")->setText(code);
                QMetaObject::invokeMethod(w, "DBGrid1CellClick",
                                          Q_ARG(QModelIndex, grid->model()->index(0, 0)));
                control<QLineEdit>(w, "Edit2")->setText(quantity);
                control<QPushButton>(w, "BitBtn1")->click();
            }
            control<QPushButton>(w, "BitBtn6")->click();
        });
        ASSERT_TRUE(console->RunConsoleCommand("ToolButton4Click"));
    }
    // "宾客结账": the board's unit is prefilled in the picker, Enter moves it
    // right and "结账" opens the cashier window, where `till` runs.
    void settleFromThePicker(ScriptedModals::Script till) {
        // Both scripts are set up front, because the picker's BitBtn1 leads to the cashier window
        // without control coming back to the test in between.
        modals.on("TjzspForm", [](QWidget* w) {
            QTest::keyClick(control<QLineEdit>(w, "Edit1"), Qt::Key_Return);
            control<QPushButton>(w, "BitBtn1")->click();
        });
        modals.on("TsyjzForm", std::move(till));
        ASSERT_TRUE(console->RunConsoleCommand("ToolButton3Click"));
    }
    // The card's password typed into the members' password window.
    void typePassword(const QString& typed) {
        // Captures the text by value: the script runs after this function has returned, when a
        // reference to the argument could be gone.
        modals.on("ThymmForm", [typed](QWidget* w) {
            control<QLineEdit>(w, "Edit1")->setText(typed);
            control<QPushButton>(w, "BitBtn1")->click();
        });
    }

    RecordingSound sound;
};

TEST_F(TillMemberCardTest, ACountCardPaysItsLinesAndCashTheRest) {
    checkIn("A01");
    book("A01", {{"S01", "2"}, {"G01", "1"}});
    const double total = scalar("select sum([消费金额]) from [顾客消费]").toDouble();
    // The test books just the 60 and the 12; the 20 for the ticket comes with the check-in.
    ASSERT_DOUBLE_EQ(total, 20 + 60 + 12) << "the ticket, two 搓澡 and a beer";

    QString shownName, shownCount, due;
    // The windows are gone by the time the figures are checked, so the scripts copy them out.
    // Starting at -1 makes a script that did not run show up as a failure.
    int cardRows = -1;
    double cardPart = -1, stillDue = -1;
    settleFromThePicker([&](QWidget* till) {
        // The password, card and payment scripts are registered before the member number is
        // entered, since the Return key there sets off the whole chain of windows.
        typePassword("1234");
        modals.on("TjcjzdForm", [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "预结帐单中的计次卡消费项目");
            cardRows = control<QTableView>(w, "DBGrid1")->model()->rowCount();
            control<QPushButton>(w, "BitBtn1")->click();
        });
        modals.on("TlhjzForm", [&](QWidget* w) {
            // Both figures are read before the cash box is ticked, so they show the split as the
            // window opened with it: 60 by the card, 92 - 60 = 32 still due.
            cardPart = control<MoneyEdit>(w, "CurrencyEdit7")->value();
            stillDue = control<MoneyEdit>(w, "CurrencyEdit6")->value();
            control<QCheckBox>(w, "CheckBox1")->click();  // the rest in cash
            control<QPushButton>(w, "BitBtn3")->click();
        });
        due = control<QLabel>(till, "Label3")->text();
        // The blanks around the number are deliberate input; the bill is expected to hold "M01"
        // without them.
        enter(control<QLineEdit>(till, "Edit1"), " M01 ");
        shownName = control<QLabel>(till, "Label21")->text();
        shownCount = control<QLabel>(till, "Label23")->text();
    });

    // The list covers the whole test in order of opening, check-in and booking included, so one
    // window too many or too few fails here.
    EXPECT_EQ(modals.shown(), (QStringList{"TlbdjForm", "TzjxfForm", "TjzspForm", "TsyjzForm",
                                           "ThymmForm", "TjcjzdForm", "TlhjzForm"}));
    EXPECT_EQ(due, "92.00");
    // The picker's settlement spoke the amount due off the window's thread,
    // from the MEDIA folder next to the program.
    ASSERT_TRUE(sound.waitForPlays(7));
    // 92.00 is spoken as 玖, 拾, 贰, then 元 and 整. With the two files that lead in, that makes the
    // seven plays waited for above.
    EXPECT_EQ(sound.playedNames(),
              (QStringList{"tc.wav", "qf.wav", "玖.wav", "拾.wav", "贰.wav", "元.wav", "整.wav"}));
    EXPECT_EQ(QFileInfo(sound.played().first()).dir().path(),
              QDir::cleanPath(ProgramFolder() + "/MEDIA"));
    EXPECT_EQ(shownName, "张三(搓澡卡)");
    // The till shows the card's own count as it stood before paying, not the 3 uses left for 搓澡.
    EXPECT_EQ(shownCount, "5");
    EXPECT_EQ(cardRows, 1) << "only the 搓澡 line is the card's";
    EXPECT_DOUBLE_EQ(cardPart, 60);
    EXPECT_DOUBLE_EQ(stillDue, 32);
    EXPECT_EQ(prompts.texts(), QStringList{"确定要结帐吗？"});

    // The settled bill, its lines, the card's uses and the released wristband.
    Query bill(db(), "select * from [结帐单]");
    bill.open();
    ASSERT_FALSE(bill.eof());
    EXPECT_EQ(bill.field("会员编号").asString(), "M01");
    EXPECT_EQ(bill.field("会员姓名").asString(), "张三(搓澡卡)");
    EXPECT_EQ(bill.field("结帐状态").asString(), "已结帐");
    EXPECT_EQ(bill.field("收款方式").asString(), "现金");
    EXPECT_DOUBLE_EQ(bill.field("计次卡").asDouble(), 60);
    EXPECT_DOUBLE_EQ(bill.field("现金").asDouble(), 32);
    // The amount received is the cash alone; the 60 paid with uses stays in its own column, and
    // the two add up to the 92 consumed.
    EXPECT_DOUBLE_EQ(bill.field("实收金额").asDouble(), 32);
    EXPECT_DOUBLE_EQ(bill.field("消费金额").asDouble(), 92);
    const QString number = bill.field("帐单号").asString();
    bill.next();
    EXPECT_TRUE(bill.eof()) << "one settlement";
    bill.close();
    // Ticket, 搓澡 and beer: the quantity of two stays on one line.
    EXPECT_EQ(scalar("select count(*) from [结帐清单] where [帐单号]='" + number + "'").toInt(), 3);
    EXPECT_EQ(scalar("select count(*) from [顾客开单]").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from [顾客消费]").toInt(), 0);
    EXPECT_EQ(scalar("select [状态] from [手牌房间] where [编号]='A01'").toString(), "可供");
    // Two of the three uses are gone here, and the card's own count falls from 5 to 3.
    EXPECT_EQ(scalar("select [当前可用次数] from [会员计次信息]").toInt(), 1);
    EXPECT_DOUBLE_EQ(
        scalar("select [储值卡余额] from [会员信息] where [会员编号]='M01'").toDouble(), 3);
    // The member's running total grows by the full 92, the part paid with uses included.
    EXPECT_DOUBLE_EQ(
        scalar("select [累计消费金额] from [会员信息] where [会员编号]='M01'").toDouble(), 92);

    ASSERT_EQ(previews.count(), 2) << "the check-in slip and the receipt";
    const RenderedReport& receipt = previews.last();
    EXPECT_TRUE(receipt.hasText("结帐单号：" + number));
    EXPECT_TRUE(receipt.hasText("宾客姓名：张三(搓澡卡)"));
    EXPECT_TRUE(receipt.hasText("实收：32.00(现金)"));
    // The receipt gives the card's own count after paying, 5 - 2 = 3, and not the single use left
    // for 搓澡.
    EXPECT_TRUE(receipt.hasText("剩余次数：3"));
}

TEST_F(TillMemberCardTest, ACreditBillIsPaidLaterByTheBathFeeCardAndCash) {
    checkIn("A02");
    // The fixture does not add goods "002", so they have to come with the new database. The total
    // below puts them at 38, beside 20 for the ticket and 24 for two beers.
    book("A02", {{"002", "1"}, {"G01", "2"}});
    // The member leaves without paying: the card choice cancelled, "挂账离店".
    settleFromThePicker([&](QWidget* till) {
        typePassword("1234");
        modals.on("TjcjzdForm", [](QWidget* w) { control<QPushButton>(w, "BitBtn2")->click(); });
        enter(control<QLineEdit>(till, "Edit1"), "M02");
        control<QCheckBox>(till, "CheckBox2")->click();
        control<QPushButton>(till, "BitBtn1")->click();
    });
    const QString number = scalar("select [帐单号] from [结帐单]").toString();
    ASSERT_EQ(scalar("select [结帐状态] from [结帐单]").toString(), "挂帐");
    ASSERT_EQ(scalar("select count(*) from [顾客开单]").toInt(), 0);
    const double total = scalar("select [消费金额] from [结帐单]").toDouble();
    ASSERT_DOUBLE_EQ(total, 20 + 38 + 24);
    // Prompts and previews start afresh, so that the counts at the end concern the later payment
    // alone. The list of windows is not cleared and is cut at TgzdjzForm instead.
    prompts.clear();
    previews.clear();

    // Later, from the console: the bill handed over, the password asked, the
    // bath-fee line paid by the card and the rest in cash.
    int listed = -1, listedAfter = -1;
    double cardPart = -1;
    modals.on("TgzdjzForm", [&](QWidget* w) {
        listed = control<QTableView>(w, "DBGrid1")->model()->rowCount();
        typePassword("1234");
        modals.on("TjcjzdForm", [&](QWidget* items) {
            EXPECT_EQ(items->windowTitle(), "预结帐单中的浴资消费项目");
            EXPECT_EQ(control<QTableView>(items, "DBGrid1")->model()->rowCount(), 1);
            control<QPushButton>(items, "BitBtn1")->click();
        });
        modals.on("TlhjzForm", [&](QWidget* pay) {
            cardPart = control<MoneyEdit>(pay, "CurrencyEdit7")->value();
            control<QCheckBox>(pay, "CheckBox1")->click();
            control<QPushButton>(pay, "BitBtn3")->click();
        });
        // The click runs the password, card and payment windows to their end, so the scripts for
        // them are in place first. The list is counted again afterwards, before SpeedButton6 is
        // pressed.
        control<QToolButton>(w, "SpeedButton2")->click();
        listedAfter = control<QTableView>(w, "DBGrid1")->model()->rowCount();
        control<QToolButton>(w, "SpeedButton6")->click();
    });
    ASSERT_TRUE(console->RunConsoleCommand("N23Click"));

    EXPECT_EQ(modals.shown().mid(modals.shown().indexOf("TgzdjzForm")),
              (QStringList{"TgzdjzForm", "ThymmForm", "TjcjzdForm", "TlhjzForm"}))
        << "the cashier window stays closed";
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(listedAfter, 0) << "the paid bill leaves the list";
    EXPECT_DOUBLE_EQ(cardPart, 38);
    EXPECT_EQ(prompts.texts(), QStringList{"确定要结帐吗？"});

    Query bill(db(), "select * from [结帐单]");
    bill.open();
    ASSERT_FALSE(bill.eof());
    EXPECT_EQ(bill.field("帐单号").asString(), number) << "paid on its own row";
    EXPECT_EQ(bill.field("结帐状态").asString(), "已结帐");
    EXPECT_DOUBLE_EQ(bill.field("计次卡").asDouble(), 38);
    // The card takes the 38 of the bath-fee line, which leaves 20 + 24 = 44 for the cash.
    EXPECT_DOUBLE_EQ(bill.field("现金").asDouble(), 44);
    EXPECT_DOUBLE_EQ(bill.field("实收金额").asDouble(), 44);
    bill.next();
    EXPECT_TRUE(bill.eof());
    bill.close();
    // One bath-fee line costs one use, so 3 of the 4 are left.
    EXPECT_DOUBLE_EQ(
        scalar("select [储值卡余额] from [会员信息] where [会员编号]='M02'").toDouble(), 3);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_TRUE(previews.last().hasText("结帐单号：" + number));
    EXPECT_TRUE(previews.last().hasText("实收：44.00(现金)"));
    EXPECT_TRUE(previews.last().hasText("剩余次数：3"));
}

// The till's card record and the members' own live in one program and read
// one member alike.
TEST_F(TillMemberCardTest, TheTillAndTheMembersReadACardAlike) {
    // A value other than zero, so that the comparison of points cannot pass on two defaults.
    execute("update [会员信息] set [当前积分]=7 where [会员编号]='M01'");
    Query row(db(), "select * from [会员信息] where [会员编号]='M01'");
    row.open();
    // This reader takes a row that is already open, while ReadMemberCard is given just the number.
    const TillMemberCard till = ReadTillMemberCard(row);
    row.close();
    const MemberCard members = ReadMemberCard("M01");
    ASSERT_TRUE(members.found);
    EXPECT_EQ(till.name, members.name);
    EXPECT_EQ(till.kind, members.cardType);
    EXPECT_DOUBLE_EQ(till.balance, members.balance);
    EXPECT_EQ(till.points, members.points);
    EXPECT_EQ(till.password, members.password);
    // Fixed values as well as the comparison, since two readers that went wrong in the same way
    // would still agree.
    EXPECT_EQ(till.name, "张三");
    EXPECT_EQ(till.points, 7);
}

}  // namespace
