/*
 * Plays shift handovers against a test database: bills are inserted, the console's tool button
 * opens the handover window, and scripts act as the user who types amounts, answers the question
 * and logs the next operator in. The login opens from inside the handover's own script, so its
 * answer and script are queued before the button is pressed. A fixed clock supplies the end of the
 * shift and the time recorded. The tests then compare labels, prompts, the log table, the operator
 * now on duty and the printed pages; one plain test covers the arithmetic without a window.
 */
#include "settings/shift_handover.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/login_window.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/password_form.h"
#include "platform/data/query.h"
#include "platform/report/report_preview.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_text.h"
#include "settings/handover_reports.h"
#include "settings/settings_windows.h"
#include "settings/shift_change_login.h"
#include "support/database_fixture.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

// The moment the fixed clock starts at, and so the end of the first shift shown.
const QDateTime kOpened(QDate(2024, 3, 15), QTime(10, 30, 0));
const QString kClearTextOperator = QStringLiteral("收银乙");  // password "1234" in clear text
const QString kHashedOperator = QStringLiteral("收银丙");     // password "丙的密码", hashed
const QString kHashedPassword = QStringLiteral("丙的密码");
const QString kHandedUpNegative = QStringLiteral("上交营业款不能为负数！");
const QString kHandedUpTooMuch = QStringLiteral("上交营业款不能大于营业款总额！");
const QString kHandedDownNegative = QStringLiteral("下放营业款不能为负数！");
const QString kWrongPassword = QStringLiteral("您输入的密码不对，不能换班登录！");

TEST(ShiftFigures, TheStoredAmountLeavesTheDepositsOutAndTheShownOneKeepsThem) {
    struct Case {
        double carry, cash, storedValue, voucher, bankCard, signedAmount, weChat, alipay, deposits;
        double up, down;
        // The total is carry, cash, voucher, bank card, WeChat and Alipay. The stored amount is
        // the total less what is handed up plus what is handed down, and the shown amount adds the
        // deposits to that.
        double total, shown, stored;
    };
    // In the second row 50+100+10+20+5+15 gives 200, with the 80 stored value and the 30 signed
    // left out. The last row carries on from the first one's 420: 420+60 is 480, all of it handed
    // up, so 0 is stored while the 300 deposits still show.
    const Case cases[] = {
        // The handover of the example: 100 up, 20 down, 500 taken, 300 held.
        {0, 500, 0, 0, 0, 0, 0, 0, 300, 100, 20, 500, 720, 420},
        // Stored value and signed amounts are not money in the till.
        {50, 100, 80, 10, 20, 30, 5, 15, 0, 0, 0, 200, 200, 200},
        {0, 0, 0, 0, 0, 0, 0, 0, 120, 0, 0, 0, 120, 0},
        {420, 60, 0, 0, 0, 0, 0, 0, 300, 480, 0, 480, 300, 0},
    };
    for (const Case& c : cases) {
        ShiftFigures f;
        f.carry = c.carry;
        f.cash = c.cash;
        f.storedValue = c.storedValue;
        f.voucher = c.voucher;
        f.bankCard = c.bankCard;
        f.signedAmount = c.signedAmount;
        f.weChat = c.weChat;
        f.alipay = c.alipay;
        f.deposits = c.deposits;
        EXPECT_DOUBLE_EQ(f.shiftTotal(), c.total);
        EXPECT_DOUBLE_EQ(f.shownHandoverAmount(c.up, c.down), c.shown);
        EXPECT_DOUBLE_EQ(f.storedHandoverAmount(c.up, c.down), c.stored);
    }
}

class ShiftHandoverTest : public DatabaseFixture {
  protected:
    // The console and the login window point at each other, since a finished handover changes the
    // operator in both. SettingsWindows comes last because it is built on the console.
    void SetUp() override {
        DatabaseFixture::SetUp();
        test_rows::AddOperator(db(), {.name = kClearTextOperator, .password = "1234"});
        test_rows::AddOperator(
            db(), {.name = kHashedOperator, .password = StoreOperatorPassword(kHashedPassword)});
        console = std::make_unique<TmainForm>();
        login = std::make_unique<TLoginForm>();
        login->MainForm = console.get();
        console->LoginForm = login.get();
        SetCurrentOperatorName(SuperUserName);
        windows = std::make_unique<SettingsWindows>(*console);
    }
    // Takes things down in the reverse order of SetUp, so nothing outlives the console it was
    // built on. Background work ends before the database goes.
    void TearDown() override {
        windows.reset();
        login.reset();
        console.reset();
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }

    // The takings of the first shift: 499.99999999999994 as the doubles add
    // up, shown and compared as 500.00; 300 deposits held by two open bills.
    void addFirstShiftBills() {
        // With the second bill the total is 100.1+20+200.2+129.7+50, or 500. The 50 of stored
        // value and the 15 signed show on their own lines and are not part of it.
        test_rows::InsertRow(db(), "结帐单",
                             {{"帐单号", "ZD1"},
                              {"结帐状态", "已结帐"},
                              {"收款时间", QDateTime(QDate(2024, 3, 14), QTime(20, 0))},
                              {"现金", 100.1},
                              {"储值卡", 50},
                              {"代金券", 20},
                              {"银行卡", 200.2},
                              {"签单/抹零", 15}});
        // A card top-up has another status than a settled bill, yet its money counts towards the
        // shift.
        test_rows::InsertRow(db(), "结帐单",
                             {{"帐单号", "ZD2"},
                              {"结帐状态", "充值卡充值"},
                              {"收款时间", QDateTime(QDate(2024, 3, 15), QTime(9, 0))},
                              {"微信", 129.7},
                              {"支付宝", 50}});
        test_rows::AddOpenBill(
            db(), {.bill = "KD1", .wristband = "S01", .deposit = 100, .arrival = kOpened});
        test_rows::AddOpenBill(
            db(), {.bill = "KD2", .wristband = "S02", .deposit = 200, .arrival = kOpened});
    }

    // The same window object serves all openings, so what one leaves in the edits must be reset by
    // the next.
    ThbdlForm* handover() { return windows->HbdlForm.get(); }
    QString label(int n) {
        return control<QLabel>(handover(), QStringLiteral("Label%1").arg(n))->text();
    }
    MoneyEdit* edit(int n) {
        return control<MoneyEdit>(handover(), QStringLiteral("CurrencyEdit%1").arg(n));
    }
    // Sends the focus-out event straight to the edit, so no active window is needed and the test
    // can choose the reason. The reason matters: losing focus to another window is not treated as
    // leaving.
    void leave(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(w, &out);
    }
    // The labels in the order the tests list them: period, carry, cash, stored value, voucher,
    // bank card, total, signed, deposits, handover amount, operator, WeChat, Alipay. Label 25 is
    // the handover amount, which follows the edits.
    QStringList figures() {
        QStringList shown;
        for (int n : {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29, 30}) shown << label(n);
        return shown;
    }

    // Opens the handover from the console's tool button and runs `script` on it.
    void openHandover(const std::function<void(ThbdlForm*)>& script) {
        // The command returns only after the window has closed, so the script may capture the
        // caller's local variables by reference.
        modals.on<ThbdlForm>(script);
        EXPECT_TRUE(console->RunConsoleCommand("ToolButton11Click"));
    }
    // The shift-change login's script: the operator chosen, the password typed,
    // "登录".
    void queueRelogin(const QString& name, const QString& password) {
        // Copies the name and password into the script, because it runs later, when this function
        // has already returned.
        modals.on<TreloginForm>([=](TreloginForm* w) {
            auto* combo = control<QComboBox>(w, "ComboBox1");
            combo->setCurrentIndex(combo->findText(name));
            // Changing the index from code does not send activated, which a user's choice would,
            // so it is sent by hand.
            emit combo->activated(combo->currentIndex());
            control<QLineEdit>(w, "Edit1")->setText(password);
            control<QPushButton>(w, "BitBtn1")->click();
        });
    }
    // Every row of the handover log, oldest first, its columns as text.
    QList<QStringList> log() {
        // The row id gives the order of insertion. The eight columns are time, operator leaving,
        // operator taking over, amount passed on, shift total, handed up, handed down and signed.
        Query q(db(), QStringLiteral("select * from [交班信息] order by rowid"));
        q.open();
        QList<QStringList> rows;
        for (; !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < 8; ++i) row << q.field(i).asString();
            rows << row;
        }
        return rows;
    }
    qint64 logCount() { return scalar("select count(*) from [交班信息]").toLongLong(); }
    QString storedPassword(const QString& name) {
        return scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='%1'")
                          .arg(name))
            .toString();
    }

    FixedClock clock{kOpened};
    RecordingPrompts prompts;
    ScriptedModals modals;
    PreviewRecorder previews;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<TLoginForm> login;
    std::unique_ptr<SettingsWindows> windows;
};

// The first shift ever reads its takings in one pass over the table; it
// counts exactly the bills the shift's statement counts: strictly after the
// start, none without a time.
TEST_F(ShiftHandoverTest, TheFirstShiftTakesWhatTheShiftStatementTakes) {
    // Only the third and the last bill count, so cash is 0.1+0.2 and WeChat 0.2+71.25. The others
    // lie before the start, exactly on it, or have no time; their 1000, 2000 and 4000 would show
    // at once which of them had slipped in.
    const struct {
        const char* bill;
        QVariant paidAt;
        double cash, weChat;
    } bills[] = {
        {"ZD1", QDateTime(QDate(2009, 12, 31), QTime(23, 59, 59)), 1000, 0},
        {"ZD2", QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0)), 2000, 0},
        {"ZD3", QDateTime(QDate(2010, 1, 1), QTime(0, 0, 1)), 0.1, 0.2},
        {"ZD4", QVariant(), 4000, 0},
        {"ZD5", QDateTime(QDate(2024, 3, 15), QTime(9, 0)), 0.2, 71.25},
    };
    for (const auto& b : bills) {
        test_rows::InsertRow(
            db(), "结帐单",
            {{"帐单号", b.bill}, {"收款时间", b.paidAt}, {"现金", b.cash}, {"微信", b.weChat}});
    }
    const ShiftFigures first = ReadShiftFigures();
    EXPECT_EQ(first.start, FirstShiftStart());

    // The same start is given to the shift's own statement, and its sums must agree with the
    // single pass. The query is shared, so it is closed before binding and again after reading.
    Query& shift = vexmorDMForm->ADOQ_jzdjexx;
    shift.close();
    shift.bindDateTime(QStringLiteral("sksj"), FirstShiftStart());
    shift.open();
    EXPECT_DOUBLE_EQ(first.cash, shift.field(0).asDouble());
    EXPECT_DOUBLE_EQ(first.weChat, shift.field(5).asDouble());
    EXPECT_DOUBLE_EQ(first.storedValue, shift.field(1).asDouble());
    shift.close();
    // In doubles 0.1+0.2 is slightly more than 0.3; the formatted text rounds that away.
    EXPECT_EQ(FormatMoney(first.cash), "0.30");
    EXPECT_EQ(FormatMoney(first.weChat), "71.45");

    // Its sums come from the index that holds them, which no other statement
    // over the settled bills can use.
    const auto plan = [this](const QString& sql) {
        Query q(db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        q.bindText(QStringLiteral("sksj"), FirstShiftStartText);
        q.open();
        QStringList details;
        // The fourth column of SQLite's query plan holds the readable step, including the index it
        // uses.
        for (; !q.eof(); q.next()) details << q.field(3).asString();
        return details.join(QStringLiteral(" | "));
    };
    // A covering index answers the statement by itself, without a visit to the table's rows.
    EXPECT_TRUE(plan(kFirstShiftTakingsSql).contains("COVERING INDEX ix_结帐单_首班收款"))
        << plan(kFirstShiftTakingsSql).toStdString();
    // The shift's own statement and one that ranges over the same time column; neither plan may
    // name this index.
    for (const QString& other :
         {vexmorDMForm->ADOQ_jzdjexx.sql(),
          QStringLiteral("select [现金] from [结帐单] where [收款时间]>:sksj and "
                         "[收款时间]<'2030-01-01'")}) {
        EXPECT_FALSE(plan(other).contains("首班收款")) << plan(other).toStdString();
    }
}

TEST_F(ShiftHandoverTest, TheWindowsAreLaidOutAsTheCounterUsesThem) {
    ThbdlForm* w = handover();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("换班登录"));
    auto* pages = control<QTabWidget>(handover(), "PageControl1");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("当前交班信息"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("历史交班信息"));
    // The confirm and cancel buttons exist twice, because the history page has a pair of its own.
    for (const auto& [name, text] :
         std::vector<std::pair<QString, QString>>{{"BitBtn1", "确定交班"},
                                                  {"BitBtn2", "打印交班记录"},
                                                  {"BitBtn3", "取消交班"},
                                                  {"BitBtn4", "确定交班"},
                                                  {"BitBtn5", "查询"},
                                                  {"BitBtn6", "取消交班"},
                                                  {"BitBtn7", "打印"}}) {
        EXPECT_EQ(control<QPushButton>(handover(), name)->text(), text) << name.toStdString();
    }
    TreloginForm* relogin = windows->ReloginForm.get();
    EXPECT_EQ(relogin->windowTitle(), QStringLiteral("换班登录"));
    EXPECT_EQ(relogin->size(), QSize(220, 154));
    EXPECT_EQ(control<QLineEdit>(relogin, "Edit1")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(control<QComboBox>(relogin, "ComboBox1")->isEditable());
    EXPECT_FALSE(control<QComboBox>(handover(), "ComboBox1")->isEditable());
    // Choosing an operator moves on to the password, and Enter moves on too.
    relogin->Prepare();
    // Shown without a modal loop, so that the test itself can move the focus and press keys.
    relogin->show();
    QApplication::setActiveWindow(relogin);
    ASSERT_TRUE(QTest::qWaitForWindowActive(relogin));
    auto* operators = control<QComboBox>(relogin, "ComboBox1");
    operators->setFocus();
    // Sent by hand as a user's choice would send it; the focus should jump to the password in
    // answer.
    emit operators->activated(0);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(relogin, "Edit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // From the password Enter moves on to the login button and does not yet press it.
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(relogin, "BitBtn1"));
    relogin->hide();

    addFirstShiftBills();
    openHandover([&](ThbdlForm* shown) {
        pages->setCurrentIndex(1);
        relogin->Prepare();
        shown->reject();
    });
}

// Two handovers in a row, so that the first one's record becomes the second one's start, carry and
// operator.
TEST_F(ShiftHandoverTest, FirstAndSecondHandoverShowTheShiftAndRecordIt) {
    addFirstShiftBills();
    // A non-super operator on duty: the command tests no right.
    SetCurrentOperatorName(kHashedOperator);
    QStringList shownFirst;
    QString shownAfterEdits;
    openHandover([&](ThbdlForm* w) {
        shownFirst = figures();
        EXPECT_EQ(control<QTabWidget>(handover(), "PageControl1")->currentIndex(), 0);
        EXPECT_EQ(edit(1)->text(), "0.00");
        EXPECT_EQ(edit(2)->text(), "0.00");
        // An amount takes effect on the label when its edit is left, so each is left before the
        // label is read.
        edit(1)->setText("100");
        leave(edit(1));
        edit(2)->setText("20");
        leave(edit(2));
        shownAfterEdits = label(25);
        // The period on the window keeps its end of 10:30, while the log gets 10:31, the time of
        // the login.
        clock.advance(60);  // the login a minute later
        // Both must be queued before the click, since the question and the login run inside
        // BitBtn1Click.
        prompts.answer(true);
        queueRelogin(kClearTextOperator, "1234");
        w->BitBtn1Click();
    });
    // The handover amount of 800 is the total of 500 plus the 300 deposits. With an empty log the
    // super user counts as the one handing over, although another operator is current.
    EXPECT_EQ(shownFirst, (QStringList{"2010-01-01 00:00:00 至 2024-03-15 10:30:00", "0.00",
                                       "100.10", "50.00", "20.00", "200.20", "500.00", "15.00",
                                       "300.00", "800.00", "超级用户", "129.70", "50.00"}));
    // 800 less the 100 handed up plus the 20 handed down.
    EXPECT_EQ(shownAfterEdits, "720.00");
    EXPECT_EQ(prompts.texts(), QStringList{"确定交班吗？"});
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(modals.shown(), (QStringList{"ThbdlForm", "TreloginForm"}));
    ASSERT_EQ(log().size(), 1);
    // The stored 420 is 500-100+20 without the deposits, and the next shift carries it over.
    EXPECT_EQ(log()[0], (QStringList{"2024-03-15 10:31:00", "超级用户", kClearTextOperator, "420",
                                     "500", "100", "20", "15"}));
    // The new operator must arrive in the login window, in the current operator and in the
    // console's status bar; they are checked one by one because they are separate places.
    EXPECT_EQ(login->OperatorName, kClearTextOperator);
    EXPECT_EQ(CurrentOperatorName(), kClearTextOperator);
    EXPECT_EQ(console->StatusPanelText(1), " 操作人员：" + kClearTextOperator);
    EXPECT_EQ(handover()->result(), QDialog::Accepted);
    EXPECT_EQ(windows->ReloginForm->result(), QDialog::Accepted);
    // The typed password must not stay behind in a window that will be opened again.
    EXPECT_TRUE(control<QLineEdit>(windows->ReloginForm.get(), "Edit1")->text().isEmpty());
    EXPECT_FALSE(vexmorDMForm->ADODS_jbxx.isOpen());
    // The login upgraded the clear-text password, as the login window does.
    EXPECT_TRUE(IsHashedPassword(storedPassword(kClearTextOperator)));
    EXPECT_TRUE(MatchOperatorPassword("1234", storedPassword(kClearTextOperator)));

    // The second shift: only what was taken strictly after the handover.
    test_rows::InsertRow(db(), "结帐单",
                         {{"帐单号", "ZD3"},
                          {"收款时间", QDateTime(QDate(2024, 3, 15), QTime(10, 31, 0))},
                          {"现金", 999}});
    // This bill belongs to the second shift. The one before it was paid in the very second of the
    // handover, so its 999 must stay out.
    test_rows::InsertRow(db(), "结帐单",
                         {{"帐单号", "ZD4"},
                          {"收款时间", QDateTime(QDate(2024, 3, 15), QTime(11, 0, 0))},
                          {"现金", 60},
                          {"签单/抹零", 2.5}});
    clock.set(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0)));
    prompts.clear();
    QStringList shownSecond;
    openHandover([&](ThbdlForm* w) {
        shownSecond = figures();
        // The edit is not left first: the button has to read the typed amount by itself. 480 is
        // the carried 420 plus the 60 taken.
        edit(1)->setText("480");  // everything handed up, straight to the button
        prompts.answer(true);
        queueRelogin(SuperUserName, kTestSuperUserPassword);
        w->BitBtn1Click();
    });
    // The period starts at the recorded 10:31, not at the 10:30 shown before. The deposits of the
    // two open bills are still held, so 480+300 gives 780.
    EXPECT_EQ(shownSecond, (QStringList{"2024-03-15 10:31:00 至 2024-03-15 12:00:00", "420.00",
                                        "60.00", "0.00", "0.00", "0.00", "480.00", "2.50", "300.00",
                                        "780.00", kClearTextOperator, "0.00", "0.00"}));
    EXPECT_EQ(prompts.texts(), QStringList{"确定交班吗？"});
    ASSERT_EQ(log().size(), 2);
    // Everything was handed up, so 0 is carried on. The clock did not move during this login, and
    // the record has the same 12:00 as the window.
    EXPECT_EQ(log()[1], (QStringList{"2024-03-15 12:00:00", kClearTextOperator, SuperUserName, "0",
                                     "480", "480", "0", "2.5"}));
    EXPECT_EQ(login->OperatorName, SuperUserName);
    EXPECT_EQ(console->StatusPanelText(1), " 操作人员：" + SuperUserName);
}

// Leaving an edit checks its amount and updates the handover amount, or warns and changes neither
// the label nor what was typed.
TEST_F(ShiftHandoverTest, LeavingAnEditChecksItsAmount) {
    addFirstShiftBills();
    const QString twelveDigits = QStringLiteral("123456789012");
    struct Case {
        int edit;
        QString typed;
        QString message;   // empty: accepted
        QString label25;   // after leaving
        QString leftText;  // the edit's text after leaving
    };
    // Without amounts the label is 800.00. A refused entry leaves it there; 500 handed up brings
    // it to 300.00, and 0.01 handed down to 800.01. A lone point or an empty edit counts as zero.
    const Case cases[] = {
        {1, "-1", kHandedUpNegative, "800.00", "-1.00"},
        {1, "500.01", kHandedUpTooMuch, "800.00", "500.01"},
        {1, "500.00", {}, "300.00", "500.00"},  // the whole total, 499.99999999999994 as added
        {1, "500", {}, "300.00", "500.00"},
        {1, ".", {}, "800.00", "0.00"},
        {1, "", {}, "800.00", "0.00"},
        {1, twelveDigits, kNotAnAmountText, "800.00", "123456789012.00"},
        {2, "-1", kHandedDownNegative, "800.00", "-1.00"},
        {2, "-0.01", kHandedDownNegative, "800.00", "-0.01"},
        {2, "0.01", {}, "800.01", "0.01"},
        {2, ".", {}, "800.00", "0.00"},
        {2, twelveDigits, kNotAnAmountText, "800.00", "123456789012.00"},
    };
    openHandover([&](ThbdlForm* w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 %2").arg(c.edit).arg(c.typed).toStdString());
            // Puts the edits back to 0.00 and the label to 800.00, so that no case inherits the
            // one before.
            w->Prepare();
            prompts.clear();
            edit(c.edit)->setText(c.typed);
            // A message box or the login coming up over the window is no leave.
            leave(edit(c.edit), Qt::ActiveWindowFocusReason);
            // If this counted as leaving, the warning's own box would take the focus and could
            // start the check again.
            EXPECT_TRUE(prompts.empty());
            leave(edit(c.edit));
            if (c.message.isEmpty()) {
                EXPECT_TRUE(prompts.empty()) << prompts.texts().join('|').toStdString();
            } else {
                EXPECT_EQ(prompts.texts(), QStringList{c.message});
                EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
            }
            EXPECT_EQ(label(25), c.label25);
            // The text is brought to two decimals even when refused, so the user finds the entry
            // there to correct.
            EXPECT_EQ(edit(c.edit)->text(), c.leftText);
        }
        // Twelve digits typed or pasted never reach the edit at all.
        w->Prepare();
        edit(1)->setFocus();
        edit(1)->selectAll();
        // Pasting is checked as user input, while setText in the cases above put the same digits
        // in directly. The whole paste is refused and 0.00 stays.
        QApplication::clipboard()->setText(twelveDigits);
        edit(1)->paste();
        EXPECT_EQ(edit(1)->text(), "0.00");
        w->reject();
    });
    // All these entries ended in a cancelled window, so nothing may be in the log.
    EXPECT_EQ(logCount(), 0);
}

// An edit need not be left before a button is pressed, so the confirm buttons repeat the checks,
// and the login button repeats them once more.
TEST_F(ShiftHandoverTest, TheButtonsCheckTheAmountsAgainBeforeAnythingIsRecorded) {
    addFirstShiftBills();
    struct Case {
        QString button;
        QString up, down;
        QString message;
    };
    // Both confirm buttons appear, since the one on the history page must refuse in the same way.
    const Case cases[] = {
        {"BitBtn1", "500.01", "0", kHandedUpTooMuch},
        {"BitBtn4", "500.01", "0", kHandedUpTooMuch},
        {"BitBtn1", "-1", "0", kHandedUpNegative},
        {"BitBtn4", "0", "-1", kHandedDownNegative},
        {"BitBtn1", "123456789012", "0", kNotAnAmountText},
    };
    openHandover([&](ThbdlForm* w) {
        for (const Case& c : cases) {
            SCOPED_TRACE((c.button + " " + c.up + " " + c.down).toStdString());
            w->Prepare();
            // The history page's button is pressed from its own page, so that the return to the
            // edits can be seen.
            control<QTabWidget>(handover(), "PageControl1")
                ->setCurrentIndex(c.button == "BitBtn4" ? 1 : 0);
            prompts.clear();
            edit(1)->setText(c.up);  // typed, and the button clicked at once
            edit(2)->setText(c.down);
            control<QPushButton>(handover(), c.button)->click();
            // Exactly one message: a refused amount stops the handover before the question is
            // asked.
            EXPECT_EQ(prompts.texts(), QStringList{c.message});
            // Back on the page of the edits, with what was typed.
            EXPECT_EQ(control<QTabWidget>(handover(), "PageControl1")->currentIndex(), 0);
            EXPECT_DOUBLE_EQ(edit(1)->value(), c.up.toDouble());
            // The edits were never left, so the label still shows the amount without them.
            EXPECT_EQ(label(25), "800.00");
        }
        // The question answered Cancel: no login either.
        w->Prepare();
        prompts.clear();
        prompts.answer(false);
        control<QPushButton>(handover(), "BitBtn4")->click();
        EXPECT_EQ(prompts.texts(), QStringList{"确定交班吗？"});

        // An amount spoilt while the login is up is refused at "登录": the
        // login closes, the handover window stays for the correction.
        w->Prepare();
        prompts.clear();
        prompts.answer(true);
        modals.on<TreloginForm>([&](TreloginForm* relogin) {
            // The name and password that follow are correct, so the refusal can only come from
            // this amount.
            edit(2)->setText("-5");
            auto* combo = control<QComboBox>(relogin, "ComboBox1");
            combo->setCurrentIndex(combo->findText(kHashedOperator));
            control<QLineEdit>(relogin, "Edit1")->setText(kHashedPassword);
            control<QPushButton>(relogin, "BitBtn1")->click();
            EXPECT_EQ(relogin->result(), QDialog::Rejected);
        });
        // Set to a value no button gives, so the check below proves the handover window was not
        // closed.
        w->setResult(-1);
        control<QPushButton>(handover(), "BitBtn1")->click();
        // The question came first with a valid amount, and the refusal only at the login.
        EXPECT_EQ(prompts.texts(), (QStringList{"确定交班吗？", kHandedDownNegative}));
        EXPECT_TRUE(control<QLineEdit>(windows->ReloginForm.get(), "Edit1")->text().isEmpty());
        EXPECT_EQ(w->result(), -1);
        w->reject();
    });
    // The login was opened once in the whole test, so neither the bad amounts nor the declined
    // question led to it.
    EXPECT_EQ(modals.shown(), QStringList({"ThbdlForm", "TreloginForm"}));
    EXPECT_EQ(logCount(), 0);
    EXPECT_EQ(CurrentOperatorName(), SuperUserName);
}

// A refused login keeps its window open for another try, and cancelling it closes the login alone,
// not the handover behind it.
TEST_F(ShiftHandoverTest, AWrongPasswordOrNoOperatorRecordsNothing) {
    addFirstShiftBills();
    struct Case {
        QString name;
        QString password;
        QString message;
    };
    // One digit too many, nothing, a leading space, blanks and another operator's password are all
    // wrong; the space shows that the login does not trim what was typed.
    const Case cases[] = {
        {kClearTextOperator, "12345", kWrongPassword},
        {kClearTextOperator, "", kWrongPassword},
        {kClearTextOperator, " 1234", kWrongPassword},
        {kHashedOperator, "   ", kWrongPassword},
        {kHashedOperator, "1234", kWrongPassword},
        {QString(), kHashedPassword, "查无此人！"},  // the choice cleared
    };
    openHandover([&](ThbdlForm* w) {
        TreloginForm* relogin = windows->ReloginForm.get();
        auto* combo = control<QComboBox>(relogin, "ComboBox1");
        auto* password = control<QLineEdit>(relogin, "Edit1");
        for (const Case& c : cases) {
            SCOPED_TRACE((c.name + "/" + c.password).toStdString());
            prompts.clear();
            prompts.answer(true);
            modals.on<TreloginForm>([&](TreloginForm*) {
                // The login starts afresh with the first operator and an empty password, although
                // the case before changed both.
                EXPECT_EQ(combo->currentIndex(), 0);
                EXPECT_TRUE(password->text().isEmpty());
                // For the empty name the search finds nothing and returns -1, which clears the
                // choice.
                combo->setCurrentIndex(combo->findText(c.name));
                password->setText(c.password);
                relogin->setResult(-1);
                relogin->BitBtn1Click();
                EXPECT_EQ(relogin->result(), -1);  // still open
                // Without an operator the password is kept, as it was never tested. A wrong one is
                // emptied, and the operator stays chosen.
                if (c.name.isEmpty()) {
                    EXPECT_EQ(password->text(), c.password);
                } else {
                    EXPECT_TRUE(password->text().isEmpty());
                    EXPECT_EQ(combo->currentText(), c.name);
                }
                relogin->BitBtn2Click();  // "取消" closes the login alone
            });
            w->setResult(-1);
            w->BitBtn1Click();
            EXPECT_EQ(prompts.texts(), (QStringList{"确定交班吗？", c.message}));
            EXPECT_EQ(prompts.last().kind, PromptKind::Error);
            EXPECT_EQ(relogin->result(), QDialog::Rejected);
            // The handover window is still open after the login was cancelled, so the next case
            // can press its button again.
            EXPECT_EQ(w->result(), -1);
        }
        w->reject();
    });
    EXPECT_EQ(logCount(), 0);
    EXPECT_EQ(CurrentOperatorName(), SuperUserName);
    EXPECT_EQ(login->OperatorName, SuperUserName);
    EXPECT_EQ(storedPassword(kClearTextOperator), "1234");  // refusals write nothing
}

// The history is filtered by day and by the operator who handed over, and the printed list follows
// the rows in the grid.
TEST_F(ShiftHandoverTest, TheHistoryFiltersByDayAndOperatorAndPrintsWhatItShows) {
    const auto add = [&](const QDateTime& at, const QString& from, const QString& to, double amount,
                         double total, double up, double down, double signedAmount) {
        test_rows::InsertRow(db(), "交班信息",
                             {{"交班时间", at},
                              {"交班员工", from},
                              {"接班员工", to},
                              {"交接金额", amount},
                              {"本班收款金额", total},
                              {"上交营业款", up},
                              {"下放营业款", down},
                              {"签单金额", signedAmount}});
    };
    const QDate day(2024, 3, 14);
    // This row and the last one miss the chosen day by one second and by none: midnight opens a
    // day and belongs to it, so the next midnight is outside. Their odd amounts of 1 and 7 would
    // disturb the printed sums.
    add(QDateTime(day.addDays(-1), QTime(23, 59, 59)), "超级用户", "收银乙", 1, 1, 1, 1, 1);
    add(QDateTime(day, QTime(0, 0, 0)), "收银乙", "收银丙", 100, 300, 200, 0, 5);
    add(QDateTime(day, QTime(14, 0, 0)), "收银丙", "收银乙", 150.5, 400, 250, 0.5, 10);
    add(QDateTime(day, QTime(23, 59, 59)), "收银乙", "超级用户", 20, 170.5, 150.5, 0, 0);
    add(QDateTime(day.addDays(1), QTime(0, 0, 0)), "超级用户", "收银乙", 7, 7, 7, 7, 7);

    openHandover([&](ThbdlForm* w) {
        auto* grid = control<QTableView>(handover(), "DBGrid1");
        auto* combo = control<QComboBox>(handover(), "ComboBox1");
        auto* date = control<DateEdit>(handover(), "DateEdit1");
        // The date box starts at the clock's day but filters nothing until the query button is
        // pressed, so the grid still lists all five rows.
        EXPECT_EQ(date->text(), "2024-03-15");
        QStringList operators;
        for (int i = 0; i < combo->count(); ++i) operators << combo->itemText(i);
        EXPECT_EQ(operators,
                  (QStringList{"所有收银员", "超级用户", kClearTextOperator, kHashedOperator}));
        EXPECT_EQ(combo->currentIndex(), 0);
        // Newest first, every column, the widths of the list.
        EXPECT_EQ(GridColumnTexts(grid).size(), 5);
        EXPECT_EQ(GridColumnTexts(grid).first(), "2024-03-15 00:00:00");  // midnight in full
        EXPECT_EQ(grid->model()->columnCount(), 8);
        QList<int> widths;
        for (int i = 0; i < 8; ++i) widths << grid->columnWidth(i);
        EXPECT_EQ(widths, (QList<int>{120, 60, 60, 60, 80, 80, 80, 60}));

        // Setting the date alone changes nothing in the grid; the query button applies it.
        date->setDate(day);
        w->BitBtn5Click();
        EXPECT_EQ(GridColumnTexts(grid), (QStringList{"2024-03-14 23:59:59", "2024-03-14 14:00:00",
                                                      "2024-03-14 00:00:00"}));
        w->BitBtn7Click();
        ASSERT_EQ(previews.count(), 1);
        const RenderedReport& list = previews.last();
        EXPECT_EQ(list.caption, "交班信息汇总表");
        // The list is printed on A4 upright, in millimetres.
        EXPECT_EQ(list.page(0).sizeMm, QSizeF(210, 297));
        // The sums cover the three rows of the day: 100+150.5+20 is 270.50 passed on,
        // 300+400+170.5 is 870.50 taken and 200+250+150.5 is 600.50 handed up.
        for (const char* text :
             {"交班信息汇总表", "交班时间", "交班员工", "接班员工", "交接金额", "本班收款金额",
              "上交营业款", "下放营业款", "签单金额", "2024-03-14 14:00:00", "150.50", "记录数：3",
              "270.50", "870.50", "600.50", "0.50", "15.00"}) {
            EXPECT_TRUE(list.hasText(text)) << text;
        }
        EXPECT_FALSE(list.hasText("2024-03-13 23:59:59"));

        // The day filter stays in force and the operator is added to it. The 14:00 row drops out
        // because this operator took over there and did not hand over, which leaves 100+20, or
        // 120.00.
        combo->setCurrentIndex(combo->findText(kClearTextOperator));
        w->BitBtn5Click();
        EXPECT_EQ(GridColumnTexts(grid),
                  (QStringList{"2024-03-14 23:59:59", "2024-03-14 00:00:00"}));
        EXPECT_EQ(GridColumnTexts(grid, 1), (QStringList{kClearTextOperator, kClearTextOperator}));
        w->BitBtn7Click();
        EXPECT_TRUE(previews.last().hasText("记录数：2"));
        EXPECT_TRUE(previews.last().hasText("120.00"));

        // On this day the super user only took over, so no row is left.
        combo->setCurrentIndex(combo->findText(SuperUserName));
        w->BitBtn5Click();
        EXPECT_TRUE(GridColumnTexts(grid).isEmpty());
        w->BitBtn6Click();  // "取消交班": the filter off, the log closed
        EXPECT_EQ(w->result(), QDialog::Rejected);
    });
    // The list belongs to the shared data module, so a filter left on would reach its next user.
    EXPECT_FALSE(vexmorDMForm->ADODS_jbxx.isOpen());
    EXPECT_TRUE(vexmorDMForm->ADODS_jbxx.filter().isEmpty());
    EXPECT_EQ(logCount(), 5);
}

TEST_F(ShiftHandoverTest, TheHandoverRecordPrintsTheFiguresAsShown) {
    addFirstShiftBills();
    // An earlier handover supplies the start of this shift, its carry of 35.50 and the operator
    // who now hands over.
    test_rows::InsertRow(db(), "交班信息",
                         {{"交班时间", QDateTime(QDate(2024, 3, 14), QTime(8, 5, 9))},
                          {"交班员工", SuperUserName},
                          {"接班员工", kHashedOperator},
                          {"交接金额", 35.5}});
    openHandover([&](ThbdlForm* w) {
        edit(1)->setText("100");
        leave(edit(1));
        edit(2)->setText("20.5");
        leave(edit(2));
        // 125 seconds bring the clock to 10:32:05. The slip prints that as the handover time and
        // keeps 10:30 as the end of the period, as the window shows it.
        clock.advance(125);  // printed two minutes later
        w->BitBtn2Click();
        w->BitBtn3Click();
    });
    ASSERT_EQ(previews.count(), 1);
    // The slip's total is 35.50+500, or 535.50, and its handover amount 535.50+300-100+20.50, or
    // 756.00, so it prints the shown amount with the deposits in it.
    const RenderedReport& slip = previews.last();
    EXPECT_EQ(slip.caption, "交班信息");
    ASSERT_EQ(slip.pageCount(), 1);
    EXPECT_NEAR(slip.page(0).sizeMm.width(), 57.9, 0.01);
    EXPECT_NEAR(slip.page(0).sizeMm.height(), 103.2, 0.01);
    // The bills of the 14th at 20:00 and the 15th are after the shift start.
    EXPECT_EQ(
        slip.texts(),
        (QStringList{
            "交班信息",     "起始时间：",   "24-03-14 08:05", "终止时间：",   "24-03-15 10:30",
            "前班结余：",   "35.50",        "现金收入：",     "100.10",       "储值卡收入：",
            "50.00",        "代金券收入：", "20.00",          "银行卡收入：", "200.20",
            "微信收入：",   "129.70",       "支付宝收入：",   "50.00",        "营业款总额：",
            "535.50",       "签单金额：",   "15.00",          "上交营业款：", "100.00",
            "下放营业款：", "20.50",        "账面押金：",     "300.00",       "交接金额：",
            "756.00",       "交班员工：",   kHashedOperator,  "交班时间：",   "24-03-15 10:32"}));
    // Printing records nothing: the one row in the log is the one inserted above.
    EXPECT_EQ(logCount(), 1);
}

}  // namespace
