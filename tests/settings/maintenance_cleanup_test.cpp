/*
 * Fills the database with transaction data and kept data, runs the clean-up and compares the state
 * before and after. The helpers take snapshots of row counts, units, board icons and counters,
 * which lets the tests check the database and the screen separately. Three outcomes are covered:
 * the user declines, the clean-up succeeds, or a delete fails part way. A declined or failed run
 * must leave the snapshots equal, and a successful one also leaves a backup of the old data.
 */
#include <QListWidget>

#include "core/board.h"
#include "core/daily_number.h"
#include "maintenance_fixture.h"
#include "settings/cleanup_window.h"

namespace {

using namespace maintenance_test;

// The tables the clean-up keeps, as the kept data of a club.
const QStringList kKeptTables = {"会员信息", "会员计次信息", "会员充值", "会员计次充值",
                                 "会员转帐", "代金券",       "交班信息", "商品信息",
                                 "商品库存", "生日提醒",     "房间类型", "操作人员"};

class CleanupWindowTest : public MaintenanceFixture {
  protected:
    // The base set-up comes first because it creates the database, the units and the console used
    // here.
    void SetUp() override {
        MaintenanceFixture::SetUp();
        // One row per table makes the later count of 0 meaningful, since an empty table would pass
        // without any clean-up.
        for (const QString& table : CleanedTables()) {
            execute("insert into [" + table + "] default values");
        }
        // Numbers 7 and 3 are already used on the fixed clock's day. A next number ending in 0001
        // therefore shows that the counters restarted.
        execute(
            "insert into [结帐单号] ([开单日期],[单据号]) values "
            "('2024-03-15 00:00:00','ZD202403150007')");
        execute(
            "insert into [开单帐号] ([开单日期],[单据号]) values "
            "('2024-03-15 00:00:00','KD202403150003')");
        for (const QString& table : kKeptTables) {
            execute("insert into [" + table + "] default values");
        }
        // One technician is busy with A02 and the other is stopped, so the reset has to change
        // both states and clear a real assignment.
        execute(
            "insert into [技师] ([编号],[姓名],[当前状态],[当前服务对象]) values "
            "('01','甲','忙','A02'),('02','乙','停工','')");
        execute("insert into [即时提醒] default values");
        // The board is rebuilt after the inserts to show them. Label12 is set after ShowUnitInfo
        // so that this call cannot overwrite it; the text must go on success and stay on failure.
        console->RebuildBoard();
        console->ShowUnitInfo(QStringLiteral("A02"));
        control<QLabel>(console.get(), "Label12")->setText("10:00");
    }
    TsjqlForm* form() { return windows->SjqlForm.get(); }
    void press() {
        // With the result reset, Accepted can only come from this press.
        form()->setResult(QDialog::Rejected);
        form()->BitBtn1Click();
    }
    int rows(const QString& table) {
        return scalar("select count(*) from [" + table + "]").toInt();
    }
    // Compares numbers of rows, not their contents. The reminder table is added by name because
    // the two lists are counted separately from it.
    QMap<QString, int> allRows() {
        QMap<QString, int> counts;
        for (const QString& t : CleanedTables() + kKeptTables) counts[t] = rows(t);
        counts["即时提醒"] = rows("即时提醒");
        return counts;
    }
    // Gives each board entry as its text and icon value, such as "A01:0", in the order of the
    // views.
    QStringList icons() {
        QStringList found;
        for (QListWidget* view : console->BoardListViews) {
            for (int i = 0; i < view->count(); ++i) {
                found << view->item(i)->text() + ":" +
                             view->item(i)->data(kBoardIconRole).toString();
            }
        }
        return found;
    }
    QStringList units() {
        QStringList found;
        // Sorting by number keeps the result stable; as text, 888 comes before A01.
        Query q(db(), "select [编号],[状态],[来宾手牌],[人数] from [手牌房间] order by [编号]");
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            found << QStringList{q.field(0).asString(), q.field(1).asString(),
                                 q.field(2).asString(), q.field(3).asString()}
                         .join(",");
        }
        return found;
    }
    // The file name carries the fixed clock's time: 10:30:05 on 15 March 2024 becomes
    // 20240315103005.
    QString question() {
        return "数据清理后不能恢复，当前数据先备份为：" + backupFolder() +
               "/club_before_cleanup_20240315103005.clb\n确定要清理数据吗？";
    }
};

TEST_F(CleanupWindowTest, CancelChangesNothing) {
    const QMap<QString, int> before = allRows();
    // Declines the question. The missing copy then shows that the backup is made after the user
    // agrees, not before.
    prompts.answer(false);
    press();
    EXPECT_EQ(prompts.texts(), QStringList{question()});
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(allRows(), before);
    EXPECT_TRUE(keptCopies().isEmpty());
    EXPECT_NE(form()->result(), QDialog::Accepted);
}

TEST_F(CleanupWindowTest, EmptiesTheTransactionTablesAndFreesEveryUnit) {
    // Kept counts are measured rather than assumed to be 1, as the set-up inserts into tables that
    // may already hold rows.
    QMap<QString, int> keptBefore;
    for (const QString& t : kKeptTables) keptBefore[t] = rows(t);

    press();

    EXPECT_EQ(prompts.texts(), (QStringList{question(), "数据清理完毕！"}));
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    EXPECT_EQ(form()->result(), QDialog::Accepted);
    for (const QString& t : CleanedTables()) EXPECT_EQ(rows(t), 0) << t.toStdString();
    for (const QString& t : kKeptTables) EXPECT_EQ(rows(t), keptBefore[t]) << t.toStdString();
    EXPECT_EQ(rows("即时提醒"), 0);
    // Units in use, reserved and out of service all become free. Unit 888 also loses its wristband
    // list and its 2 guests.
    EXPECT_EQ(units(), (QStringList{"888,可供,,0", "A01,可供,,0", "A02,可供,,0", "A03,可供,,0",
                                    "B01,可供,,0"}));
    EXPECT_EQ(
        scalar("select group_concat([当前状态] || '/' || [当前服务对象]) from [技师]").toString(),
        "闲/,闲/");
    // The board: every unit free, the counters and the detail panel.
    EXPECT_EQ(icons(), (QStringList{"A01:0", "A02:0", "A03:0", "B01:0"}));
    // The board shows four of the five units, as 888 is not among its icons, and the counters
    // agree with four.
    EXPECT_EQ(counters(), (QStringList{"4", "0", "4", "0", "0"}));
    EXPECT_EQ(consoleText("Label1"), "手牌信息");
    EXPECT_EQ(consoleText("Label12"), "");
    EXPECT_EQ(consoleText("Panel12"), "");
    EXPECT_TRUE(dm().ADOQ_xfxm.isOpen());
    EXPECT_EQ(dm().ADOQ_xfxm.recordCount(), 0);
    // Every day counter starts again.
    const QDate today(2024, 3, 15);
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::SettledBill, today), "ZD202403150001");
    EXPECT_EQ(NextDailyNumber(DailyNumberKind::OpenBill, today), "KD202403150001");
    // The data before is kept.
    ASSERT_EQ(keptCopies(), QStringList{"club_before_cleanup_20240315103005.clb"});
    EXPECT_TRUE(ownerOnly(backupFolder() + "/club_before_cleanup_20240315103005.clb"));
    // Two rows, the default one and the numbered one from SetUp, prove that the copy was taken
    // before the deletes.
    EXPECT_EQ(scalarIn(backupFolder() + "/club_before_cleanup_20240315103005.clb",
                       "select count(*) from [结帐单号]")
                  .toInt(),
              2);
    EXPECT_FALSE(windows->YsgcForm->isVisible());
    EXPECT_EQ(windows->YsgcForm->windowTitle(), "清理数据");
    EXPECT_EQ(windows->YsgcForm->PanelText(), "正在清理，请稍候......");
}

TEST_F(CleanupWindowTest, FailureOfTheLastDeleteLeavesEveryTableAndTheBoard) {
    // SQLite fires this trigger once per deleted row, so it needs the row that SetUp put into the
    // table. The abort must undo the deletes already made in the same run.
    execute(
        "create trigger [refuse] before delete on [员工提成] "
        "begin select raise(abort, 'refused'); end");
    const QMap<QString, int> before = allRows();
    const QStringList unitsBefore = units();
    const QStringList iconsBefore = icons();
    const QStringList countersBefore = counters();

    // The error leaves the handler, so the progress window, the button and the transaction have to
    // be restored on the way out.
    EXPECT_THROW(press(), DatabaseError);

    EXPECT_EQ(allRows(), before);
    EXPECT_EQ(units(), unitsBefore);
    EXPECT_EQ(icons(), iconsBefore);
    EXPECT_EQ(counters(), countersBefore);
    EXPECT_EQ(consoleText("Label12"), "10:00");
    EXPECT_EQ(prompts.texts(), QStringList{question()});
    EXPECT_FALSE(windows->YsgcForm->isVisible());
    EXPECT_NE(form()->result(), QDialog::Accepted);
    EXPECT_TRUE(control<QPushButton>(form(), "BitBtn1")->isEnabled());
    EXPECT_EQ(db().transactionDepth(), 0);
}

}  // namespace
