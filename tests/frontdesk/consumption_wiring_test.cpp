/*
 * Drives the console's board commands against the consumption and choice windows, with the modal
 * windows scripted rather than shown to a user. Each test selects a unit on the board, runs a
 * command by its handler name and checks what the opened window was prepared with.
 */
#include <QLabel>
#include <QListWidget>

#include "consumption_fixture.h"
#include "core/board.h"
#include "with_console.h"

namespace {

// The console and the front desk's windows over the consumption club, A04
// and R02 occupied.
class ConsumptionWiringTest : public WithConsole<ConsumptionFixture> {
  protected:
    void SetUp() override {
        WithConsole<ConsumptionFixture>::SetUp();
        execute("update [手牌房间] set [状态]='占用' where [编号]='R02'");
        test_rows::AddBareLine(
            db(), {.bill = "KD01", .wristband = "A04", .item = "R02包间", .price = 100});
        // The rebuild comes after both writes, so the board shows the units as those rows leave
        // them.
        console->RebuildBoard();
    }
};

TEST_F(ConsumptionWiringTest, TheCommandsAndTheDoubleClickOpenTheWindowPrepared) {
    for (const char* handler : {"ToolButton4Click", "N40Click"})
        EXPECT_TRUE(console->HasCommandTarget(handler)) << handler;
    QStringList opened;
    modals.always<TzjxfForm>([&](TzjxfForm* w) {
        opened << w->WristbandNumber + "/" + w->BillNumber + "/" +
                      control<QLabel>(w, "Panel4")->text();
    });
    console->RunConsoleCommand("ToolButton4Click");  // nothing selected: the table refuses
    selectOnBoard("A04");
    console->RunConsoleCommand("ToolButton4Click");
    console->RunConsoleCommand("N26Click");
    console->NewListViewDblClick(selectOnBoard("A04"));
    // The whole list is compared, so the three later openings must also raise no prompt.
    EXPECT_EQ(prompts.texts(), QStringList{"请选择手牌后增加消费！"});
    EXPECT_EQ(opened, QStringList(3, "A04/KD01/A04  消费清单"));
}

TEST_F(ConsumptionWiringTest, TheRoomMenuOpensTheChoiceInChangeMode) {
    console->BoardMode = kRoomBoard;
    console->RebuildBoard();
    // The expectations inside the handler run only if the window opens; without this flag a
    // command that did nothing would pass.
    bool opened = false;
    modals.on<TxzjsForm>([&](TxzjsForm* w) {
        opened = true;
        EXPECT_TRUE(w->ChangeMode);
        EXPECT_EQ(w->WristbandNumber, "A04");
        EXPECT_EQ(w->ItemCode, "R02");
        EXPECT_EQ(control<QLabel>(w, "Label5")->text(), "R02包间");
        w->BitBtn2Click();
    });
    selectOnBoard("R02");
    console->RunConsoleCommand("N40Click");
    EXPECT_TRUE(opened);
    EXPECT_EQ(count("员工提成"), 0);
}

}  // namespace
