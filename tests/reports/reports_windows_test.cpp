/*
 * Drives the report windows through the console's actions and the launcher's buttons, on a real
 * database with scripted modal dialogs. A click runs the rights check, then any preparation of
 * tables, then the modal window, whose scripted callback inspects it and closes it. Checks on a
 * window's contents therefore sit inside the callback, and a flag or list outside it proves that
 * the callback ran. The last test calls the rebuild functions directly and makes each one fail
 * midway to show that the old rows survive.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/current_operator.h"
#include "core/sentinels.h"
#include "platform/ui/query_grid.h"
#include "reports/business_query_launcher.h"
#include "reports/business_statement.h"
#include "reports/commission.h"
#include "reports/finance_window.h"
#include "reports/goods_statistics.h"
#include "reports/income_expense_summary.h"
#include "reports/monthly_revenue.h"
#include "reports_fixture.h"
#include "support/window_controls.h"

namespace {

class ReportsWindowsTest : public ReportsFixture {};

TEST_F(ReportsWindowsTest, InstallsEveryConsoleTargetItOwns) {
    for (const QString& handler : ReportsWindows::CommandHandlers()) {
        EXPECT_TRUE(console->HasCommandTarget(handler)) << handler.toStdString();
    }
}

// Clicks each button twice, first as an operator without rights and then as the super user, and
// compares prompts and opened windows after each click.
TEST_F(ReportsWindowsTest, LauncherChecksEachRightWithItsStoredSpelling) {
    struct Button {
        const char* name;
        const char* caption;
        const char* right;
        const char* window;  // nullptr: opens nothing of its own
    };
    const Button buttons[] = {
        {"BitBtn1", "来宾信息查询", "来宾信息查询", "TlbxxcxForm"},
        {"BitBtn2", "收银明细查询", "收银明细查询", "TsymxcxForm"},
        {"BitBtn3", "宾客消费明细", "宾客消费明细", "TbkxfmxForm"},
        {"BitBtn4", "结账单查询", "结帐单查询", "TjzdcxForm"},
        {"BitBtn5", "服务生提成查询", "服务生提成查询", "TfwstccxForm"},
        {"BitBtn6", "挂账单查询", "挂帐单查询", nullptr},
        {"BitBtn7", "商品消费统计", "商品消费统计", "TspxftjForm"},
        {"BitBtn8", "营业报表", "营业报表", "TyybbForm"},
    };
    TyycxForm& launcher = *reports->YycxForm;
    EXPECT_EQ(launcher.size(), QSize(340, 232));
    int creditOpenings = 0;
    // This button reports through a callback instead of a window of its own, so its openings are
    // counted here.
    launcher.OpenCreditBills = [&creditOpenings] { ++creditOpenings; };
    for (const Button& b : buttons) {
        if (b.window) {
            // Each scripted window closes itself at once; otherwise the click would wait in the
            // modal loop.
            modals.always(QString::fromUtf8(b.window),
                          [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        }
    }
    // The operator exists but is granted nothing, so every refusal below comes from the missing
    // right.
    seed(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('小王','x');"));
    for (const Button& b : buttons) {
        auto* button = control<QPushButton>(&launcher, QString::fromUtf8(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->size(), QSize(140, 40));

        // Refused: the right's own spelling in the message, nothing opened.
        SetCurrentOperatorName(QStringLiteral("小王"));
        // The lists grow from button to button, so a refusal is judged by the counts staying the
        // same across the click.
        const int shownBefore = modals.shown().size();
        const int creditBefore = creditOpenings;
        button->click();
        ASSERT_FALSE(prompts.empty()) << b.name;
        EXPECT_EQ(prompts.last().text, QStringLiteral("对不起，您无权进行") +
                                           QString::fromUtf8(b.right) + QStringLiteral("操作！"));
        EXPECT_EQ(modals.shown().size(), shownBefore) << b.name;
        EXPECT_EQ(creditOpenings, creditBefore) << b.name;

        // "超级用户" passes without a rights row.
        SetCurrentOperatorName(SuperUserName);
        // Removes the refusal recorded just above; the empty check after the next click would fail
        // on it.
        prompts.clear();
        button->click();
        EXPECT_TRUE(prompts.empty()) << b.name;
        if (b.window) {
            ASSERT_FALSE(modals.shown().isEmpty());
            EXPECT_EQ(modals.shown().last(), QString::fromUtf8(b.window));
        } else {
            EXPECT_EQ(creditOpenings, creditBefore + 1);
        }
    }
    EXPECT_EQ(TyycxForm::RightNames().size(), 8);
}

TEST_F(ReportsWindowsTest, TheConsoleOpensTheFinanceWindowForToday) {
    // Yesterday's -100 would turn the expected total of -300 into -400, so the total shows that
    // the range is today alone. The statement row is a leftover that opening the window must
    // clear.
    seed(
        QStringLiteral("insert into [费用收入] "
                       "([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[备注]) values "
                       "('2024-03-15 00:00:00','房租','费用',-300,'','超级用户',''),"
                       "('2024-03-14 00:00:00','房租','费用',-100,'','超级用户','');"
                       "insert into [经营情况] values ('[收入类]','1.00','1.00');"));
    // The checks live in the callback, which never runs if the window fails to open; the flag
    // turns that into a failure.
    bool checked = false;
    modals.always(QStringLiteral("TcwzhglForm"), [this, &checked](QWidget* w) {
        TcwzhglForm* window = static_cast<TcwzhglForm*>(w);
        EXPECT_EQ(control<QComboBox>(window, QStringLiteral("ComboBox1"))->currentText(),
                  QStringLiteral("全部项目"));
        EXPECT_TRUE(control<QLabel>(window, QStringLiteral("Label1"))->text().isEmpty());
        // The summary is read from its table while the window is still open, so the rebuild must
        // have happened before the window was shown.
        EXPECT_EQ(scalar("select [总金额] from [费用收入汇总]").toDouble(), -300.0);
        EXPECT_EQ(scalar("select count(*) from [经营情况]").toInt(), 0);
        EXPECT_EQ(control<QTableView>(window, QStringLiteral("DBGrid2"))->model()->rowCount(), 0);
        EXPECT_EQ(control<QTableView>(window, QStringLiteral("DBGrid5"))->model()->rowCount(), 0);
        EXPECT_TRUE(control<QTableView>(window, QStringLiteral("DBGrid5"))->isColumnHidden(0));
        checked = true;
        window->reject();
    });
    console->findChild<QAction*>(QStringLiteral("ToolButton10"))->trigger();
    EXPECT_TRUE(checked);

    // Refused without the right: nothing is prepared.
    seed(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('小王','x');"));
    SetCurrentOperatorName(QStringLiteral("小王"));
    // Reset, because the first opening left it true and the refusal is proved by it staying false.
    checked = false;
    console->findChild<QAction*>(QStringLiteral("ToolButton10"))->trigger();
    EXPECT_FALSE(checked);
    EXPECT_EQ(prompts.last().text, QStringLiteral("对不起，您无权进行财务管理操作！"));
}

// Opens the same window twice from one launcher and adds an operator in between; a list filled
// only once would lack the new name.
TEST_F(ReportsWindowsTest, TheCashierListIsRebuiltAtEveryOpening) {
    QStringList seen;
    modals.always(QStringLiteral("TsymxcxForm"), [&seen](QWidget* w) {
        auto* cashiers = control<QComboBox>(w, QStringLiteral("ComboBox1"));
        QStringList names;
        for (int i = 0; i < cashiers->count(); ++i) names << cashiers->itemText(i);
        seen << names.join(QLatin1Char(','));
        // Each opening must also start on the first entry, which stands for all cashiers.
        EXPECT_EQ(cashiers->currentIndex(), 0);
        static_cast<QDialog*>(w)->reject();
    });
    auto* button = control<QPushButton>(reports->YycxForm.get(), QStringLiteral("BitBtn2"));
    button->click();
    seed(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('小周','x');"));
    button->click();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], QStringLiteral("所有收银员,超级用户"));
    EXPECT_EQ(seen[1], QStringLiteral("所有收银员,超级用户,小周"));
}

TEST_F(ReportsWindowsTest, TheConsoleShowsTheLauncherWithoutARight) {
    modals.on(QStringLiteral("TyycxForm"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    console->findChild<QAction*>(QStringLiteral("ToolButton6"))->trigger();
    EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("TyycxForm")});
}

// Every rebuild with a trigger refusing its third insert keeps the previous
// contents whole.
TEST_F(ReportsWindowsTest, EachRebuildLandsWholeOrNotAtAll) {
    // Every source yields at least three target rows, since with fewer the trigger would never
    // fire: three technicians for the totals, three services of technician 01 for the detail,
    // bills on three days for the monthly report, three goods and three expense items.
    seed(QStringLiteral(
        "insert into [员工提成] "
        "([技师编号],[技师姓名],[服务项目],[提成比例],[数量],[消费金额],[打折比例],[提成类别],["
        "服务时间]) values "
        "('01','甲','足浴',10,1,100,1,1,'2024-03-15 10:00:00'),"
        "('02','乙','足浴',10,1,100,1,1,'2024-03-15 10:00:00'),"
        "('03','丙','足浴',10,1,100,1,1,'2024-03-15 10:00:00'),"
        "('01','甲','按摩',10,1,100,1,1,'2024-03-15 11:00:00'),"
        "('01','甲','推拿',10,1,100,1,1,'2024-03-15 12:00:00');"
        "insert into [结帐单] ([帐单号],[实收金额],[消费金额],[收款时间],[结帐状态]) values "
        "('Z1',1,1,'2024-03-13 10:00:00','已结帐'),('Z2',2,2,'2024-03-14 10:00:00','已结帐'),"
        "('Z3',3,3,'2024-03-15 10:00:00','已结帐');"
        "insert into [结帐清单] ([帐单号],[消费项目],[消费数量],[应收金额],[入帐时间]) values "
        "('Z1','茶',1,5,'2024-03-15 10:00:00'),('Z1','酒',1,5,'2024-03-15 10:00:00'),"
        "('Z1','烟',1,5,'2024-03-15 10:00:00');"
        "insert into [费用收入] ([日期],[项目名称],[项目类型],[金额]) values "
        "('2024-03-15 00:00:00','房租','费用',-1),('2024-03-15 00:00:00','水电','费用',-1),"
        "('2024-03-15 00:00:00','网费','费用',-1);"));
    const QDate day(2024, 3, 15);
    const QDateTime begin(day, QTime(0, 0, 0));
    const QDateTime end(day, QTime(23, 59, 59));
    struct Rebuild {
        const char* table;
        std::function<void()> run;
    };
    const Rebuild rebuilds[] = {
        {"员工提成汇总", [&] { RebuildCommissionTotals(begin, end); }},
        {"员工提成明细", [&] { RebuildCommissionDetail(QStringLiteral("01"), begin, end); }},
        {"月营业报表", [&] { RebuildMonthlyRevenue(QDate(2024, 3, 13), day, {}); }},
        {"商品消费汇总", [&] { RebuildGoodsSummary(begin, end, {}); }},
        {"费用收入汇总", [&] { RebuildIncomeExpenseSummary(day, day, kAllTypes); }},
        {"经营情况", [&] { RebuildBusinessStatement(day, day); }},
    };
    for (const Rebuild& r : rebuilds) {
        const QString table = QString::fromUtf8(r.table);
        // Two rows stand for the previous contents. They go in before the trigger exists, so they
        // do not use up its count and the rebuild's own third insert is the one refused.
        seed(QStringLiteral("insert into [%1] default values; insert into [%1] default values;")
                 .arg(table));
        // The row ids serve as a fingerprint: rows deleted and not restored, or new rows left
        // behind, would change the list.
        const QString before =
            scalar(QStringLiteral("select group_concat(rowid) from [%1]").arg(table)).toString();
        FailThirdInsert(db(), table);
        EXPECT_ANY_THROW(r.run()) << r.table;
        // A failed rebuild must also end its transaction; one left open would swallow the
        // statements that follow.
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(
            scalar(QStringLiteral("select group_concat(rowid) from [%1]").arg(table)).toString(),
            before)
            << r.table;
        // The trigger and its counter have fixed names, so they must go before the next table can
        // get its own.
        db().executeScript(
            QStringLiteral("drop trigger temp.[fail_third]; drop table temp.[inserts_seen];"));
        // The same call now succeeds, which shows that the trigger alone caused the failure and
        // that the data really reaches a third insert.
        r.run();
        EXPECT_GE(scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt(), 3)
            << r.table;
    }
}

}  // namespace
