/*
 * Renders the receipt of a prepared bill through the window's print button and checks its length,
 * texts, positions and card line. SetUp adds three members with different cards, and bill adds a
 * wristband with as many beer lines as a test needs. The print callback runs while the window is
 * open, and the rendered page is then read from the recorded previews. Printing does not settle
 * the bill, so one wristband can be prepared and printed again and again.
 */
#include "cashier/settlement_receipt.h"

#include <QPushButton>

#include "cashier_fixture.h"

namespace {

using namespace cashiertest;

class ReceiptTest : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        execute(
            "update [用户信息] set "
            "[用户名称]='蔚川会所',[联系电话]='0571-1234',[联系地址]='湖畔路1号'");
        AddMember(db(), {.number = "M1", .name = "甲", .card = "储值卡", .balance = 88.5});
        AddMember(db(), {.number = "M2", .name = "乙", .card = "折扣卡"});
        AddMember(db(), {.number = "M3", .name = "丙", .card = "浴资卡", .balance = 7});
    }
    // Each line costs 12.5 and the deposit is 10, so two lines give 25.00 in total and 15.00
    // received.
    void bill(const QString& wristband, int lines) {
        AddOpenBill(db(), {.bill = "KD" + wristband, .wristband = wristband, .deposit = 10});
        for (int i = 0; i < lines; ++i)
            AddLine(db(), {.bill = "KD" + wristband,
                           .wristband = wristband,
                           .code = "G1",
                           .item = "啤酒",
                           .price = 12.5,
                           .waiter = "T7"});
    }
    static void print(QWidget* w) { control<QPushButton>(w, "BitBtn3")->click(); }
};

TEST_F(ReceiptTest, LengthFollowsTheLines) {
    // An empty list takes 85.6 mm and each line adds 6 mm: 3 lines give 85.6 + 18 = 103.6.
    const struct {
        const char* wristband;
        int lines;
        double lengthMm;
    } cases[] = {{"A01", 0, 85.6}, {"A02", 3, 103.6}, {"A03", 10, 145.6}};
    for (const auto& c : cases) {
        bill(c.wristband, c.lines);
        prepare(c.wristband, false, print);
        ASSERT_EQ(previews.count(), 1);
        const RenderedReport& r = previews.last();
        EXPECT_EQ(r.caption, "结帐单");
        ASSERT_EQ(r.pageCount(), 1);
        EXPECT_DOUBLE_EQ(r.page(0).sizeMm.height(), c.lengthMm) << c.wristband;
        EXPECT_DOUBLE_EQ(r.page(0).sizeMm.width(), 58);
        EXPECT_TRUE(r.hasText("谢谢光临，欢迎再次惠顾！"));
        // Cleared after the last use of the report, so that the next round again finds exactly
        // one.
        previews.clear();
    }
    EXPECT_DOUBLE_EQ(ReceiptLengthMm(1), 91.6);
    EXPECT_EQ(count("结帐单"), 0) << "printing the list writes nothing";
}

TEST_F(ReceiptTest, TheTextsOfACashBill) {
    bill("A01", 2);
    prepare("A01", false, print);
    const RenderedReport& r = previews.last();
    for (const char* t :
         {"蔚川会所", "收银时间：24-03-15 10:30", "结帐单号：ZD202403150001", "收 银 员：超级用户",
          "宾客姓名：普通宾客", "手牌", "消费项目", "金额", "服务生", "A01", "啤酒", "12.50", "T7",
          "合计：25.00", "押金：10.00", "优惠：0.00", "实收：15.00(现金)", "电话：0571-1234",
          "地址：湖畔路1号"}) {
        EXPECT_TRUE(r.hasText(QString::fromUtf8(t))) << t << "\n"
                                                     << r.texts().join('|').toStdString();
    }
    const TextRun* venue = r.page(0).findText("蔚川会所");
    ASSERT_NE(venue, nullptr);
    EXPECT_EQ(venue->font.family, "华文中宋");
    EXPECT_TRUE(venue->font.bold());
    EXPECT_EQ(venue->font.pointSize, 12);
    // The figures one per line at the left, the total and the discount where
    // the design has them, the deposit and the amount received under them.
    const double summaryTop = 5 + 28.8 + 5.3 + 2 * 5.3;
    const struct {
        const char* text;
        double top;
    } figures[] = {{"合计：25.00", 2.1},
                   {"优惠：0.00", 6.9},
                   {"押金：10.00", 11.6},
                   {"实收：15.00(现金)", 16.4},
                   {"谢谢光临，欢迎再次惠顾！", 27.1},
                   {"地址：湖畔路1号", 36.6}};
    for (const auto& f : figures) {
        const TextRun* run = r.page(0).findText(QString::fromUtf8(f.text));
        ASSERT_NE(run, nullptr) << f.text;
        EXPECT_NEAR(run->rectMm.left(), 5, 0.01) << f.text;
        EXPECT_NEAR(run->rectMm.top(), summaryTop + f.top, 0.01) << f.text;
    }
    EXPECT_EQ(r.page(0).lines.size(), 2u);
}

TEST_F(ReceiptTest, CardLinesAndTheStatusBoxAmount) {
    // One bill serves all the cases below.
    bill("A01", 1);
    const struct {
        const char* member;
        const char* name;
        const char* kind;
        const char* label;
        const char* cardLine;
    } cases[] = {{"M1", "甲", "储值卡", "甲(储值卡)", "卡内余额：88.50"},
                 {"M2", "乙", "折扣卡", "乙(折扣卡)", ""},
                 {"M3", "丙", "浴资卡", "丙(浴资卡)", "剩余次数：7"}};
    for (const auto& c : cases) {
        prepare("A01", false, [&](QWidget* w) {
            changeBill(w, [&c](SettlementBill& bill) {
                // No balance is given here, yet 88.50 and 7 are expected. They have to come from
                // the member rows added in SetUp.
                bill.member = BillMember{.number = c.member, .name = c.name, .cardKind = c.kind};
            });
            print(w);
        });
        const RenderedReport& r = previews.last();
        EXPECT_TRUE(r.hasText(QStringLiteral("宾客姓名：") + c.label));
        // A member with neither kind of card has an empty expected text, and then neither caption
        // may appear.
        EXPECT_EQ(r.containsText("卡内余额") || r.containsText("剩余次数"), *c.cardLine != 0);
        if (*c.cardLine) {
            EXPECT_TRUE(r.hasText(c.cardLine)) << c.cardLine;
        }
    }
    prepare("A01", false, [](QWidget* w) {
        // A complimentary bill prints 0.00 but still names the method chosen in the window, here
        // index 2.
        control<QComboBox>(w, "ComboBox1")->setCurrentIndex(2);
        control<QCheckBox>(w, "CheckBox3")->click();
        print(w);
    });
    EXPECT_TRUE(previews.last().hasText("实收：0.00(微信)"));
}

}  // namespace
