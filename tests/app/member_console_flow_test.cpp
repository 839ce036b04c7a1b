/*
 * Drives the member operations, the SMS window and the till through the real console on a new
 * database, then compares grids, messages and stored rows. Modal windows are worked by scripts
 * registered with modals.on before the click or command that opens them; the script runs while
 * that call is still in progress. Steps inside a script therefore build on each other, and the
 * checks after RunConsoleCommand or PrepareBillSettlement see the state once the window has
 * closed. Amounts carry over from step to step, so changing one input shifts the later expected
 * values.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "cashier/settlement_preparation.h"
#include "cashier/settlement_window.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/login_window.h"
#include "core/sentinels.h"
#include "db/data_module.h"
#include "db/installation.h"
#include "db/password_form.h"
#include "members/member_management_window.h"
#include "members/sms_window.h"
#include "platform/report/report_preview.h"
#include "platform/ui/money_edit.h"
#include "program_fixture.h"
#include "support/database_fixture.h"
#include "support/loopback_http_server.h"
#include "support/table_rows.h"
#include "support/temp_program_folder.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

// The whole program on a new database, the super user at the console: the
// member operations run as the operator reaches them, from the toolbar.
class MemberConsoleFlowTest : public ProgramFixture {
  protected:
    // A fatal failure in the base set-up returns only from the base method, so it is tested here
    // before console is used. The two SMS switches are then cleared, so the tests do not depend on
    // what the start-up left in them.
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) return;
        console->SmsOnRecharge = false;
        console->SmsOnConsumption = false;
    }
    QString member(const QString& number, const QString& columns) {
        Query q(db(),
                QStringLiteral("select %1 from [会员信息] where [会员编号]=:bh").arg(columns));
        q.bindText(QStringLiteral("bh"), number);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field(0).asString();
    }
    static void click(QWidget* w, const char* button) { control<QPushButton>(w, button)->click(); }
    // The member window's grid text of a member's column.
    static QString shown(QWidget* hygl, const QString& number, int column) {
        // Looks the member up by the number in column 0 and returns the text as displayed, so a
        // balance reads "70.00" here where member() gives "70.0" from SQL.
        QTableView* grid = control<QTableView>(hygl, "DBGrid1");
        const int row = FindGridRow(grid, 0, number);
        if (row < 0) return QStringLiteral("<none>");
        return grid->model()->index(row, column).data().toString();
    }
    static int rows(QWidget* hygl, const char* grid) {
        return control<QTableView>(hygl, grid)->model()->rowCount();
    }
    // "添加会员" with the editor filled as an operator would.
    void addMember(QWidget* hygl, const QString& number, const QString& name, const QString& card,
                   const QString& password, const QString& points) {
        // Registered before the click at the end, which opens the editor and returns after it has
        // closed. The arguments are captured by value.
        modals.on("ThyxxForm", [=](QWidget* w) {
            control<QLineEdit>(w, "Edit1")->setText(number);
            control<QLineEdit>(w, "Edit2")->setText(name);
            // The phone is built from the last four characters of the number as typed: "M200"
            // gives 1380000M200, and " M100 " with its spaces gives "1380000100 ".
            control<QLineEdit>(w, "Edit3")
                ->setText(QStringLiteral("1380000%1").arg(number.right(4)));
            auto* card_type = control<QComboBox>(w, "ComboBox3");
            // findText gives -1 for a card type the list does not hold, which would leave the box
            // with no choice. The count-card type must therefore be in the database before the
            // editor fills its list.
            card_type->setCurrentIndex(card_type->findText(card));
            control<QLineEdit>(w, "Edit4")->setText(points);
            control<QLineEdit>(w, "Edit5")->setText(password);
            control<QLineEdit>(w, "Edit6")->setText(password);
            click(w, "BitBtn1");
        });
        click(hygl, "SpeedButton1");
    }
};

// "会员管理": two members added, the first recharged, a transfer to the
// second, points for goods, a new card, and the member deleted; every list
// the window shows follows each step.
TEST_F(MemberConsoleFlowTest, EveryMemberOperationFromTheToolbar) {
    // Starting values for the exchange: 10 towels in stock at 100 points each. Taking 2 costs 200
    // points and leaves 8 in stock.
    test_rows::AddGoods(db(), {.code = "G1", .name = "毛巾", .stocked = true, .onHand = 10});
    execute("update [商品信息] set [允许兑换]=1,[兑换积分]=100 where [项目编码]='G1'");
    execute("update [会员设置] set [启用比例]=1,[折对比例]=1.2");
    // One count of this card costs 25 and the type covers two items. A recharge of 100 thus gives
    // 4 counts for each item, 8 in all.
    execute(
        "insert into [计次卡类型] ([卡编号],[卡名称],[单次刷卡对应的储值金额]) "
        "values ('K1','十次卡',25)");
    execute(
        "insert into [计次卡信息] ([卡编号],[项目编号],[项目名称]) values "
        "('K1','X1','搓澡'),('K1','X2','按摩')");

    // The whole sequence runs inside the member window's script, because the toolbar command does
    // not return until that window closes.
    modals.on("ThyglForm", [this](QWidget* hygl) {
        EXPECT_EQ(rows(hygl, "DBGrid1"), 0);
        // The number and the password are typed with spaces around them. The checks below expect
        // "M100" in the list and a match for "123", so both have to be trimmed on saving.
        addMember(hygl, " M100 ", "张三", "储值卡", " 123 ", "500");
        addMember(hygl, "M200", "李四", "储值卡", "", "0");
        EXPECT_EQ(GridColumnTexts(control<QTableView>(hygl, "DBGrid1")),
                  (QStringList{"M100", "M200"}));
        EXPECT_NE(member("M100", "[密码]"), "123") << "never stored as typed";
        // The stored text differs from the password, so it is compared through the same matching
        // function that serves the operators' passwords.
        EXPECT_TRUE(MatchOperatorPassword("123", member("M100", "[密码]")));

        // "充值": 100 paid at 1.2 credits 120, with its receipt.
        ASSERT_TRUE(PickGridRow(control<QTableView>(hygl, "DBGrid1"), 0, "M100"));
        modals.on("ThyczForm", [](QWidget* w) {
            EXPECT_EQ(control<QLabel>(w, "Label7")->text(), "M100");
            EXPECT_EQ(control<QLabel>(w, "Label10")->text(), "1.2");
            // Setting the amount works out the credit at once: 100 x 1.2 = 120.00, read back
            // before the button is pressed.
            control<QLineEdit>(w, "CurrencyEdit1")->setText("100");
            EXPECT_EQ(control<QLineEdit>(w, "CurrencyEdit2")->text(), "120.00");
            click(w, "BitBtn1");
        });
        click(hygl, "SpeedButton4");
        EXPECT_EQ(prompts.last().text, "充值成功！当前卡内总金额为：120.00元！");
        EXPECT_EQ(shown(hygl, "M100", 4), "120.00");
        EXPECT_EQ(rows(hygl, "DBGrid4"), 1);
        // Fatal unless exactly one receipt was previewed, since last() needs an entry to look at.
        ASSERT_EQ(previews.count(), 1);
        EXPECT_TRUE(previews.last().hasText("卡内总金额：￥120.00"));

        // "改密码": the transfer and the new card ask for the new one at once.
        ASSERT_TRUE(PickGridRow(control<QTableView>(hygl, "DBGrid1"), 0, "M100"));
        modals.on("TxgmmForm", [](QWidget* w) {
            EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "M100");
            control<QLineEdit>(w, "Edit2")->setText("123");
            control<QLineEdit>(w, "Edit3")->setText("456");
            control<QLineEdit>(w, "Edit4")->setText("456");
            click(w, "BitBtn1");
        });
        click(hygl, "SpeedButton7");
        EXPECT_EQ(prompts.last().text, "密码修改成功！");

        // "转帐": 50 of it to M200, with M100's password.
        ASSERT_TRUE(PickGridRow(control<QTableView>(hygl, "DBGrid1"), 0, "M100"));
        modals.on("ThyzzForm", [](QWidget* w) {
            control<QLineEdit>(w, "Edit1")->setText("456");
            control<QLineEdit>(w, "CurrencyEdit1")->setText("50");
            // Setting the target's number fills in that member's name, which is checked before the
            // transfer is confirmed.
            control<QLineEdit>(w, "Edit2")->setText("M200");
            EXPECT_EQ(control<QLineEdit>(w, "Edit3")->text(), "李四");
            click(w, "BitBtn1");
        });
        click(hygl, "SpeedButton5");
        EXPECT_EQ(prompts.last().text, "会员转帐成功！");
        // 120 - 50 leaves 70 on M100, and M200 rises from 0 to 50. The transfer is kept as two
        // records, one for either side, hence the two rows below.
        EXPECT_EQ(shown(hygl, "M100", 4), "70.00");
        EXPECT_EQ(shown(hygl, "M200", 4), "50.00");
        EXPECT_EQ(rows(hygl, "DBGrid3"), 2);

        // "兑换商品": 2 towels for 200 of the 500 points.
        ASSERT_TRUE(PickGridRow(control<QTableView>(hygl, "DBGrid1"), 0, "M100"));
        modals.on("TxzdhspForm", [](QWidget* w) {
            ASSERT_TRUE(PickGridRow(control<QTableView>(w, "DBGrid1"), 1, "毛巾"));
            control<QLineEdit>(w, "Edit1")->setText("2");
            click(w, "BitBtn1");
            click(w, "BitBtn3");
        });
        click(hygl, "SpeedButton6");
        // 500 points less 2 x 100 leaves 300, read from column 7 of the member list.
        EXPECT_EQ(shown(hygl, "M100", 7), "300");
        EXPECT_EQ(rows(hygl, "DBGrid5"), 1);

        // A count-card member gets the type's items; 100 at 25 a count gives
        // each item 4 counts.
        addMember(hygl, "M300", "王五", "十次卡", "", "0");
        ASSERT_TRUE(PickGridRow(control<QTableView>(hygl, "DBGrid1"), 0, "M300"));
        // The recharge button that opened ThyczForm for the stored-value card opens this window
        // for a count card, so the card type of the picked row decides.
        modals.on("TjckczForm", [](QWidget* w) {
            EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "25.00");
            EXPECT_EQ(control<QTableView>(w, "DBGrid1")->model()->rowCount(), 2);
            control<QLineEdit>(w, "CurrencyEdit1")->setText("100");
            EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "4");
            click(w, "BitBtn1");
        });
        click(hygl, "SpeedButton4");
        EXPECT_EQ(prompts.last().text, "计次卡充值成功！");
        // For a count card, column 4 shows counts instead of money: 4 for each of the two items
        // makes 8.
        EXPECT_EQ(shown(hygl, "M300", 4), "8");
        EXPECT_EQ(rows(hygl, "DBGrid11"), 1);
        // The handler is called directly to load the member's details before DBGrid6 is read; its
        // column 2 holds the counts of each item.
        qobject_cast<ThyglForm*>(hygl)->DBGrid1CellClick();
        EXPECT_EQ(GridColumnTexts(control<QTableView>(hygl, "DBGrid6"), 2),
                  (QStringList{"4", "4"}));

        // "补卡": M100 becomes M101 with everything it has.
        ASSERT_TRUE(PickGridRow(control<QTableView>(hygl, "DBGrid1"), 0, "M100"));
        modals.on("ThyhkForm", [](QWidget* w) {
            EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "M100");
            control<QLineEdit>(w, "Edit1")->setText("456");
            control<QLineEdit>(w, "Edit2")->setText("M101");
            click(w, "BitBtn1");
        });
        click(hygl, "SpeedButton10");
        // M101 takes the place of M100 in the list instead of joining it, so the number of members
        // stays at three.
        EXPECT_EQ(GridColumnTexts(control<QTableView>(hygl, "DBGrid1")),
                  (QStringList{"M101", "M200", "M300"}));
        EXPECT_EQ(member("M101", "[储值卡余额]||'/'||[当前积分]"), "70.0/300");

        // The records of the member clicked, all under the new number.
        ASSERT_TRUE(PickGridRow(control<QTableView>(hygl, "DBGrid1"), 0, "M101"));
        qobject_cast<ThyglForm*>(hygl)->DBGrid1CellClick();
        // The lists of the clicked member hold one transfer and one recharge, though both were
        // booked under M100. The new card has to carry the old records over to the new number.
        EXPECT_EQ(rows(hygl, "DBGrid8"), 1) << "its transfer";
        EXPECT_EQ(rows(hygl, "DBGrid9"), 1) << "its recharge";

        // "删除": the member and its records go, its bills stay.
        prompts.answer(true);
        // The answer is queued beforehand because the question is asked, and answered, within this
        // click.
        click(hygl, "SpeedButton3");
        EXPECT_EQ(prompts.last().text, "删除后将不能恢复，真的要删除？");
        EXPECT_EQ(GridColumnTexts(control<QTableView>(hygl, "DBGrid1")),
                  (QStringList{"M200", "M300"}));
        // Without this close the toolbar command below would not return.
        hygl->close();
    });
    EXPECT_TRUE(console->RunConsoleCommand(QStringLiteral("ToolButton5Click")));
    // The editor appears three times, once for each member added. The deletion adds no window, as
    // it asks through a prompt.
    EXPECT_EQ(modals.shown(),
              (QStringList{"ThyglForm", "ThyxxForm", "ThyxxForm", "ThyczForm", "TxgmmForm",
                           "ThyzzForm", "TxzdhspForm", "ThyxxForm", "TjckczForm", "ThyhkForm"}));
    EXPECT_EQ(member("M100", "[会员编号]"), "<none>");
    EXPECT_EQ(member("M101", "[会员编号]"), "<none>");
    EXPECT_EQ(member("M200", "[储值卡余额]||'/'||[会员姓名]"), "50.0/李四");
    // M300 is left out of the count because its count recharge and items must survive. Any other
    // row in these tables would be a leftover of the deleted member.
    for (const char* table : {"会员充值", "兑换商品记录", "会员计次充值", "会员计次信息"}) {
        EXPECT_EQ(
            scalar(QStringLiteral("select count(*) from [%1] where [会员编号]<>'M300'").arg(table))
                .toInt(),
            0)
            << table;
    }
    // Deleting M101 removes its own side of the transfer; the receiving side belongs to M200 and
    // stays.
    EXPECT_EQ(scalar("select group_concat([会员编号]||':'||[转帐类型]) from [会员转帐]").toString(),
              "M200:转入");
    // The bills show the 100 paid, not the 120 credited. The first carries M101 because the new
    // card renamed it, and it outlives the member.
    EXPECT_EQ(
        scalar("select group_concat([会员编号]||'/'||[实收金额]||'/'||[结帐状态]) from [结帐单]")
            .toString(),
        "M101/100.0/充值卡充值,M300/100.0/充值卡充值")
        << "past takings keep the recharge bill";
    // Deleting the exchange record does not return the towels to stock.
    EXPECT_EQ(scalar("select [当前库存] from [商品信息] where [项目编码]='G1'").toDouble(), 8);
    EXPECT_FALSE(vexmorDMForm->ADODS_hyxx.isOpen()) << "closing closes the member list";
}

// "短信群发": log in on the user page, take the listed members' phones, send
// to them, and the remaining count read again.
TEST_F(MemberConsoleFlowTest, TheToolbarsSmsWindowLogsInAndSends) {
    test_rows::AddMember(db(), {.number = "M001", .name = "张三", .phone = "13800000001"});
    test_rows::AddMember(db(), {.number = "M002", .name = "李四", .phone = "13800000002"});
    test_rows::AddMember(db(), {.number = "M003", .name = "王五", .phone = "13800000003"});
    // Makes all three members usable, then blocks M003, so that the phones collected later must
    // leave that one out.
    execute("update [会员信息] set [当前状态]='可用'");
    execute("update [会员信息] set [当前状态]='停用' where [会员编号]='M003'");
    LoopbackHttpServer gateway;
    console->SmsGatewayUrl = QString::fromLatin1(gateway.url());
    console->SmsSignature = QStringLiteral("蔚川软件");
    // The window was already made behind the login, so it is searched for among the top-level
    // widgets. A null result passes through the cast and stops the test at the check below.
    auto* sms = qobject_cast<TfsdxForm*>([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfsdxForm*>(w)) return w;
        return static_cast<QWidget*>(nullptr);
    }());
    ASSERT_NE(sms, nullptr);
    sms->SettingsFile = folder.file("club.INI");

    modals.on("TfsdxForm", [&](QWidget* w) {
        EXPECT_EQ(sms->StatusPanelText(0), "  登录状态：未登录");
        // Typed with spaces; the console is expected to hold "acc" afterwards.
        control<QLineEdit>(w, "Edit1")->setText(" acc ");
        control<QLineEdit>(w, "Edit2")->setText("pw");
        // The reply has to be set before the click, since the request is sent and answered within
        // it.
        gateway.reply(200, "<r><message>操作成功</message><overage>20</overage></r>");
        click(w, "BitBtn19");
        EXPECT_EQ(control<QLabel>(w, "Label18")->text(), "用户登录成功");
        EXPECT_EQ(console->SmsLoginState, "已登录");

        click(w, "BitBtn5");  // the listed members' phones, blocked ones not listed
        EXPECT_EQ(control<QPlainTextEdit>(w, "Memo1")->toPlainText(), "13800000001\n13800000002");
        control<QPlainTextEdit>(w, "Memo2")->setPlainText("今晚停水【蔚川软件】");
        // This one reply answers both the sending and the count read after it, which is why two
        // replies cover three requests.
        gateway.reply(200, "<r><message>操作成功</message><overage>18</overage></r>");
        click(w, "BitBtn2");
        w->close();
    });
    EXPECT_TRUE(console->RunConsoleCommand(QStringLiteral("ToolButton8Click")));
    EXPECT_EQ(prompts.texts(), QStringList{"短信发送成功！"});
    const QList<LoopbackHttpServer::Request> sent = gateway.requests();
    // Fatal on a wrong count, because the entries are indexed below. The order is the login's
    // count, the message, then the new count.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[0].body.startsWith("action=overage&"));
    // The line break between the two phones goes out as CR LF in percent encoding, though the text
    // box holds a plain newline.
    EXPECT_TRUE(sent[1].body.contains("mobile=13800000001%0D%0A13800000002&"))
        << sent[1].body.constData();
    EXPECT_TRUE(sent[2].body.startsWith("action=overage&"));
    EXPECT_EQ(console->SmsRemaining, "18");
    EXPECT_EQ(console->SmsAccount, "acc");
    EXPECT_FALSE(vexmorDMForm->ADODS_hyxx.isOpen());
}

// The till's detour: a stored-value payment above the balance recharges the
// member through the members' window, and the second press settles against
// the new balance.
TEST_F(MemberConsoleFlowTest, TheTillRechargesThroughTheMemberWindowThenSettles) {
    // The figures meet exactly: the bill is 2 x 40 = 80, the member holds 50, and 20 paid at 1.5
    // credits the missing 30.
    test_rows::AddUnitType(
        db(), {.name = "男宾", .kind = "手牌类", .nature = "男", .billing = std::nullopt});
    test_rows::AddUnit(db(), {.number = "A01", .type = "男宾", .nature = "男", .state = "占用"});
    test_rows::AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
    test_rows::AddGoods(db(), {.code = "G1", .name = "啤酒"});
    test_rows::AddLine(db(), {.bill = "KD1",
                              .wristband = "A01",
                              .code = "G1",
                              .item = "啤酒",
                              .price = 40,
                              .quantity = 2});
    test_rows::AddMember(db(), {.number = "M001", .name = "张三", .balance = 50});
    execute("update [会员设置] set [启用比例]=1,[折对比例]=1.5");
    TsyjzForm* till = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TsyjzForm*>(w)) till = t;
    ASSERT_NE(till, nullptr);

    modals.on("TsyjzForm", [this](QWidget* w) {
        auto* shown = static_cast<TsyjzForm*>(w);
        // The member is put straight into the bill instead of being entered at the till, so
        // ShowBill must follow to bring the fields into the controls.
        shown->Bill.member =
            BillMember{.number = "M001", .name = "张三", .cardKind = "储值卡", .balance = 50};
        shown->Bill.payMode = PayMode::DeductStoredValue;
        shown->ShowBill();
        control<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);
        // 80 from stored value against a balance of 50 is what sends the first press to the
        // recharge window.
        control<MoneyEdit>(w, "CurrencyEdit2")->setValue(80);
        modals.on("ThyczForm", [](QWidget* r) {
            EXPECT_EQ(control<QLabel>(r, "Label7")->text(), "M001");
            EXPECT_EQ(control<QLabel>(r, "Label10")->text(), "1.5");
            control<QLineEdit>(r, "CurrencyEdit1")->setText("20");
            click(r, "BitBtn1");
        });
        // Both answers are queued before the press, as the questions come up inside the click.
        prompts.answer({true, true});
        click(w, "BitBtn1");
        EXPECT_EQ(control<QLabel>(w, "Label23")->text(), "80.00");
        // The consumption line is still open, so the first press only recharged. The second press,
        // with 80 now on the card, settles the bill.
        EXPECT_EQ(scalar("select count(*) from [顾客消费]").toInt(), 1) << "not settled yet";
        click(w, "BitBtn1");
    });
    // Opens the till for A01 and returns after it closes, so the script above has run in full
    // before the checks below.
    PrepareBillSettlement(*till, "A01", false);
    EXPECT_EQ(modals.shown(), (QStringList{"TsyjzForm", "ThyczForm"}));
    EXPECT_DOUBLE_EQ(member("M001", "[储值卡余额]").toDouble(), 0);
    // In the order written, the recharge bill takes in 20 and the settled bill 0 with 80 from
    // stored value. The money thus counts once, when it is paid in.
    EXPECT_EQ(scalar("select group_concat([结帐状态]||':'||[实收金额]||':'||[储值卡],',') "
                     "from [结帐单] order by rowid")
                  .toString(),
              "充值卡充值:20.0:0.0,已结帐:0.0:80.0");
    EXPECT_EQ(scalar("select count(*) from [会员充值]").toInt(), 1);
}

}  // namespace
