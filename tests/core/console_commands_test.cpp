/*
 * Checks the table of console commands and the checks that run before a command is carried out.
 * The first tests read the table alone: its entries, their tool bar order and the state rules. The
 * fixture then adds units in different states and signs in a clerk, and the table-driven test
 * grants or refuses a right, builds a board state and runs the checks. The recorded prompts show
 * which check stopped the command, since each refusal ends with exactly one message. The
 * operator's name is shared state, set before each fixture test and cleared after it.
 */
#include "core/console_commands.h"

#include <gtest/gtest.h>

#include <QSet>

#include "core/current_operator.h"
#include "core/operator_rights.h"
#include "core/sentinels.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_seams.h"

namespace {

using namespace test_rows;

TEST(ConsoleCommandTable, EveryEntryIsWellFormed) {
    QSet<QString> handlers;
    for (const ConsoleCommand& c : ConsoleCommandTable()) {
        // Handler names are the keys for looking up a command, so each may appear once. The set
        // also gives the count at the end.
        EXPECT_FALSE(handlers.contains(c.handler)) << c.handler.toStdString();
        handlers.insert(c.handler);
        // A handler is its control's name plus "Click": ToolButton3 gives ToolButton3Click.
        EXPECT_EQ(c.handler, c.control + "Click");
        EXPECT_FALSE(c.caption.isEmpty());
        if (!c.sameAs.isEmpty()) {
            // A same-as entry borrows another entry's checks. The target must exist and must have
            // checks of its own, so one step is enough to resolve it.
            const ConsoleCommand* target = FindConsoleCommand(c.sameAs);
            ASSERT_NE(target, nullptr) << c.handler.toStdString();
            EXPECT_TRUE(target->sameAs.isEmpty()) << "no chains: " << c.handler.toStdString();
            EXPECT_TRUE(c.rightsName.isEmpty() && c.noSelectionMessage.isEmpty() &&
                        c.roomBoardMessage.isEmpty() && c.stateTest == StateTest::None)
                << "a same-as entry has no checks of its own";
            // Addresses are compared: resolving must give the very entry that the lookup finds,
            // not an equal copy.
            EXPECT_EQ(&ResolvedCommand(c), target);
        }
        if (!c.rightsName.isEmpty()) {
            EXPECT_TRUE(IsKnownRightName(c.rightsName));
        }
        if (c.stateTest != StateTest::None) {
            EXPECT_FALSE(c.noSelectionMessage.isEmpty()) << "a state test needs a selection";
            EXPECT_FALSE(c.stateMessage.isEmpty());
        }
    }
    // A command added to the table or taken from it must change this number too.
    EXPECT_EQ(handlers.size(), 51);
}

TEST(ConsoleCommandTable, TheToolBarLeftToRight) {
    QStringList captions;
    for (const ConsoleCommand& c : ConsoleCommandTable()) {
        // Captions are gathered in table order, so moving a tool bar entry within the table breaks
        // this expectation.
        if (c.place == CommandPlace::ToolBar) captions << c.caption;
    }
    EXPECT_EQ(captions, (QStringList{"顾客开单", "增加消费", "宾客结账", "预订管理", "会员管理",
                                     "短信群发", "营业查询", "商品管理", "技师管理", "财务管理",
                                     "系统设置", "换班登录"}));
    // The caption says "账", the right tested "帐".
    EXPECT_EQ(FindConsoleCommand("ToolButton3Click")->rightsName, "宾客结帐");
    EXPECT_EQ(FindConsoleCommand("N23Click")->rightsName, "已挂帐单结帐");
}

TEST(ConsoleCommandTable, StateTests) {
    const struct {
        // The enumerators name the states that are refused, not those let through. NotOccupied
        // refuses a free unit and passes "占用"; EmptyOccupiedOrDisabled refuses "", "占用" and "停用"
        // and passes "可供", "预订" and "维修". An empty state passes with None alone.
        StateTest test;
        const char* state;
        bool passes;
    } cases[] = {
        {StateTest::NotOccupied, "占用", true},
        {StateTest::NotOccupied, "可供", false},
        {StateTest::NotOccupied, "", false},
        {StateTest::NotOccupied, "预订", false},
        {StateTest::EmptyOccupiedOrDisabled, "可供", true},
        {StateTest::EmptyOccupiedOrDisabled, "预订", true},
        {StateTest::EmptyOccupiedOrDisabled, "维修", true},
        {StateTest::EmptyOccupiedOrDisabled, "占用", false},
        {StateTest::EmptyOccupiedOrDisabled, "停用", false},
        {StateTest::EmptyOccupiedOrDisabled, "", false},
        {StateTest::EmptyOrDisabled, "占用", true},
        {StateTest::EmptyOrDisabled, "可供", true},
        {StateTest::EmptyOrDisabled, "停用", false},
        {StateTest::EmptyOrDisabled, "", false},
        {StateTest::None, "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PassesStateTest(c.test, QString::fromUtf8(c.state)), c.passes)
            << static_cast<int>(c.test) << " " << c.state;
    }
}

const QString kClerk = QStringLiteral("收银员甲");

// Gives each test six units: five wristbands covering free, occupied, reserved, disabled and empty
// states, and the occupied room 801. Z99 is left out on purpose, as the number of a unit that does
// not exist.
class CommandChecksTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        AddUnit(db(), {.number = "A01", .type = "男宾", .nature = "男", .state = "可供"});
        AddUnit(db(), {.number = "A02", .type = "男宾", .nature = "男", .state = "占用"});
        AddUnit(db(), {.number = "A03", .type = "男宾", .nature = "男", .state = "预订"});
        AddUnit(db(), {.number = "A04", .type = "男宾", .nature = "男", .state = "停用"});
        AddUnit(db(), {.number = "A05", .type = "男宾", .nature = "男", .state = ""});
        AddUnit(db(), {.number = "801", .type = "VIP", .nature = "房间", .state = "占用"});
        SetCurrentOperatorName(kClerk);
    }
    void TearDown() override {
        // The name outlives the fixture, so it is cleared lest a later test run as this clerk.
        SetCurrentOperatorName(QString());
        DatabaseFixture::TearDown();
    }
    RecordingPrompts prompts;
};

struct CheckCase {
    const char* handler;
    // Where a row says false and still passes, as for ToolButton5Click and N43Click, the command
    // is expected to have no right guarding it.
    bool allowed;  // the clerk's right for the command (when it has one)
    // 2 is the room board. The rows use 1 for the other case, where a wristband can be picked
    // directly.
    int boardMode;
    const char* selected;  // "" for nothing selected
    bool passes;
    const char* message;  // "" when none
    PromptKind kind;
};

// Each check in its place: a refused right comes first, then the room board,
// then the selection, then the state.
const CheckCase kCases[] = {
    // Refused rights, before any other check.
    {"ToolButton1Click", false, 1, "", false, "对不起，您无权进行顾客开单操作！",
     PromptKind::Error},
    {"N17Click", false, 1, "", false, "对不起，您无权进行更换房间操作！", PromptKind::Error},
    {"N18Click", false, 2, "", false, "对不起，您无权进行修改登记操作！", PromptKind::Error},
    {"ToolButton7Click", false, 1, "", false, "对不起，您无权进行系统设置！", PromptKind::Error},
    {"N11Click", false, 1, "", false, "对不起，您无权进行操作权限设置！", PromptKind::Error},
    {"N23Click", false, 1, "", false, "对不起，您无权进行已挂帐单结帐操作！", PromptKind::Error},
    {"N25Click", false, 1, "A01", false, "对不起，您无权进行顾客开单操作！", PromptKind::Error},
    // Room board, before the selection.
    {"ToolButton4Click", true, 2, "", false,
     "不能向包间直接添加消费，请找到\n此宾客的手牌后添加消费！", PromptKind::Warning},
    {"ToolButton4Click", true, 2, "801", false,
     "不能向包间直接添加消费，请找到\n此宾客的手牌后添加消费！", PromptKind::Warning},
    {"N18Click", true, 2, "", false, "不能对包间直接修改，请找到此包间\n所属宾客的手牌后进行操作！",
     PromptKind::Warning},
    // Nothing selected (the room board is no obstacle where there is no such check).
    {"ToolButton4Click", true, 1, "", false, "请选择手牌后增加消费！", PromptKind::Warning},
    {"N17Click", true, 2, "", false, "请选择手牌后进行调整！", PromptKind::Warning},
    {"N19Click", true, 1, "", false, "请选定手牌调整状态！", PromptKind::Warning},
    {"N25Click", true, 1, "", false, "请选择手牌后开单！", PromptKind::Warning},
    {"N27Click", true, 1, "", false, "请选择要结帐的宾客！", PromptKind::Warning},
    {"N28Click", true, 1, "", false, "请选择手牌后进行预订！", PromptKind::Warning},
    {"N29Click", true, 1, "", false, "请选择手牌后查看消费明细！", PromptKind::Warning},
    {"N34Click", true, 1, "", false, "请选择要结帐的宾客！", PromptKind::Warning},
    {"N35Click", true, 2, "", false, "请选择手牌后开房间！", PromptKind::Warning},
    {"N36Click", true, 2, "", false, "请选择手牌后退房间！", PromptKind::Warning},
    {"N38Click", true, 2, "", false, "请选择手牌后查看消费明细！", PromptKind::Warning},
    {"N40Click", true, 2, "", false, "请选择手牌后换服务生！", PromptKind::Warning},
    {"N41Click", true, 2, "", false, "请选择手牌后进行预订！", PromptKind::Warning},
    // Wrong state.
    {"ToolButton4Click", true, 1, "A01", false, "不能对处于非占用状态的手牌进行此项操作！",
     PromptKind::Warning},
    {"N17Click", true, 1, "A03", false, "不能对处于非占用状态的手牌进行此项操作！",
     PromptKind::Warning},
    {"N29Click", true, 1, "Z99", false, "不能对处于非占用状态的手牌进行此项操作！",
     PromptKind::Warning},
    {"N25Click", true, 1, "A02", false, "不能对该手牌进行此项操作！", PromptKind::Warning},
    {"N25Click", true, 1, "A04", false, "不能对该手牌进行此项操作！", PromptKind::Warning},
    {"N25Click", true, 1, "A05", false, "不能对该手牌进行此项操作！", PromptKind::Warning},
    {"N25Click", true, 1, "Z99", false, "不能对该手牌进行此项操作！", PromptKind::Warning},
    {"N35Click", true, 2, "A04", false, "不能对该手牌进行此项操作！", PromptKind::Warning},
    {"N35Click", true, 2, "Z99", false, "不能对该手牌进行此项操作！", PromptKind::Warning},
    // Passing.
    {"ToolButton4Click", true, 1, "A02", true, "", PromptKind::Warning},
    {"N25Click", true, 1, "A01", true, "", PromptKind::Warning},
    {"N25Click", true, 1, "A03", true, "", PromptKind::Warning},
    {"N35Click", true, 2, "801", true, "", PromptKind::Warning},
    {"N35Click", true, 2, "A01", true, "", PromptKind::Warning},
    {"N19Click", true, 2, "A04", true, "", PromptKind::Warning},
    {"N19Click", true, 1, "Z99", true, "", PromptKind::Warning},
    {"N28Click", true, 1, "A02", true, "", PromptKind::Warning},
    {"ToolButton3Click", true, 1, "", true, "", PromptKind::Warning},
    {"ToolButton5Click", false, 2, "", true, "", PromptKind::Warning},
    {"N43Click", false, 1, "", true, "", PromptKind::Warning},
};

// Several rows break more than one rule to prove the order. N18Click with no right, on the room
// board and with nothing selected must report the right; once the right is given, the same row
// must report the room board.
TEST_F(CommandChecksTest, ChecksRunInTheirOrderWithTheirMessages) {
    for (const CheckCase& c : kCases) {
        const ConsoleCommand* command = FindConsoleCommand(QString::fromUtf8(c.handler));
        ASSERT_NE(command, nullptr) << c.handler;
        // Rights are wiped for each row because commands recur with different answers: N25Click is
        // refused first and allowed later, and both rights would otherwise stand side by side for
        // the same clerk.
        execute("delete from [工作人员操作权限]");
        if (!command->rightsName.isEmpty())
            GiveRight(db(),
                      {.operatorName = kClerk, .right = command->rightsName, .allowed = c.allowed});
        // One recorder serves the whole loop, so without this the count of one prompt would
        // include those of earlier rows.
        prompts.clear();
        CommandBoardState board;
        board.boardMode = c.boardMode;
        // Derived from the number, so the two cannot disagree: "801" counts as a selection, ""
        // does not.
        board.hasSelection = *c.selected != '\0';
        board.selectedNumber = QString::fromUtf8(c.selected);
        const bool passed = PassesCommandChecks(*command, board);
        const std::string what = std::string(c.handler) + " " + c.selected;
        EXPECT_EQ(passed, c.passes) << what;
        if (*c.message == '\0') {
            EXPECT_TRUE(prompts.empty()) << what;
        } else {
            // An ASSERT, because the lines below read the last prompt and need one to be there.
            ASSERT_EQ(prompts.prompts().size(), 1) << what;
            EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message)) << what;
            EXPECT_EQ(prompts.last().kind, c.kind) << what;
            EXPECT_EQ(prompts.last().caption, "提示信息") << what;
        }
    }
}

TEST_F(CommandChecksTest, CheckOutAsksLastAndGoesOnOnlyOnOk) {
    const ConsoleCommand& checkOut = *FindConsoleCommand("N36Click");
    // Room 801 is occupied in the fixture, so the state test is met and the question is reached.
    const CommandBoardState board{2, true, "801"};
    prompts.answer(false);
    EXPECT_FALSE(PassesCommandChecks(checkOut, board));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text, "真的要停止此项目的消费吗？");
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);

    prompts.answer(true);
    EXPECT_TRUE(PassesCommandChecks(checkOut, board));

    // A free room is refused before the question.
    prompts.clear();
    // The board state stays the same and only the database row changes, which shows that the state
    // is read when the checks run. Had the question come first, its text would be in the list as
    // well.
    execute("update [手牌房间] set [状态]='可供' where [编号]='801'");
    EXPECT_FALSE(PassesCommandChecks(checkOut, board));
    EXPECT_EQ(prompts.texts(), QStringList{"不能对处于非占用状态的手牌进行此项操作！"});
}

// No right is granted here, so passing depends on the name alone.
TEST_F(CommandChecksTest, TheSuperUserPassesEveryRight) {
    SetCurrentOperatorName(SuperUserName);
    for (const ConsoleCommand& c : ConsoleCommandTable()) {
        if (c.rightsName.isEmpty()) continue;
        prompts.clear();
        const CommandBoardState board{1, true, "A02"};
        // The result is ignored because later checks may still refuse: A02 is occupied, so
        // N25Click fails its state test. Only messages starting with "对不起", as the refused rights
        // above do, count as failures.
        PassesCommandChecks(c, board);
        for (const QString& text : prompts.texts()) {
            EXPECT_FALSE(text.startsWith("对不起")) << c.handler.toStdString();
        }
    }
}

// A unit stored with an empty state and a missing unit read alike. The state tests rely on this to
// refuse Z99, while N19Click, which looks at no state, lets it pass.
TEST_F(CommandChecksTest, ReadUnitStateIsEmptyForAMissingUnit) {
    EXPECT_EQ(ReadUnitState("A02"), "占用");
    EXPECT_EQ(ReadUnitState("A05"), "");
    EXPECT_EQ(ReadUnitState("Z99"), "");
}

}  // namespace
