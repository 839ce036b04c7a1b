/*
 * Types a card number or phone into the cashier window, presses Enter and checks what becomes of
 * the member's details, the payment controls and the bill. SetUp stores two open bills, the
 * members with their levels, past settlements and photos. A test then sets the switches with
 * baseline() and calls identify(), whose snapshot is compared with tables of expected values.
 * Opened windows and password requests add up over a test, so the loops check them once at the
 * end, while prompts are cleared where each case has its own.
 */
#include "cashier/member_identification.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "cashier/card_items_window.h"
#include "cashier/combined_payment_window.h"
#include "cashier_fixture.h"
#include "core/card_password_prompt.h"

namespace {

using namespace cashiertest;

// Takes the place of the password dialog: it notes the stored password it is handed and returns a
// preset answer. The default, false, plays a cancelled dialog, so a test that needs a confirmed
// password sets answer before identify().
class AnsweringPasswordPrompt : public CardPasswordPrompt {
  public:
    bool ConfirmCardPassword(const QString& stored) override {
        asked << stored;
        return answer;
    }
    QStringList asked;
    bool answer = false;
};

// What the cashier window shows after the Enter in Edit1.
struct Shown {
    QString edit1;
    bool edit1Enabled = true;
    QString name, level, balanceCaption, balance, payCaption;
    bool payReadOnly = false;
    QString method;
    bool methodEnabled = true;
    QString rate, listSum, reduction, due, pay, title;
    bool photoShown = false;
    QStringList lines;
};

class MemberIdentificationTest : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        AddGoods(db(), {.code = "G1", .name = "啤酒"});
        // Without discount the cigarettes stay at rate 1 under every pricing tested here, so their
        // 50 is part of each expected sum.
        AddGoods(db(), {.code = "G5", .name = "香烟", .noDiscount = true});
        // A01: T 380; at goods 0.9 and room 0.8 the list is 319.
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01", .deposit = 9});
        // T is 200 + 80 + 25 × 2 + 50 + 30 × 0 = 380. At the level the rooms make 160 + 64, the
        // beer 45 and the cigarettes 50, together 319. The deposit of 9 comes off the amount due
        // only, which gives 371 and 310.
        AddLine(
            db(),
            {.bill = "KD1", .wristband = "A01", .code = "888", .item = "888包间", .price = 200});
        AddLine(
            db(),
            {.bill = "KD1", .wristband = "A01", .code = "bcd234", .item = "包间费", .price = 80});
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "G1",
                       .item = "啤酒",
                       .price = 25,
                       .quantity = 2});
        AddLine(db(),
                {.bill = "KD1", .wristband = "A01", .code = "G5", .item = "香烟", .price = 50});
        // The line's own rate of 0 has to survive repricing: each list expected for A01 ends with
        // 门票@0=0.
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "001",
                       .item = "门票",
                       .price = 30,
                       .rate = 0});
        // A02: the same with a minimum of 350.
        AddOpenBill(db(), {.bill = "KD2", .wristband = "A02"});
        // The minimum is a line of the bill whose price is the amount to reach. At full price the
        // other lines come to 380 and pass it; at the level they come to 319, so this line becomes
        // a top-up of 350 - 319 = 31.
        AddLine(db(), {.bill = "KD2",
                       .wristband = "A02",
                       .code = "abc123",
                       .item = "最低消费",
                       .price = 350});
        AddLine(
            db(),
            {.bill = "KD2", .wristband = "A02", .code = "888", .item = "888包间", .price = 200});
        AddLine(
            db(),
            {.bill = "KD2", .wristband = "A02", .code = "bcd234", .item = "包间费", .price = 80});
        AddLine(db(), {.bill = "KD2",
                       .wristband = "A02",
                       .code = "G1",
                       .item = "啤酒",
                       .price = 25,
                       .quantity = 2});
        AddLine(db(),
                {.bill = "KD2", .wristband = "A02", .code = "G5", .item = "香烟", .price = 50});

        level("金卡", 0.9, 0.8);
        level("限次卡", 1, 1, 2);
        member("M01", "张三", "折扣卡", 0, "金卡", "13800000001");
        execute("update [会员信息] set [当前积分]=120 where [会员编号]='M01'");
        member("M02", "李四", "储值卡", 500, "金卡");
        member("M03", "王五", "储值卡", 300.5, "金卡");
        // Lets this stored value card have the level's rates on its lines. M02 lacks the flag and
        // pays full price, though the window's rate fields still become 0.9 and 0.8.
        execute("update [会员信息] set [储值卡打折]=1 where [会员编号]='M03'");
        member("M04", "停卡", "折扣卡", 0, "金卡");
        execute("update [会员信息] set [当前状态]='停用' where [会员编号]='M04'");
        member("M05", "过期", "折扣卡", 0, "金卡");
        member("M06", "今天", "折扣卡", 0, "金卡");
        member("M07", "永久", "折扣卡", 0, "金卡");
        // M05 and M06 stand on either side of the limit: on the test's day, the 15th, a card valid
        // until the 14th is refused and one valid until the 15th still works.
        execute(
            "update [会员信息] set [永久会员]=0,[有效日期]='2024-03-14 00:00:00' where "
            "[会员编号]='M05'");
        execute(
            "update [会员信息] set [永久会员]=0,[有效日期]='2024-03-15 00:00:00' where "
            "[会员编号]='M06'");
        execute(
            "update [会员信息] set [永久会员]=1,[有效日期]='2020-01-01 00:00:00' where "
            "[会员编号]='M07'");
        member("M08", "限次", "折扣卡", 0, "限次卡");
        member("M09", "限次二", "折扣卡", 0, "限次卡");
        // Today: M08 settled twice (once complimentary) and recharged;
        // M09 settled once, recharged, and settled yesterday.
        settled("ZD1", "M08", "已结帐", kNow.addSecs(-3600));
        // Midnight is the first moment of today and must count. With ZD1 it makes two uses, which
        // reaches the limit of 2; the recharge ZD3 adds nothing.
        settled("ZD2", "M08", "免费", QDateTime(kNow.date(), QTime(0, 0, 0)));
        settled("ZD3", "M08", "充值卡充值", kNow.addSecs(-60));
        // The last second of today must count as well. It is M09's single use, one below the
        // limit, since the recharge and yesterday's bill stay out.
        settled("ZD4", "M09", "挂帐", QDateTime(kNow.date(), QTime(23, 59, 59)));
        settled("ZD5", "M09", "充值卡充值", kNow);
        settled("ZD6", "M09", "已结帐", kNow.addDays(-1));
        // Two members share a phone: the one entered first is taken.
        member("M11", "先录", "折扣卡", 0, "金卡", "13900000000");
        // M10 has the smaller number but is inserted second, so finding M11 by this phone shows
        // that the order of entry decides and not the number.
        member("M10", "后录", "折扣卡", 0, "金卡", "13900000000");
        member("M12", "有密码", "折扣卡", 0, "金卡");
        execute("update [会员信息] set [密码]='$argon2id$stored' where [会员编号]='M12'");
        // For these two kinds of card the balance is a count of uses left, not money.
        member("M13", "计次", "次卡A", 5, "金卡");
        member("M14", "浴资", "浴资卡", 3, "金卡");

        // Photos: a picture, a file that is no picture, a missing file.
        const QString picture = folder().path() + "/m01.png";
        QImage image(8, 8, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        image.fill(Qt::red);
        image.save(picture);
        const QString broken = folder().path() + "/m02.jpg";
        QFile file(broken);
        file.open(QIODevice::WriteOnly);
        // This file exists but cannot be decoded as a picture, a different failure from M03's
        // path, where there is no file at all.
        file.write("\xFF\xD8\xFF not a picture");
        file.close();
        photo("M01", picture);
        photo("M02", broken);
        photo("M03", folder().path() + "/missing.jpg");

        windows->SetCardPasswordPrompt(&password);
        // A combined payment that opens is closed at once and still listed in modals.shown(), so a
        // test can tell that none opened.
        modals.always("TlhjzForm", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    }
    void TearDown() override {
        // The windows were given a pointer to a member of this fixture, so it is taken back before
        // the base teardown and before password is destroyed.
        windows->SetCardPasswordPrompt(nullptr);
        CashierFixture::TearDown();
    }

    void level(const QString& name, double goods, double room, int limit = 0) {
        InsertRow(db(), "会员等级",
                  {{"会员等级", name},
                   {"商品打折", goods},
                   {"房间费打折", room},
                   {"限制使用", limit > 0},
                   {"限制次数", limit}});
    }
    // Without a phone the member gets a 1 before the number, such as 1M03. Members then share a
    // phone only where a test says so, and a search by phone finds the one intended.
    void member(const QString& number, const QString& name, const QString& card, double balance,
                const QString& level, const QString& phone = {}) {
        AddMember(db(), {.number = number,
                         .name = name,
                         .card = card,
                         .balance = balance,
                         .phone = phone.isEmpty() ? "1" + number : phone,
                         .level = level});
    }
    // The path is bound, not written into the SQL text, so a quote in the temporary folder's name
    // cannot break the statement.
    void photo(const QString& number, const QString& path) {
        Query q(db(), "update [会员信息] set [照片]=:zp where [会员编号]=:hybh");
        q.bindText("zp", path);
        q.bindText("hybh", number);
        q.exec();
    }
    // The time is stored as text. Without an AM/PM part hh is the 24-hour clock, so 23:59:59 stays
    // the end of the day and the comparison by date holds.
    void settled(const QString& bill, const QString& number, const QString& state,
                 const QDateTime& at) {
        InsertRow(db(), "结帐单",
                  {{"帐单号", bill},
                   {"会员编号", number},
                   {"结帐状态", state},
                   {"收款时间", at.toString("yyyy-MM-dd hh:mm:ss")}});
    }

    // Types into Edit1 and presses Enter inside the prepared window; the
    // window is read before it closes. `before` runs first (a signing
    // discount granted, for instance).
    Shown identify(
        const QString& wristband, const QString& typed,
        std::function<void(TsyjzForm&)> before = [](TsyjzForm&) {}) {
        Shown s;
        // The controls are read inside the callback because they have to be seen while the window
        // is open: after reject() Panel5, for one, would no longer count as visible.
        prepare(wristband, false, [&](QWidget* w) {
            before(form());
            auto* edit = control<QLineEdit>(w, "Edit1");
            edit->setText(typed);
            // keyClick returns after the edit has handled the key, so the reads below see the
            // outcome of the identification.
            QTest::keyClick(edit, Qt::Key_Return);
            s.edit1 = edit->text();
            s.edit1Enabled = edit->isEnabled();
            s.name = text("Label21");
            s.level = text("Label22");
            s.balanceCaption = text("Label8");
            s.balance = text("Label23");
            s.payCaption = text("Label14");
            auto* pay = child<MoneyEdit>("CurrencyEdit2");
            s.payReadOnly = pay->isReadOnly();
            s.pay = pay->text();
            s.method = child<QComboBox>("ComboBox1")->currentText();
            s.methodEnabled = child<QComboBox>("ComboBox1")->isEnabled();
            s.rate = text("Label24");
            s.listSum = text("Label25");
            s.reduction = text("Label27");
            s.due = text("Label3");
            s.title = text("Panel9");
            s.photoShown = child<QWidget>("Panel5")->isVisible();
            s.lines = listLines();
            static_cast<QDialog*>(w)->reject();
        });
        return s;
    }
    // Turns off the switches that the cases turn on. Settings outlast a case within a loop, so
    // each case has to start here or it would inherit the switches of the one before. Amounts and
    // rates from an earlier case may remain; with their switch off they must not affect the
    // prices.
    void baseline() {
        setting("消费设置",
                "[启用全场打折]=0,[启用消费打折]=0,[启用消费优惠]=0,[启用消费打折方案]=0,"
                "[会员打折]=0,[非会员打折]=0,[会员优惠]=0,[非会员优惠]=0,[结帐取整]=0,"
                "[结帐四舍五入]=0");
    }

    AnsweringPasswordPrompt password;
    TlhjzForm& combined() { return *windows->LhjzForm; }
};

// Each entry is item@rate=amount, where the amount is price × quantity × rate: 啤酒 at the level is
// 25 × 2 × 0.9 = 45.
const QStringList kUnpriced{"888包间@1=200", "包间费@1=80", "啤酒@1=50", "香烟@1=50", "门票@0=0"};
const QStringList kLevelPriced{"888包间@0.8=160", "包间费@0.8=64", "啤酒@0.9=45", "香烟@1=50",
                               "门票@0=0"};

// All cases use A01, so each must end at the same amounts, 380 and, less the deposit of 9, 371.
// The photo tells how far identification got: disabled and expired cards are turned away before
// the photo panel appears, a used-up limit and a cancelled password only after it.
TEST_F(MemberIdentificationTest, RefusalsLeaveTheBillANonMembers) {
    const struct {
        const char* name;
        const char* typed;
        QString prompt;
        const char* edit1;
        bool photoShown;
    } cases[] = {
        {"disabled", "M04", "此会员卡已经停用！", "", false},
        {"valid until yesterday", "M05", "此会员卡已经过期！", "", false},
        {"unknown number or phone", "X99", "该会员编号或联系电话不存在！", "", false},
        {"limit 2: one complimentary, one recharge today", "M08",
         "此卡每天限制使用2次，今天已使用2次！", "", true},
        {"password cancelled", "M12", "", "普通宾客", true},
        {"quotes and stars are literal", "M0' or '1'='1*", "该会员编号或联系电话不存在！", "",
         false},
        {"the guest text itself", "普通宾客", "", "普通宾客", false},
        {"blanks only", "  ", "", "  ", false},
    };
    for (const auto& c : cases) {
        baseline();
        prompts.clear();
        const Shown s = identify("A01", c.typed);
        EXPECT_EQ(prompts.texts(), c.prompt.isEmpty() ? QStringList{} : QStringList{c.prompt})
            << c.name;
        if (!prompts.empty()) {
            EXPECT_EQ(prompts.last().kind, PromptKind::Warning) << c.name;
        }
        EXPECT_EQ(s.edit1, c.edit1) << c.name;
        EXPECT_TRUE(s.edit1Enabled) << c.name;
        EXPECT_EQ(s.name, "普通宾客") << c.name;
        EXPECT_EQ(s.balance, "无") << c.name;
        EXPECT_EQ(s.listSum, "380.00") << c.name;
        EXPECT_EQ(s.due, "371.00") << c.name;
        EXPECT_EQ(s.lines, kUnpriced) << c.name;
        EXPECT_EQ(s.photoShown, c.photoShown) << c.name;
    }
    // Requests add up over the loop, so a single entry means that only M12's case asked for a
    // password and that the stored text arrived unchanged.
    EXPECT_EQ(password.asked, QStringList{"$argon2id$stored"});
    EXPECT_EQ(modals.shown().count("TjcjzdForm"), 0);
}

// What identification shows of the card, whatever the pricing.
struct CardShown {
    const char* edit1;
    const char* name;
    const char* balanceCaption;
    // Points for a discount card, money with two decimals for a stored value card.
    const char* balance;
    const char* payCaption;
    bool payReadOnly;
    const char* method;
    bool methodEnabled;
};
const CardShown kZhang{"M01",        "张三(折扣卡)", "当前积分：", "120",
                       "宾客支付：", false,          "现金",       true};
const CardShown kLi{"M02",        "李四(储值卡)", "卡内余额：", "500.00",
                    "扣除储值：", true,           "储值卡",     false};
// The balance of 300.50 is below the 310.00 due at the level, yet identification is expected to go
// through without a message.
const CardShown kWang{"M03",        "王五(储值卡)", "卡内余额：", "300.50",
                      "扣除储值：", true,           "储值卡",     false};
const CardShown kToday{"M06", "今天(折扣卡)", "当前积分：", "0", "宾客支付：", false, "现金", true};
const CardShown kFirst{"M11", "先录(折扣卡)", "当前积分：", "0", "宾客支付：", false, "现金", true};

// What the member pricing makes of the amounts: the rate shown (Label24),
// the list sum A, the reduction, the amount due (also in the payment edit)
// and the lines.
struct PricingShown {
    const char* rate;
    const char* listSum;
    const char* reduction;
    const char* due;
    QStringList lines;
};
// The reduction is T less the list sum, 380 - 319 = 61; the amount due is the list sum less the
// deposit, 319 - 9 = 310.
const PricingShown kAtLevel{"0.9", "319.00", "61.00", "310.00", kLevelPriced};
const PricingShown kAtHalf{
    "0.5",
    "215.00",
    "165.00",
    "206.00",
    {"888包间@0.5=100", "包间费@0.5=40", "啤酒@0.5=25", "香烟@1=50", "门票@0=0"}};

// With the switches off the level's rates price the bill; a whole house rate, a consumption rate,
// a fixed reduction or a scheme replaces them and is not combined with them. Where the consumption
// rate is for non-members only, the preparation has already halved the lines and nothing reprices
// them for the member, so they stay at half while Label24 shows 无.
TEST_F(MemberIdentificationTest, MembersByCardKindAndPricing) {
    const struct {
        const char* name;
        const char* wristband;
        const char* settings;  // on top of every switch off
        const char* typed;
        CardShown card;
        PricingShown pricing;
        // Compared only in the cases that add no settings of their own.
        double goodsRate = 1;  // the window's fields afterwards
        double roomRate = 1;
    } cases[] = {
        {"discount card at level 0.9 / 0.8", "A01", "", " M01 ", kZhang, kAtLevel, 0.9, 0.8},
        {"by phone; the minimum 350 topped up by 31",
         "A02",
         "",
         "13800000001",
         kZhang,
         {"0.9",
          "350.00",
          "30.00",
          "350.00",
          {"最低消费补差@1=31", "888包间@0.8=160", "包间费@0.8=64", "啤酒@0.9=45", "香烟@1=50"}},
         0.9,
         0.8},
        {"stored value without level pricing",
         "A01",
         "",
         "M02",
         kLi,
         {"无", "380.00", "0.00", "371.00", kUnpriced},
         0.9,
         0.8},
        {"stored value with [储值卡打折]", "A01", "", "M03", kWang, kAtLevel, 0.9, 0.8},
        {"whole house: the preparation's rates stay", "A01", "[启用全场打折]=1,[全场打折比率]=0.5",
         "M01", kZhang, kAtHalf},
        {"consumption rate for members, threshold reached", "A01",
         "[启用消费打折]=1,[消费打折金额]=380,[消费打折]=0.5,[会员打折]=1", "M01", kZhang, kAtHalf},
        {"consumption rate for non-members only: no branch for the member",
         "A01",
         "[启用消费打折]=1,[消费打折金额]=0,[消费打折]=0.5,[非会员打折]=1",
         "M01",
         kZhang,
         {"无", kAtHalf.listSum, kAtHalf.reduction, kAtHalf.due, kAtHalf.lines}},
        {"fixed reduction for members",
         "A01",
         "[启用消费优惠]=1,[消费优惠金额]=380,[优惠金额]=20,[会员优惠]=1",
         "M01",
         kZhang,
         {"无", "380.00", "20.00", "351.00", kUnpriced}},
        {"member schemes",
         "A01",
         "[启用消费打折方案]=1",
         "M01",
         kZhang,
         {"无",
          "315.00",
          "65.00",
          "306.00",
          {"888包间@0.8=160", "包间费@1=80", "啤酒@0.5=25", "香烟@1=50", "门票@0=0"}}},
        {"valid until today, no photo file", "A01", "", "M06", kToday, kAtLevel, 0.9, 0.8},
        {"permanent with a past date; a shared phone takes the first entered", "A01", "",
         "13900000000", kFirst, kAtLevel, 0.9, 0.8},
    };
    // Schemes: the highest amount not above T among those for members or
    // for nobody; the non-members' one priced the preparation.
    InsertRow(db(), "优惠方案", {{"方案名称", "会员方案"}, {"消费金额", 300}, {"会员方案", 1}});
    // At 350 this scheme is nearer to T = 380 than the members' one at 300, so beer at 0.5 and not
    // 0.6 shows that it was passed over for a member.
    InsertRow(db(), "优惠方案", {{"方案名称", "散客方案"}, {"消费金额", 350}, {"非会员方案", 1}});
    InsertRow(db(), "优惠方案", {{"方案名称", "通用方案"}, {"消费金额", 100}});
    // Items the scheme does not list stay at rate 1, as 包间费 does: 160 + 80 + 25 + 50 = 315, a
    // reduction of 65, and 306 due after the deposit.
    InsertRow(db(), "优惠明细",
              {{"方案名称", "会员方案"}, {"项目名称", "啤酒"}, {"打折比例", 0.5}});
    InsertRow(db(), "优惠明细",
              {{"方案名称", "会员方案"}, {"项目名称", "888包间"}, {"打折比例", 0.8}});
    InsertRow(db(), "优惠明细",
              {{"方案名称", "散客方案"}, {"项目名称", "啤酒"}, {"打折比例", 0.6}});
    // Lets one case cover two rules: M11 is found by the shared phone and accepted in spite of the
    // past date.
    execute(
        "update [会员信息] set [永久会员]=1,[有效日期]='2020-01-01 00:00:00' where "
        "[会员编号]='M11'");
    for (const auto& c : cases) {
        baseline();
        // Has to follow baseline(), which would otherwise turn the case's switches off again.
        if (*c.settings) setting("消费设置", c.settings);
        prompts.clear();
        const Shown s = identify(c.wristband, c.typed);
        const CardShown& card = c.card;
        const PricingShown& price = c.pricing;
        EXPECT_TRUE(prompts.empty()) << c.name << ": " << prompts.texts().join("|").toStdString();
        EXPECT_EQ(s.edit1, card.edit1) << c.name;
        EXPECT_FALSE(s.edit1Enabled) << c.name;
        EXPECT_EQ(s.name, card.name) << c.name;
        EXPECT_EQ(s.level, "金卡") << c.name;
        EXPECT_EQ(s.balanceCaption, card.balanceCaption) << c.name;
        EXPECT_EQ(s.balance, card.balance) << c.name;
        EXPECT_EQ(s.payCaption, card.payCaption) << c.name;
        EXPECT_EQ(s.payReadOnly, card.payReadOnly) << c.name;
        EXPECT_EQ(s.method, card.method) << c.name;
        EXPECT_EQ(s.methodEnabled, card.methodEnabled) << c.name;
        EXPECT_EQ(s.rate, price.rate) << c.name;
        EXPECT_EQ(s.listSum, price.listSum) << c.name;
        EXPECT_EQ(s.reduction, price.reduction) << c.name;
        EXPECT_EQ(s.due, price.due) << c.name;
        EXPECT_EQ(s.pay, price.due) << c.name << ": the payment edit holds the amount due";
        EXPECT_EQ(s.title, QString(c.wristband) + " 消费清单  合计：" + price.listSum) << c.name;
        EXPECT_TRUE(s.photoShown) << c.name;
        EXPECT_EQ(s.lines, price.lines) << c.name;
        if (*c.settings == 0) {
            EXPECT_DOUBLE_EQ(form().GoodsDiscountRate, c.goodsRate) << c.name;
            EXPECT_DOUBLE_EQ(form().RoomDiscountRate, c.roomRate) << c.name;
        }
    }
    EXPECT_TRUE(password.asked.isEmpty());
    EXPECT_EQ(modals.shown().count("TjcjzdForm"), 0);
    // The six are the settlements stored by SetUp, ZD1 to ZD6.
    EXPECT_EQ(count("结帐单"), 6) << "identification writes nothing";
}

TEST_F(MemberIdentificationTest, APasswordConfirmedAndASigningDiscountKept) {
    baseline();
    password.answer = true;
    const Shown s = identify("A01", "M12", [](TsyjzForm& w) {
        // A signing discount of 10 granted before.
        w.SigningReduction = 10;
        // The bill has to agree with the discount already granted: 380 - 10 = 370, and less the
        // deposit of 9 that leaves 361.
        changeBill(&w, [](SettlementBill& bill) {
            bill.listSum = 370;
            bill.discount = 10;
            bill.due = 361;
        });
    });
    EXPECT_EQ(password.asked, QStringList{"$argon2id$stored"});
    EXPECT_EQ(s.name, "有密码(折扣卡)");
    // 319 - 10 = 309. The reduction joins both discounts, 61 + 10 = 71, and 309 - 9 leaves 300
    // due.
    EXPECT_EQ(s.listSum, "309.00") << "the list at the member's prices, less the signing discount";
    EXPECT_EQ(s.reduction, "71.00");
    EXPECT_EQ(s.due, "300.00");
    EXPECT_FALSE(s.edit1Enabled);
}

TEST_F(MemberIdentificationTest, ALimitedCardWithUsesLeftToday) {
    baseline();
    const Shown s = identify("A01", "M09");
    EXPECT_TRUE(prompts.empty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(s.name, "限次二(折扣卡)");
    EXPECT_EQ(SettlementsOfDay("M09", kNow.date()), 1)
        << "credit bills count, recharges and yesterday do not";
    EXPECT_EQ(SettlementsOfDay("M08", kNow.date()), 2);
}

TEST_F(MemberIdentificationTest, APictureThatCannotBeReadLeavesThePhotoEmpty) {
    baseline();
    identify("A01", "M01");
    // The label has to hold a picture first, or finding it empty after M02 would prove little.
    EXPECT_FALSE(child<QLabel>("Image1")->pixmap().isNull());
    const Shown s = identify("A01", "M02");
    EXPECT_TRUE(child<QLabel>("Image1")->pixmap().isNull());
    EXPECT_EQ(s.name, "李四(储值卡)") << "identification goes on";
    identify("A01", "M03");
    EXPECT_TRUE(child<QLabel>("Image1")->pixmap().isNull());
}

TEST_F(MemberIdentificationTest, CardsPayingInUsesGoOnToTheCardItems) {
    const struct {
        const char* typed;
        const char* name;
        const char* count;
        CardUse mode;
    } cases[] = {
        {"M13", "计次(次卡A)", "5", CardUse::CountByActualUse},
        {"M14", "浴资(浴资卡)", "3", CardUse::BathFee},
    };
    for (const auto& c : cases) {
        baseline();
        // Neither start value is expected by a case, so a card items window that never opened
        // fails the checks below.
        int remaining = -1;
        CardUse mode = CardUse::None;
        modals.on<TjcjzdForm>([&](TjcjzdForm* w) {
            remaining = w->RemainingCount;
            mode = w->CardMode;
            control<QPushButton>(w, "BitBtn2")->click();
        });
        const Shown s = identify("A01", c.typed);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.balanceCaption, "  卡次数：");
        EXPECT_EQ(s.balance, c.count);
        EXPECT_EQ(s.payCaption, "宾客支付：");
        EXPECT_FALSE(s.payReadOnly);
        EXPECT_EQ(s.rate, "无") << "level pricing is not for these cards";
        EXPECT_EQ(remaining, QString(c.count).toInt()) << c.typed;
        EXPECT_EQ(mode, c.mode) << c.typed;
    }
    // Both cases add to the same list, hence each window twice.
    EXPECT_EQ(modals.shown(), (QStringList{"TsyjzForm", "TjcjzdForm", "TsyjzForm", "TjcjzdForm"}))
        << "cancelled: the combined payment does not open";
}

}  // namespace
