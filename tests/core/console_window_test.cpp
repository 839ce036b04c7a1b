/*
 * Drives a real TmainForm over a seeded test database and checks what an operator would see: the
 * board's tabs and units, the counters, the unit panel, the consumption grid and the prompts. Each
 * test builds a console on the same eight units, then acts through simulated clicks, keys and
 * actions or through the console's own methods. The database, the fixed clock and the prompt
 * recorder are the state shared with the window. Rows that creation has to read must be written
 * before the console is built; later changes need something that reads again, such as a board
 * switch or a board pass.
 */
#include "core/console_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "core/board_link.h"
#include "core/console_commands.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_seams.h"

namespace {

using namespace test_rows;

// The moment the clock is fixed at. A02's bill begins at 09:10, so its used time comes to 1 hour
// 20 minutes whenever the tests run.
const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 0));

// The seed has two occupied wristbands and one each free, reserved and disabled, so every state
// filter has something to find. The rooms are one occupied, one free, one disabled and none
// reserved. Changing a unit here changes the counters expected in several tests.
class ConsoleWindowTest : public DatabaseFixture {
  protected:
    // The base fixture goes first, because the rows below need its database. The operator is the
    // super user; the test for a refused right switches to another name.
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        AddHourlyBilling(db(), {.name = "包厢A", .unitMinutes = 60, .unitPrice = 30});
        AddUnitType(db(),
                    {.name = "男宾", .kind = kWristbands, .nature = "男", .billing = "包厢A"});
        AddUnitType(db(), {.name = "女宾", .kind = kWristbands, .nature = "女"});
        AddUnitType(db(), {.name = "VIP", .kind = kRooms, .nature = "房间", .billing = "包厢A"});
        AddUnitType(db(),
                    {.name = "大厅", .kind = kRooms, .nature = "台位", .billing = "按全天计费"});
        AddUnit(db(), {.number = "A01", .type = "男宾", .nature = "男", .state = "可供"});
        AddUnit(db(), {.number = "A02", .type = "男宾", .nature = "男", .state = "占用"});
        AddUnit(db(), {.number = "A03", .type = "男宾", .nature = "男", .state = "预订"});
        AddUnit(db(), {.number = "B01", .type = "女宾", .nature = "女", .state = "停用"});
        AddUnit(db(), {.number = "B02", .type = "女宾", .nature = "女", .state = "占用"});
        // The room has no bill of its own: A02 in guestWristbands leads the panel to that
        // wristband's bill, arrival time and total.
        AddUnit(db(), {.number = "888",
                       .type = "VIP",
                       .nature = "房间",
                       .state = "占用",
                       .guests = 2,
                       .guestWristbands = "A02"});
        AddUnit(db(), {.number = "889", .type = "VIP", .nature = "房间", .state = "可供"});
        AddUnit(db(), {.number = "T1", .type = "大厅", .nature = "台位", .state = "停用"});
        // The stored total of 180 equals the two lines below, 30 + 150. Lines that a test adds
        // later leave it at 180, which tells the stored total apart from a sum over the lines.
        AddOpenBill(db(), {.bill = "KD202403150001",
                           .wristband = "A02",
                           .deposit = 50,
                           .total = 180,
                           .arrival = QDateTime(QDate(2024, 3, 15), QTime(9, 10, 0))});
        AddBareLine(db(), {.bill = "KD202403150001",
                           .wristband = "A02",
                           .item = "门票",
                           .price = 30,
                           .at = kNow.addSecs(-3600)});
        AddBareLine(db(), {.bill = "KD202403150001",
                           .wristband = "A02",
                           .item = "888包间",
                           .price = 150,
                           .at = kNow.addSecs(-3000)});
        // Belongs to a bill that is not seeded as open. It counts in the sum over A02's lines (30
        // + 150 + 8 = 188) but not in the grid, which holds the open bill's two lines.
        AddBareLine(db(),
                    {.bill = "KD202403140007", .wristband = "A02", .item = "茶水", .price = 8});
    }
    // The console is destroyed while the database still exists. Clearing the operator name keeps
    // one test's operator from reaching the next.
    void TearDown() override {
        console.reset();
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }

    // Not called from SetUp, so that a test can first write rows that creation reads, or choose
    // the other constructor. Showing the window and processing events gives the clicks a finished
    // layout to aim at.
    void create() {
        console = std::make_unique<TmainForm>();
        console->resize(1000, 700);
        console->show();
        QCoreApplication::processEvents();
    }

    // Looks the widget up by object name and type at each call. A miss is recorded with the name
    // but does not end the test, and the null reaches the caller, so names passed to the helpers
    // below must exist.
    template <class T>
    T* child(const char* name) {
        T* widget = console->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* label) { return child<QLabel>(label)->text(); }
    // The order is total, occupied, free, reserved, disabled. For the seeded wristbands that is 5,
    // 2, 1, 1, 1, where the last four add up to the first.
    QStringList counters() {
        return {text("Label22"), text("Label23"), text("Label24"), text("Label25"),
                text("Label26")};
    }
    // The board on show carries this name; switching renames the hidden one to PageControl2. A
    // pointer kept across a switch can therefore mean the hidden board, so ask again.
    QTabWidget* pages() { return child<QTabWidget>("PageControl1"); }
    QStringList tabs() {
        QStringList captions;
        for (int i = 0; i < pages()->count(); ++i) captions << pages()->tabText(i);
        return captions;
    }
    QTableView* grid() { return child<QTableView>("DBGrid1"); }
    int gridRows() { return grid()->model()->rowCount(); }

    // The unit's tab must be in front and laid out before its item rectangle can be clicked. A
    // null item means empty space: a point 5 pixels in from the bottom right corner, which is free
    // as long as the items do not reach it.
    void click(QListWidget* view, QListWidgetItem* item, Qt::MouseButton button = Qt::LeftButton) {
        pages()->setCurrentWidget(view);
        QCoreApplication::processEvents();
        const QPoint at =
            item ? view->visualItemRect(item).center()
                 : QPoint(view->viewport()->width() - 5, view->viewport()->height() - 5);
        QTest::mouseClick(view->viewport(), button, {}, at);
    }
    void search(const QString& number) {
        QLineEdit* edit = child<QLineEdit>("Edit1");
        edit->setText(number);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void trigger(const char* action) { child<QAction>(action)->trigger(); }

    FixedClock clock{kNow};
    RecordingPrompts prompts;
    std::unique_ptr<TmainForm> console;
};

TEST_F(ConsoleWindowTest, TheLayout) {
    create();
    EXPECT_EQ(console->windowTitle(), "蔚川休闲会所管理系统");

    QToolBar* bar = child<QToolBar>("ToolBar1");
    QStringList captions;
    // Separators enter the list as a bar, so the comparison covers where the groups divide as well
    // as the order. They are left out of the icon and size checks.
    for (QAction* action : bar->actions()) {
        captions << (action->isSeparator() ? QStringLiteral("|") : action->text());
        if (action->isSeparator()) {
            EXPECT_EQ(action->objectName(), "ToolButton13");
            continue;
        }
        EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
        EXPECT_EQ(bar->widgetForAction(action)->size(), QSize(67, 59));
    }
    EXPECT_EQ(captions, (QStringList{"顾客开单", "增加消费", "宾客结账", "预订管理", "会员管理",
                                     "短信群发", "营业查询", "|", "商品管理", "技师管理",
                                     "财务管理", "系统设置", "换班登录"}));
    EXPECT_EQ(bar->iconSize(), QSize(60, 40));
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    QStringList menus;
    for (QAction* action : child<QMenuBar>("MainMenu1")->actions()) menus << action->text();
    EXPECT_EQ(menus, (QStringList{"来宾登记", "收银结算", "系统维护", "关于", "设置输入法",
                                  "操作手册", "退出系统"}));
    auto entries = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions()) list << (a->isSeparator() ? "-" : a->text());
        return list;
    };
    EXPECT_EQ(entries(child<QMenu>("N1")), (QStringList{"顾客开单", "超市销售", "更换房间",
                                                        "修改登记", "手牌状态", "预订管理"}));
    EXPECT_EQ(entries(child<QMenu>("N2")),
              (QStringList{"宾客结帐", "合并帐单", "已挂帐单结帐", "代金券管理"}));
    EXPECT_EQ(entries(child<QMenu>("N3")),
              (QStringList{"操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理", "-",
                           "您的公司名称、地址、电话设置", "更改当前用户操作密码"}));
    EXPECT_EQ(entries(child<QMenu>("N4")), (QStringList{"版权信息", "系统介绍"}));
    EXPECT_EQ(entries(console->PopupMenu1),
              (QStringList{"顾客开单", "增加消费", "宾客结帐", "-", "宾客预订", "修改登记",
                           "更换手牌", "手牌状态", "-", "消费明细", "合并帐单", "分拆结帐"}));
    EXPECT_EQ(entries(console->PopupMenu2),
              (QStringList{"开房间", "退房间", "换房间", "-", "房内宾客", "改变房态", "换服务生",
                           "预订房间"}));
    EXPECT_EQ(entries(console->PopupMenu3),
              (QStringList{"显示可供", "显示占用", "显示预订", "显示停用", "-", "显示全部"}));

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(child<QLabel>(QStringLiteral("StatusBar1Panel%1").arg(i).toLatin1())->width(),
                  (std::array<int, 3>{400, 160, 300})[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(child<QWidget>("Panel1")->width(), 180);
    EXPECT_EQ(text("Label2"), "计费标准：");
    EXPECT_EQ(text("Label3"), "登记时间：");
    EXPECT_EQ(text("Label4"), "已用时间：");
    EXPECT_EQ(text("Label17"), "当前占用：");
    EXPECT_EQ(text("Label18"), "当前可供：");
    EXPECT_EQ(text("Label19"), "当前预订：");
    EXPECT_EQ(text("Label20"), "当前停用：");
    EXPECT_EQ(text("Label21"), "快速查找：");
    EXPECT_EQ(child<QLineEdit>("Edit1")->toolTip(), "回车键确认输入完毕");
    EXPECT_EQ(child<QLabel>("Image1")->size(), QSize(466, 33));
    // Both labels stay hidden and hold the banner's pictures, Image2 for wristbands and Image3 for
    // rooms; the banner test compares against them.
    EXPECT_FALSE(child<QLabel>("Image2")->isVisible());
    EXPECT_FALSE(child<QLabel>("Image3")->isVisible());
    EXPECT_FALSE(child<QLabel>("RxClock1")->text().isEmpty());
    EXPECT_FALSE(child<QLabel>("RxGIFAnimator1")->pixmap().isNull());
    EXPECT_EQ(child<QToolButton>("SpeedButton1")->text(), "显示全部");
    EXPECT_EQ(child<QToolButton>("SpeedButton2")->text(), "过滤状态");

    // The consumption grid: nine columns with their widths, empty at first.
    ASSERT_NE(grid()->model(), nullptr);
    EXPECT_EQ(grid()->model()->columnCount(), 9);
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              "消费项目");
    const int widths[] = {110, 80, 80, 80, 80, 140, 80, 80, 100};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(grid()->columnWidth(c), widths[c]) << c;
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(grid()->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(ConsoleWindowTest, CreationBuildsTheWristbandBoardAndEmptiesTheReminders) {
    // These rows must exist before create(), which deletes the reminders and reads the settings.
    // Only the recharge flag is raised among the SMS settings, so SmsOnConsumption must still read
    // false and a mix-up of the two would show.
    execute("insert into [即时提醒] values (1,'10:00:00','旧提醒')");
    execute("update [消费设置] set [结帐语音提示]=1");
    execute("update [短信设置] set [充值短信]=1");
    create();
    EXPECT_EQ(console->BoardMode, 1);
    EXPECT_EQ(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(tabs(), (QStringList{"男宾(男)", "女宾(女)"}));
    EXPECT_EQ(console->BoardTabCount, 2);
    EXPECT_EQ(counters(), (QStringList{"5", "2", "1", "1", "1"}));
    EXPECT_EQ(text("Label1"), "手牌信息");
    EXPECT_EQ(text("Label5"), "已交押金：");
    EXPECT_EQ(text("Label6"), "应收金额：");
    EXPECT_EQ(text("Label7"), "手牌总状态");
    EXPECT_EQ(text("Label30"), "手牌总数：");
    EXPECT_EQ(scalar("select count(*) from [即时提醒]").toInt(), 0);
    EXPECT_TRUE(console->VoicePromptEnabled);
    EXPECT_FALSE(console->AnnouncePending);
    EXPECT_EQ(console->AnnounceAmount, 0);
    EXPECT_FALSE(console->SmsOnConsumption);
    EXPECT_TRUE(console->SmsOnRecharge);
    EXPECT_EQ(console->SmsLoginState, "未登录");
    EXPECT_EQ(console->SmsRemaining, "0");
    EXPECT_TRUE(console->SmsAccount.isEmpty());
    EXPECT_EQ(console->SmsSignature, "蔚川软件");
    EXPECT_TRUE(console->SmsGatewayUrl.endsWith("/smsgbk.aspx"));
}

// The program's console: created in full but for its board, which the first
// BuildBoardOnce builds as creation would; later calls leave it as it stands.
TEST_F(ConsoleWindowTest, ABoardThatWaitsForTheOperatorIsBuiltOnce) {
    execute("insert into [即时提醒] values (1,'10:00:00','旧提醒')");
    console = std::make_unique<TmainForm>(nullptr, TmainForm::FirstBoard::OnceOperatorIn);
    EXPECT_EQ(console->BoardTabCount, 0);
    EXPECT_EQ(tabs(), QStringList{});
    // The reminders are already gone here, so emptying them belongs to construction and not to the
    // first build of the board.
    EXPECT_EQ(scalar("select count(*) from [即时提醒]").toInt(), 0);
    EXPECT_EQ(text("Label1"), "手牌信息");
    EXPECT_EQ(console->SmsLoginState, "未登录");

    console->BuildBoardOnce();
    EXPECT_EQ(tabs(), (QStringList{"男宾(男)", "女宾(女)"}));
    EXPECT_EQ(counters(), (QStringList{"5", "2", "1", "1", "1"}));
    // The database now has one occupied wristband, but the board must go on showing two. Icon 1 is
    // the occupied one; a rebuild would have turned A02's into 0, the icon of a free unit.
    execute("update [手牌房间] set [状态]='可供' where [编号]='A02'");
    console->BuildBoardOnce();
    EXPECT_EQ(counters(), (QStringList{"5", "2", "1", "1", "1"})) << "not built again";
    EXPECT_EQ(console->FindBoardItem("A02")->data(kBoardIconRole).toInt(), 1);
}

// A board the operator has already switched counts as built.
TEST_F(ConsoleWindowTest, ASwitchedBoardIsNotBuiltAgainByBuildBoardOnce) {
    console = std::make_unique<TmainForm>(nullptr, TmainForm::FirstBoard::OnceOperatorIn);
    // 300 lies in the banner's right half, so the room board is built before BuildBoardOnce gets
    // its turn. A build as at creation would put the wristband tabs back.
    console->Image1MouseDown(300);
    console->BuildBoardOnce();
    EXPECT_EQ(console->BoardMode, 2);
    EXPECT_EQ(tabs(), (QStringList{"VIP", "大厅"}));
}

TEST_F(ConsoleWindowTest, ClickingAWristbandFillsThePanelAndEmptySpaceClearsIt) {
    create();
    QListWidget* men = console->BoardListViews[0];
    QListWidgetItem* a02 = console->FindBoardItem("A02");
    click(men, a02);
    EXPECT_EQ(console->SelectedBoardItem, a02);
    EXPECT_EQ(text("Label1"), "男宾(男) A02");
    EXPECT_EQ(text("Label11"), "60分钟30元");
    EXPECT_EQ(text("Label12"), "03-15 09:10");
    EXPECT_EQ(text("Label13"), "1小时20分");
    EXPECT_EQ(text("Label14"), "￥50.00");
    EXPECT_EQ(text("Label15"), "￥188.00") << "every line of the wristband number";
    EXPECT_EQ(text("Panel12"), "A02手牌  消费清单");
    EXPECT_EQ(gridRows(), 2) << "the open bill's lines";

    // Selection, panel texts and grid have to go together; a panel left filled would describe a
    // unit that commands no longer act on.
    click(men, nullptr);
    EXPECT_EQ(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(text("Label1"), "手牌信息");
    EXPECT_TRUE(text("Label11").isEmpty());
    EXPECT_TRUE(text("Label15").isEmpty());
    EXPECT_TRUE(text("Panel12").isEmpty());
    EXPECT_EQ(gridRows(), 0);
    EXPECT_TRUE(men->selectedItems().isEmpty());

    // Other windows name the unit by its number.
    console->ShowUnitInfo(QStringLiteral("B02"));
    ASSERT_NE(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(console->SelectedBoardItem->text(), "B02");
    EXPECT_EQ(text("Label1"), "女宾(女) B02");
    EXPECT_EQ(text("Label11"), "不计费");
    // An unknown number is not ignored: it drops B02, selected just before, and resets the panel.
    console->ShowUnitInfo(QStringLiteral("Z99"));
    EXPECT_EQ(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(text("Label1"), "手牌信息");
}

TEST_F(ConsoleWindowTest, ARightClickSelectsTheUnitAndShowsTheTabsPopUp) {
    create();
    QListWidgetItem* a01 = console->FindBoardItem("A01");
    click(console->BoardListViews[0], a01, Qt::RightButton);
    EXPECT_EQ(console->SelectedBoardItem, a01);
    EXPECT_EQ(text("Label1"), "男宾(男) A01");
    // The menu is still open when the click returns, so it is shown without waiting for a choice;
    // a blocking menu would hold the test here.
    EXPECT_TRUE(console->PopupMenu1->isVisible());
    console->PopupMenu1->hide();

    QTest::mouseClick(child<QLabel>("Image1"), Qt::LeftButton, {}, QPoint(300, 10));
    QListWidgetItem* room = console->FindBoardItem("888");
    click(console->BoardListViews[0], room, Qt::RightButton);
    EXPECT_TRUE(console->PopupMenu2->isVisible());
    console->PopupMenu2->hide();
}

TEST_F(ConsoleWindowTest, TheBannerSwitchesBetweenWristbandsAndRooms) {
    create();
    click(console->BoardListViews[0], console->FindBoardItem("A02"));
    QLabel* banner = child<QLabel>("Image1");
    // The banner is 466 wide, so 233 is its middle and the first position that counts as rooms;
    // 232, used further down, is the last that counts as wristbands.
    QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(233, 10));
    EXPECT_EQ(console->BoardMode, 2);
    EXPECT_EQ(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(tabs(), (QStringList{"VIP", "大厅"}));
    EXPECT_EQ(counters(), (QStringList{"3", "1", "1", "0", "1"}));
    EXPECT_EQ(text("Label1"), "房间信息");
    // Two labels change meaning with the board: Label5 goes from deposit to amount due, Label6
    // from amount due to number of guests. Their values move with them, so for a room Label14
    // holds money and Label15 a head count.
    EXPECT_EQ(text("Label5"), "应收金额：");
    EXPECT_EQ(text("Label6"), "当前人数：");
    EXPECT_EQ(text("Label7"), "房间总状态");
    EXPECT_EQ(text("Label30"), "房间总数：");
    EXPECT_TRUE(text("Label11").isEmpty());
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(banner->pixmap().toImage(), child<QLabel>("Image3")->pixmap().toImage());

    // A room held by a wristband.
    click(console->BoardListViews[0], console->FindBoardItem("888"));
    EXPECT_EQ(text("Label1"), "VIP 888");
    EXPECT_EQ(text("Label11"), "60分钟30元");
    EXPECT_EQ(text("Label12"), "03-15 09:10");
    // This is the stored total of A02's bill, not the 188 that a click on A02 itself gives.
    EXPECT_EQ(text("Label14"), "￥180.00");
    EXPECT_EQ(text("Label15"), "2");
    EXPECT_EQ(text("Panel12"), "888包间  消费清单    A02");
    EXPECT_EQ(gridRows(), 2);
    click(console->BoardListViews[1], console->FindBoardItem("T1"));
    EXPECT_EQ(text("Label1"), "大厅 T1");
    EXPECT_EQ(text("Label11"), "按全天计费");
    EXPECT_TRUE(text("Label12").isEmpty());

    QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(232, 10));
    EXPECT_EQ(console->BoardMode, 1);
    EXPECT_EQ(tabs(), (QStringList{"男宾(男)", "女宾(女)"}));
    EXPECT_EQ(text("Label7"), "手牌总状态");
    EXPECT_EQ(banner->pixmap().toImage(), child<QLabel>("Image2")->pixmap().toImage());
}

TEST_F(ConsoleWindowTest, EachKindKeepsItsTabsAndShowsTheDatabaseWhenItIsShownAgain) {
    create();
    QTabWidget* wristbandPages = pages();
    QListWidget* men = console->BoardListViews[0];
    console->Image1MouseDown(300);
    QTabWidget* roomPages = pages();
    EXPECT_NE(roomPages, wristbandPages) << "the rooms have a page control of their own";
    EXPECT_FALSE(wristbandPages->isVisible());
    EXPECT_EQ(wristbandPages->objectName(), "PageControl2");
    // BoardListViews holds the lists of the board on show, so index 0 is now the VIP list and no
    // longer the men's.
    QListWidget* vip = console->BoardListViews[0];

    // Changed while the wristband board is hidden. Switching back must reuse the old widgets yet
    // read the states again: A02's icon becomes 0, occupied falls from 2 to 1 and free rises from
    // 1 to 2.
    execute("update [手牌房间] set [状态]='可供' where [编号]='A02'");
    console->Image1MouseDown(0);
    EXPECT_EQ(pages(), wristbandPages);
    EXPECT_TRUE(wristbandPages->isVisible());
    EXPECT_EQ(roomPages->objectName(), "PageControl2");
    EXPECT_EQ(console->BoardListViews[0], men);
    EXPECT_EQ(tabs(), (QStringList{"男宾(男)", "女宾(女)"}));
    EXPECT_EQ(console->FindBoardItem("A02")->data(kBoardIconRole).toInt(), 0);
    EXPECT_EQ(counters(), (QStringList{"5", "1", "2", "1", "1"}));

    console->Image1MouseDown(300);
    EXPECT_EQ(console->BoardListViews[0], vip);
    EXPECT_EQ(tabs(), (QStringList{"VIP", "大厅"}));
}

TEST_F(ConsoleWindowTest, QuickSearchFindsTheUnitOrSaysSo) {
    create();
    // The blanks around the number are dropped before the lookup. A hit empties the field, while
    // after a miss, as with Z99 below, the text stays.
    search(" B02 ");
    ASSERT_NE(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(console->SelectedBoardItem->text(), "B02");
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_TRUE(console->SelectedBoardItem->isSelected());
    EXPECT_TRUE(child<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_EQ(text("Label1"), "女宾(女) B02");
    EXPECT_TRUE(prompts.empty());

    // A wristband found keeps its open bill's total.
    search("A02");
    EXPECT_EQ(pages()->currentIndex(), 0);
    // A click on A02 shows 188, summed from its lines; the search shows the bill's stored 180.
    // Both are expected, so the two paths cannot simply be merged.
    EXPECT_EQ(text("Label15"), "￥180.00");

    search("Z99");
    EXPECT_EQ(console->SelectedBoardItem, nullptr);
    ASSERT_EQ(prompts.texts(), QStringList{"没有发现此手牌，请确认输入是否正确！"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), "Z99");

    // Blank text does nothing; the room board names 手牌 too.
    prompts.clear();
    search("   ");
    EXPECT_TRUE(prompts.empty());
    console->Image1MouseDown(300);
    search("889");
    ASSERT_NE(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(text("Label1"), "VIP 889");
    // A01 exists, but as a wristband: the search covers only the board on show.
    search("A01");
    EXPECT_EQ(prompts.texts(), QStringList{"没有发现此手牌，请确认输入是否正确！"});
}

TEST_F(ConsoleWindowTest, ShowAllAndTheStateFilter) {
    create();
    click(console->BoardListViews[0], console->FindBoardItem("A02"));
    const QStringList before = counters();
    // Lists the items present in the widget, so a filter that merely hid its rows would fail the
    // comparison.
    auto shown = [this](int tab) {
        QStringList numbers;
        QListWidget* view = console->BoardListViews[tab];
        for (int i = 0; i < view->count(); ++i) numbers << view->item(i)->text();
        return numbers;
    };
    // Each case names an action and the numbers it must leave on the two tabs, in board order. An
    // empty list is a valid outcome: under the reserved filter the women's list still exists but
    // holds no unit.
    const struct {
        const char* action;
        QStringList men;
        QStringList women;
    } cases[] = {
        {"FilterOccupied", {"A02"}, {"B02"}},
        {"FilterFree", {"A01"}, {}},
        {"FilterReserved", {"A03"}, {}},
        {"FilterDisabled", {}, {"B01"}},
        {"FilterAll", {"A01", "A02", "A03"}, {"B01", "B02"}},
    };
    for (const auto& c : cases) {
        // Gives the filter a filled panel to clear. That holds in the first two rounds, when the
        // board shows all units and then the occupied ones; after the free filter A02 is no longer
        // listed.
        click(console->BoardListViews[0], console->FindBoardItem("A02"));
        console->PopupMenu3->findChild<QAction*>(c.action)->trigger();
        EXPECT_EQ(shown(0), c.men) << c.action;
        EXPECT_EQ(shown(1), c.women) << c.action;
        EXPECT_EQ(console->SelectedBoardItem, nullptr) << c.action;
        EXPECT_TRUE(text("Label11").isEmpty()) << c.action;
        EXPECT_TRUE(text("Panel12").isEmpty()) << c.action;
        EXPECT_EQ(text("Label1"), "手牌信息") << c.action;
        EXPECT_EQ(gridRows(), 0) << c.action;
        // The counters describe the whole board and not the filtered view, so they stay at 5, 2,
        // 1, 1, 1 throughout.
        EXPECT_EQ(counters(), before) << c.action;
    }
    console->FilterBoardByState("占用");
    child<QToolButton>("SpeedButton1")->click();
    EXPECT_EQ(shown(0), (QStringList{"A01", "A02", "A03"}));
}

TEST_F(ConsoleWindowTest, TheWorkersRefreshKeepsTheSelectedUnitWithItsPanelWhileItIsOnTheBoard) {
    create();
    // SetBoardLink hands back the earlier link, and the guard restores it on every way out,
    // including an ASSERT that returns early. Without it the link would still name this console
    // after TearDown has destroyed it.
    BoardLink* previous = SetBoardLink(console.get());
    const auto restore = qScopeGuard([previous] { SetBoardLink(previous); });
    // No thread is started here: the flag is set by hand and RunBoardPass is called on the test's
    // own thread, so its effects can be checked on the next line.
    console->WorkerRunning = true;
    int opened = 0;
    console->SetCommandTarget("ToolButton4Click", [&] { ++opened; });
    QListWidgetItem* a02 = console->FindBoardItem("A02");
    click(console->BoardListViews[0], a02);
    ASSERT_EQ(text("Panel12"), "A02手牌  消费清单");
    ASSERT_EQ(gridRows(), 2);
    // A line booked elsewhere since the click.
    AddBareLine(db(), {.bill = "KD202403150001", .wristband = "A02", .item = "可乐", .price = 12});

    // The pass reads the panel's values anew: 188 + 12 = 200, with a third line in the grid. The
    // item itself must survive the refresh, because the selection is compared with the pointer
    // found before it.
    console->RunBoardPass();
    EXPECT_EQ(console->SelectedBoardItem, a02);
    EXPECT_TRUE(a02->isSelected());
    EXPECT_EQ(text("Label1"), "男宾(男) A02");
    EXPECT_EQ(text("Label14"), "￥50.00");
    EXPECT_EQ(text("Label15"), "￥200.00") << "the panel as the database now holds it";
    EXPECT_EQ(text("Panel12"), "A02手牌  消费清单");
    EXPECT_EQ(gridRows(), 3);
    EXPECT_EQ(counters(), (QStringList{"5", "2", "1", "1", "1"}));
    // A command right after the refresh acts on the selected wristband.
    trigger("ToolButton4");
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(opened, 1);

    // Found by the quick search, the wristband keeps its open bill's total.
    search("A02");
    // The added line did not touch the stored total, so this is still 180. The refresh has to keep
    // to the way the unit was selected, by click or by search, or the amount would jump to 200.
    console->RunBoardPass();
    EXPECT_EQ(console->SelectedBoardItem, a02);
    EXPECT_EQ(text("Label15"), "￥180.00");

    // A unit that left the board is no longer selected: the panel that
    // showed it is emptied and the commands that need a wristband say so.
    execute("delete from [手牌房间] where [编号]='A02'");
    console->RunBoardPass();
    EXPECT_EQ(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(text("Label1"), "手牌信息");
    for (const char* label : {"Label11", "Label12", "Label13", "Label14", "Label15", "Panel12"})
        EXPECT_TRUE(text(label).isEmpty()) << label;
    EXPECT_EQ(gridRows(), 0);
    EXPECT_TRUE(console->BoardListViews[0]->selectedItems().isEmpty());
    EXPECT_EQ(counters(), (QStringList{"4", "1", "1", "1", "1"}));
    trigger("ToolButton4");
    EXPECT_EQ(prompts.texts(), QStringList{"请选择手牌后增加消费！"});
    EXPECT_EQ(opened, 1);
}

TEST_F(ConsoleWindowTest, CommandsCheckThenRunTheirTargetsThroughTheirControls) {
    create();
    int opened = 0;
    // One counter serves both targets, adding 1 or 10, so the final 11 means that each ran exactly
    // once.
    console->SetCommandTarget("ToolButton4Click", [&] { ++opened; });
    console->SetCommandTarget("N36Click", [&] { opened += 10; });

    // Nothing clicked since start-up: the selection message.
    trigger("ToolButton4");
    EXPECT_EQ(prompts.texts(), QStringList{"请选择手牌后增加消费！"});
    // The pop-up entry is the same command.
    prompts.clear();
    console->PopupMenu1->findChild<QAction*>("N26")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList{"请选择手牌后增加消费！"});
    EXPECT_EQ(opened, 0);

    // A free wristband: the state message; an occupied one opens.
    click(console->BoardListViews[0], console->FindBoardItem("A01"));
    prompts.clear();
    trigger("ToolButton4");
    EXPECT_EQ(prompts.texts(), QStringList{"不能对处于非占用状态的手牌进行此项操作！"});
    click(console->BoardListViews[0], console->FindBoardItem("A02"));
    prompts.clear();
    console->PopupMenu1->findChild<QAction*>("N26")->trigger();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(opened, 1);

    // The room board refuses before looking at the selection.
    console->Image1MouseDown(300);
    prompts.clear();
    // The switch has cleared the selection, so a selection check run first would give its own
    // message. Getting the room message instead pins the order of the two.
    trigger("ToolButton4");
    EXPECT_EQ(prompts.texts(),
              QStringList{"不能向包间直接添加消费，请找到\n此宾客的手牌后添加消费！"});

    // Check-out asks last; Cancel opens nothing.
    click(console->BoardListViews[0], console->FindBoardItem("888"));
    prompts.clear();
    // Answers are used in order: the first trigger gets Cancel and leaves the counter at 1, the
    // second gets a yes and adds 10.
    prompts.answer({false, true});
    console->PopupMenu2->findChild<QAction*>("N36")->trigger();
    EXPECT_EQ(opened, 1);
    console->PopupMenu2->findChild<QAction*>("N36")->trigger();
    EXPECT_EQ(opened, 11);
    EXPECT_EQ(prompts.texts(),
              (QStringList{"真的要停止此项目的消费吗？", "真的要停止此项目的消费吗？"}));

    // A refused right stops before everything else.
    SetCurrentOperatorName("收银员甲");
    // 888 is still selected from the steps above, yet the refusal is the only prompt.
    GiveRight(db(), {.operatorName = "收银员甲", .right = "更换房间", .allowed = false});
    prompts.clear();
    console->PopupMenu2->findChild<QAction*>("N37")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList{"对不起，您无权进行更换房间操作！"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
}

TEST_F(ConsoleWindowTest, EveryCommandControlReachesItsHandler) {
    create();
    // The entries come from the command table itself, so a command added there is tested too,
    // provided the units chosen below pass its checks.
    for (const ConsoleCommand& command : ConsoleCommandTable()) {
        if (command.handler == "N7Click" || command.handler == "N6Click") continue;
        QAction* action = console->findChild<QAction*>(command.control);
        ASSERT_NE(action, nullptr) << command.control.toStdString();
        EXPECT_EQ(action->text(), command.caption) << command.control.toStdString();
        // An entry may stand for another one. The target belongs to the entry that actually runs,
        // so it is set and removed under that handler.
        const ConsoleCommand& runs = ResolvedCommand(command);
        bool ran = false;
        console->SetCommandTarget(runs.handler, [&] { ran = true; });
        // A wristband or room that passes every selection and state check.
        console->BoardMode = command.place == CommandPlace::RoomMenu ? 2 : 1;
        // The mode is written directly and not through the banner, so the rebuild is needed to
        // bring the board in line with it. The unit is looked up afterwards, from the finished
        // board.
        console->SelectedBoardItem = nullptr;
        console->RebuildBoard();
        // The free A01 serves the commands with the EmptyOccupiedOrDisabled test; the others get
        // an occupied unit, 888 on the room board or A02 on the wristband board.
        console->SelectedBoardItem =
            console->FindBoardItem(runs.stateTest == StateTest::EmptyOccupiedOrDisabled ? "A01"
                                   : console->BoardMode == 2                            ? "888"
                                                                                        : "A02");
        prompts.answer(true);
        action->trigger();
        EXPECT_TRUE(ran) << command.handler.toStdString();
        // The target holds a reference to ran, which ends with this round, so it must be taken
        // away before the next one.
        console->SetCommandTarget(runs.handler, nullptr);
    }
}

TEST_F(ConsoleWindowTest, ACommandWithoutTargetStopsAfterItsChecks) {
    create();
    EXPECT_FALSE(console->HasCommandTarget("ToolButton1Click"));
    // The result tells whether the checks passed, not whether anything opened: true here with no
    // target set, false below, where no wristband is selected.
    EXPECT_TRUE(console->RunConsoleCommand("ToolButton1Click"));
    EXPECT_TRUE(prompts.empty());
    EXPECT_FALSE(console->RunConsoleCommand("N19Click"));
    EXPECT_EQ(prompts.texts(), QStringList{"请选定手牌调整状态！"});
    console->SetCommandTarget("N17Click", [] {});
    EXPECT_TRUE(console->HasCommandTarget("N31Click")) << "a same-as entry runs N17's target";
}

TEST_F(ConsoleWindowTest, ADoubleClickRunsTheBoardsDoubleClickTarget) {
    create();
    // Tells three outcomes apart: empty if the target did not run, "none" if it ran without a
    // selection, otherwise the unit's number.
    QString seen;
    console->SetCommandTarget("NewListViewDblClick", [&] {
        seen = console->SelectedBoardItem ? console->SelectedBoardItem->text() : "none";
    });
    QListWidget* view = console->BoardListViews[0];
    QListWidgetItem* a03 = console->FindBoardItem("A03");
    pages()->setCurrentWidget(view);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(a03).center());
    EXPECT_EQ(seen, "A03");
}

// The double click's target opens a modal window in the program, which takes
// the release that ends the double click: the next click on the board counts.
TEST_F(ConsoleWindowTest, TheFirstClickAfterADoubleClickWhoseReleaseWentElsewhereCounts) {
    create();
    console->SetCommandTarget("NewListViewDblClick", [] {});
    QListWidget* view = console->BoardListViews[0];
    pages()->setCurrentWidget(view);
    const QPoint a03 = view->visualItemRect(console->FindBoardItem("A03")).center();
    // A full click comes first, then a double-click event built by hand: mouseDClick would also
    // send the release, which must stay missing here.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, a03);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, a03, view->viewport()->mapToGlobal(a03),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &doubleClick);
    ASSERT_NE(console->SelectedBoardItem, nullptr);
    ASSERT_EQ(console->SelectedBoardItem->text(), "A03");

    // Aims at another unit, since a lost click on A03 would leave the same selection and go
    // unnoticed.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(console->FindBoardItem("A01")).center());
    ASSERT_NE(console->SelectedBoardItem, nullptr);
    EXPECT_EQ(console->SelectedBoardItem->text(), "A01");
}

TEST_F(ConsoleWindowTest, ATargetForAHandlerOutsideTheTableIsRefused) {
    create();
    // The name must match a handler in the table exactly, case included: N8click is refused,
    // N8Click accepted. An unknown name is refused even with a null target, which for a known
    // handler removes the target.
    EXPECT_THROW(console->SetCommandTarget("ToolButton77Click", [] {}), std::invalid_argument);
    EXPECT_THROW(console->SetCommandTarget("N8click", nullptr), std::invalid_argument);
    EXPECT_FALSE(console->HasCommandTarget("ToolButton77Click"));
    EXPECT_NO_THROW(console->SetCommandTarget("N8Click", [] {}));
    EXPECT_TRUE(console->HasCommandTarget("N8Click"));
}

// The window can take its design size (872 x 566): nothing in it asks for more.
TEST_F(ConsoleWindowTest, FitsItsDesignSizeInItsType) {
    create();
    EXPECT_EQ(console->font().families().value(0), "宋体");
    EXPECT_EQ(console->font().pixelSize(), 12);
    EXPECT_FALSE(console->statusBar()->isSizeGripEnabled());
    // The layout keeps a window from shrinking below its minimum, so a widget that asks for more
    // would leave the size above 872 x 566. The message then prints the minimum for comparison.
    console->resize(872, 566);
    QCoreApplication::processEvents();
    EXPECT_EQ(console->size(), QSize(872, 566))
        << console->minimumSizeHint().width() << "x" << console->minimumSizeHint().height();
}

// Renders the console with a few types and units; with CONSOLE_SCREENSHOT set
// the picture is written to that path for a look at the layout.
TEST_F(ConsoleWindowTest, RendersWithChineseTextAndIcons) {
    // Starts at 4 because the seed already has A01 to A03. The test for five comes before the one
    // for seven: A05 is occupied, A07 reserved, A08 free.
    for (int i = 4; i <= 30; ++i) {
        AddUnit(db(), {.number = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')),
                       .type = "男宾",
                       .nature = "男",
                       .state = i % 5 == 0 ? "占用" : (i % 7 == 0 ? "预订" : "可供")});
    }
    create();
    console->resize(1100, 700);
    click(console->BoardListViews[0], console->FindBoardItem("A02"));
    QCoreApplication::processEvents();
    const QPixmap shot = console->grab();
    EXPECT_EQ(shot.size(), console->size());
    // An unset variable gives an empty path, and no file is written.
    const QString path = qEnvironmentVariable("CONSOLE_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(shot.save(path));
    }
}

}  // namespace
