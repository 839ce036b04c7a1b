/*
 * Drives the three recharge windows the way an operator does and checks what a recharge leaves in
 * the database, on the receipt, in the prompts and at the SMS gateway. A test puts members into a
 * test database, scripts the window and runs RechargeMember, which picks the window by card type;
 * the till's entry is called directly. The notice, the receipt and the text belong after the
 * commit, so one test lets the gateway fail and finds the booking intact, and another makes a
 * write fail and finds nothing changed. The clock is fixed, which makes bill numbers and times
 * exact.
 */
#include <gtest/gtest.h>

#include "core/daily_number.h"
#include "core/money.h"
#include "member_operations_fixture.h"
#include "members/bath_fee_recharge_window.h"
#include "members/count_card_recharge_window.h"
#include "members/member_recharge.h"
#include "members/recharge_receipt.h"
#include "members/recharge_rules.h"
#include "members/recharge_window.h"
#include "platform/data/database_error.h"
#include "platform/net/gbk_text.h"
#include "platform/report/rendered_report.h"
#include "support/loopback_http_server.h"

namespace membertest {
namespace {

// Holds the cashier's recharge right and one helper that opens the window for a member's card,
// lets the test type and presses "确定". Tests that expect a refusal or look at an open window
// script it themselves.
class RechargeTest : public MemberOperationsFixture {
  protected:
    void SetUp() override {
        MemberOperationsFixture::SetUp();
        grantRechargeRight();
    }
    // "充值" for the member; `fill` types into the window that opens, then
    // "确定" is pressed.
    void recharge(const QString& number, std::function<void(QWidget*)> fill) {
        // The script is registered before RechargeMember, because the window runs inside that
        // call. `fill` is copied into the script; what it captures by reference lives in the
        // calling test, which is still running.
        modals.on(WindowOf(memberValue(number, "会员卡类型").toString()), [fill](QWidget* w) {
            fill(w);
            control<QPushButton>(w, "BitBtn1")->click();
        });
        RechargeMember(recharges(), number);
    }
    // The recharge window of a card type.
    static QString WindowOf(const QString& card) {
        // The fallback matters: any card type not named here is treated as a count card, including
        // one with no row among the count-card types.
        if (card == "储值卡") return "ThyczForm";
        if (card == "浴资卡") return "TyzkczForm";
        return "TjckczForm";
    }
};

// The number of counts is the paid amount divided by the value of one count, both in whole cents,
// with the rest dropped. In doubles 0.7 / 0.1 is just under 7 and would be cut to 6; in cents 70 /
// 10 is 7. A zero or negative value and a negative amount buy 0 counts, so there is no division by
// zero.
TEST(CountsForAmount, WholeCentsOverWholeCents) {
    const struct {
        double paid, value;
        qint64 counts;
    } cases[] = {{100, 25, 4}, {60, 25, 2}, {0.30, 0.10, 3}, {0.7, 0.1, 7}, {24.99, 25, 0},
                 {35, 10, 3},  {0, 25, 0},  {100, 0, 0},     {100, -25, 0}, {-50, 25, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CountsForAmount(c.paid, c.value), c.counts) << c.paid << " at " << c.value;
    }
}

// One table over the three recharge windows, run on one database so that
// every bill also takes the next "ZD" number of the day.
TEST_F(RechargeTest, EachCardKindBooksBalanceJournalsBillAndReceipt) {
    // One row describes the member, what is typed and what must be found afterwards. The prompts
    // and previews are cleared for each row, while the bills and journals grow over the whole
    // table.
    struct Case {
        const char* title;
        const char* card;
        double balance;
        bool ratioOn;
        // Documents the row and is not read by the loop: the two types are added once before it.
        // "旧卡" gets none, which is what makes its type missing.
        double countValue;  // count-card type's value; 0 = no such type
        int items;          // count items of the member
        // Typed as it stands. An empty text means the amount is emptied, which books 0 and not the
        // "0.00" the window opened with.
        const char* paid;
        const char* credited;  // typed over the credited amount; null keeps it
        // Null leaves the edit alone, as the other two windows need; an empty text clears it, and
        // the bath-fee window then books one visit.
        const char* visits;    // bath-fee visits typed
        // Index into the window's list of payment methods. It also picks the one bill column that
        // receives the paid amount.
        int method;
        // The balance column, whose unit depends on the card: money for stored value, visits for a
        // bath-fee card, and the uses over all items for a count card.
        double newBalance;
        // The consumed amount is what was credited, and the discount is the credit less the paid
        // amount: 120 - 100 = 20 at ratio 1.2, and 80 - 100 = -20 when the credit is typed lower.
        double consumed, discount;
        const char* notice;
        // Also tells whether the row exists at all: a stored-value recharge writes none, the two
        // other kinds write one even when the member has no items.
        qint64 added;     // [会员计次充值].[本次开卡次数]; -1: no row
        qint64 itemLeft;  // uses left on each item afterwards
        const char* lines[3];
    };
    // For a count card the counts go to every item and the balance grows by their sum: 100 at 25 a
    // count is 4, and three items make 12. 60 buys 2 counts and the remaining 10 adds nothing.
    // Without a type row 35 is taken at 10 a count and gives 3. With no items the balance of 5
    // stays, though the journal still shows 4 counts.
    const Case cases[] = {
        {"ratio off",
         "储值卡",
         50,
         false,
         0,
         0,
         "100",
         nullptr,
         nullptr,
         0,
         150,
         100,
         0,
         "充值成功！当前卡内总金额为：150.00元！",
         -1,
         0,
         {"本次充值：￥100.00(现金)", "折兑后金额：￥100.00", "卡内总金额：￥150.00"}},
        {"ratio 1.2",
         "储值卡",
         50,
         true,
         0,
         0,
         "100",
         nullptr,
         nullptr,
         1,
         170,
         120,
         20,
         "充值成功！当前卡内总金额为：170.00元！",
         -1,
         0,
         {"本次充值：￥100.00(微信)", "折兑后金额：￥120.00", "卡内总金额：￥170.00"}},
        {"credit typed below the amount",
         "储值卡",
         0,
         true,
         0,
         0,
         "100",
         "80",
         nullptr,
         2,
         80,
         80,
         -20,
         "充值成功！当前卡内总金额为：80.00元！",
         -1,
         0,
         {"本次充值：￥100.00(支付宝)", "折兑后金额：￥80.00", "卡内总金额：￥80.00"}},
        {"an emptied amount books 0",
         "储值卡",
         10,
         false,
         0,
         0,
         "",
         nullptr,
         nullptr,
         3,
         10,
         0,
         0,
         "充值成功！当前卡内总金额为：10.00元！",
         -1,
         0,
         {"本次充值：￥0.00(银行卡)", "折兑后金额：￥0.00", "卡内总金额：￥10.00"}},
        {"bath-fee visits",
         "浴资卡",
         3,
         false,
         0,
         0,
         "200",
         nullptr,
         "10",
         0,
         13,
         200,
         0,
         "充值成功！当前可用次数为：13次！",
         10,
         0,
         {"本次充值：￥200.00(现金)", "本次开卡次数：10次", "卡内总次数：13次（浴资卡）"}},
        {"bath-fee visits left empty",
         "浴资卡",
         3,
         false,
         0,
         0,
         "50",
         nullptr,
         "",
         1,
         4,
         50,
         0,
         "充值成功！当前可用次数为：4次！",
         1,
         0,
         {"本次充值：￥50.00(微信)", "本次开卡次数：1次", "卡内总次数：4次（浴资卡）"}},
        {"count card of three items",
         "十次卡",
         0,
         false,
         25,
         3,
         "100",
         nullptr,
         nullptr,
         3,
         12,
         100,
         0,
         "计次卡充值成功！",
         4,
         4,
         {"充值方式：银行卡", "本次充值：￥100.00", "储值折对次数：4次（十次卡）"}},
        {"the rest buys nothing",
         "十次卡",
         0,
         false,
         25,
         3,
         "60",
         nullptr,
         nullptr,
         0,
         6,
         60,
         0,
         "计次卡充值成功！",
         2,
         2,
         {"充值方式：现金", "本次充值：￥60.00", "储值折对次数：2次（十次卡）"}},
        {"a missing type is 10 a count",
         "旧卡",
         0,
         false,
         0,
         3,
         "35",
         nullptr,
         nullptr,
         2,
         9,
         35,
         0,
         "计次卡充值成功！",
         3,
         3,
         {"充值方式：支付宝", "本次充值：￥35.00", "储值折对次数：3次（旧卡）"}},
        {"no items",
         "十次卡",
         5,
         false,
         25,
         0,
         "100",
         nullptr,
         nullptr,
         1,
         5,
         100,
         0,
         "计次卡充值成功！",
         4,
         0,
         {"充值方式：微信", "本次充值：￥100.00", "储值折对次数：4次（十次卡）"}},
        {"cents over cents",
         "角卡",
         0,
         false,
         0.10,
         3,
         "0.30",
         nullptr,
         nullptr,
         0,
         9,
         0.30,
         0,
         "计次卡充值成功！",
         3,
         3,
         {"充值方式：现金", "本次充值：￥0.30", "储值折对次数：3次（角卡）"}},
    };
    // The venue's name becomes the first line of each receipt; when it is empty the line is left
    // out, as the title test below shows.
    windows->HyczreportForm->CompanyName = QStringLiteral("蔚川会所");
    test_rows::AddCountCardType(db(), {.name = QStringLiteral("十次卡"), .value = 25});
    test_rows::AddCountCardType(db(), {.name = QStringLiteral("角卡"), .value = 0.10});
    int billNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The same counter numbers the member and the bill, so the n-th case expects the n-th
        // number of the day.
        const QString number = QStringLiteral("M%1").arg(++billNumber, 3, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("会员") + number;
        test_rows::AddMember(db(), {.number = number,
                                    .name = name,
                                    .card = QString::fromUtf8(c.card),
                                    .balance = c.balance});
        // Item codes begin at 002, and the items start with no uses left, so what is found later
        // comes from this recharge alone.
        for (int i = 0; i < c.items; ++i) {
            test_rows::AddCountItem(db(), {.member = number,
                                           .code = QStringLiteral("00%1").arg(i + 2),
                                           .item = QStringLiteral("项目%1").arg(i)});
        }
        // The ratio is a setting for the whole database and must be set before each window opens,
        // or a case would inherit it from the one before.
        setRatio(c.ratioOn, 1.2);
        prompts.clear();
        previews.clear();
        recharge(number, [&c](QWidget* w) {
            control<QLineEdit>(w, "CurrencyEdit1")->setText(QString::fromUtf8(c.paid));
            // After the paid amount, because typing that one recalculates the credit and would
            // replace what was typed here.
            if (c.credited) control<QLineEdit>(w, "CurrencyEdit2")->setText(c.credited);
            if (c.visits) control<QLineEdit>(w, "Edit1")->setText(c.visits);
            control<QComboBox>(w, "ComboBox1")->setCurrentIndex(c.method);
        });
        // The whole list is compared, so a second prompt fails the case too. The recharge text is
        // switched off by the fixture, which leaves the notice alone.
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.notice)});
        EXPECT_DOUBLE_EQ(memberValue(number, "储值卡余额").toDouble(), c.newBalance);

        // An empty text converts to 0, which is the amount the emptied edit has to book.
        const double paid = QString::fromUtf8(c.paid).toDouble();
        Query journal(db(),
                      "select [会员姓名],[本次充值金额],[折兑后金额],[收款人],[充值时间] "
                      "from [会员充值] where [会员编号]=:hybh");
        journal.bindText("hybh", number);
        journal.open();
        // One row and no more; the asserts before the field reads keep the test from reading a row
        // that is not there.
        ASSERT_EQ(journal.recordCount(), 1);
        EXPECT_EQ(journal.field(0).asString(), name);
        EXPECT_DOUBLE_EQ(journal.field(1).asDouble(), paid);
        // The journal keeps both sums: the paid amount in the field before, the credited one here.
        EXPECT_DOUBLE_EQ(journal.field(2).asDouble(), c.consumed);
        EXPECT_EQ(journal.field(3).asString(), "收银员甲");
        EXPECT_EQ(journal.field(4).asDateTime(), kNow);

        Query counts(db(),
                     "select [本次开卡次数],[本次充值金额],[充值员工] from [会员计次充值] "
                     "where [会员编号]=:hybh");
        counts.bindText("hybh", number);
        counts.open();
        ASSERT_EQ(counts.recordCount(), c.added < 0 ? 0 : 1);
        if (c.added >= 0) {
            EXPECT_EQ(counts.field(0).asInt(), c.added);
            EXPECT_DOUBLE_EQ(counts.field(1).asDouble(), paid);
            EXPECT_EQ(counts.field(2).asString(), "收银员甲");
        }
        if (c.items > 0) {
            // The pairs of uses left and last added count are joined into one text, so a missing
            // or extra item shows as well. For three items and 4 counts the text is "4/4,4/4,4/4".
            EXPECT_EQ(scalar(QStringLiteral("select group_concat([当前可用次数]||'/'||"
                                            "[最后一次充值次数]) from [会员计次信息] where "
                                            "[会员编号]='%1'")
                                 .arg(number))
                          .toString(),
                      QStringList(c.items, QStringLiteral("%1/%2").arg(c.itemLeft).arg(c.added))
                          .join(','));
        }

        Query bill(db(), "select * from [结帐单] where [会员编号]=:hybh");
        bill.bindText("hybh", number);
        bill.open();
        ASSERT_EQ(bill.recordCount(), 1);
        // The date comes from the fixed clock and the number is padded to four digits: the first
        // case takes ZD202403150001.
        EXPECT_EQ(bill.field("帐单号").asString(),
                  QStringLiteral("ZD20240315%1").arg(billNumber, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(bill.field("手牌号").asString(), "*");
        EXPECT_DOUBLE_EQ(bill.field("押金").asDouble(), 0);
        EXPECT_DOUBLE_EQ(bill.field("消费金额").asDouble(), c.consumed);
        // Compared with a tolerance, since the expected value can be 0, where a comparison
        // relative to size allows next to nothing.
        EXPECT_NEAR(bill.field("优惠金额").asDouble(), c.discount, 1e-9);
        EXPECT_DOUBLE_EQ(bill.field("实收金额").asDouble(), paid);
        EXPECT_EQ(bill.field("收款方式").asString(), RechargeMethods().at(c.method));
        const char* methodColumns[] = {"现金", "微信", "支付宝", "银行卡"};
        for (int m = 0; m < 4; ++m) {
            // The paid amount stands in the column of the chosen method and 0 in the other three,
            // so it is not counted twice when the columns are summed.
            EXPECT_DOUBLE_EQ(bill.field(methodColumns[m]).asDouble(), m == c.method ? paid : 0)
                << methodColumns[m];
        }
        // A recharge is paid with none of these means, so their columns hold 0; the text fields
        // that do not apply hold "*" instead of being empty.
        for (const char* zero : {"签单/抹零", "储值卡", "代金券", "计次卡"})
            EXPECT_DOUBLE_EQ(bill.field(zero).asDouble(), 0) << zero;
        for (const char* star : {"签单人", "银行卡号", "结帐备注"})
            EXPECT_EQ(bill.field(star).asString(), "*") << star;
        EXPECT_EQ(bill.field("收款时间").asDateTime(), kNow);
        EXPECT_EQ(bill.field("进店时间").asDateTime(), kNow);
        EXPECT_EQ(bill.field("收款人").asString(), "收银员甲");
        EXPECT_EQ(bill.field("结帐状态").asString(), "充值卡充值");
        EXPECT_EQ(bill.field("当前状态").asString(), "已离店");
        EXPECT_EQ(bill.field("会员姓名").asString(), name);
        // The bill stands by itself: a recharge writes no detail rows for it.
        EXPECT_EQ(count("结帐清单"), 0);

        ASSERT_EQ(previews.count(), 1);
        const RenderedReport& receipt = previews.last();
        EXPECT_EQ(receipt.caption, "会员充值报表");
        ASSERT_EQ(receipt.pageCount(), 1);
        EXPECT_EQ(receipt.page(0).sizeMm, QSizeF(58, 69));
        // The full list of texts in order, so a line added, lost or moved fails here. The times
        // carry no seconds.
        EXPECT_EQ(receipt.texts(),
                  (QStringList{"蔚川会所", "会员编号：" + number, "会员姓名：" + name,
                               "充值时间：2024-03-15 10:30", QString::fromUtf8(c.lines[0]),
                               QString::fromUtf8(c.lines[1]), QString::fromUtf8(c.lines[2]),
                               "充值员工：收银员甲"}));
    }
    // One number is used up per bill; none is skipped or taken twice.
    EXPECT_EQ(count("结帐单号"), billNumber);
    // Today's recharge lists were opened again.
    EXPECT_EQ(vexmorDMForm->ADOQ_hycz.recordCount(), billNumber);
    // Seven of the eleven cases write a count journal row: two bath-fee cards and five count
    // cards. The four stored-value cases do not.
    EXPECT_EQ(vexmorDMForm->ADOQ_hyjccz.recordCount(), 7);
}

// Opens each window from the member side and reads what its opener put there. Nothing is
// confirmed, so no recharge may be found at the end.
TEST_F(RechargeTest, OpenersFillTheirWindows) {
    test_rows::AddMember(db(), {.number = "S1", .name = "储值", .card = "储值卡", .balance = 88.5});
    test_rows::AddMember(
        db(), {.number = "B1", .name = "浴资", .card = "浴资卡", .balance = 3, .phone = "139"});
    test_rows::AddMember(db(), {.number = "C1", .name = "计次", .card = "十次卡", .phone = "137"});
    test_rows::AddCountCardType(db(), {.name = "十次卡", .value = 25});
    test_rows::AddCountItem(db(), {.member = "C1", .code = "002", .item = "搓澡", .left = 5});
    test_rows::AddCountItem(db(), {.member = "C1", .code = "003", .item = "按摩", .left = 1});
    // Shows in the stored-value window as "1.5" and makes 15.00 of the 10 typed there.
    setRatio(true, 1.5);
    modals.on("ThyczForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label7")->text(), "S1");
        EXPECT_EQ(control<QLabel>(w, "Label8")->text(), "储值");
        EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "88.50");
        EXPECT_EQ(control<QLabel>(w, "Label10")->text(), "1.5");
        EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentText(), "现金");
        EXPECT_EQ(control<QLineEdit>(w, "CurrencyEdit1")->text(), "0.00");
        control<QLineEdit>(w, "CurrencyEdit1")->setText("10");
        EXPECT_EQ(control<QLineEdit>(w, "CurrencyEdit2")->text(), "15.00");
        // Marks the window as opened for a member and not from the till; the till's test below
        // finds the other value.
        EXPECT_EQ(static_cast<ThyczForm*>(w)->CallerMode, RechargeCaller::MemberManagement);
    });
    modals.on("TyzkczForm", [](QWidget* w) {
        // Visits, so a plain 3 without decimals, although it comes from the same column as the
        // 88.50 above.
        EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "3");
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "");
        // The opener hands the phone over to the window, which later sends the recharge text to
        // it.
        EXPECT_EQ(static_cast<TyzkczForm*>(w)->MemberPhone, "139");
        // Digits only, at most nine of them.
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->maxLength(), 9);
    });
    modals.on("TjckczForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "25.00");
        // The window opens with the price of one count already typed, hence 25.00 and 1.
        EXPECT_EQ(control<QLineEdit>(w, "CurrencyEdit1")->text(), "25.00");
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "1");
        // The count follows from the amount and cannot be typed.
        EXPECT_FALSE(control<QLineEdit>(w, "Edit1")->isEnabled());
        control<QLineEdit>(w, "CurrencyEdit1")->setText("74.99");
        // 74.99 is one cent short of three counts at 25, so 2 are shown.
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "2");
        auto* grid = control<QTableView>(w, "DBGrid1");
        // Both items of this member are listed.
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_TRUE(grid->isColumnHidden(0));
        EXPECT_EQ(grid->columnWidth(1), 70);
        EXPECT_EQ(grid->columnWidth(2), 90);
        EXPECT_EQ(grid->columnWidth(3), 95);
        EXPECT_EQ(grid->columnWidth(4), 110);
        EXPECT_EQ(static_cast<TjckczForm*>(w)->MemberPhone, "137");
    });
    for (const char* m : {"S1", "B1", "C1"}) RechargeMember(recharges(), m);
    // The expectations are inside the scripts; this list proves that each window opened, and in
    // this order.
    EXPECT_EQ(modals.shown(), (QStringList{"ThyczForm", "TyzkczForm", "TjckczForm"}));
    // Closing the count window closes its item list.
    EXPECT_FALSE(vexmorDMForm->ADOQ_hyjcxx.isOpen());
    EXPECT_EQ(count("会员充值"), 0);
}

// Each refusal leaves every table as it was.
TEST_F(RechargeTest, RefusalsWriteNothing) {
    // Describes a refusal at one of two points. A row without a paid amount is refused before any
    // window opens, the others at "确定".
    struct Case {
        const char* title;
        const char* card;
        double countValue;  // 0: no type row
        bool textGate;      // recharge text on, gateway not logged in
        const char* paid;   // null: the window never opens
        const char* credited;
        const char* prompt;
        PromptKind kind;
    };
    // Where two reasons apply, the row fixes their order: a count card paid 0 with the text gate
    // closed is told about the zero first. A lone "." or "-" counts as 0. The value 0.001 is
    // positive but comes to zero whole cents, so it is refused like a negative one.
    const Case cases[] = {
        {"discount card", "折扣卡", 0, false, nullptr, nullptr, "折扣卡不能进行充值！",
         PromptKind::Warning},
        {"count value below zero", "负卡", -25, false, nullptr, nullptr,
         "单次折对金额无效，不能充值！", PromptKind::Warning},
        {"count value zero", "零卡", 0.001, false, nullptr, nullptr, "单次折对金额无效，不能充值！",
         PromptKind::Warning},
        {"stored value, not logged in", "储值卡", 0, true, "100", nullptr, "请先登录再发短信！",
         PromptKind::Warning},
        {"stored value, negative paid", "储值卡", 0, false, "-5", nullptr, "充值金额不能为负数！",
         PromptKind::Warning},
        {"stored value, negative credit", "储值卡", 0, false, "5", "-1", "充值金额不能为负数！",
         PromptKind::Warning},
        {"bath fee, not logged in", "浴资卡", 0, true, "100", nullptr, "请先登录再发短信！",
         PromptKind::Warning},
        {"bath fee, negative paid", "浴资卡", 0, false, "-5", nullptr, "充值金额不能为负数！",
         PromptKind::Warning},
        {"count card, zero before the gate", "十次卡", 25, true, "0", nullptr, "充值金额不能为零！",
         PromptKind::Error},
        {"count card, emptied amount", "十次卡", 25, false, ".", nullptr, "充值金额不能为零！",
         PromptKind::Error},
        {"count card, a lone minus", "十次卡", 25, false, "-", nullptr, "充值金额不能为零！",
         PromptKind::Error},
        {"count card, not logged in", "十次卡", 25, true, "50", nullptr, "请先登录再发短信！",
         PromptKind::Warning},
        {"count card, negative", "十次卡", 25, false, "-50", nullptr, "充值金额不能为负数！",
         PromptKind::Warning},
    };
    test_rows::AddCountCardType(db(), {.name = "十次卡", .value = 25});
    test_rows::AddCountCardType(db(), {.name = "负卡", .value = -25});
    test_rows::AddCountCardType(db(), {.name = "零卡", .value = 0.001});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString number = QStringLiteral("R%1").arg(++n);
        test_rows::AddMember(
            db(),
            {.number = number, .name = "拒", .card = QString::fromUtf8(c.card), .balance = 20});
        // Gives the snapshot a row of uses to compare, whichever card the member has.
        test_rows::AddCountItem(db(), {.member = number, .code = "002", .item = "搓澡"});
        // The fixture leaves the login state at "未登录", so switching the recharge text on is enough
        // to close the gate.
        console->SmsOnRecharge = c.textGate;
        // Taken after the member and item are added and before the window opens, so a difference
        // can only come from the recharge. It covers the table of taken bill numbers too.
        const QStringList before = snapshot();
        prompts.clear();
        const int shownBefore = modals.shown().size();
        if (c.paid) {
            // Registered just for rows that expect a window.
            modals.on(WindowOf(QString::fromUtf8(c.card)), [&c](QWidget* w) {
                control<QLineEdit>(w, "CurrencyEdit1")->setText(QString::fromUtf8(c.paid));
                if (c.credited) control<QLineEdit>(w, "CurrencyEdit2")->setText(c.credited);
                control<QPushButton>(w, "BitBtn1")->click();
                // The window stays open with what was typed.
                EXPECT_TRUE(w->isVisible());
            });
        }
        RechargeMember(recharges(), number);
        EXPECT_EQ(snapshot(), before);
        // Exactly one prompt: the first reason found ends the attempt, and no success notice
        // follows it.
        ASSERT_EQ(prompts.prompts().size(), 1);
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.prompt));
        EXPECT_EQ(prompts.last().kind, c.kind);
        // The list of shown windows runs on over the table, so the row adds one or none to it.
        EXPECT_EQ(modals.shown().size(), shownBefore + (c.paid ? 1 : 0));
    }
}

// The till passes its own texts: a name with the card type, a balance and a ratio. They are for
// display and for working out the credit, but the balance written starts from the stored one found
// by the member number.
TEST_F(RechargeTest, FromTheTillTheBalanceGoesByNumberIntoTheTillsLabel) {
    test_rows::AddMember(db(), {.number = "M001", .name = "张三", .card = "储值卡", .balance = 50});
    // Stands in for the label at the till. The callback below holds a reference to it, so it has
    // to live through both openings.
    QLabel tillBalance("40.00");
    modals.on("ThyczForm", [](QWidget* w) {
        EXPECT_EQ(static_cast<ThyczForm*>(w)->CallerMode, RechargeCaller::Settlement);
        EXPECT_EQ(control<QLabel>(w, "Label8")->text(), "张三(储值卡)");
        EXPECT_EQ(control<QLabel>(w, "Label9")->text(), "40.00");
        control<QLineEdit>(w, "CurrencyEdit1")->setText("100");
        // Uses the ratio passed in: 100 at 1.2 gives 120.00.
        EXPECT_EQ(control<QLineEdit>(w, "CurrencyEdit2")->text(), "120.00");
        control<QPushButton>(w, "BitBtn1")->click();
    });
    const auto intoTheTill = [&tillBalance](double balance) {
        tillBalance.setText(FormatMoney(balance));
    };
    // The callback receives the new balance as a number, and the caller chooses how to show it.
    windows->HyczForm->ShowForSettlement("M001", "张三(储值卡)", "40.00", "1.2", intoTheTill);
    // The stored 50, not the 40 the till showed, plus the credit.
    EXPECT_DOUBLE_EQ(memberValue("M001", "储值卡余额").toDouble(), 170);
    EXPECT_EQ(tillBalance.text(), "170.00");
    // The journal takes the name exactly as the till passed it, card type included.
    EXPECT_EQ(scalar("select [会员姓名] from [会员充值]").toString(), "张三(储值卡)");
    EXPECT_EQ(prompts.texts(), QStringList{"充值成功！当前卡内总金额为：170.00元！"});

    // Cancelled: nothing changes.
    modals.on("ThyczForm", [](QWidget* w) { control<QPushButton>(w, "BitBtn2")->click(); });
    windows->HyczForm->ShowForSettlement("M001", "张三(储值卡)", "170.00", "1", intoTheTill);
    // Still the one journal row of the first recharge.
    EXPECT_EQ(count("会员充值"), 1);
    EXPECT_EQ(tillBalance.text(), "170.00");
}

TEST_F(RechargeTest, TheRechargeTextGoesOutByteForByte) {
    LoopbackHttpServer server;
    server.reply(200,
                 "<r><message>操作成功</message>"
                 "<overage>8</overage></r>");
    loggedInGateway(server);
    // A one-digit month, day and hour and some seconds show the form of the time: the text says
    // 5月7日 09:05, with the hour padded and the seconds dropped.
    clock.set(QDateTime(QDate(2024, 5, 7), QTime(9, 5, 41)));
    setRatio(true, 1.2);
    test_rows::AddMember(
        db(), {.number = "M001", .name = "A&B", .card = "储值卡", .phone = "13800000000"});
    // At ratio 1.2 the credit is 120, and for a stored-value card the text names the credit and
    // not the 100 paid.
    recharge("M001", [](QWidget* w) { control<QLineEdit>(w, "CurrencyEdit1")->setText("100"); });
    ASSERT_EQ(server.requests().size(), 1);
    // Compared as GBK bytes. The "&" in the name has to arrive as %26, since a bare one would end
    // the content field of the form there.
    EXPECT_EQ(server.requests().first().body,
              TextToGbk("action=send&userid=\"\"&account=acc&password=pw&mobile=13800000000&"
                        "content=会员：A%26B(M001)于5月7日 09:05充值￥120.00元【蔚川软件】&\r\n"));
    EXPECT_EQ(prompts.texts(),
              (QStringList{"充值成功！当前卡内总金额为：120.00元！", "短信发送成功！"}));
    // The gateway's answer carries the texts left, 8, which replaces the 9 set at login.
    EXPECT_EQ(console->SmsRemaining, "8");
}

// The text follows the commit; whatever the gateway says, the recharge stays
// and the window closes.
TEST_F(RechargeTest, GatewayRefusalsAndFailuresLeaveTheRechargeBooked) {
    // What the gateway does and what the operator is told. A message other than the success one is
    // passed on with "！" added, so an answer without a message leaves the "！" alone; an answer
    // that cannot be read or does not come counts as a failed sending.
    struct Case {
        const char* title;
        int status;
        const char* reply;
        bool down;
        const char* said;
    };
    const Case cases[] = {
        {"accepted", 200, "<r><message>操作成功</message></r>", false, "短信发送成功！"},
        {"refused", 200, "<r><message>余额不足</message></r>", false, "余额不足！"},
        {"no message", 200, "<r><overage>1</overage></r>", false, "！"},
        {"not xml", 200, "error", false, "短信发送失败！"},
        {"server error", 500, "", false, "短信发送失败！"},
        {"server down", 200, "", true, "短信发送失败！"},
    };
    test_rows::AddMember(
        db(), {.number = "B1", .name = "浴资", .card = "浴资卡", .balance = 3, .phone = "139"});
    test_rows::AddCountCardType(db(), {.name = "十次卡", .value = 25});
    test_rows::AddMember(db(), {.number = "C1", .name = "计次", .card = "十次卡", .phone = "137"});
    int booked = 0;
    for (const Case& c : cases) {
        for (const char* member : {"B1", "C1"}) {
            SCOPED_TRACE(std::string(c.title) + " " + member);
            // A new server for every recharge, so the request count below starts at 0.
            LoopbackHttpServer server;
            server.reply(c.status, c.reply);
            loggedInGateway(server);
            // Must follow loggedInGateway, which sets the address of the running server. Port 1
            // stands for a gateway that does not answer.
            if (c.down) console->SmsGatewayUrl = "http://127.0.0.1:1/smsgbk.aspx";
            prompts.clear();
            QWidget* shown = nullptr;
            recharge(member, [&shown](QWidget* w) {
                shown = w;
                control<QLineEdit>(w, "CurrencyEdit1")->setText("75");
                // Clears the box for printing, which the check on previews at the end depends on.
                control<QCheckBox>(w, "CheckBox1")->setChecked(false);
            });
            ++booked;
            // The bills add up over six answers and two members, twelve in all; a failed text
            // neither removes a bill nor books it again.
            EXPECT_EQ(count("结帐单"), booked);
            // The notice of the recharge comes first and what the gateway led to comes last.
            ASSERT_EQ(prompts.prompts().size(), 2);
            EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.said));
            ASSERT_TRUE(shown);
            EXPECT_EQ(static_cast<QDialog*>(shown)->result(), QDialog::Accepted);
            if (!c.down) {
                ASSERT_EQ(server.requests().size(), 1);
                // The paid amount and the phone of the opener.
                const QString body = GbkToText(server.requests().first().body);
                // For these two cards the text names the paid amount.
                EXPECT_TRUE(body.contains("充值￥75.00元")) << body.toStdString();
                // The first letter of the member number tells which of the two phones to expect.
                EXPECT_TRUE(body.contains(QString("mobile=") + (member[0] == 'B' ? "139" : "137")));
            }
        }
    }
    // A cleared print box stays cleared, and no receipt was made.
    EXPECT_FALSE(control<QCheckBox>(windows->YzkczForm.get(), "CheckBox1")->isChecked());
    EXPECT_EQ(previews.count(), 0);
}

// A database failure on the last write of a recharge leaves every table as
// it was: no notice, no receipt, no text.
TEST_F(RechargeTest, AFailedLastWriteLeavesNothing) {
    LoopbackHttpServer server;
    server.reply(200, "<r><message>操作成功</message></r>");
    // With the text switched on and the gateway ready, the empty request list at the end means the
    // failure stopped the sending, not a setting.
    loggedInGateway(server);
    test_rows::AddMember(
        db(), {.number = "S1", .name = "储值", .card = "储值卡", .balance = 10, .phone = "1"});
    test_rows::AddMember(
        db(), {.number = "B1", .name = "浴资", .card = "浴资卡", .balance = 3, .phone = "2"});
    test_rows::AddCountCardType(db(), {.name = "十次卡", .value = 25});
    test_rows::AddMember(db(), {.number = "C1", .name = "计次", .card = "十次卡", .phone = "3"});
    test_rows::AddCountItem(db(), {.member = "C1", .code = "002", .item = "搓澡", .left = 1});
    // The trigger refuses the bill, after the balance and the journals have been written. If these
    // writes did not share one transaction with the bill, they would remain and the snapshot would
    // differ.
    execute(
        "create trigger [fail] before insert on [结帐单] begin select raise(abort, 'disk "
        "full'); end");
    for (const char* member : {"S1", "B1", "C1"}) {
        SCOPED_TRACE(member);
        const QStringList before = snapshot();
        modals.on(WindowOf(memberValue(member, "会员卡类型").toString()), [](QWidget* w) {
            control<QLineEdit>(w, "CurrencyEdit1")->setText("50");
            // The slot is called by name and not through a click, so that the exception comes back
            // to this line. The cast drops the result of invokeMethod.
            EXPECT_THROW(static_cast<void>(QMetaObject::invokeMethod(w, "BitBtn1Click")),
                         DatabaseError);
            EXPECT_TRUE(w->isVisible());
        });
        RechargeMember(recharges(), member);
        // The snapshot also counts the numbers taken, so the bill number drawn for the failed
        // recharge has to be given back with the rest.
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(previews.count(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(RechargeTest, RechargesAndSettlementsShareTheDaysNumbers) {
    test_rows::AddMember(db(), {.number = "S1", .name = "储值", .card = "储值卡"});
    auto once = [this] {
        recharge("S1", [](QWidget* w) { control<QLineEdit>(w, "CurrencyEdit1")->setText("1"); });
    };
    once();
    // Takes a number as a settlement would, between two recharges. It gets 0002 after the first
    // recharge, and the later ones go on with 0003 and 0004.
    EXPECT_EQ(TakeDailyNumber(DailyNumberKind::SettledBill), "ZD202403150002");
    once();
    once();
    // Ordered by rowid to read the bills as they were inserted; 0002 is absent because that number
    // was taken without writing a bill.
    EXPECT_EQ(scalar("select group_concat([帐单号]) from (select [帐单号] from [结帐单] order by "
                     "rowid)")
                  .toString(),
              "ZD202403150001,ZD202403150003,ZD202403150004");
}

// The 58 mm slip keeps every line inside its margins, but the fifth (the paid
// amount with its method for the other cards), which runs on to 2 mm before
// the paper's edge: the count line, which names the operator's card type,
// wraps into the room above the last line.
TEST_F(RechargeTest, TheReceiptsLinesStayInsideTheSlip) {
    test_rows::AddMember(db(),
                         {.number = "C1", .name = "欧阳长名字", .card = "十次卡全身按摩套餐"});
    test_rows::AddCountCardType(db(), {.name = "十次卡全身按摩套餐", .value = 25});
    // 12345.5 at 25 a count is 493.82, so 493 counts, which together with the long card type makes
    // the longest line of the slip.
    recharge("C1", [](QWidget* w) { control<QLineEdit>(w, "CurrencyEdit1")->setText("12345.5"); });
    ASSERT_EQ(previews.count(), 1);
    const RenderedPage& slip = previews.last().page(0);
    // Seven lines and not eight: no venue is set in this test, so the title is left out.
    ASSERT_EQ(slip.textRuns.size(), 7u);
    for (const TextRun& line : slip.textRuns) {
        const bool fifth = line.text.startsWith("充值方式：");
        // The slip is 58 mm wide: 56 leaves the 2 mm for the fifth line, 53 leaves 5 mm for the
        // others. The extra 0.01 absorbs rounding in the conversion to millimetres.
        EXPECT_LE(line.rectMm.right(), fifth ? 56.01 : 53.01) << line.text.toStdString();
    }
    const TextRun* counts = slip.findText("储值折对次数：493次（十次卡全身按摩套餐）");
    ASSERT_NE(counts, nullptr);
    EXPECT_TRUE(counts->wordWrap);
    // The wrapped line may grow downwards only as far as the top of the last line, or the two
    // would print over each other.
    EXPECT_LE(counts->rectMm.bottom(), slip.findText("充值员工：收银员甲")->rectMm.top());
}

TEST_F(RechargeTest, TheReceiptsTitleIsTheVenueOfTheLastLogIn) {
    test_rows::AddMember(db(), {.number = "S1", .name = "停卡", .card = "储值卡"});
    // A blocked card is recharged all the same.
    execute("update [会员信息] set [当前状态]='停用'");
    auto once = [this] {
        recharge("S1", [](QWidget* w) { control<QLineEdit>(w, "CurrencyEdit1")->setText("5"); });
    };
    once();
    ASSERT_EQ(previews.count(), 1);
    EXPECT_FALSE(previews.last().hasText("会员充值"));
    EXPECT_EQ(previews.last().texts().first(), "会员编号：S1");

    // The new name reaches the receipt through the console, without touching the receipt window.
    // The first slip above has no title because no venue had been shown yet.
    console->ShowCompanyName("湖畔会所");
    once();
    ASSERT_EQ(previews.count(), 2);
    EXPECT_EQ(previews.last().texts().first(), "湖畔会所");
    // Two recharges of 5 were booked although the card's state is "停用".
    EXPECT_DOUBLE_EQ(memberValue("S1", "储值卡余额").toDouble(), 10);
}

}  // namespace
}  // namespace membertest
