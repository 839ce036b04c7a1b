/*
 * Fills the database with bills, opens the cashier's windows and compares the text of whole grid
 * columns with what is expected. Each test takes one window: the settlement lines, the credit
 * bills with their lines, or the card items. The column checks run in callbacks while the window
 * is open. A callback that never ran would fail nothing, so each test ends by checking which
 * windows were shown.
 */
#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include "cashier/card_items_window.h"
#include "cashier/card_uses.h"
#include "cashier/credit_bill_window.h"
#include "cashier_fixture.h"
#include "support/grid_cells.h"

namespace {

using namespace cashiertest;

// The cashier's grids show money with two decimals, right aligned, as the
// labels beside them do; rates and quantities as they are.
class GridDisplayTest : public CashierFixture {
  protected:
    // Static, so that the callbacks that capture nothing, those for TgzdjzForm and TjcjzdForm, can
    // call it.
    static QTableView* grid(QWidget* w, const char* name) {
        return control<QTableView>(w, QString::fromLatin1(name));
    }
};

TEST_F(GridDisplayTest, TheCashierWindowsLines) {
    AddGoods(db(), {.code = "G1", .name = "啤酒"});
    AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
    AddLine(db(), {.bill = "KD1", .wristband = "A01", .code = "G1", .item = "啤酒", .price = 50});
    AddLine(db(), {.bill = "KD1",
                   .wristband = "A01",
                   .code = "G1",
                   .item = "啤酒",
                   .price = 75,
                   .quantity = 2});
    // Rate and quantity differ from 1 on different lines, so columns mixed up would show. The
    // amount is price × quantity × rate: 75 × 2 × 1 = 150.00 and 20.5 × 1 × 0.8 = 16.40.
    AddLine(db(), {.bill = "KD1",
                   .wristband = "A01",
                   .code = "G2",
                   .item = "果盘",
                   .price = 20.5,
                   .rate = 0.8});
    prepare("A01", true, [this](QWidget* w) {
        QTableView* lines = grid(w, "DBGrid1");
        // The R after the bar marks a right-aligned cell; rates and quantities are expected
        // without it.
        EXPECT_EQ(GridColumnShown(lines, 4), (QStringList{"50.00|R", "75.00|R", "20.50|R"}));
        EXPECT_EQ(GridColumnShown(lines, 5), (QStringList{"1", "1", "0.8"}));
        EXPECT_EQ(GridColumnShown(lines, 6), (QStringList{"1", "2", "1"}));
        EXPECT_EQ(GridColumnShown(lines, 7), (QStringList{"50.00|R", "150.00|R", "16.40|R"}));
        // 50.00 + 150.00 + 16.40, so the label has to agree with the amounts column.
        EXPECT_EQ(text("Label25"), "216.40");
    });
    EXPECT_EQ(modals.shown(), QStringList{"TsyjzForm"});
}

TEST_F(GridDisplayTest, TheCreditBillListsAndTheirLines) {
    AddMember(db(), {.number = "M001", .name = "李四"});
    InsertRow(db(), "结帐单",
              {{"帐单号", "ZD202403140001"},
               {"手牌号", "A01"},
               {"押金", 0},
               {"消费金额", 356.5},
               {"优惠金额", 0},
               {"实收金额", 0},
               {"收款时间", "2024-03-14 00:00:00"},
               {"结帐状态", "挂帐"},
               {"会员编号", "M001"},
               {"会员姓名", "李四(储值卡)"}});
    InsertRow(db(), "结帐清单",
              {{"帐单号", "ZD202403140001"},
               {"手牌号", "A01"},
               {"消费项目", "啤酒"},
               {"项目单价", 356.5},
               {"打折比例", 1},
               {"消费数量", 1},
               {"应收金额", 356.5},
               {"入帐时间", "2024-03-14 20:00:00"}});
    // Set before the command runs, because the window opens during RunConsoleCommand.
    modals.on("TgzdjzForm", [](QWidget* w) {
        QTableView* bills = grid(w, "DBGrid1");
        // A zero amount has to appear as 0.00 and not as a blank cell.
        EXPECT_EQ(GridColumnShown(bills, 4), QStringList{"0.00|R"});    // 已收押金
        EXPECT_EQ(GridColumnShown(bills, 5), QStringList{"356.50|R"});  // 消费金额
        EXPECT_EQ(GridColumnShown(bills, 7), QStringList{"0.00|R"});    // 实收金额
        EXPECT_EQ(GridColumnShown(bills, 8), QStringList{"2024-03-14 00:00:00"});
        QTableView* lines = grid(w, "DBGrid2");
        EXPECT_EQ(GridColumnShown(lines, 4), QStringList{"356.50|R"});
        EXPECT_EQ(GridColumnShown(lines, 6), QStringList{"1"});
        EXPECT_EQ(GridColumnShown(lines, 7), QStringList{"356.50|R"});
        control<QToolButton>(w, "SpeedButton6")->click();
    });
    ASSERT_TRUE(console->RunConsoleCommand("N23Click"));
    EXPECT_EQ(modals.shown(), QStringList{"TgzdjzForm"});
}

TEST_F(GridDisplayTest, TheCardItemsBesideTheirTotal) {
    AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
    AddLine(db(), {.bill = "KD1", .wristband = "A01", .code = "002", .item = "浴资", .price = 20});
    // Closes the combined payment if the card items lead on to it. The last check therefore asks
    // only whether TjcjzdForm was among the windows shown, not for an exact list.
    modals.always("TlhjzForm", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    modals.on<TjcjzdForm>([](TjcjzdForm* w) {
        QTableView* items = grid(w, "DBGrid1");
        EXPECT_EQ(GridColumnShown(items, 4), QStringList{"20.00|R"});  // 项目单价
        EXPECT_EQ(GridColumnShown(items, 5), QStringList{"20.00|R"});  // 折后单价, kept as text
        EXPECT_EQ(GridColumnShown(items, 6), QStringList{"1"});
        EXPECT_EQ(GridColumnShown(items, 7), QStringList{"20.00|R"});
        w->reject();
    });
    prepare("A01", false, [this](QWidget* w) {
        // The card number and its count of uses go straight into the controls, so no member has to
        // be stored or identified before the card items open.
        child<QLineEdit>("Edit1")->setText("M1");
        child<QLabel>("Label23")->setText("5");
        ChooseCardItems(form(), "浴资卡", false);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_TRUE(modals.shown().contains("TjcjzdForm"));
}

}  // namespace
