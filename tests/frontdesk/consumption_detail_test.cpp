/*
 * Checks the window that shows what a wristband or a room has consumed. SetUp seeds occupied
 * units, one shared bill and a few lines; a test then prepares the window directly or through the
 * command that opens it modally. Results are read back from the widgets by object name: the tree
 * of wristbands or rooms, the grid of lines, and the labels for total and room. Selecting a
 * wristband in the tree refreshes grid and labels together, so the tests select first and read
 * afterwards.
 */
#include "frontdesk/consumption_detail.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

#include "frontdesk/consumption_detail_report.h"
#include "frontdesk_fixture.h"

namespace {

// A04 (occupied) on the bill KD01 with a ticket, a drink and the room line of
// R01 (occupied); A01 (occupied) shares the bill without lines.
class ConsumptionDetailTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        execute("update [手牌房间] set [状态]='占用' where [编号] in ('A01','R01')");
        test_rows::AddOpenBill(
            db(), {.bill = "KD01", .wristband = "A04", .deposit = 100, .arrival = clock.now()});
        test_rows::AddOpenBill(db(), {.bill = "KD01", .wristband = "A01", .arrival = clock.now()});
        test_rows::AddBareLine(db(),
                               {.bill = "KD01", .wristband = "A04", .item = "门票", .price = 20});
        // Priced at 0, so this line supplies the room label without changing the total.
        test_rows::AddBareLine(db(),
                               {.bill = "KD01", .wristband = "A04", .item = "R01包间", .price = 0});
        test_rows::AddBareLine(db(),
                               {.bill = "KD01", .wristband = "A04", .item = "可乐", .price = 5.5});
        // Same wristband but another bill. A sum taken by wristband alone would give 124.50
        // instead of 20 + 0 + 5.50 = 25.50.
        test_rows::AddBareLine(db(),
                               {.bill = "KD09", .wristband = "A04", .item = "旧帐", .price = 99});
        report = std::make_unique<TxfmxreportForm>();
        window = std::make_unique<TxfmxForm>();
        // The window gets only a raw pointer, so the report has to outlive it.
        window->XfmxreportForm = report.get();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down; the report is released later, with
        // the test object itself.
        window.reset();
        FrontdeskFixture::TearDown();
    }
    QString text(const char* label) { return control<QLabel>(window.get(), label)->text(); }
    QTreeWidget* tree() { return control<QTreeWidget>(window.get(), "TreeView1"); }
    QTableView* grid() { return control<QTableView>(window.get(), "DBGrid1"); }
    // Flattens the tree to one text per top node, "title:child,child". A group without children
    // keeps its colon, as in "女宾(女):".
    QStringList treeTexts() {
        QStringList texts;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree()->topLevelItem(i);
            QStringList children;
            for (int j = 0; j < top->childCount(); ++j) children << top->child(j)->text(0);
            texts << top->text(0) + ":" + children.join(',');
        }
        return texts;
    }

    // Declared before the window, so that even without TearDown the window would be destroyed
    // first.
    std::unique_ptr<TxfmxreportForm> report;
    std::unique_ptr<TxfmxForm> window;
};

TEST_F(ConsumptionDetailTest, TheWristbandCommandListsOccupiedWristbandsAndShowsTheSelectedOne) {
    // These checks run while the window is open, so they are registered before the command that
    // opens it. Closing at the end lets that command return.
    modals.on<TxfmxForm>([this](TxfmxForm* w) {
        // The occupied room R01 is not among the wristbands, and the group without guests is still
        // listed.
        EXPECT_EQ(treeTexts(), (QStringList{"男宾(男):A01,A04", "女宾(女):"}));
        ASSERT_TRUE(tree()->currentItem());
        EXPECT_EQ(tree()->currentItem()->text(0), "A04");
        EXPECT_EQ(text("Panel4"), "在店宾客人数：2个");
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "A04");
        EXPECT_EQ(text("Label2"), "消费合计：￥25.50");
        EXPECT_EQ(text("Label3"), "所在包间：R01");
        // Three lines of KD01 appear; the one seeded on KD09 does not.
        EXPECT_EQ(GridColumnTexts(grid(), 1), (QStringList{"门票", "R01包间", "可乐"}));
        const QList<int> widths{70, 90, 60, 60, 60, 60, 120, 60, 60};
        for (int c = 0; c < widths.size(); ++c) EXPECT_EQ(grid()->columnWidth(c), widths[c]);
        w->close();
    });
    OpenConsumptionDetail(window.get(), "A04");
    EXPECT_EQ(modals.shown(), QStringList{"TxfmxForm"});
    EXPECT_FALSE(vexmorDMForm->ADOQ_xfmx.isOpen());  // closing closes the list

    // A leaf click shows that wristband; A01 has no lines and no room.
    window->PrepareForWristband("A04");
    window->TreeView1Click(tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(text("Label2"), "消费合计：￥0.00");
    EXPECT_EQ(text("Label3"), "所在包间：无");
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

// Enter looks up the typed text among the tree's nodes. The three inputs cover no match, a group
// title and a wristband, and the total tells whether the lines were reloaded.
TEST_F(ConsumptionDetailTest, EnterFindsTheFirstNodeAndAnUnknownNumberChangesNothing) {
    ASSERT_TRUE(window->PrepareForWristband("A04"));
    auto* edit = control<QLineEdit>(window.get(), "Edit1");
    // No node carries this text, so both the selection and the total of A04 stay.
    edit->setText(" A9 ");
    window->Edit1Enter();
    EXPECT_EQ(tree()->currentItem()->text(0), "A04");
    EXPECT_EQ(text("Label2"), "消费合计：￥25.50");
    // A group title counts as a match and becomes the current node, but it is no wristband, so the
    // total of A04 stays on display.
    edit->setText("男宾(男)");
    window->Edit1Enter();
    EXPECT_EQ(tree()->currentItem()->text(0), "男宾(男)");
    EXPECT_EQ(text("Label2"), "消费合计：￥25.50");
    // The surrounding blanks are ignored in the lookup.
    edit->setText(" A01 ");
    window->Edit1Enter();
    EXPECT_EQ(tree()->currentItem()->text(0), "A01");
    EXPECT_EQ(text("Label2"), "消费合计：￥0.00");
}

TEST_F(ConsumptionDetailTest, TheRoomCommandListsRoomsWithTheirBillsWristbandsAndAnEmptyList) {
    // An older party's line of R01 on another bill: the newest line names it.
    test_rows::AddOpenBill(db(), {.bill = "KD00", .wristband = "B01", .arrival = clock.now()});
    // The explicit number 0 makes this line older than the one SetUp stored, although it is
    // inserted later. The room therefore resolves to KD01, and B01 must not appear in the tree.
    execute(
        "insert into [顾客消费] ([编号],[帐单号],[手牌号],[消费项目]) values(0,'KD00','B01',"
        "'R01包间')");
    ASSERT_TRUE(window->PrepareForRoom("R01"));
    // A01 is listed because it shares the bill, although only A04 has the line for the room.
    EXPECT_EQ(treeTexts(), QStringList{"R01:A01,A04"});
    EXPECT_EQ(tree()->currentItem()->text(0), "R01");
    EXPECT_EQ(text("Panel4"), "在店宾客人数：1个");
    // The room node is current and no wristband is chosen yet, so total, room label, edit and grid
    // are all in their empty state.
    EXPECT_EQ(text("Label2"), "消费合计：￥0.00");
    EXPECT_EQ(text("Label3"), "所在包间：无");
    EXPECT_TRUE(control<QLineEdit>(window.get(), "Edit1")->text().isEmpty());
    EXPECT_EQ(grid()->model()->rowCount(), 0);

    window->BitBtn1Click();
    ASSERT_EQ(previews.count(), 1);
    const RenderedReport& printed = previews.last();
    EXPECT_EQ(printed.caption, "个人消费明细");
    // Printing an empty list still yields the headings, a record count of 0 and the figures 0 and
    // 0.00.
    for (const char* part : {"个人消费明细", "截止时间：2024-03-15 10:30:00", "消费项目", "单价",
                             "折扣", "数量", "金额", "消费时间", "手牌号", "服务生", "记帐人",
                             "记录数：0", "----", "--------", "------", "0", "0.00"})
        EXPECT_TRUE(printed.hasText(QString::fromUtf8(part))) << part;
}

TEST_F(ConsumptionDetailTest, NothingIsShownWithoutAnOpenBillOrARoomLine) {
    execute("update [手牌房间] set [状态]='占用' where [编号]='A02'");
    // A02 is occupied but has no open bill. The tree is filled with it all the same; it is only
    // the window that stays closed.
    OpenConsumptionDetail(window.get(), "A02");
    EXPECT_EQ(treeTexts(), (QStringList{"男宾(男):A01,A02,A04", "女宾(女):"}));
    test_rows::AddUnit(
        db(),
        {.number = "R09", .type = "豪华包", .nature = "包间", .state = "占用", .kind = "区域类"});
    OpenRoomGuests(window.get(), "R01");
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(prompts.empty());
}

}  // namespace
