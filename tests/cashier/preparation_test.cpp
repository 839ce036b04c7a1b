/*
 * Fills a test database with open bills, loads the settlement window with them and checks the
 * list, the figures and the captions it shows before anything is settled. The rows come from
 * SetUp; a test adds settings or bills of its own and then calls prepare or prepareChosen, which
 * load the window afresh. The first test runs a table of discount settings over the same bills, so
 * each case must begin by switching off what an earlier one left on. Widgets are found by object
 * name, so renaming one in the form breaks these checks.
 */
#include <QAction>

#include "cashier_fixture.h"

namespace {

using namespace cashiertest;

class PreparationTest : public CashierFixture {
  protected:
    // The base SetUp comes first because the rows below go into the database it prepares.
    void SetUp() override {
        CashierFixture::SetUp();
        // G1 carries no flag: it counts toward the minimum and takes the whole-house, consumption
        // and scheme rates.
        AddGoods(db(), {.code = "G1", .name = "啤酒"});
        AddGoods(db(), {.code = "G2", .name = "果盘", .noMinimum = true});
        AddGoods(db(), {.code = "G3", .name = "套餐", .freeTicket = true});
        AddGoods(db(), {.code = "G5", .name = "香烟", .noDiscount = true});
        // A01: minimum 200, ordinary 150, outside 30.
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
        // The minimum is a line of the bill like the others. The window shows in its place only
        // the part not yet reached: 200 - 3 * 50 = 50 when no discount applies.
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "abc123",
                       .item = "最低消费",
                       .price = 200});
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "G1",
                       .item = "啤酒",
                       .price = 50,
                       .quantity = 3});
        // G2 has noMinimum, so its 30 does not count toward the 200. If it did, the top-up would
        // be 20 and not 50.
        AddLine(db(),
                {.bill = "KD1", .wristband = "A01", .code = "G2", .item = "果盘", .price = 30});
        // A02: a ticket and goods that make it free.
        AddOpenBill(db(), {.bill = "KD2", .wristband = "A02"});
        AddLine(db(),
                {.bill = "KD2", .wristband = "A02", .code = "001", .item = "门票", .price = 40});
        // G3 carries freeTicket: its presence on the bill brings the 40 of the ticket line down to
        // 0, which leaves 60.
        AddLine(db(),
                {.bill = "KD2", .wristband = "A02", .code = "G3", .item = "套餐", .price = 60});
        // A03: the room's free ticket (rate 0), beer and goods never discounted.
        AddOpenBill(db(), {.bill = "KD3", .wristband = "A03"});
        AddLine(db(), {.bill = "KD3",
                       .wristband = "A03",
                       .code = "001",
                       .item = "门票",
                       .price = 40,
                       .rate = 0});
        AddLine(db(),
                {.bill = "KD3", .wristband = "A03", .code = "G1", .item = "啤酒", .price = 50});
        AddLine(db(),
                {.bill = "KD3", .wristband = "A03", .code = "G5", .item = "香烟", .price = 20});
        // A04 and A05: 123.5, the second with a deposit above it.
        AddOpenBill(db(), {.bill = "KD4", .wristband = "A04"});
        AddLine(db(),
                {.bill = "KD4", .wristband = "A04", .code = "G1", .item = "啤酒", .price = 123.5});
        AddOpenBill(db(), {.bill = "KD5", .wristband = "A05", .deposit = 127.2});
        AddLine(db(),
                {.bill = "KD5", .wristband = "A05", .code = "G1", .item = "啤酒", .price = 123.5});
        // Three schemes for the one scheme case. A01 reaches the 100 of the member scheme, but a
        // guest may not have it; 500 is out of reach; so the general scheme from 50 applies.
        InsertRow(db(), "优惠方案", {{"方案名称", "会员方案"}, {"消费金额", 100}, {"会员方案", 1}});
        InsertRow(db(), "优惠方案", {{"方案名称", "通用方案"}, {"消费金额", 50}});
        InsertRow(db(), "优惠方案", {{"方案名称", "高额方案"}, {"消费金额", 500}});
        // Detail rows are tied to their scheme by its name. Only the general scheme has any, so
        // picking another one would leave the rates at 1.
        InsertRow(db(), "优惠明细",
                  {{"方案名称", "通用方案"}, {"项目名称", "啤酒"}, {"打折比例", 0.5}});
        InsertRow(db(), "优惠明细",
                  {{"方案名称", "通用方案"}, {"项目名称", "果盘"}, {"打折比例", 0.5}});
    }
};

TEST_F(PreparationTest, DiscountRulesFreeTicketMinimumAndRounding) {
    // A rule can end the search even when it gives nothing: with the consumption rate limited to
    // members, a guest gets neither the 0.9 nor the fixed 9 that is switched on as well.
    const struct {
        const char* name;
        const char* wristband;
        const char* settings;  // assignments on [消费设置]
        QStringList lines;
        // The sum after rates and top-up, but before a fixed reduction and before rounding: with a
        // reduction of 10 it stays 230.00 while 220.00 is due.
        const char* listSum;    // Label25
        // What the rules took off the undiscounted total. On A01 at 0.8 this is 6 and not 36,
        // because beer at 120 raises the top-up from 50 to 80 and only the fruit gets cheaper. A
        // ticket freed by goods counts here with its 40; one that already had rate 0 does not.
        const char* reduction;  // Label27
        // Shows the whole-house or the consumption rate. A scheme has its rates per item and
        // leaves 无.
        const char* rate;       // Label24
        // After deposit and rounding. Cutting wins when both roundings are on, so 123.5 gives 123.
        // Below zero, 123.5 - 127.2 = -3.7 is expected as -3.00, which is what adding 0.5 and
        // dropping the fraction gives; the nearest whole number would be -4.
        const char* due;        // Label3
    } cases[] = {
        {"no rule: the minimum topped up",
         "A01",
         "[结帐取整]=0",
         {"最低消费补差@1=50", "啤酒@1=150", "果盘@1=30"},
         "230.00",
         "0.00",
         "无",
         "230.00"},
        {"whole house 0.8",
         "A01",
         "[启用全场打折]=1,[全场打折比率]=0.8,[启用消费优惠]=1,[优惠金额]=9",
         {"最低消费补差@1=80", "啤酒@0.8=120", "果盘@0.8=24"},
         "224.00",
         "6.00",
         "0.8",
         "224.00"},
        {"consumption rate at exactly T",
         "A01",
         "[启用消费打折]=1,[消费打折金额]=230,[消费打折]=0.9,[非会员打折]=1",
         {"最低消费补差@1=65", "啤酒@0.9=135", "果盘@0.9=27"},
         "227.00",
         "3.00",
         "0.9",
         "227.00"},
        {"consumption rate for members only stops the search",
         "A01",
         "[启用消费打折]=1,[消费打折金额]=0,[消费打折]=0.9,[会员打折]=1,[启用消费优惠]=1,[优惠金额]"
         "=9",
         {"最低消费补差@1=50", "啤酒@1=150", "果盘@1=30"},
         "230.00",
         "0.00",
         "无",
         "230.00"},
        {"consumption rate below its threshold",
         "A01",
         "[启用消费打折]=1,[消费打折金额]=230.01,[消费打折]=0.9",
         {"最低消费补差@1=50", "啤酒@1=150", "果盘@1=30"},
         "230.00",
         "0.00",
         "无",
         "230.00"},
        {"fixed reduction F",
         "A01",
         "[启用消费优惠]=1,[消费优惠金额]=230,[优惠金额]=10",
         {"最低消费补差@1=50", "啤酒@1=150", "果盘@1=30"},
         "230.00",
         "10.00",
         "无",
         "220.00"},
        {"scheme: the member scheme filtered out",
         "A01",
         "[启用消费打折方案]=1",
         {"最低消费补差@1=125", "啤酒@0.5=75", "果盘@0.5=15"},
         "215.00",
         "15.00",
         "无",
         "215.00"},
        {"free ticket",
         "A02",
         "[结帐取整]=0",
         {"门票@0=0", "套餐@1=60"},
         "60.00",
         "40.00",
         "无",
         "60.00"},
        {"free ticket after the whole-house rate",
         "A02",
         "[启用全场打折]=1,[全场打折比率]=0.8",
         {"门票@0=0", "套餐@0.8=48"},
         "48.00",
         "52.00",
         "0.8",
         "48.00"},
        {"a room's free ticket stays free, 不打折 goods keep their price",
         "A03",
         "[启用全场打折]=1,[全场打折比率]=0.8",
         {"门票@0=0", "啤酒@0.8=40", "香烟@1=20"},
         "60.00",
         "10.00",
         "0.8",
         "60.00"},
        {"the same under the consumption rate",
         "A03",
         "[启用消费打折]=1,[消费打折]=0.5",
         {"门票@0=0", "啤酒@0.5=25", "香烟@1=20"},
         "45.00",
         "25.00",
         "0.5",
         "45.00"},
        {"rounded half up",
         "A04",
         "[结帐四舍五入]=1",
         {"啤酒@1=123.5"},
         "123.50",
         "0.00",
         "无",
         "124.00"},
        {"cut",
         "A04",
         "[结帐取整]=1,[结帐四舍五入]=1",
         {"啤酒@1=123.5"},
         "123.50",
         "0.00",
         "无",
         "123.00"},
        {"a deposit above the bill",
         "A05",
         "[结帐四舍五入]=1",
         {"啤酒@1=123.5"},
         "123.50",
         "0.00",
         "无",
         "-3.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the switches and thresholds go back to 0 each time.
        // Rates and amounts not named here keep the value of an earlier case, which has no effect
        // while their switch is 0.
        setting("消费设置",
                "[结帐取整]=0,[结帐四舍五入]=0,[启用全场打折]=0,[启用消费打折]=0,[会员打折]=0,"
                "[非会员打折]=0,[启用消费优惠]=0,[会员优惠]=0,[非会员优惠]=0,[消费优惠金额]=0,"
                "[消费打折金额]=0,[启用消费打折方案]=0");
        // A case names only what differs from the reset. With both 会员打折 and 非会员打折 left at 0 the
        // consumption rate still reaches a guest, as the 0.5 case on A03 shows.
        setting("消费设置", c.settings);
        prepare(c.wristband);
        EXPECT_EQ(listLines(), c.lines);
        EXPECT_EQ(text("Label25"), c.listSum);
        EXPECT_EQ(text("Label27"), c.reduction);
        EXPECT_EQ(text("Label24"), c.rate);
        EXPECT_EQ(text("Label3"), c.due);
        // The payment field starts with the amount due, so an unchanged field pays exactly that.
        EXPECT_EQ(child<MoneyEdit>("CurrencyEdit2")->text(), c.due);
    }
}

TEST_F(PreparationTest, FillsTheWindowForTheWholeBill) {
    // Two wristbands on one bill: 50 + 2 * 50 = 150 consumed, less deposits of 20 + 30, leaves 100
    // due.
    AddOpenBill(db(), {.bill = "KD6",
                       .wristband = "A06",
                       .deposit = 20,
                       .arrival = QDateTime(QDate(2024, 3, 15), QTime(9, 0))});
    AddOpenBill(db(), {.bill = "KD6",
                       .wristband = "A07",
                       .deposit = 30,
                       .arrival = QDateTime(QDate(2024, 3, 15), QTime(8, 30))});
    AddLine(db(), {.bill = "KD6", .wristband = "A06", .code = "G1", .item = "啤酒", .price = 50});
    AddLine(db(), {.bill = "KD6",
                   .wristband = "A07",
                   .code = "G1",
                   .item = "啤酒",
                   .price = 50,
                   .quantity = 2});
    // The last number taken that day ends in 0007, so the window has to offer 0008.
    execute(
        "insert into [结帐单号] ([开单日期],[单据号]) values('2024-03-15 "
        "00:00:00','ZD202403150007')");
    console->VoicePromptEnabled = true;
    QList<double> voiceStarts;
    form().StartAmountAnnouncement = [&voiceStarts](double amount) { voiceStarts << amount; };

    prepare("A06");
    EXPECT_EQ(form().windowTitle(), "收银结账（结账单号：ZD202403150008）");
    EXPECT_EQ(text("Label17"), "ZD202403150008");
    EXPECT_EQ(count("结帐单号"), 1) << "the number is only previewed";
    EXPECT_EQ(text("Label18"), "多个手牌");
    EXPECT_EQ(text("Label26"), "50.00");
    EXPECT_EQ(text("Label19"), "0.00");
    EXPECT_EQ(text("Label20"), "150.00");
    EXPECT_EQ(text("Label3"), "100.00");
    EXPECT_EQ(text("Label21"), "普通宾客");
    EXPECT_EQ(text("Label22"), "无");
    EXPECT_EQ(text("Label23"), "无");
    EXPECT_EQ(text("Label28"), "0.00");
    EXPECT_EQ(text("Label8"), "当前积分：");
    EXPECT_EQ(text("Label14"), "宾客支付：");
    EXPECT_EQ(text("Panel9"), "多个手牌 消费清单  合计：150.00");
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), "普通宾客");
    EXPECT_EQ(child<QComboBox>("ComboBox1")->currentText(), "现金");
    EXPECT_EQ(form().BillNumber, "KD6");
    EXPECT_EQ(form().WristbandNumber, "A06");
    EXPECT_EQ(form().SettleMode, SettleScope::OneBill);
    // Opened through A06, the bill shows that wristband's arrival, although A07 came half an hour
    // earlier.
    EXPECT_EQ(form().ArrivalTime, QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    EXPECT_EQ(voiceStarts, QList<double>{100});
    // Ten lines from SetUp and the two added above.
    EXPECT_EQ(count("顾客消费"), 12) << "the open bill stays as it is";

    // The second argument limits the settlement to A07 itself, so the 50 and the deposit of 20 on
    // A06 drop out.
    prepare("A07", true);
    EXPECT_EQ(text("Label18"), "A07");
    EXPECT_EQ(text("Label26"), "30.00");
    EXPECT_EQ(text("Label25"), "100.00");
    EXPECT_EQ(text("Panel9"), "A07 消费清单  合计：100.00");
    EXPECT_EQ(form().WristbandNumber, "A07");

    prepareChosen({"A07", "A04"});
    // The chosen wristbands come from two bills, KD6 and KD4, so neither number is expected here
    // but a fixed text.
    EXPECT_EQ(form().BillNumber, "123");
    EXPECT_EQ(form().SettleMode, SettleScope::ChosenWristbands);
    // The number is that of the last wristband chosen, while the arrival below is the 8:30 of A07
    // and not the 9:00 of A04.
    EXPECT_EQ(form().WristbandNumber, "A04");
    EXPECT_EQ(form().ArrivalTime, QDateTime(QDate(2024, 3, 15), QTime(8, 30)));
    EXPECT_EQ(text("Label18"), "多个手牌");
    EXPECT_EQ(text("Label26"), "30.00");
    EXPECT_EQ(listLines(), (QStringList{"啤酒@1=100", "啤酒@1=123.5"}));
    // Sorting by rowid gives the order of staging, so the first record must be the first wristband
    // chosen.
    Query staged(db(), "select [手牌号] from [结帐手牌区] order by rowid");
    staged.open();
    EXPECT_EQ(staged.recordCount(), 2);
    EXPECT_EQ(staged.field(0).asString(), "A07");

    // A single chosen wristband is shown by its number, and nothing of the previous choice, such
    // as the 8:30 arrival, may remain.
    prepareChosen({"A04"});
    EXPECT_EQ(text("Label18"), "A04");
    EXPECT_EQ(form().ArrivalTime, QDateTime(QDate(2024, 3, 15), QTime(9, 0)));

    // Earlier prompts are dropped so that the comparison sees only the refusal of an empty choice.
    prompts.clear();
    prepareChosen({});
    EXPECT_EQ(prompts.texts(),
              QStringList{"请选择要结帐的手牌，并将其添加到\n“待结帐手牌”区后再进行结帐！"});
}

TEST_F(PreparationTest, AnOccupiedRoomWithoutBillGivesAnEmptyList) {
    // Without a bill there is nothing to sum up, yet the window must still load and show zeros.
    prepare("888");
    EXPECT_TRUE(form().BillNumber.isEmpty());
    EXPECT_TRUE(listLines().isEmpty());
    for (const char* label : {"Label19", "Label20", "Label25", "Label26", "Label27", "Label3"})
        EXPECT_EQ(text(label), "0.00") << label;
}

}  // namespace
