/*
 * Drives the whole program through its own windows to check that a write is refused to an operator
 * without its right and goes through with it. Both tests loop over a table of cases: the rights to
 * give, a function that starts from a console command, and what must be seen afterwards. Scripts
 * for the modal windows are registered before the click or command that opens them, and a script
 * may register the next one while its own window is open. The cases of a test share one database,
 * so a refused case must leave it unchanged and a successful one is followed by a reset.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "platform/ui/money_edit.h"
#include "program_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"

namespace {

// The rights rows and the current operator both take this name, so the rights a case gives belong
// to the operator who is logged in.
const QString kClerk = QStringLiteral("收银员");
// Prompts are compared as whole texts, so these constants must match the program's wording
// character for character, punctuation included.
const QString kSettlementQuestion = QStringLiteral("确定要结帐吗？");
const QString kRechargeQuestion = QStringLiteral("储值卡余额不足，不能结帐，要充值吗？");
const QString kNoRecharge = QStringLiteral("对不起，您无权进行会员充值操作！");
const QString kNoSystemSettings = QStringLiteral("对不起，您无权进行系统设置！");

// The whole program with an operator who holds only the rights a case gives:
// each way into a window that writes money or stock, and each button of it
// that writes.
class RightsAtEveryDoorTest : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the inserts would go on after a failed start, and `console` would still be null.
        if (HasFatalFailure()) return;
        // A bill of 100 on A01 and a credit bill of 100, both of a member
        // whose stored value (10) does not cover them.
        test_rows::AddUnitType(
            db(), {.name = "男宾", .kind = "手牌类", .nature = "男", .billing = std::nullopt});
        test_rows::AddUnit(db(),
                           {.number = "A01", .type = "男宾", .nature = "男", .state = "占用"});
        test_rows::AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
        test_rows::AddLine(
            db(), {.bill = "KD1", .wristband = "A01", .code = "G01", .item = "啤酒", .price = 100});
        // G01 ties the rows together: the bill line, the discount, the count card and the purchase
        // below all refer to this code, and the second test deletes and restores it.
        test_rows::AddGoods(db(), {.code = "G01", .name = "啤酒"});
        test_rows::AddMember(db(), {.number = "M01", .name = "张三", .balance = 10});
        test_rows::InsertRow(db(), "结帐单",
                             {{"帐单号", "ZD202403140001"},
                              {"手牌号", "A09"},
                              {"消费金额", 100},
                              {"结帐状态", "挂帐"},
                              {"会员编号", "M01"},
                              {"会员姓名", "张三(储值卡)"}});
        // A row in every list of the settings pages that a write acts on.
        test_rows::AddUnitType(db(), {.name = "包厢", .kind = test_rows::kRooms, .nature = "中"});
        test_rows::AddUnit(db(),
                           {.number = "R01", .type = "包厢", .nature = "中", .state = "可供"});
        // The second test deletes this row and expects a count of 0, so it has to stay the only
        // one in its table.
        test_rows::AddHourlyBilling(db(), {.name = "小时计费", .unitMinutes = 60, .unitPrice = 30});
        execute("insert into [优惠方案] ([方案名称],[消费金额]) values ('满百',100)");
        execute(
            "insert into [优惠明细] ([方案名称],[项目编码],[项目名称],[打折比例]) values "
            "('满百','G01','啤酒',0.9)");
        execute("insert into [会员等级] ([会员等级],[商品打折]) values ('金卡',0.8)");
        execute(
            "insert into [计次卡类型] ([卡编号],[卡名称],[扣除类型]) values "
            "('C1','搓澡卡','按实际消费')");
        execute(
            "insert into [计次卡信息] ([卡编号],[项目编号],[项目名称]) values "
            "('C1','G01','啤酒')");
        // Today's purchase of ten beers.
        execute(
            "insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[经手员工],[应付帐款],"
            "[已付帐款]) values ('2024-03-15 00:00:00','JH202403150001','进货',"
            "'普通供货商','超级用户',50,50)");
        // The detail belongs to the summary row above through the document number, and its 5 × 10
        // = 50 agrees with the amount there.
        execute(
            "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[单价],[数量],"
            "[金额],[时间]) values ('JH202403150001','进货','G01','啤酒',5,10,50,"
            "'2024-03-15 09:00:00')");
        // The base SetUp made the board before these rows existed, so it is built again for
        // SelectBoardItem to find A01.
        console->RebuildBoard();
    }

    static void doubleClick(QWidget* window, const char* grid) {
        // The signal is emitted directly for the first cell, so the grid needs neither to be
        // visible nor to receive mouse events. The grid must have a row: with an empty model the
        // index would be invalid.
        auto* view = control<QTableView>(window, grid);
        emit view->doubleClicked(view->model()->index(0, 0));
    }

    // The operator who holds exactly these rights, logged in.
    void logInWith(const QStringList& rights) {
        // The delete covers the rows of every operator, so no right from the previous case is left
        // when the new ones are added.
        execute("delete from [工作人员操作权限]");
        for (const QString& right : rights)
            test_rows::GiveRight(db(), {.operatorName = kClerk, .right = right, .allowed = true});
        SetCurrentOperatorName(kClerk);
    }

    // Every row of the tables a case could write, as text.
    QString written() {
        QStringList text;
        // Only the tables named here are watched. A case whose write could land in another table
        // needs that table added, or the comparison would pass in spite of the write.
        for (const char* table :
             {"结帐单",     "结帐单号", "会员充值", "会员信息", "顾客开单", "顾客消费",
              "房间类型",   "手牌房间", "商品信息", "商品类别", "提成设置", "消费设置",
              "优惠方案",   "优惠明细", "钟点计费", "会员设置", "会员等级", "计次卡类型",
              "计次卡信息", "单据汇总", "单据明细", "全天计费", "技师状态", "班次",
              "技师类型",   "技师"}) {
            // The fixed order by rowid makes two dumps of unchanged tables equal as text; without
            // it the database may return the rows in another order.
            Query q(
                db(),
                QStringLiteral("select * from [%1] order by rowid").arg(QString::fromUtf8(table)));
            q.open();
            for (; !q.eof(); q.next()) {
                QStringList row;
                for (int i = 0; i < q.fieldCount(); ++i) row << q.field(i).asString();
                text << QString::fromUtf8(table) + ": " + row.join('|');
            }
        }
        return text.join('\n');
    }

    // The recharge window of the till's detour: 100 paid in, "确定", then
    // "取消" should the window still be open.
    void rechargeThenCancel() {
        // This only registers the script, which runs once the settlement opens the window. It
        // therefore has to be called before the till's button is clicked.
        modals.on("ThyczForm", [](QWidget* w) {
            control<MoneyEdit>(w, "CurrencyEdit1")->setValue(100);
            click(w, "BitBtn1");
            if (w->isVisible()) click(w, "BitBtn2");
        });
    }
    // The member identified at the till by number, then the till's `pay`;
    // the till is left without settling.
    static ScriptedModals::Script AtTheTill(std::function<void(QWidget*)> pay) {
        // `pay` is captured by value because the returned script runs after this function has
        // ended.
        return [pay](QWidget* till) {
            auto* member = control<QLineEdit>(till, "Edit1");
            // The number is typed only where the field accepts input. The credit bill from SetUp
            // already carries M01 in its own row.
            if (member->isEnabled()) {
                member->setText("M01");
                // Setting the text sends no key event, so Return is pressed separately to have the
                // number looked up.
                QTest::keyClick(member, Qt::Key_Return);
            }
            pay(till);
            if (till->isVisible()) click(till, "BitBtn4");
        };
    }
    // "直接结账" with the card's stored value.
    void settleDirectly(QWidget* till) {
        rechargeThenCancel();
        click(till, "BitBtn1");
    }
    // "联合结账" with the whole bill on the stored value.
    void settleCombined(QWidget* till) {
        rechargeThenCancel();
        modals.on("TlhjzForm", [](QWidget* w) {
            click(w, "CheckBox4");
            // The stored value is asked to carry 100 while the card holds 10, and this shortage is
            // what leads on to the recharge question.
            control<MoneyEdit>(w, "CurrencyEdit5")->setValue(100);
            // setValue moves no focus, so the handler for leaving the field is called by name
            // before the settlement is confirmed.
            QMetaObject::invokeMethod(w, "MethodAmountExit");
            click(w, "BitBtn3");
            if (w->isVisible()) click(w, "BitBtn4");
        });
        click(till, "BitBtn2");
    }

    // "宾客结账" from the tool bar: the picker takes A01 and opens the till.
    void throughThePicker(ScriptedModals::Script till) {
        console->SelectBoardItem("A01");
        modals.on("TjzspForm", [](QWidget* w) {
            QTest::keyClick(control<QLineEdit>(w, "Edit1"), Qt::Key_Return);
            click(w, "BitBtn1");
        });
        modals.on("TsyjzForm", std::move(till));
        // An ASSERT that fails in this helper ends only the helper. The calling loop goes on to
        // its own checks and to the next case.
        ASSERT_TRUE(console->RunConsoleCommand("ToolButton3Click"));
    }
    // The board's pop-up "宾客结帐" on A01.
    void fromTheBoard(ScriptedModals::Script till) {
        // The unit is selected first because the command receives no number of its own. Unlike the
        // tool bar's way, no picker comes before the till, so the expected windows start with
        // TsyjzForm.
        console->SelectBoardItem("A01");
        modals.on("TsyjzForm", std::move(till));
        ASSERT_TRUE(console->RunConsoleCommand("N27Click"));
    }
    // "已挂帐单结帐": the credit bill handed to the till.
    void throughTheCreditBills(ScriptedModals::Script till) {
        modals.on("TgzdjzForm", [](QWidget* w) { click(w, "SpeedButton2"); });
        modals.on("TsyjzForm", std::move(till));
        ASSERT_TRUE(console->RunConsoleCommand("N23Click"));
    }
    // The settings window from the goods launcher's "商品设置", where `press`
    // runs.
    void fromTheGoodsLauncher(ScriptedModals::Script press) {
        // The script for the launcher opens the settings window from inside its own run, so both
        // windows are recorded, the launcher first.
        modals.on("TspglForm", [](QWidget* w) { click(w, "SpeedButton1"); });
        modals.on("TxtszForm", std::move(press));
        ASSERT_TRUE(console->RunConsoleCommand("ToolButton9Click"));
    }
    // The settings window from the console's "系统设置".
    void fromTheConsole(ScriptedModals::Script press) {
        modals.on("TxtszForm", std::move(press));
        ASSERT_TRUE(console->RunConsoleCommand("ToolButton7Click"));
    }
    // A settings button on the member page's sub-page "计次卡类型设置".
    static ScriptedModals::Script OnCountCardTypes(const char* button) {
        return [button](QWidget* w) {
            auto* pages = control<QTabWidget>(w, "PageControl2");
            // The cases press BitBtn28 to BitBtn30 both for member levels and for count card
            // types. The sub-page has to be made current before the click, or the button would be
            // tried for the wrong list.
            pages->setCurrentWidget(control(w, "TabSheet7"));
            click(w, button);
        };
    }
    static ScriptedModals::Script Pressing(const char* button) {
        // The lambda keeps the pointer and not a copy of the text, so `button` must outlive the
        // script, as the string literals passed here do.
        return [button](QWidget* w) { click(w, button); };
    }
};

// An operator with only the right of the way in, at each write behind it
// that needs another right: the write's refusal, no further window, nothing
// written. The stock documents that "单据查询" reopens are for reading: their
// buttons that write stay disabled.
TEST_F(RightsAtEveryDoorTest, AWriteRefusesAnOperatorWhoHoldsOnlyTheRightOfTheWayIn) {
    using Go = std::function<void()>;
    // The order follows the path at the till: the question whether to settle, the shortage of 10
    // against 100, then the refusal. That the third prompt is reached also shows that the first
    // two were answered with yes.
    const QStringList direct{kSettlementQuestion, kRechargeQuestion, kNoRecharge};
    const QStringList settingsShown{"TspglForm", "TxtszForm"};
    // `shown` and `prompts` are complete sequences in order, so an extra window or a second
    // message fails a door just as a missing one does.
    struct Door {
        const char* name;
        QStringList rights;
        Go go;
        QStringList shown;
        QStringList prompts;
    };
    // The doors behind the goods launcher differ only in name and script. `press` is copied into
    // the inner lambda because that runs in the loop below, long after this call has returned.
    const auto settings = [&](const char* name, ScriptedModals::Script press) {
        return Door{name,
                    {"商品设置"},
                    [this, press] { fromTheGoodsLauncher(press); },
                    settingsShown,
                    {kNoSystemSettings}};
    };
    const Door doors[] = {
        {"宾客结账 → the picker → 直接结账 → the recharge",
         {"宾客结帐"},
         [this] { throughThePicker(AtTheTill([this](QWidget* w) { settleDirectly(w); })); },
         {"TjzspForm", "TsyjzForm", "ThyczForm"},
         direct},
        {"宾客结帐 on the board → 联合结账 → 确定 → the recharge",
         {"宾客结帐"},
         [this] { fromTheBoard(AtTheTill([this](QWidget* w) { settleCombined(w); })); },
         {"TsyjzForm", "TlhjzForm", "ThyczForm"},
         direct},
        {"已挂帐单结帐 → 结账 → 直接结账 → the recharge",
         {"已挂帐单结帐"},
         [this] { throughTheCreditBills(AtTheTill([this](QWidget* w) { settleDirectly(w); })); },
         {"TgzdjzForm", "TsyjzForm", "ThyczForm"},
         direct},
        settings("商品设置 → 基础项目设置 添加类型", Pressing("BitBtn2")),
        settings("商品设置 → 基础项目设置 修改类型", Pressing("BitBtn3")),
        settings("商品设置 → 基础项目设置 修改类型 by double click",
                 [](QWidget* w) { doubleClick(w, "DBGrid1"); }),
        settings("商品设置 → 基础项目设置 删除类型",
                 [](QWidget* w) {
                     // SetUp adds two unit types, so the case names the row it means and does not
                     // rely on the one that happens to be current. The room cases below do the
                     // same, with A01 and R01 in their grid.
                     PickGridRow(control<QTableView>(w, "DBGrid1"), 1, "包厢");
                     click(w, "BitBtn4");
                 }),
        settings("商品设置 → 基础项目设置 单个添加", Pressing("BitBtn5")),
        settings("商品设置 → 基础项目设置 批量添加", Pressing("BitBtn6")),
        settings("商品设置 → 基础项目设置 修改包间",
                 [](QWidget* w) {
                     PickGridRow(control<QTableView>(w, "DBGrid2"), 1, "R01");
                     click(w, "BitBtn7");
                 }),
        settings("商品设置 → 基础项目设置 删除包间",
                 [](QWidget* w) {
                     PickGridRow(control<QTableView>(w, "DBGrid2"), 1, "R01");
                     click(w, "BitBtn8");
                 }),
        settings("商品设置 → 会员设置 保存",
                 [](QWidget* w) {
                     // A value is entered before saving because a save that stored the old
                     // settings again would leave the dump the same and could not be noticed.
                     control<QLineEdit>(w, "Edit3")->setText("2");
                     click(w, "BitBtn9");
                 }),
        settings("商品设置 → 会员等级 添加", Pressing("BitBtn28")),
        settings("商品设置 → 会员等级 修改", Pressing("BitBtn29")),
        settings("商品设置 → 会员等级 修改 by double click",
                 [](QWidget* w) { doubleClick(w, "DBGrid8"); }),
        settings("商品设置 → 会员等级 删除", Pressing("BitBtn30")),
        settings("商品设置 → 计次卡类型 添加", OnCountCardTypes("BitBtn28")),
        settings("商品设置 → 计次卡类型 修改", OnCountCardTypes("BitBtn29")),
        settings("商品设置 → 计次卡类型 删除", OnCountCardTypes("BitBtn30")),
        settings("商品设置 → 消费设置 保存",
                 [](QWidget* w) {
                     click(w, "CheckBox8");
                     control<QLineEdit>(w, "Edit4")->setText("0.5");
                     click(w, "BitBtn16");
                 }),
        settings("商品设置 → 优惠方案 添加", Pressing("BitBtn31")),
        settings("商品设置 → 优惠方案 删除",
                 [](QWidget* w) {
                     // A QLabel has no click() to call, so its handler is invoked by name.
                     QMetaObject::invokeMethod(w, "Label50Click");  // the scheme panel
                     click(w, "BitBtn32");
                 }),
        settings("商品设置 → 钟点计费 添加类型", Pressing("BitBtn34")),
        settings("商品设置 → 钟点计费 修改类型", Pressing("BitBtn35")),
        settings("商品设置 → 钟点计费 修改类型 by double click",
                 [](QWidget* w) { doubleClick(w, "DBGrid10"); }),
        settings("商品设置 → 钟点计费 删除类型", Pressing("BitBtn36")),
        settings("商品设置 → 全天计费 保存", Pressing("BitBtn38")),
        settings("商品设置 → 技师设置 保存", Pressing("BitBtn18")),
        settings("商品设置 → 技师设置 班次 添加", Pressing("BitBtn19")),
        settings("商品设置 → 技师设置 技师类型 添加", Pressing("BitBtn22")),
        settings("商品设置 → 技师设置 技师 添加", Pressing("BitBtn25")),
        {"单据查询 → 明细 → the purchase read only",
         {"单据查询"},
         [this] {
             modals.on("TspglForm", [](QWidget* w) { click(w, "BitBtn5"); });
             modals.on("TdjcxForm", [](QWidget* w) { click(w, "BitBtn2"); });
             modals.on("TcgjhForm", [](QWidget* w) {
                 for (const char* write : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn5"}) {
                     EXPECT_FALSE(control<QPushButton>(w, write)->isEnabled()) << write;
                     // click() does nothing on a disabled button, so the empty prompt list and the
                     // unchanged tables back up the check above. BitBtn6 is left out of the loop
                     // because it is pressed afterwards.
                     click(w, write);
                 }
                 click(w, "BitBtn6");
             });
             ASSERT_TRUE(console->RunConsoleCommand("ToolButton9Click"));
         },
         {"TspglForm", "TdjcxForm", "TcgjhForm"},
         {}},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        // Taken anew for each door, so a write that slips through is reported at its own door and
        // not again at those after it. The rights table is not in the dump, so giving rights does
        // not count as a change.
        const QString before = written();
        logInWith(door.rights);
        prompts.clear();
        // The prompts are cleared for each door but the list of shown windows keeps growing, so
        // the door's own part is cut out by position. The first door shows three windows; the
        // second then reads from index 3.
        const qsizetype shownBefore = modals.shown().size();
        door.go();
        SetCurrentOperatorName(SuperUserName);
        // The lists are joined into std::string, which GoogleTest prints as readable text. EXPECT
        // lets the loop go on, so one run reports each failing door.
        EXPECT_EQ(modals.shown().mid(shownBefore).join('|').toStdString(),
                  door.shown.join('|').toStdString());
        EXPECT_EQ(prompts.texts().join('|').toStdString(), door.prompts.join('|').toStdString());
        EXPECT_EQ(written().toStdString(), before.toStdString());
    }
}

// With the write's right as well, the same doors write; the rights of the
// settings window go by page: "系统设置" gives every page, "商品设置" the goods
// page.
TEST_F(RightsAtEveryDoorTest, WithTheWritesRightTheSameDoorsWrite) {
    const auto recharge = [this](QWidget* till) {
        // No cancel follows here, unlike in rechargeThenCancel: this operator has the right, and
        // the recharge is expected to go through.
        modals.on("ThyczForm", [](QWidget* w) {
            control<MoneyEdit>(w, "CurrencyEdit1")->setValue(100);
            click(w, "BitBtn1");
        });
        click(till, "BitBtn1");
    };
    const auto deleteGoods = [](QWidget* w) {
        PickGridRow(control<QTableView>(w, "DBGrid4"), 0, "G01");
        click(w, "BitBtn15");
    };
    // Three results in one text: the balance, the number of recharges and the number of recharge
    // bills. From 10, a payment of 100 gives "110.0/1/1". The credit bill from SetUp is not
    // counted because its status differs.
    const QString balanceAndRecharges =
        "select [储值卡余额]||'/'||(select count(*) from [会员充值])||'/'||"
        "(select count(*) from [结帐单] where [结帐状态]='充值卡充值') from [会员信息]";
    const QString goods = "select count(*) from [商品信息] where [项目编码]='G01'";
    const struct {
        const char* name;
        QStringList rights;
        std::function<void()> go;
        QString query;
        QString written;
        // Only the last prompt is compared, so the questions the till asks before the recharge
        // need no listing here.
        QString lastPrompt;
    } doors[] = {
        {"the picker's 直接结账 with 会员充值",
         {"宾客结帐", "会员充值"},
         [&] { throughThePicker(AtTheTill(recharge)); },
         balanceAndRecharges,
         "110.0/1/1",
         "充值成功！当前卡内总金额为：110.00元！"},
        {"the member window's 充值 with 会员充值",
         {"会员充值"},
         [this] {
             // No member is picked in this window; the recharge is expected to reach M01, the
             // member that SetUp adds.
             modals.on("ThyglForm", [](QWidget* w) { click(w, "SpeedButton4"); });
             modals.on("ThyczForm", [](QWidget* w) {
                 control<MoneyEdit>(w, "CurrencyEdit1")->setValue(100);
                 click(w, "BitBtn1");
             });
             ASSERT_TRUE(console->RunConsoleCommand("ToolButton5Click"));
         },
         balanceAndRecharges,
         "110.0/1/1",
         "充值成功！当前卡内总金额为：110.00元！"},
        {"系统设置: the console's goods page",
         {"系统设置"},
         [&] { fromTheConsole(deleteGoods); },
         goods,
         "0",
         "确定删除该商品信息吗？"},
        {"商品设置: the goods launcher's goods page",
         {"商品设置"},
         [&] { fromTheGoodsLauncher(deleteGoods); },
         goods,
         "0",
         "确定删除该商品信息吗？"},
        {"商品设置 and 系统设置: the goods launcher's 钟点计费",
         {"商品设置", "系统设置"},
         [&] { fromTheGoodsLauncher(Pressing("BitBtn36")); },
         "select count(*) from [钟点计费]",
         "0",
         "确定删除该类型信息吗？"},
    };
    for (const auto& door : doors) {
        SCOPED_TRACE(door.name);
        logInWith(door.rights);
        prompts.clear();
        door.go();
        SetCurrentOperatorName(SuperUserName);
        // Both refusals named at the top begin with these words, so the prefix catches a refusal
        // whichever right it concerns, even when a later prompt follows it.
        for (const QString& text : prompts.texts())
            EXPECT_FALSE(text.startsWith("对不起，您无权")) << text.toStdString();
        // last() needs an entry, so a case without prompts is compared as an empty text and fails
        // normally.
        EXPECT_EQ(prompts.empty() ? std::string() : prompts.last().text.toStdString(),
                  door.lastPrompt.toStdString());
        EXPECT_EQ(scalar(door.query).toString().toStdString(), door.written.toStdString());
        // The next door starts from the same rows.
        execute("update [会员信息] set [储值卡余额]=10");
        // The recharge cases count rows, so leftovers would turn the next result into "110.0/2/2".
        // The filter on the status keeps the credit bill.
        execute("delete from [会员充值]");
        execute("delete from [结帐单] where [结帐状态]='充值卡充值'");
        // Deleting before adding leaves exactly one G01, whether or not the case removed it. The
        // hourly billing row is not restored, which works because its case comes last; a later
        // case that needs it would have to add it back here.
        execute("delete from [商品信息] where [项目编码]='G01'");
        test_rows::AddGoods(db(), {.code = "G01", .name = "啤酒"});
    }
}

}  // namespace
