/*
 * Describes the console's commands as table rows and decides whether one may run on the current
 * board. FindConsoleCommand finds a row by handler name, ResolvedCommand follows a borrowed
 * handler to the row with the checks, and PassesCommandChecks tests that row's right, board,
 * selection, unit state and confirmation in that order. The rows carry data only: the opens text
 * tells what comes next, but nothing here opens a window.
 */
#include "core/console_commands.h"

#include "core/board.h"
#include "core/operator_rights.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/prompt.h"

namespace {

const QString kNotOccupied = QStringLiteral("不能对处于非占用状态的手牌进行此项操作！");
const QString kNotThisUnit = QStringLiteral("不能对该手牌进行此项操作！");

// A command with no checks of its own that runs another handler.
ConsoleCommand Same(const QString& handler, const QString& control, CommandPlace place,
                    const QString& menu, const QString& caption, const QString& sameAs) {
    // The check fields are left untouched, so the row holds just its own place and caption;
    // rights, messages and state test come from the row named by sameAs once ResolvedCommand has
    // followed it.
    ConsoleCommand c;
    c.handler = handler;
    c.control = control;
    c.place = place;
    c.menu = menu;
    c.caption = caption;
    c.sameAs = sameAs;
    return c;
}

// The optional checks of a row. An empty text or StateTest::None switches that check off, so a row
// names only what it needs. Designated initializers must follow the order of these fields, which
// is also the order in which PassesCommandChecks applies them. A state test needs its
// stateMessage, which is the text shown on refusal.
struct Checks {
    QString rightsName = {};
    QString roomBoardMessage = {};
    QString noSelectionMessage = {};
    StateTest stateTest = StateTest::None;
    QString stateMessage = {};
    QString question = {};
};

// Copies the checks field by field into a row that stands on its own. The opens text names a
// window in most rows but describes an action in others, such as "the exit path" for N7Click, so
// it cannot be taken for a window name everywhere.
ConsoleCommand Own(const QString& handler, const QString& control, CommandPlace place,
                   const QString& menu, const QString& caption, const Checks& checks,
                   const QString& opens) {
    ConsoleCommand c;
    c.handler = handler;
    c.control = control;
    c.place = place;
    c.menu = menu;
    c.caption = caption;
    c.rightsName = checks.rightsName;
    c.roomBoardMessage = checks.roomBoardMessage;
    c.noSelectionMessage = checks.noSelectionMessage;
    c.stateTest = checks.stateTest;
    c.stateMessage = checks.stateMessage;
    c.question = checks.question;
    c.opens = opens;
    return c;
}

QList<ConsoleCommand> BuildTable() {
    using P = CommandPlace;
    const QString none;
    QList<ConsoleCommand> t;

    // Tool bar, left to right.
    t << Own("ToolButton1Click", "ToolButton1", P::ToolBar, none, "顾客开单",
             {.rightsName = "顾客开单"}, "TlbdjForm 来宾登记");
    t << Own("ToolButton4Click", "ToolButton4", P::ToolBar, none, "增加消费",
             {.roomBoardMessage = "不能向包间直接添加消费，请找到\n此宾客的手牌后添加消费！",
              .noSelectionMessage = "请选择手牌后增加消费！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied},
             "TzjxfForm 增加消费");
    // The right is spelled 宾客结帐 while the caption reads 宾客结账. N27Click and N34Click pass the same
    // spelling of the right, so changing it in one row alone would make them ask for different
    // rights.
    t << Own("ToolButton3Click", "ToolButton3", P::ToolBar, none, "宾客结账",
             {.rightsName = "宾客结帐"}, "TjzspForm 选择要结账的手牌");
    t << Own("ToolButton2Click", "ToolButton2", P::ToolBar, none, "预订管理",
             {.rightsName = "预订管理"}, "TydglForm 预订管理");
    // With empty checks PassesCommandChecks returns true without a prompt, whatever the board
    // shows.
    t << Own("ToolButton5Click", "ToolButton5", P::ToolBar, none, "会员管理", {},
             "ThyglForm 会员管理");
    t << Own("ToolButton8Click", "ToolButton8", P::ToolBar, none, "短信群发", {},
             "TfsdxForm 发送短信");
    t << Own("ToolButton6Click", "ToolButton6", P::ToolBar, none, "营业查询", {},
             "TyycxForm 营业查询");
    t << Own("ToolButton9Click", "ToolButton9", P::ToolBar, none, "商品管理", {},
             "TspglForm 商品管理");
    t << Own("ToolButton12Click", "ToolButton12", P::ToolBar, none, "技师管理",
             {.rightsName = "技师管理"}, "TjsglForm 技师管理");
    t << Own("ToolButton10Click", "ToolButton10", P::ToolBar, none, "财务管理",
             {.rightsName = "财务管理"}, "TcwzhglForm 财务管理");
    t << Own("ToolButton7Click", "ToolButton7", P::ToolBar, none, "系统设置",
             {.rightsName = "系统设置"}, "TxtszForm 系统设置");
    t << Own("ToolButton11Click", "ToolButton11", P::ToolBar, none, "换班登录", {},
             "ThbdlForm 换班登录");

    // Main menu.
    t << Same("N16Click", "N16", P::MainMenu, "N1", "顾客开单", "ToolButton1Click");
    t << Own("N45Click", "N45", P::MainMenu, "N1", "超市销售", {.rightsName = "超市销售"},
             "TcsxsForm 超市销售");
    t << Own("N17Click", "N17", P::MainMenu, "N1", "更换房间",
             {.rightsName = "更换房间",
              .noSelectionMessage = "请选择手牌后进行调整！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied},
             "TthspForm 调换手牌");
    t << Own("N18Click", "N18", P::MainMenu, "N1", "修改登记",
             {.rightsName = "修改登记",
              .roomBoardMessage = "不能对包间直接修改，请找到此包间\n所属宾客的手牌后进行操作！",
              .noSelectionMessage = "请选择手牌后修改登记！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied},
             "TxgdjForm 修改登记");
    // Needs a selected unit but tests no state, so a unit in any of the four states gets through.
    t << Own("N19Click", "N19", P::MainMenu, "N1", "手牌状态",
             {.rightsName = "手牌状态", .noSelectionMessage = "请选定手牌调整状态！"},
             "TspztForm 手牌状态");
    t << Same("N20Click", "N20", P::MainMenu, "N1", "预订管理", "ToolButton2Click");
    t << Same("N21Click", "N21", P::MainMenu, "N2", "宾客结帐", "ToolButton3Click");
    t << Own("N22Click", "N22", P::MainMenu, "N2", "合并帐单", {.rightsName = "合并帐单"},
             "TbtjsForm 合并帐单");
    t << Own("N23Click", "N23", P::MainMenu, "N2", "已挂帐单结帐", {.rightsName = "已挂帐单结帐"},
             "TgzdjzForm 挂账单结账");
    t << Own("N24Click", "N24", P::MainMenu, "N2", "代金券管理", {.rightsName = "代金券管理"},
             "TdjqglForm 代金券管理");
    t << Own("N11Click", "N11", P::MainMenu, "N3", "操作权限", {.rightsName = "操作权限"},
             "TczszForm 操作人员权限设置");
    t << Own("N12Click", "N12", P::MainMenu, "N3", "数据备份", {.rightsName = "数据备份"},
             "TbackupForm 数据备份");
    t << Own("N13Click", "N13", P::MainMenu, "N3", "数据恢复", {.rightsName = "数据恢复"},
             "TrestoreForm 数据恢复");
    t << Own("N14Click", "N14", P::MainMenu, "N3", "数据压缩", {.rightsName = "数据压缩"},
             "TsjysForm 数据压缩");
    t << Own("N15Click", "N15", P::MainMenu, "N3", "数据清理", {.rightsName = "数据清理"},
             "TsjqlForm 数据清理");
    t << Own("N43Click", "N43", P::MainMenu, "N3", "您的公司名称、地址、电话设置", {},
             "TuserinfoForm 公司信息设置");
    t << Own("N44Click", "N44", P::MainMenu, "N3", "更改当前用户操作密码", {},
             "TchangemmForm 更改密码");
    t << Own("N8Click", "N8", P::MainMenu, "N4", "版权信息", {}, "TbqxxForm 版权信息");
    t << Own("N10Click", "N10", P::MainMenu, "N4", "系统介绍", {}, "TxtjsForm 软件简介");
    t << Own("N5Click", "N5", P::MainMenu, none, "设置输入法", {}, "TsrfForm 设置输入法");
    t << Own("N6Click", "N6", P::MainMenu, none, "操作手册", {}, "the operation manual");
    t << Own("N7Click", "N7", P::MainMenu, none, "退出系统", {}, "the exit path");

    // Wristband board pop-up.
    t << Own("N25Click", "N25", P::WristbandMenu, none, "顾客开单",
             {.rightsName = "顾客开单",
              .noSelectionMessage = "请选择手牌后开单！",
              .stateTest = StateTest::EmptyOccupiedOrDisabled,
              .stateMessage = kNotThisUnit},
             "TlbdjForm 来宾登记");
    t << Same("N26Click", "N26", P::WristbandMenu, none, "增加消费", "ToolButton4Click");
    // Has its own row instead of borrowing ToolButton3Click: the right is the same, but this one
    // starts from the selected unit, which must be occupied, whereas the tool bar command needs no
    // selection.
    t << Own("N27Click", "N27", P::WristbandMenu, none, "宾客结帐",
             {.rightsName = "宾客结帐",
              .noSelectionMessage = "请选择要结帐的宾客！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied},
             "TsyjzForm 收银结账");
    t << Own("N28Click", "N28", P::WristbandMenu, none, "宾客预订",
             {.rightsName = "预订管理", .noSelectionMessage = "请选择手牌后进行预订！"},
             "TyddjlrForm 预订登记");
    t << Same("N30Click", "N30", P::WristbandMenu, none, "修改登记", "N18Click");
    // A borrowed row also borrows the right: this caption says 更换手牌, but the right asked for is
    // 更换房间, from N17Click.
    t << Same("N31Click", "N31", P::WristbandMenu, none, "更换手牌", "N17Click");
    t << Same("N32Click", "N32", P::WristbandMenu, none, "手牌状态", "N19Click");
    t << Own("N29Click", "N29", P::WristbandMenu, none, "消费明细",
             {.noSelectionMessage = "请选择手牌后查看消费明细！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied},
             "TxfmxForm 个人消费明细查询");
    t << Same("N33Click", "N33", P::WristbandMenu, none, "合并帐单", "N22Click");
    // Same checks and same window as N27Click; only the handler, control and caption tell the two
    // apart.
    t << Own("N34Click", "N34", P::WristbandMenu, none, "分拆结帐",
             {.rightsName = "宾客结帐",
              .noSelectionMessage = "请选择要结帐的宾客！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied},
             "TsyjzForm 收银结账");

    // Room board pop-up.
    t << Own("N35Click", "N35", P::RoomMenu, none, "开房间",
             {.rightsName = "顾客开单",
              .noSelectionMessage = "请选择手牌后开房间！",
              .stateTest = StateTest::EmptyOrDisabled,
              .stateMessage = kNotThisUnit},
             "TkfjForm 开房间");
    // The one row with a question. No right is asked for; the room must be selected and occupied
    // before the user is asked to confirm.
    t << Own("N36Click", "N36", P::RoomMenu, none, "退房间",
             {.noSelectionMessage = "请选择手牌后退房间！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied,
              .question = "真的要停止此项目的消费吗？"},
             "the room's billing stopped and the room freed");
    t << Same("N37Click", "N37", P::RoomMenu, none, "换房间", "N17Click");
    t << Own("N38Click", "N38", P::RoomMenu, none, "房内宾客",
             {.noSelectionMessage = "请选择手牌后查看消费明细！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied},
             "TxfmxForm 个人消费明细查询");
    t << Same("N39Click", "N39", P::RoomMenu, none, "改变房态", "N19Click");
    t << Own("N40Click", "N40", P::RoomMenu, none, "换服务生",
             {.noSelectionMessage = "请选择手牌后换服务生！",
              .stateTest = StateTest::NotOccupied,
              .stateMessage = kNotOccupied},
             "TxzjsForm 选择技师");
    t << Own("N41Click", "N41", P::RoomMenu, none, "预订房间",
             {.rightsName = "预订管理", .noSelectionMessage = "请选择手牌后进行预订！"},
             "TyddjlrForm 预订登记");
    return t;
}

}  // namespace

// Built on the first call and constant from then on, so pointers and references to its rows stay
// valid until the program ends.
const QList<ConsoleCommand>& ConsoleCommandTable() {
    static const QList<ConsoleCommand> table = BuildTable();
    return table;
}

// Exact, case-sensitive search from the top; the first match wins, and an unknown handler gives
// nullptr.
const ConsoleCommand* FindConsoleCommand(const QString& handler) {
    for (const ConsoleCommand& c : ConsoleCommandTable()) {
        if (c.handler == handler) return &c;
    }
    return nullptr;
}

// Follows sameAs to the row whose checks apply: N32Click leads to N19Click in one hop. A command
// without sameAs comes back as the same object, so the reference lives no longer than the argument
// in that case.
const ConsoleCommand& ResolvedCommand(const ConsoleCommand& command) {
    const ConsoleCommand* c = &command;
    // A "same as" entry names a command with checks of its own; the table has
    // no chains, but a bound keeps a mistake from looping.
    for (int hops = 0; hops < 4 && !c->sameAs.isEmpty(); ++hops) {
        const ConsoleCommand* next = FindConsoleCommand(c->sameAs);
        if (!next) break;
        c = next;
    }
    return *c;
}

// Reads the state from the database rather than from the board's icons, which can lag behind it.
// It reuses a query of the data module, so rows still open in that query are lost to their user,
// and vexmorDMForm must exist. An unknown number gives an empty text.
QString ReadUnitState(const QString& unitNumber) {
    Query& q = vexmorDMForm->ADOQ_spfjbhxx;
    q.close();
    q.bindText(QStringLiteral("bh"), unitNumber);
    q.open();
    const QString state =
        q.recordCount() > 0 ? q.field(QStringLiteral("状态")).asString() : QString();
    // Closed only after the text has been copied out, since the field belongs to the open row.
    q.close();
    return state;
}

// Each test is named after the states that refuse a command, and true means the command may go on.
// NotOccupied therefore returns true for 占用 and false for 可供, 预订, 停用 and an empty text.
bool PassesStateTest(StateTest test, const QString& state) {
    switch (test) {
        case StateTest::None:
            return true;
        case StateTest::NotOccupied:
            return state == kUnitOccupied;
        case StateTest::EmptyOccupiedOrDisabled:
            // Leaves 可供 and 预订 among the four states; an empty text, as for a unit not found, is
            // refused.
            return !(state.isEmpty() || state == kUnitOccupied || state == kUnitDisabled);
        case StateTest::EmptyOrDisabled:
            // Unlike the test above, this one lets 占用 through, so N35Click accepts an occupied
            // room.
            return !(state.isEmpty() || state == kUnitDisabled);
    }
    return true;
}

// Stops at the first failed check, so the user sees one message at most. The sameAs field is not
// followed here: a borrowed row has to go through ResolvedCommand first, or its missing checks
// would all count as passed.
bool PassesCommandChecks(const ConsoleCommand& command, const CommandBoardState& board,
                         QWidget* parent) {
    if (!command.rightsName.isEmpty() && !CheckOperatorRight(command.rightsName)) return false;
    // Comes before the selection test, so ToolButton4Click on the room board with nothing selected
    // tells the user to find the wristband, not to select a room.
    if (!command.roomBoardMessage.isEmpty() && board.boardMode == kRoomBoard) {
        ShowPrompt(command.roomBoardMessage, PromptKind::Warning, kPromptCaption, parent);
        return false;
    }
    if (!command.noSelectionMessage.isEmpty() && !board.hasSelection) {
        ShowPrompt(command.noSelectionMessage, PromptKind::Warning, kPromptCaption, parent);
        return false;
    }
    // Runs after the selection test because it needs selectedNumber; every row with a state test
    // also has a noSelectionMessage. The database is read only when there is a test to apply.
    if (command.stateTest != StateTest::None &&
        !PassesStateTest(command.stateTest, ReadUnitState(board.selectedNumber))) {
        ShowPrompt(command.stateMessage, PromptKind::Warning, kPromptCaption, parent);
        return false;
    }
    // Asked last, so the user confirms only a command that has passed everything else.
    if (!command.question.isEmpty() &&
        !ShowPrompt(command.question, PromptKind::Question, kPromptCaption, parent)) {
        return false;
    }
    return true;
}
