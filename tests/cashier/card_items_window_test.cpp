/*
 * Drives the window that lists the bill items a bath-fee or count card can pay, and checks which
 * rows it shows, when the card's uses suffice and what a confirmed choice hands to the combined
 * payment. Most tests go through choose(), which puts a member on a prepared bill, runs a script
 * on the card-items window and returns whether the choice was confirmed. The last test enters
 * through the card swipe in the cashier window instead. The windows live as long as the fixture,
 * so fields such as CardMode and CardAmount can be read after closing and also carry over to the
 * next choice in the same test.
 */
#include "cashier/card_items_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "cashier/combined_payment_window.h"
#include "cashier_fixture.h"

namespace {

using namespace cashiertest;

// SetUp lays three bills, one for each situation: bath fees among other lines, count-card items,
// and beer alone.
class CardItemsWindowTest : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        AddGoods(db(), {.code = "G1", .name = "啤酒"});
        // A01: two bath-fee items among other lines.
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
        AddLine(db(),
                {.bill = "KD1", .wristband = "A01", .code = "G1", .item = "啤酒", .price = 15});
        // Keeps the row number of the line, since the list shows it in its last column. The line
        // added next is expected at bathFee + 1.
        bathFee = AddLine(db(), {.bill = "KD1",
                                 .wristband = "A01",
                                 .code = "002",
                                 .item = "浴资",
                                 .price = 38,
                                 .quantity = 2});
        // With the rate 0.8 the price of 25 comes to 20.00, so the list's price and discounted
        // price differ in this row.
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "003",
                       .item = "夜场浴资",
                       .price = 25,
                       .rate = 0.8});
        // A02: count-card items G7 (twice), G8, and beer.
        AddOpenBill(db(), {.bill = "KD2", .wristband = "A02"});
        AddLine(db(), {.bill = "KD2",
                       .wristband = "A02",
                       .code = "G7",
                       .item = "按摩",
                       .price = 60,
                       .quantity = 2});
        AddLine(db(),
                {.bill = "KD2", .wristband = "A02", .code = "G1", .item = "啤酒", .price = 15});
        AddLine(db(),
                {.bill = "KD2", .wristband = "A02", .code = "G8", .item = "足疗", .price = 50});
        // A second line of the same item: the two G7 lines ask for 4 uses together, though each
        // alone stays within the 3 that M1 has.
        AddLine(db(), {.bill = "KD2",
                       .wristband = "A02",
                       .code = "G7",
                       .item = "按摩",
                       .price = 60,
                       .quantity = 2});
        // A03: no bath-fee item at all.
        AddOpenBill(db(), {.bill = "KD3", .wristband = "A03"});
        AddLine(db(),
                {.bill = "KD3", .wristband = "A03", .code = "G1", .item = "啤酒", .price = 15});

        // The deduction type picks the card mode: 按实际消费 leads to CountByActualUse, 所有项目 to
        // CountOnEveryItem.
        InsertRow(db(), "计次卡类型",
                  {{"卡名称", "按次卡"}, {"卡编号", "K1"}, {"扣除类型", "按实际消费"}});
        InsertRow(db(), "计次卡类型",
                  {{"卡名称", "套餐卡"}, {"卡编号", "K2"}, {"扣除类型", "所有项目"}});
        for (const char* item : {"G7", "G8"})
            InsertRow(db(), "计次卡信息", {{"卡编号", "K1"}, {"项目编号", item}});
        // G9 is on no bill here, yet it counts as the member's third item when a card is charged
        // on every item.
        for (const char* item : {"G7", "G8", "G9"})
            InsertRow(db(), "计次卡信息", {{"卡编号", "K2"}, {"项目编号", item}});
        for (const char* item : {"G7", "G8", "G9"}) {
            InsertRow(db(), "会员计次信息",
                      {{"会员编号", "M1"},
                       {"项目编号", item},
                       {"充值项目", QString(item) + "项"},
                       {"当前可用次数", QString(item) == "G7" ? 3 : 9}});
        }
        // A confirmed choice goes on to the combined payment. Rejecting it at once lets the tests
        // read what it was given without settling the bill.
        modals.always("TlhjzForm", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    }
    void TearDown() override { CashierFixture::TearDown(); }

    TjcjzdForm& items() { return *windows->JcjzdForm; }

    // The card-item choice inside the prepared cashier window of a wristband,
    // for a member M1 whose card shows `count` uses; `script` runs on the
    // card-items window. True when the choice was confirmed.
    bool choose(const QString& wristband, const QString& card, const QString& count,
                std::function<void(TjcjzdForm*)> script) {
        bool confirmed = false;
        // Registered before the bill is prepared, as ChooseCardItems opens the window and needs
        // its script by then.
        modals.on<TjcjzdForm>(std::move(script));
        prepare(wristband, false, [&](QWidget* w) {
            // The uses of the card travel in the balance field, so "2.9" arrives as 2.9 and the
            // card-items window cuts it to 2.
            form().Bill.member =
                BillMember{.number = "M1", .cardKind = card, .balance = count.toDouble()};
            form().ShowBill();
            confirmed = ChooseCardItems(form(), card, false);
            // Ends the cashier window unsettled, so that a test can prepare a bill again.
            static_cast<QDialog*>(w)->reject();
        });
        return confirmed;
    }
    // The rows of the list as the window shows them, by position.
    static QStringList rows() {
        // Reads the query behind the grid, which closes with the window, so this is of use inside
        // a script. The first cell is the tick, 1 or 0.
        Query& q = vexmorDMForm->ADODS_tmpjcjzd;
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c) cells << q.fieldAt(r, c).asString();
            out << cells.join("|");
        }
        return out;
    }
    static void tick(TjcjzdForm* w, int row, int column = 0) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        // Calls the click handler directly, with no mouse event, so the column decides what the
        // click does.
        w->DBGrid1CellClick(grid->model()->index(row, column));
    }
    static void confirm(TjcjzdForm* w) { control<QPushButton>(w, "BitBtn1")->click(); }
    // A hidden column counts as -1, so one comparison covers both visibility and width.
    static QList<int> widths(TjcjzdForm* w) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        QList<int> out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << (grid->isColumnHidden(c) ? -1 : grid->columnWidth(c));
        return out;
    }

    qint64 bathFee = 0;
    TlhjzForm& combined() { return *windows->LhjzForm; }
};

TEST_F(CardItemsWindowTest, BathFeeRowsAndAnUntickedLine) {
    const bool confirmed = choose("A01", "浴资卡", "2.9", [this](TjcjzdForm* w) {
        EXPECT_EQ(w->CardMode, CardUse::BathFee);
        EXPECT_EQ(w->RemainingCount, 2) << "a count that is not whole is cut";
        EXPECT_EQ(w->windowTitle(), "预结帐单中的浴资消费项目");
        EXPECT_TRUE(control<QLabel>(w, "Label1")->isVisible());
        EXPECT_EQ(control<QTableView>(w, "DBGrid1")->height(), 250);
        EXPECT_EQ(widths(w), (QList<int>{50, 65, -1, 110, 65, 65, 65, -1, -1}));
        // Amounts are discounted price times quantity: 38.00 x 2 = 76 and 20.00 x 1 = 20. The beer
        // line of the bill is left out.
        EXPECT_EQ(rows(), (QStringList{
                              "1|A01|002|浴资|38|38.00|2|76|" + QString::number(bathFee),
                              "1|A01|003|夜场浴资|25|20.00|1|20|" + QString::number(bathFee + 1),
                          }));

        confirm(w);  // 3 uses ticked, 2 left
        EXPECT_EQ(prompts.texts(), QStringList{"此卡余额不足，刷卡失败！"});
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        EXPECT_EQ(w->Confirmed, 0);
        tick(w, 1, 3);
        EXPECT_TRUE(rows()[1].startsWith("1|")) << "only the tick column toggles";
        tick(w, 1);
        EXPECT_TRUE(rows()[1].startsWith("0|"));
        // Two more clicks tick the row and untick it again, so it ends unticked.
        tick(w, 1);
        tick(w, 1);
        EXPECT_EQ(rows().size(), 2) << "an unticked row stays";
        // The ticked row needs 2 uses and 2 remain, so equality is enough.
        confirm(w);
        EXPECT_EQ(w->Confirmed, 1);
        EXPECT_DOUBLE_EQ(w->CardAmount, 76);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(combined().CardMode, CardUse::BathFee);
    EXPECT_DOUBLE_EQ(combined().CardAmount, 76);
    EXPECT_FALSE(combined().CreditBillMode);
    EXPECT_FALSE(vexmorDMForm->ADODS_tmpjcjzd.isOpen()) << "closing closes the list";
    // The unticked row is still in the table, so a reader must filter on 选中: without the filter
    // the sum would be 96.
    EXPECT_EQ(scalar("select sum([消费金额]) from [临时计次结帐单] where [选中]<>0").toDouble(), 76)
        << "the combined payment reads the ticked rows";
}

TEST_F(CardItemsWindowTest, ACountCardByActualUseChecksEachItem) {
    const bool confirmed = choose("A02", "按次卡", "100", [this](TjcjzdForm* w) {
        EXPECT_EQ(w->CardMode, CardUse::CountByActualUse);
        EXPECT_EQ(w->windowTitle(), "预结帐单中的计次卡消费项目");
        EXPECT_TRUE(control<QLabel>(w, "Label1")->isVisible());
        EXPECT_EQ(widths(w), (QList<int>{50, 65, -1, 110, 65, 65, 65, -1, -1}));
        EXPECT_EQ(rows().size(), 3) << "the card's items in table order";
        EXPECT_TRUE(rows()[1].startsWith("1|A02|G8|"));
        confirm(w);  // G7: 2 + 2 > 3, whatever the card's total
        EXPECT_EQ(prompts.texts(), QStringList{"此卡余额不足，刷卡失败！"});
        // Unticks the second G7 line. G7 then needs 2 of 3 uses and G8 needs 1 of 9.
        tick(w, 2);
        confirm(w);
        EXPECT_EQ(w->Confirmed, 1);
        // 2 x 60 for the G7 line left and 50 for G8.
        EXPECT_DOUBLE_EQ(w->CardAmount, 170);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(combined().CardMode, CardUse::CountByActualUse);
    EXPECT_DOUBLE_EQ(combined().CardAmount, 170);
}

TEST_F(CardItemsWindowTest, ACountCardOfAnotherTypeNeedsKTimesM) {
    const struct {
        const char* count;
        // The card must hold k x m = 3 x 2 = 6 uses, so 5 fails and 6 passes. The quantities add
        // up to 3, and 6 would not do if m were that sum.
        bool passes;
    } cases[] = {{"5", false}, {"6", true}};
    // A02 without its second G7 line: m = 2 (G7), k = 3 items of the member.
    execute(
        "delete from [顾客消费] where [帐单号]='KD2' and rowid=(select max(rowid) from "
        "[顾客消费] where [帐单号]='KD2')");
    for (const auto& c : cases) {
        prompts.clear();
        const bool confirmed = choose("A02", "套餐卡", c.count, [&](TjcjzdForm* w) {
            EXPECT_EQ(w->CardMode, CardUse::CountOnEveryItem);
            EXPECT_FALSE(control<QLabel>(w, "Label1")->isVisible());
            // The grid is taller than the 250 of the other modes, where the label is shown.
            EXPECT_EQ(control<QTableView>(w, "DBGrid1")->height(), 272);
            EXPECT_EQ(widths(w), (QList<int>{-1, 75, -1, 120, 75, 75, 75, -1, -1}));
            tick(w, 0);
            EXPECT_TRUE(rows()[0].startsWith("1|")) << "no click changes a row";
            confirm(w);
            // A refused confirm leaves the window open, so the script has to cancel it.
            if (!c.passes) control<QPushButton>(w, "BitBtn2")->click();
        });
        EXPECT_EQ(confirmed, c.passes) << c.count;
        EXPECT_EQ(prompts.texts(),
                  c.passes ? QStringList{} : QStringList{"此卡余额不足，刷卡失败！"})
            << c.count;
    }
    EXPECT_EQ(combined().CardMode, CardUse::CountOnEveryItem);
    EXPECT_DOUBLE_EQ(combined().CardAmount, 170);
}

TEST_F(CardItemsWindowTest, AnEmptyGridPassesWithNothingAndCancelHandsNothingOver) {
    // No row matches, so 0 uses are needed and even a card with 0 left passes, with an amount of
    // 0.
    bool confirmed = choose("A03", "浴资卡", "0", [](TjcjzdForm* w) {
        EXPECT_TRUE(rows().isEmpty());
        tick(w, 0);
        confirm(w);
        EXPECT_EQ(w->Confirmed, 1);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(combined().CardMode, CardUse::BathFee);
    EXPECT_DOUBLE_EQ(combined().CardAmount, 0);
    EXPECT_TRUE(prompts.empty());

    // The first half left BathFee here. Without the reset a cancelled choice could not be told
    // from one handed over.
    combined().CardMode = CardUse::None;
    // 9 uses would cover the 3 needed, so it is the cancel button that stops the choice.
    confirmed = choose("A01", "浴资卡", "9", [](TjcjzdForm* w) {
        EXPECT_EQ(rows().size(), 2);
        control<QPushButton>(w, "BitBtn2")->click();
    });
    EXPECT_FALSE(confirmed);
    // The first half left this at 1 in the same window object, so opening the window again has to
    // clear it.
    EXPECT_EQ(items().Confirmed, 0);
    EXPECT_EQ(combined().CardMode, CardUse::None) << "the combined payment is not opened";
    EXPECT_FALSE(vexmorDMForm->ADODS_tmpjcjzd.isOpen());
    EXPECT_EQ(count("结帐单"), 0);
}

TEST_F(CardItemsWindowTest, AConfirmedCardChoiceAfterTheSwipeOpensTheCombinedPayment) {
    // The balance of 3 just covers the two bath-fee lines, 2 + 1 uses.
    AddMember(db(), {.number = "M2", .name = "浴客", .card = "浴资卡", .balance = 3});
    execute("update [会员信息] set [永久会员]=1 where [会员编号]='M2'");
    modals.on<TjcjzdForm>([](TjcjzdForm* w) {
        EXPECT_EQ(w->RemainingCount, 3);
        EXPECT_EQ(w->MemberNumber, "M2");
        confirm(w);
    });
    prepare("A01", false, [this](QWidget* w) {
        auto* edit = child<QLineEdit>("Edit1");
        edit->setText("M2");
        // Return in the number box acts as the card swipe, and the cashier window itself then
        // opens the card choice.
        QTest::keyClick(edit, Qt::Key_Return);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(combined().CardMode, CardUse::BathFee);
    // Both rows stayed ticked: 76 + 20.
    EXPECT_DOUBLE_EQ(combined().CardAmount, 96);
}

}  // namespace
