#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "platform/ui/money_edit.h"
#include "program_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"

namespace {

// The whole program: what the cashier writes as the other windows read it,
// and the cashier's windows as the other windows reach them.
class CashierAcrossWindowsTest : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) return;
        test_rows::AddUnitType(
            db(), {.name = "男宾", .kind = "手牌类", .nature = "男", .billing = std::nullopt});
        for (const char* unit : {"A01", "A02", "A03"})
            test_rows::AddUnit(db(),
                               {.number = unit, .type = "男宾", .nature = "男", .state = "占用"});
        console->RebuildBoard();
    }
    // Types an amount of the combined payment and leaves it.
    static void pay(QWidget* combined, const char* edit, const QString& amount) {
        control<MoneyEdit>(combined, edit)->setText(amount);
        QMetaObject::invokeMethod(combined, "MethodAmountExit");
    }
    // "宾客结账" of the unit from the board: the picker takes it and "结账"
    // opens the cashier window, where `till` runs.
    void settle(const QString& unit, ScriptedModals::Script till) {
        console->SelectBoardItem(unit);
        modals.on("TjzspForm", [](QWidget* w) {
            QTest::keyClick(control<QLineEdit>(w, "Edit1"), Qt::Key_Return);
            click(w, "BitBtn1");
        });
        modals.on("TsyjzForm", std::move(till));
        ASSERT_TRUE(console->RunConsoleCommand("ToolButton3Click"));
    }
    // The sum a printed list shows under the column titled `title`.
    static QString sumUnder(const RenderedReport& report, const QString& title) {
        for (const RenderedPage& page : report.pages) {
            const TextRun* head = nullptr;
            for (const TextRun& run : page.textRuns)
                if (run.band == BandKind::ColumnHeader && run.text == title) head = &run;
            if (!head) continue;
            for (const TextRun& run : page.textRuns) {
                const double middle = run.rectMm.center().x();
                if (run.band == BandKind::Summary && middle > head->rectMm.left() &&
                    middle < head->rectMm.right())
                    return run.text;
            }
        }
        return {};
    }
    // Opens a window of the business queries by its button and runs `script` in it.
    void query(const char* button, const QString& window, ScriptedModals::Script script) {
        modals.on("TyycxForm", [button](QWidget* w) { click(w, button); });
        modals.on(window, std::move(script));
        ASSERT_TRUE(console->RunConsoleCommand("ToolButton6Click"));
    }
};

// Three bills of 308, 308 and 100, each with a deposit of 10: one paid in cash,
// one by bank card and cash (30 handed over, 20 back in change), one by a
// member's stored value and cash.
// The day's takings are the same in the revenue report, the cashier's takings
// and the shift handover: the money taken in, without the stored value.
TEST_F(CashierAcrossWindowsTest, TheDaysTakingsAgreeInEveryWindowThatShowsThem) {
    const struct {
        const char* bill;
        const char* unit;
        double amount;
    } bills[] = {{"KD1", "A01", 308}, {"KD2", "A02", 308}, {"KD3", "A03", 100}};
    for (const auto& b : bills) {
        test_rows::AddOpenBill(db(), {.bill = b.bill, .wristband = b.unit, .deposit = 10});
        test_rows::AddLine(db(), {.bill = b.bill,
                                  .wristband = b.unit,
                                  .code = "G01",
                                  .item = "啤酒",
                                  .price = b.amount});
    }
    test_rows::AddMember(db(), {.number = "M01", .name = "张三", .balance = 500});

    settle("A01", [](QWidget* till) { click(till, "BitBtn1"); });
    settle("A02", [this](QWidget* till) {
        modals.on("TlhjzForm", [](QWidget* w) {
            click(w, "CheckBox1");
            pay(w, "CurrencyEdit2", "10");
            click(w, "CheckBox3");
            control<QLineEdit>(w, "Edit1")->setText("6222");
            pay(w, "CurrencyEdit2", "30");  // 20 back in change
            click(w, "BitBtn3");
        });
        click(till, "BitBtn2");
    });
    settle("A03", [this](QWidget* till) {
        auto* member = control<QLineEdit>(till, "Edit1");
        member->setText("M01");
        QTest::keyClick(member, Qt::Key_Return);
        modals.on("TlhjzForm", [](QWidget* w) {
            click(w, "CheckBox4");
            pay(w, "CurrencyEdit5", "50");
            click(w, "CheckBox1");
            click(w, "BitBtn3");
        });
        click(till, "BitBtn2");
    });
    ASSERT_EQ(scalar("select count(*) from [结帐单]").toInt(), 3);
    EXPECT_EQ(scalar("select group_concat([现金]||'/'||[银行卡]||'/'||[储值卡]||'/'||[实收金额], "
                     "' ') from (select * from [结帐单] order by rowid)")
                  .toString()
                  .toStdString(),
              "308.0/0.0/0.0/308.0 20.0/288.0/0.0/308.0 50.0/0.0/50.0/50.0");

    QString revenue, takings, handover;
    query("BitBtn8", "TyybbForm", [&](QWidget* w) {
        click(w, "SpeedButton2");
        revenue = sumUnder(previews.last(), "实收金额");
    });
    query("BitBtn2", "TsymxcxForm", [&](QWidget* w) {
        click(w, "SpeedButton4");
        takings = sumUnder(previews.last(), "实收金额");
    });
    modals.on("ThbdlForm", [&](QWidget* w) { handover = control<QLabel>(w, "Label22")->text(); });
    ASSERT_TRUE(console->RunConsoleCommand("ToolButton11Click"));
    EXPECT_EQ(revenue.toStdString(), "666.00") << "营业报表";
    EXPECT_EQ(takings.toStdString(), "666.00") << "收银明细";
    EXPECT_EQ(handover.toStdString(), "666.00") << "换班登录";
}

// A clerk who may look at the credit bills ("挂帐单查询") but not settle them
// ("已挂帐单结帐"): the console does not open the list, and the list the
// business queries open refuses "结账" and the double click on a bill alike.
TEST_F(CashierAcrossWindowsTest, PayingACreditBillNeedsItsRightWhicheverWayTheListOpens) {
    const QString clerk = QStringLiteral("收银员");
    const QString refusal = QStringLiteral("对不起，您无权进行已挂帐单结帐操作！");
    test_rows::AddMember(db(), {.number = "M02", .name = "李四", .card = "折扣卡"});
    test_rows::InsertRow(db(), "结帐单",
                         {{"帐单号", "ZD202403140001"},
                          {"手牌号", "A09"},
                          {"消费金额", 80},
                          {"结帐状态", "挂帐"},
                          {"会员编号", "M02"},
                          {"会员姓名", "李四(折扣卡)"}});
    const auto grid = [](QWidget* list) { return control<QTableView>(list, "DBGrid1"); };
    const auto doubleClickFirst = [grid](QWidget* list) {
        QTableView* bills = grid(list);
        const QPoint at = bills->visualRect(bills->model()->index(0, 1)).center();
        QTest::mouseClick(bills->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(bills->viewport(), Qt::LeftButton, {}, at);
    };
    const struct {
        const char* name;
        bool fromConsole;
        bool mayPay;
        QStringList shown;    // the windows shown, in order
        QStringList prompts;  // the messages
    } cases[] = {
        {"the business queries, without the right",
         false,
         false,
         {"TyycxForm", "TgzdjzForm"},
         {refusal, refusal}},
        {"the console, without the right", true, false, {}, {refusal}},
        {"the business queries, with it",
         false,
         true,
         {"TyycxForm", "TgzdjzForm", "TsyjzForm", "TsyjzForm"},
         {}},
        {"the console, with it", true, true, {"TgzdjzForm", "TsyjzForm", "TsyjzForm"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from [工作人员操作权限]");
        test_rows::GiveRight(db(), {.operatorName = clerk, .right = "挂帐单查询", .allowed = true});
        test_rows::GiveRight(db(),
                             {.operatorName = clerk, .right = "已挂帐单结帐", .allowed = c.mayPay});
        SetCurrentOperatorName(clerk);
        prompts.clear();
        const qsizetype before = modals.shown().size();
        // "结账", then the double click; the cashier window leaves without paying.
        modals.always("TsyjzForm", [](QWidget* till) { click(till, "BitBtn4"); });
        modals.always("TgzdjzForm", [&](QWidget* w) {
            ASSERT_EQ(grid(w)->model()->rowCount(), 1);
            click(w, "SpeedButton2");
            doubleClickFirst(w);
        });
        if (c.fromConsole) {
            console->RunConsoleCommand("N23Click");
        } else {
            modals.on("TyycxForm", [](QWidget* w) { click(w, "BitBtn6"); });
            ASSERT_TRUE(console->RunConsoleCommand("ToolButton6Click"));
        }
        SetCurrentOperatorName(SuperUserName);
        EXPECT_EQ(modals.shown().mid(before).join('|').toStdString(),
                  c.shown.join('|').toStdString());
        EXPECT_EQ(prompts.texts().join('|').toStdString(), c.prompts.join('|').toStdString());
        EXPECT_EQ(scalar("select count(*)||[结帐状态] from [结帐单]").toString().toStdString(),
                  "1挂帐");
        EXPECT_EQ(scalar("select count(*) from [结帐单号]").toInt(), 0);
    }
}

}  // namespace
