/*
 * Swaps one unit for another through the window and a test database, then reads the tables back to
 * see which rows followed the move. swap() answers the modal window that OpenUnitSwap() shows, and
 * column() and unit() turn the result into strings that can be compared whole. Bill, lines,
 * commission rows and unit states are queried separately, because each has its own rule for moving
 * or staying. The board member records icon changes, so a test can also tell when none was
 * announced.
 */
#include "frontdesk/unit_swap.h"

#include <QComboBox>
#include <QLabel>

#include "frontdesk_fixture.h"
#include "support/table_rows.h"

namespace {

// 008 occupied on bill KD01 with a line and its commission row, and a
// commission row of a settled visit (KD00); 015 free. Room 201 occupied by
// 008 with two guests and its room line; 305 free.
class UnitSwapTest : public FrontdeskFixture {
  protected:
    void SetUp() override {
        FrontdeskFixture::SetUp();
        test_rows::AddUnit(
            db(),
            {.number = "008", .type = "男宾", .nature = "男", .state = "占用", .kind = "手牌类"});
        test_rows::AddUnit(
            db(),
            {.number = "015", .type = "女宾", .nature = "女", .state = "可供", .kind = "手牌类"});
        test_rows::AddUnit(db(), {.number = "201",
                                  .type = "豪华包",
                                  .nature = "包间",
                                  .state = "占用",
                                  .kind = "区域类"});
        test_rows::AddUnit(db(), {.number = "305",
                                  .type = "豪华包",
                                  .nature = "包间",
                                  .state = "可供",
                                  .kind = "区域类"});
        execute("update [手牌房间] set [来宾手牌]='008;',[人数]=2 where [编号]='201'");
        test_rows::AddOpenBill(
            db(), {.bill = "KD01", .wristband = "008", .deposit = 100, .arrival = clock.now()});
        // The returned number goes into [标记编号] of the commission row below, which ties that
        // commission to this line and not just to the bill.
        const qint64 line = test_rows::AddLine(
            db(), {.bill = "KD01", .wristband = "008", .code = "M1", .item = "足疗", .price = 88});
        roomLine = test_rows::AddLine(db(), {.bill = "KD01",
                                             .wristband = "008",
                                             .code = "201",
                                             .item = "201包间",
                                             .price = 0,
                                             .quantity = 0});
        commission(line, "KD01", "足疗");
        commission(roomLine, "KD01", "201包间");
        // Same wristband but another bill: an update that matched on [手牌号] alone would move this
        // row too.
        commission(7, "KD00", "足疗");
        window = std::make_unique<TthspForm>();
    }
    void TearDown() override {
        // The window goes before the base class tears down; left to the member's destructor it
        // would outlive that teardown.
        window.reset();
        FrontdeskFixture::TearDown();
    }
    void commission(qint64 line, const QString& bill, const QString& item) {
        test_rows::InsertRow(
            db(), QStringLiteral("员工提成"),
            {{"标记编号", line}, {"帐单号", bill}, {"手牌号", "008"}, {"服务项目", item}});
    }
    // The handler is registered first because OpenUnitSwap() hands the window to it. For a number
    // that is not listed, findText() gives -1 and the confirm click runs with nothing chosen.
    void swap(const QString& from, const QString& to) {
        modals.on<TthspForm>([to](TthspForm* w) {
            auto* list = control<QComboBox>(w, "ComboBox1");
            list->setCurrentIndex(list->findText(to));
            w->BitBtn1Click();
        });
        OpenUnitSwap(window.get(), from);
    }
    QStringList column(const QString& sql) {
        QStringList values;
        Query q(db(), sql);
        for (q.open(); !q.eof(); q.next()) values << q.field(0).asString();
        return values;
    }
    // Joins state, wristbands and guest count with bars, as in "占用|008;|2". A NULL in one of them
    // would make the whole text NULL, so "可供||0" also shows that a vacated room holds an empty
    // text and a zero. A number without a row gives an empty string.
    QString unit(const QString& number) {
        return column(QStringLiteral("select [状态]||'|'||[来宾手牌]||'|'||[人数] from "
                                     "[手牌房间] where [编号]='%1'")
                          .arg(number))
            .value(0);
    }

    qint64 roomLine = 0;
    RecordingBoard board;
    std::unique_ptr<TthspForm> window;
};

TEST_F(UnitSwapTest, AWristbandSwapMovesTheOpenBillItsLinesAndThisBillsCommission) {
    window->PrepareFor("008");
    EXPECT_EQ(window->UnitKind, "手牌类");
    auto* list = control<QComboBox>(window.get(), "ComboBox1");
    EXPECT_EQ(list->currentIndex(), -1);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
    // 008 itself and the rooms 201 and 305 are not offered, while 015 is, although its type
    // differs from that of 008.
    EXPECT_EQ(offered, (QStringList{"015", "A01", "A02", "A03", "B01"}));

    swap("008", "015");
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(column("select [手牌号] from [顾客开单]"), QStringList{"015"});
    EXPECT_EQ(column("select [手牌号] from [顾客消费] order by [编号]"),
              (QStringList{"015", "015"}));
    // In insertion order: both KD01 rows move, the settled KD00 row keeps 008.
    EXPECT_EQ(column("select [手牌号] from [员工提成] order by rowid"),
              (QStringList{"015", "015", "008"}));
    EXPECT_EQ(stateOf("008"), "可供");
    EXPECT_EQ(stateOf("015"), "占用");
    EXPECT_EQ(board.calls, (QStringList{"icon:008:可供", "icon:015:占用"}));
}

TEST_F(UnitSwapTest, ARoomSwapRenamesTheRoomLineAndCarriesTheGuests) {
    // Under this mode a room swap changes icons; the next test shows that a wristband swap under
    // it does not.
    board.mode = 2;
    swap("201", "305");
    // The four columns run together: 305, 305包间, 008, KD01. Code and item name change, wristband
    // and bill stay.
    EXPECT_EQ(column(QStringLiteral("select [项目编码]||[消费项目]||[手牌号]||[帐单号] from "
                                    "[顾客消费] where [编号]=%1")
                         .arg(roomLine)),
              QStringList{"305305包间008KD01"});
    // Only the middle row belongs to the room line, so only its item name changes.
    EXPECT_EQ(column("select [服务项目] from [员工提成] order by rowid"),
              (QStringList{"足疗", "305包间", "足疗"}));
    EXPECT_EQ(unit("201"), "可供||0");
    EXPECT_EQ(unit("305"), "占用|008;|2");
    EXPECT_EQ(board.calls, (QStringList{"icon:201:可供", "icon:305:占用"}));
}

TEST_F(UnitSwapTest, WithoutAnOpenBillOnlyTheLinesAndStatesMoveAndTheOtherBoardKeepsItsIcons) {
    execute("delete from [顾客开单]");
    board.mode = 2;
    swap("008", "015");
    // Commission follows the open bill: with that row deleted, even the KD01 commission stays on
    // 008 while the lines move.
    EXPECT_EQ(column("select [手牌号] from [员工提成] order by rowid"),
              (QStringList{"008", "008", "008"}));
    EXPECT_EQ(column("select distinct [手牌号] from [顾客消费]"), QStringList{"015"});
    EXPECT_EQ(stateOf("015"), "占用");
    EXPECT_TRUE(board.calls.isEmpty());
}

TEST_F(UnitSwapTest, ARefusedTargetKeepsTheWindowAndAFailureRollsBackAndCloses) {
    modals.on<TthspForm>([this](TthspForm* w) {
        // Nothing is chosen yet, so this click gives the first of the two prompts checked below.
        w->BitBtn1Click();
        EXPECT_TRUE(w->isVisible());
        auto* list = control<QComboBox>(w, "ComboBox1");
        list->addItem("008");  // only listed numbers can be chosen; the old one never is
        list->setCurrentIndex(list->findText("008"));
        w->BitBtn1Click();
        EXPECT_TRUE(w->isVisible());
        w->BitBtn2Click();
    });
    OpenUnitSwap(window.get(), "008");
    EXPECT_EQ(prompts.texts(), (QStringList{"调整手牌不能为空！", "调整手牌不能和原来手牌相同！"}));
    EXPECT_EQ(prompts.prompts().first().kind, PromptKind::Error);

    prompts.clear();
    // The trigger aborts an update of the unit table, so the swap fails at the state change. The
    // checks below then find bill, lines and commission on 008, with no partial move left behind.
    execute(
        "create trigger refuse before update on [手牌房间] begin select raise(abort,'拒绝'); "
        "end");
    swap("008", "015");
    EXPECT_EQ(prompts.texts(), QStringList{"操作失败，请重新调换！"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(column("select [手牌号] from [顾客开单]"), QStringList{"008"});
    EXPECT_EQ(column("select distinct [手牌号] from [顾客消费]"), QStringList{"008"});
    EXPECT_EQ(column("select [手牌号] from [员工提成] order by rowid"),
              (QStringList{"008", "008", "008"}));
    EXPECT_EQ(stateOf("008"), "占用");
    EXPECT_TRUE(board.calls.isEmpty());
}

}  // namespace
