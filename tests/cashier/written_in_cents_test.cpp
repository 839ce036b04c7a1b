#include <QPushButton>
#include <QTest>
#include <functional>

#include "counter_sale_fixture.h"

namespace cashiertest {
namespace {

// Money the cashier writes, read back in SQL: every amount is rounded to cents
// where it is written, so a card of 0.30 that pays 0.10 holds exactly 0.20.
class WrittenInCentsTest : public CounterSaleFixture {
  protected:
    // M001, a stored-value card holding `balance`, `total` spent so far.
    void member(double balance, double total = 0) {
        execute("delete from [会员信息]");
        AddMember(db(), {.number = "M001", .name = "张三", .balance = balance, .total = total});
    }
    // A01 alone on a bill of one line of `price` x `quantity`, with the deposit.
    void bill(double price, double quantity = 1, double deposit = 0) {
        execute("delete from [顾客开单]");
        execute("delete from [顾客消费]");
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01", .deposit = deposit});
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "G1",
                       .item = "啤酒",
                       .price = price,
                       .quantity = quantity});
    }
    // Settles A01 at the till, M001 identified first when `asMember`, with
    // "直接结账" or through "联合结账" paid from the card.
    void settle(bool asMember, bool combined) {
        modals.on("TlhjzForm", [](QWidget* w) {
            control<QCheckBox>(w, "CheckBox4")->click();
            control<QPushButton>(w, "BitBtn3")->click();
        });
        prepare("A01", false, [&](QWidget* w) {
            if (asMember) {
                auto* edit = control<QLineEdit>(w, "Edit1");
                edit->setText("M001");
                QTest::keyClick(edit, Qt::Key_Return);
            }
            control<QPushButton>(w, combined ? "BitBtn2" : "BitBtn1")->click();
        });
    }
    bool holds(const QString& condition) { return scalar("select " + condition).toBool(); }
};

TEST_F(WrittenInCentsTest, EveryAmountIsWrittenInCents) {
    const QString lastBill = " from [结帐单] order by rowid desc limit 1";
    const struct {
        const char* name;
        std::function<void()> write;
        QString holds;  // true in SQL once written
    } cases[] = {
        {"a card of 0.30 pays 0.10 at the till",
         [&] {
             member(0.30);
             bill(0.10);
             settle(true, false);
         },
         "[储值卡余额]=0.2 from [会员信息]"},
        {"then 0.20: nothing left, and 0.10 + 0.20 spent",
         [&] {
             bill(0.20);
             settle(true, false);
         },
         "[储值卡余额]=0 and [累计消费金额]=0.3 from [会员信息]"},
        {"0.10 spent before, 71.25 now",
         [&] {
             member(100, 0.1);
             bill(71.25);
             settle(true, false);
         },
         "[累计消费金额]=71.35 from [会员信息]"},
        {"a card of 0.30 pays 0.10 in a combined payment",
         [&] {
             member(0.30);
             bill(0.10);
             settle(true, true);
         },
         "[储值卡余额]=0.2 from [会员信息]"},
        {"a card of 0.30 buys 0.10 at the counter",
         [&] {
             member(0.30);
             goods("G1", "糖", 0.1);
             identify("M001");
             add("G1");
             checkout(confirm);
         },
         "[储值卡余额]=0.2 and [累计消费金额]=0.1 from [会员信息]"},
        {"a deposit of 0.10 with 0.20 due, in cash",
         [&] {
             bill(0.30, 1, 0.10);
             settle(false, false);
         },
         "[现金]=0.3 and [实收金额]=0.3 and [押金]=0.1" + lastBill},
        {"a line of 3 x 0.10",
         [&] {
             bill(0.10, 3);
             settle(false, false);
         },
         "[应收金额]=0.3 and [项目单价]=0.1 from [结帐清单] order by rowid desc limit 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        c.write();
        EXPECT_TRUE(holds(c.holds)) << c.holds.toStdString();
        EXPECT_FALSE(prompts.texts().contains("操作失败，请重新结账！"));
    }
}

}  // namespace
}  // namespace cashiertest
