/*
 * Drives the booking window from picking goods to the stored lines. A test picks an item in the
 * grid or the tree, sets a quantity and adds it, then compares the customer's lines, the bill
 * total and the list of new bookings. Items that need a technician, and reserved rooms, pass
 * through further modal windows whose answers are registered beforehand. The total of a wristband
 * has to equal the sum of its lines after every booking, which many tests check at their end.
 */
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "consumption_fixture.h"
#include "core/board.h"

namespace {

class ConsumptionWindowTest : public ConsumptionFixture {
  protected:
    // The window exists only after the base SetUp. Preparing reads the database, so a test that
    // seeds lines afterwards prepares again.
    void SetUp() override {
        ConsumptionFixture::SetUp();
        window->PrepareFor(QStringLiteral("A04"));
    }
    // Finds a node at any depth by its exact text, which has to be unique in the tree. The
    // expectation does not stop the test; without a match the result is null.
    QTreeWidgetItem* treeNode(const QString& text) {
        auto* tree = control<QTreeWidget>(window.get(), "TreeView1");
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
};

TEST_F(ConsumptionWindowTest, PreparationShowsTheWristbandItsBillAndAnEmptyBookingList) {
    // A leftover booking, there to show that preparing empties the list.
    execute("insert into [新增消费] ([消费项目]) values('旧')");
    test_rows::AddBareLine(db(), {.bill = "KD01", .wristband = "A04", .item = "门票", .price = 20});
    window->PrepareFor("A04");
    EXPECT_EQ(window->BillNumber, "KD01");
    EXPECT_EQ(window->WristbandNumber, "A04");
    EXPECT_TRUE(window->SelectedItemCode.isEmpty());
    EXPECT_EQ(control<QLineEdit>(window.get(), "Edit2")->text(), "1");
    EXPECT_EQ(control<QLabel>(window.get(), "Label3")->text(), "A04");
    EXPECT_EQ(control<QLabel>(window.get(), "Panel4")->text(), "A04  消费清单");
    EXPECT_EQ(control<QTabWidget>(window.get(), "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(count("新增消费"), 0);

    auto* goods = control<QTableView>(window.get(), "DBGrid1");
    // Three goods of a new database plus the six of the fixture.
    EXPECT_EQ(goods->model()->rowCount(), 9);
    EXPECT_TRUE(goods->isColumnHidden(1));
    EXPECT_EQ(goods->columnWidth(2), 90);
    auto* lineGrid = control<QTableView>(window.get(), "DBGrid2");
    EXPECT_EQ(GridColumnTexts(lineGrid, 3), QStringList{"门票"});
    for (int hidden : {0, 2, 11}) EXPECT_TRUE(lineGrid->isColumnHidden(hidden)) << hidden;
    EXPECT_EQ(lineGrid->columnWidth(8), 120);

    auto* tree = control<QTreeWidget>(window.get(), "TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "全部商品");
    EXPECT_TRUE(root->isExpanded());
    // Three categories of a new database and the three added by the fixture: 饮料, 商务包 and 按摩.
    EXPECT_EQ(root->childCount(), 6);
    EXPECT_EQ(treeNode("饮料")->child(1)->text(0), "G2:红 茶 ￥5.00");
}

TEST_F(ConsumptionWindowTest, AmountsAreRoundedToCentsAndAnEmptyQuantityBooksZero) {
    // At 0.125 apiece the amounts fall exactly on half a cent, and the half goes to the even cent:
    // 0.125 becomes 0.12, 0.375 becomes 0.38 and 0.625 becomes 0.62. Rounding halves up would give
    // 0.13 and 0.63.
    const struct {
        const char* quantity;
        double booked;
        double amount;
    } cases[] = {{"1", 1, 0.12}, {"3", 3, 0.38}, {"5", 5, 0.62}, {"0", 0, 0}, {"", 0, 0}};
    for (const auto& c : cases) {
        add("G1", c.quantity);
        const double amount =
            scalar("select [消费金额] from [顾客消费] order by [编号] desc limit 1").toDouble();
        const double quantity =
            scalar("select [消费数量] from [顾客消费] order by [编号] desc limit 1").toDouble();
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.quantity;
        EXPECT_DOUBLE_EQ(quantity, c.booked) << c.quantity;
        expectTotalIsLineSum();
    }
    // The last quantity was typed as empty text, and the edit now shows the zero that was booked.
    EXPECT_EQ(control<QLineEdit>(window.get(), "Edit2")->text(), "0");
    // Bookings of quantity zero are recorded like the others.
    EXPECT_EQ(count("新增消费"), 5);
    // Goods that need no technician carry "*" in that column, followed here by the clerk's name.
    EXPECT_EQ(scalar("select [服务生]||[记帐人] from [新增消费] limit 1").toString(), "*前台甲");
    EXPECT_EQ(window->SelectedItemCode, "G1");  // the item stays picked
    EXPECT_EQ(control<QTableView>(window.get(), "DBGrid2")->model()->rowCount(), 5);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(ConsumptionWindowTest, NothingIsBookedWithoutAnItemOrANumber) {
    window->BitBtn7Click();
    window->TreeView1MouseDown(treeNode("饮料"));  // a category node clears the pick
    window->BitBtn1Click();
    // Picks an item first, so that the click on the root has something to clear.
    pickGoods("G1");
    window->TreeView1MouseDown(treeNode("全部商品"));
    window->BitBtn1Click();
    // Here an item is picked, so the refusal is about the number and no longer about the missing
    // item.
    for (const char* text : {".", "1.2."}) add("G1", text);
    EXPECT_EQ(prompts.texts(),
              (QStringList{"请点击选择消费商品！", "请点击选择消费商品！", "请点击选择消费商品！",
                           "请输入有效的数值！", "请输入有效的数值！"}));
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(count("新增消费"), 0);
}

// A quantity whose line no money field could hold (99 999 999.99 at the most)
// is refused before anything is booked or any window opens.
TEST_F(ConsumptionWindowTest, AQuantityWhoseLineNoMoneyFieldHoldsIsRefused) {
    add("G2", "99999999");  // 499 999 995.00
    add("M1", "1136364");   // 100 000 032.00, before the technician choice
    EXPECT_EQ(prompts.texts(), (QStringList{"请输入有效的数值！", "请输入有效的数值！"}));
    // M1 needs a technician, so an empty list proves that the amount is checked before the choice
    // opens.
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(count("新增消费"), 0);
    EXPECT_EQ(count("员工提成"), 0);

    // 5 × 19 999 999 lies just below the limit, which shows that the amount is what counts and not
    // the number of digits typed.
    add("G2", "19999999");  // 99 999 995.00 still fits
    EXPECT_DOUBLE_EQ(scalar("select [消费金额] from [顾客消费]").toDouble(), 99999995);
    expectTotalIsLineSum();
}

TEST_F(ConsumptionWindowTest, EnterInTheEditsBooksNothing) {
    // Without a picked item a booking would be refused anyway, and the test would prove nothing.
    pickGoods("G1");
    window->show();
    for (const char* name : {"Edit1", "Edit2"}) {
        auto* edit = control<QLineEdit>(window.get(), name);
        edit->setFocus();
        // In a Qt dialog, Return in a line edit can trigger a default or auto-default button,
        // which here could book or confirm.
        QTest::keyClick(edit, Qt::Key_Return);
    }
    technicians->PrepareForItem("足疗");
    technicians->show();
    for (const char* name : {"Edit1", "Edit2"}) {
        auto* edit = control<QLineEdit>(technicians.get(), name);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    }
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(count("员工提成"), 0);
    // Return must not have confirmed or closed the choice either.
    EXPECT_TRUE(technicians->isVisible());
}

TEST_F(ConsumptionWindowTest, ALeafPicksTheNameUpToTheBlankAndADoubleClickAdds) {
    window->TreeView1MouseDown(treeNode("G2:红 茶 ￥5.00"));
    EXPECT_EQ(window->SelectedItemCode, "G2");
    EXPECT_EQ(window->SelectedItemName, "红");
    EXPECT_DOUBLE_EQ(window->SelectedItemPrice, 5);
    window->TreeView1DblClick(treeNode("G2:红 茶 ￥5.00"));
    window->TreeView1DblClick(treeNode("饮料"));  // a group node adds nothing
    // The line is stored under the shortened name taken from the leaf, with the default quantity
    // of 1.
    EXPECT_EQ(lines(), QStringList{"红 5 1 5"});
    expectTotalIsLineSum();
}

TEST_F(ConsumptionWindowTest, APackageBooksItsContentsAtNoChargeThenItself) {
    add("T1", "2");
    // Each content takes over the quantity of the package at price 0, so only the package itself,
    // 50 × 2 = 100, adds to the total.
    EXPECT_EQ(lines(), (QStringList{"毛巾 0 2 0", "拖鞋 0 2 0", "茶水 0 2 0", "套票A 50 2 100"}));
    // The contents are left out of the new bookings; the package counts as one entry.
    EXPECT_EQ(count("新增消费"), 1);
    expectTotalIsLineSum();
}

TEST_F(ConsumptionWindowTest,
       ARoomItemCompsOnlyThisWristbandsTicketsAddsTheMinimumAndTakesTheRoom) {
    // The room board is the one on display, so taking the room has to refresh its icon.
    RecordingBoard board;
    board.mode = kRoomBoard;
    test_rows::AddBareLine(db(), {.bill = "KD01", .wristband = "A04", .item = "门票", .price = 20});
    // A ticket that is already free must come out unchanged, without a second "(赠)".
    test_rows::AddBareLine(db(),
                           {.bill = "KD01", .wristband = "A04", .item = "门票(赠)", .price = 0});
    test_rows::AddBareLine(db(), {.bill = "KD01", .wristband = "A01", .item = "门票", .price = 20});
    // All three tickets get the same goods code, so that A01's differs from A04's charged one by
    // nothing but the wristband.
    execute("update [顾客消费] set [项目编码]='001'");
    window->PrepareFor("A04");
    add("R02");
    // The ticket is turned into a free one in its own place, while the minimum charge and the room
    // follow as new lines: 300 + 100 = 400.
    EXPECT_EQ(lines(), (QStringList{"门票(赠) 0 1 0", "门票(赠) 0 1 0", "最低消费 300 1 300",
                                    "R02包间 100 1 100"}));
    EXPECT_EQ(lines("A01"), QStringList{"门票 20 1 20"});
    EXPECT_EQ(
        scalar("select [状态]||[来宾手牌]||[人数] from [手牌房间] where [编号]='R02'").toString(),
        "占用A04;1");
    EXPECT_EQ(board.calls, QStringList{"icon:R02:占用"});
    expectTotalIsLineSum();
}

TEST_F(ConsumptionWindowTest, AHeldRoomIsRefusedForEveryWristband) {
    RecordingBoard board;  // the wristband board: no icon
    add("R02");
    EXPECT_TRUE(board.calls.isEmpty());
    const QString refusal = "此包间已被A04占用！\n若要向此房间追加手牌请在该房间操作！";
    add("R02");
    window->PrepareFor("A01");
    add("R02");
    EXPECT_EQ(prompts.texts(), (QStringList{refusal, refusal}));
    // Both lines, minimum charge and room, come from the first booking; the two refusals added
    // none.
    EXPECT_EQ(count("顾客消费"), 2);
    EXPECT_EQ(lines("A01"), QStringList{});
}

TEST_F(ConsumptionWindowTest, ARoomBilledByTheHourIsPricedAtItsUnitPrice) {
    // The billing mode of the room type is looked up among these rates. With a matching row its 60
    // replaces the goods price of 100.
    execute("insert into [钟点计费] ([包厢计费类型],[单位价格(元)]) values('包厢计时',60)");
    execute("update [房间类型] set [计费方式]='包厢计时' where [项目名称]='商务包'");
    pickGoods("R02");
    EXPECT_DOUBLE_EQ(window->SelectedItemPrice, 60);
    // No rate exists under this mode, so the goods price applies again. The item is picked anew
    // because the price is determined when picking.
    execute("update [房间类型] set [计费方式]='按全天计费' where [项目名称]='商务包'");
    pickGoods("R02");
    EXPECT_DOUBLE_EQ(window->SelectedItemPrice, 100);
}

TEST_F(ConsumptionWindowTest, AReservedRoomPicksItsArrivalsAndTheyGoOnlyWithTheSave) {
    execute("update [手牌房间] set [状态]='预订' where [编号]='R02'");
    addReservation("R02", "预订中", "赵总", "2024-03-15 11:00:00");
    // Makes the technician choice follow the arrivals, which gives the booking a point where it
    // can be abandoned after an arrival was ticked.
    execute("update [商品类别] set [是否需要服务生提供服务]='需要' where [商品类别]='商务包'");
    const auto tickFirst = [](TxzydbkForm* w) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        w->DBGrid1CellClick(grid->model()->index(0, 0));
        w->BitBtn1Click();
    };
    modals.on<TxzydbkForm>(tickFirst);
    // The first round ticks an arrival and then leaves the technician choice. Nothing may be kept:
    // the reservation stays, no line is written and the room remains reserved.
    modals.on<TxzjsForm>([](TxzjsForm* w) { w->BitBtn2Click(); });
    add("R02");
    EXPECT_EQ(count("预订包间"), 2);
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(stateOf("R02"), "预订");

    modals.on<TxzydbkForm>(tickFirst);
    // The second round confirms, and only now do the reservation and the reserved state go.
    chooseTechnician("T01");
    add("R02");
    EXPECT_EQ(modals.shown(),
              (QStringList{"TxzydbkForm", "TxzjsForm", "TxzydbkForm", "TxzjsForm"}));
    EXPECT_EQ(scalar("select count(*) from [预订包间] where [房间编号]='R02'").toInt(), 0);
    EXPECT_EQ(stateOf("R02"), "占用");
    // The choice wrote the room's line before the minimum charge followed.
    EXPECT_EQ(lines(), (QStringList{"R02包间 100 1 100", "最低消费 300 1 300"}));
    // The line stores the technician's name, not the number T01.
    EXPECT_EQ(scalar("select [服务生] from [顾客消费] where [消费项目]='R02包间'").toString(),
              "张三");
    expectTotalIsLineSum();
}

TEST_F(ConsumptionWindowTest, SearchingFiltersTheListLiterallyAndLeavesTheTree) {
    auto* goods = control<QTableView>(window.get(), "DBGrid1");
    auto* search = control<QLineEdit>(window.get(), "Edit1");
    // Blanks around the text and letter case do not matter, but a blank inside it does. The quote,
    // the percent sign and the asterisk are searched as ordinary characters: they match nothing
    // here, where a wildcard would list everything.
    const struct {
        const char* text;
        QStringList codes;
    } cases[] = {{"可", {"G1"}},
                 {" r02 ", {"R02"}},
                 {"'", {}},
                 {"%", {}},
                 {"*", {}},
                 {"红 茶", {"G2"}},
                 {"", {"001", "002", "003", "G1", "G2", "M1", "R02", "T1", "T2"}}};
    for (const auto& c : cases) {
        search->setText(c.text);
        EXPECT_EQ(GridColumnTexts(goods, 0), c.codes) << c.text;
    }
    // The last case above cleared the filter, so one is set again before looking at the tree.
    search->setText("可");
    EXPECT_EQ(control<QTreeWidget>(window.get(), "TreeView1")->topLevelItem(0)->childCount(), 6);
}

TEST_F(ConsumptionWindowTest, TheSlipListsTheBookingsOnAPageOfTheirLength) {
    window->BitBtn4Click();
    EXPECT_EQ(prompts.texts(), QStringList{"本次消费项目为空！"});
    EXPECT_EQ(previews.count(), 0);
    add("G1", "3");
    // Picked from the grid, this item keeps its full name, so the slip shows "红 茶" and not the
    // shortened name a tree leaf gives.
    add("G2", "2");
    add("T1");
    window->BitBtn4Click();
    ASSERT_EQ(previews.count(), 1);
    const RenderedReport& slipReport = previews.last();
    EXPECT_EQ(slipReport.caption, "消费单据");
    ASSERT_EQ(slipReport.pageCount(), 1);
    EXPECT_DOUBLE_EQ(slipReport.page(0).sizeMm.width(), 58);
    EXPECT_DOUBLE_EQ(slipReport.page(0).sizeMm.height(), 62);
    // The sums are 3 + 2 + 1 = 6 pieces and 0.38 + 10.00 + 50.00 = 60.38. The package appears as
    // one entry without its contents.
    for (const char* text :
         {"顾客新增消费单", "手牌号：A04", "消费项目", "数量", "金额", "可乐", "红 茶", "套票A",
          "0.38", "10.00", "50.00", "合计", "6", "60.38", "消费时间：24-03-15 10:30"}) {
        EXPECT_TRUE(slipReport.hasText(text)) << text;
    }
}

TEST_F(ConsumptionWindowTest, LeavingClosesBothListsAndKeepsTheBookingList) {
    add("G1");
    // Leaves a filter behind, which must not limit the list at the next preparation.
    control<QLineEdit>(window.get(), "Edit1")->setText("可");
    window->BitBtn6Click();
    EXPECT_FALSE(vexmorDMForm->ADODS_xmqd.isOpen());
    EXPECT_FALSE(vexmorDMForm->ADOQ_gkxf.isOpen());
    // Leaving keeps the new bookings; it is the next preparation that empties them.
    EXPECT_EQ(count("新增消费"), 1);
    window->PrepareFor("A04");
    EXPECT_EQ(control<QTableView>(window.get(), "DBGrid1")->model()->rowCount(), 9);
    window->reject();  // Escape
    EXPECT_FALSE(vexmorDMForm->ADODS_xmqd.isOpen());
    EXPECT_FALSE(vexmorDMForm->ADOQ_gkxf.isOpen());
}

}  // namespace
