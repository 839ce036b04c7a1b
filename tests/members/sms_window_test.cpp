/*
 * Tests the window that sends text messages to members: how it splits and checks phone numbers,
 * lists and filters members, stores its settings, logs in and talks to the gateway. A loopback
 * HTTP server plays the gateway; a test sets the reply first, then calls a click handler and reads
 * the request back from the server. Prompts are recorded instead of shown, and modal windows are
 * driven by handlers that must be registered before the call that opens them. The console object
 * holds the log-in state, account, remaining count and signature, so many results are read there
 * and not in the window. One fixture builds the window directly on a console, the other builds the
 * whole window set to test the ways into it. The clock stands at 10 June 2024, on which the
 * birthday and date expectations depend.
 */
#include "members/sms_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <stdexcept>

#include "core/console_window.h"
#include "core/input_method.h"
#include "core/settings_file.h"
#include "core/shutdown.h"
#include "members/birthday_list_window.h"
#include "members/birthday_reminders.h"
#include "members/members_windows.h"
#include "members/recipient_filter_window.h"
#include "platform/net/gbk_text.h"
#include "platform/ui/error_report.h"
#include "support/database_fixture.h"
#include "support/loopback_http_server.h"
#include "support/table_rows.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

namespace {

// One body serves both kinds of request: the message marks success for a send or a log-in, and the
// overage value becomes the remaining count, 41.
const QByteArray kAccepted = "<r><message>操作成功</message><overage>41</overage></r>";

// Everything a member row of the tests needs, the rest left to the defaults.
struct MemberRow {
    // Tests fill this struct by position, so the field order matters: {"M003", "张五", "可用", "",
    // "普通", 0, 0, "1985-06-10"} reaches the birthday only by giving all seven fields before it.
    const char* number;
    const char* name;
    const char* state = "可用";
    const char* phone = "";
    const char* level = "普通";
    double balance = 0;
    qint64 points = 0;
    // ISO text, parsed in addMember. The default of 1 January keeps a member out of the birthday
    // filter, because the fixed clock says 10 June.
    const char* birthday = "1990-01-01";
    // A permanent member never matches the expiry filter, whatever its expiry date says.
    bool permanent = true;
    const char* expiry = "2030-12-31";
};

// Everything a test sees of the gateway's log: what Qt's message handler got.
QStringList* capturedLog = nullptr;
// Qt takes a plain function pointer here, so the target list has to be a global. With no list set
// the message is dropped, and nothing is passed on to the handler installed before.
void CaptureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedLog) capturedLog->append(message);
}

class SmsWindowTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        console = std::make_unique<TmainForm>();
        // The server is a member of the fixture, so it already exists when SetUp asks for its
        // address.
        console->SmsGatewayUrl = QString::fromLatin1(server.url());
        console->SmsSignature = QStringLiteral("蔚川软件");
        window = std::make_unique<TfsdxForm>(*console);
        // Closing the window writes the signature to this file, so it is placed in the fixture's
        // own folder.
        window->SettingsFile = folder().file(QStringLiteral("club.INI"));
    }
    void TearDown() override {
        // The window was built on *console and has to go first. Background work is stopped before
        // the base fixture tears down the database side.
        window.reset();
        console.reset();
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }

    void addMember(const MemberRow& m) {
        // One date feeds two columns, the birthday itself and its month and day as text:
        // 1985-06-10 is also stored as "06-10".
        const QDate birthday = QDate::fromString(QString::fromLatin1(m.birthday), Qt::ISODate);
        test_rows::AddMember(
            db(), {.number = QString::fromUtf8(m.number),
                   .name = QString::fromUtf8(m.name),
                   .balance = m.balance,
                   .points = m.points,
                   .phone = QString::fromUtf8(m.phone),
                   .birthday = birthday,
                   .birthdayFormat = birthday.toString(QStringLiteral("MM-dd")),
                   .level = QString::fromUtf8(m.level),
                   .state = QString::fromUtf8(m.state),
                   .permanent = m.permanent,
                   .validUntil = QDate::fromString(QString::fromLatin1(m.expiry), Qt::ISODate)});
    }
    // Sets the logged-in state by hand without a request, so server.requests() holds just what the
    // test itself causes. The & in the password shows whether it is escaped on the wire, and 50
    // differs from the 41 in kAccepted, so a changed count is noticed.
    void logIn() {
        console->SmsLoginState = QStringLiteral("已登录");
        console->SmsAccount = QStringLiteral("acc");
        console->SmsPassword = QStringLiteral("p&w");
        console->SmsRemaining = QStringLiteral("50");
    }
    // Uses show() and not a modal call, so control returns at once and the test can call the click
    // handlers on an open window.
    void open(TfsdxForm::Page page = TfsdxForm::kUserPage) {
        window->PrepareForOpening();
        window->ShowPage(page);
        window->show();
    }

    QTableView* grid() { return control<QTableView>(window.get(), "DBGrid1"); }
    // Column 0 holds the member number, which is enough to tell which rows a filter let through
    // and in what order.
    QStringList listed() { return GridColumnTexts(grid(), 0); }
    QString memo(const char* name) {
        return control<QPlainTextEdit>(window.get(), name)->toPlainText();
    }
    void setMemo(const char* name, const QString& text) {
        control<QPlainTextEdit>(window.get(), name)->setPlainText(text);
    }
    int page() { return control<QTabWidget>(window.get(), "PageControl1")->currentIndex(); }
    QStringList panels() {
        return {window->StatusPanelText(0), window->StatusPanelText(1), window->StatusPanelText(2)};
    }
    // Request bodies arrive in GBK. Decoding them lets the expectations be written as ordinary
    // text.
    QStringList bodies() {
        QStringList texts;
        for (const auto& request : server.requests()) texts << GbkToText(request.body);
        return texts;
    }

    LoopbackHttpServer server;
    RecordingPrompts prompts;
    ScriptedModals modals;
    // This is "today" for the birthday filter and for the first date shown in the combined filter.
    FixedClock clock{QDateTime(QDate(2024, 6, 10), QTime(9, 0))};
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<TfsdxForm> window;
};

// A line break ends a line and does not start another: "a\nb\n" gives two lines, "\n" gives one
// empty line and "" gives none. An empty line in the middle is kept.
TEST(SmsMemoText, LinesAndWireText) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemoLines(QString::fromUtf8(c.text)), c.lines) << c.text;
    }
    // A lone \n becomes \r\n, while a pair that is already there is not doubled.
    EXPECT_EQ(MemoTextWithCrLf("138\n139\n"), "138\r\n139\r\n");
    EXPECT_EQ(MemoTextWithCrLf("a\r\nb"), "a\r\nb");
}

// A number passes with exactly eleven ASCII digits. Ten or twelve digits, a country prefix, a
// letter, a space and full-width digits are all refused.
TEST(SmsMemoText, MobileNumbers) {
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"13800000000", true},
        {"013800000000", false},
        {"+8613800000000", false},
        {"1380000000", false},
        {"", false},
        {"1380000000a", false},
        {"138 0000000", false},
        {"１３８００００００００", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMobileNumber(QString::fromUtf8(c.line)), c.ok) << c.line;
}

TEST_F(SmsWindowTest, TheNumberCheckReportsTheFirstWrongLineAndSelectsIt) {
    // Selections are cursor positions in which a line break counts as one. In the second case the
    // first line takes 11 digits plus a break, so the wrong line starts at 12; its 12 digits and
    // its break end at 25. The last line in the third case has no break, so 12 + 14 = 26. Only the
    // first wrong line is reported, although the second case has two.
    const struct {
        const char* memo;
        const char* prompt;
        int selectionStart;  // -1: no selection expected
        int selectionEnd;
    } cases[] = {
        {"13800000001\n13800000002\n", "检查完成，手机号码全部正确！", -1, -1},
        {"13800000001\n013800000002\n1380000000",
         "有不正确的手机号[013800000002]，请修改后再发送短信！", 12, 25},
        {"13800000001\n+8613800000002", "有不正确的手机号[+8613800000002]，请修改后再发送短信！",
         12, 26},
        {"1380000000\n13800000002", "有不正确的手机号[1380000000]，请修改后再发送短信！", 0, 11},
        {"13800000001\n\n13800000002", "有不正确的手机号[]，请修改后再发送短信！", 12, 13},
        {"  \n ", "手机号码不能为空！", -1, -1},
    };
    open(TfsdxForm::kNumbersPage);
    for (const auto& c : cases) {
        prompts.clear();
        setMemo("Memo1", QString::fromUtf8(c.memo));
        window->Label2Click();
        ASSERT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.prompt)}) << c.memo;
        const QTextCursor cursor = control<QPlainTextEdit>(window.get(), "Memo1")->textCursor();
        // Cases without a wrong line skip the cursor check, and the prompt kind with it.
        if (c.selectionStart >= 0) {
            EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
            EXPECT_EQ(cursor.selectionStart(), c.selectionStart) << c.memo;
            EXPECT_EQ(cursor.selectionEnd(), c.selectionEnd) << c.memo;
        }
    }
    // This looks at the last case of the table, the blank memo, which is an error where a wrong
    // number is a warning. A case added after it would change what is checked here.
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);

    // A click on the link runs the same check.
    setMemo("Memo1", QStringLiteral("13800000001"));
    prompts.clear();
    QTest::mouseClick(control<QLabel>(window.get(), "Label2"), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("检查完成，手机号码全部正确！")});
}

TEST_F(SmsWindowTest, TheMemberPageSearchesFiltersAndCopiesPhones) {
    addMember({"M001", "张三", "可用", "13800000001"});
    addMember({"M002", "李四", "停用", "13800000002"});
    addMember({"M003", "张五", "可用", "", "普通", 0, 0, "1985-06-10"});
    addMember({"Z004", "王%张", "可用", "13800000004"});
    // The phone was stored as an empty string and becomes null here, so the phone filter below has
    // to cope with a null column.
    execute(QStringLiteral("update [会员信息] set [电话]=null where [会员编号]='M003'"));
    open(TfsdxForm::kMemberPage);
    EXPECT_EQ(listed(), (QStringList{"M001", "M003", "Z004"})) << "the opener lists 可用 only";

    // The spaces around the search text are trimmed, and the text may stand anywhere in the name:
    // "王%张" is found as well as the names that begin with 张.
    control<QLineEdit>(window.get(), "Edit4")->setText(QStringLiteral(" 张 "));
    window->BitBtn3Click();
    EXPECT_EQ(listed(), (QStringList{"M001", "M003", "Z004"}));
    // The search also covers the member number and ignores case, so "m00" finds M001 to M003 but
    // not Z004.
    control<QLineEdit>(window.get(), "Edit4")->setText(QStringLiteral("m00"));
    window->BitBtn3Click();
    EXPECT_EQ(listed(), (QStringList{"M001", "M002", "M003"})) << "blocked members too";
    // As a wildcard, % would match all four members. Only Z004 has the character in its name.
    control<QLineEdit>(window.get(), "Edit4")->setText(QStringLiteral("%"));
    window->BitBtn3Click();
    EXPECT_EQ(listed(), QStringList{"Z004"}) << "taken literally";
    // An empty search lists everybody, including the blocked M002, so it does not bring back the
    // list shown on opening.
    control<QLineEdit>(window.get(), "Edit4")->clear();
    window->BitBtn3Click();
    EXPECT_EQ(listed(), (QStringList{"M001", "M002", "M003", "Z004"}));

    // The phone filter drops M003, whose phone is null, but keeps the blocked M002.
    window->N1Click();
    EXPECT_EQ(listed(), (QStringList{"M001", "M002", "Z004"}));
    // Only month and day count: M003 was born in 1985 and still matches 10 June 2024. Having no
    // phone does not keep a member off this list.
    window->N2Click();
    EXPECT_EQ(listed(), QStringList{"M003"}) << "today is 06-10";

    window->N1Click();
    setMemo("Memo1", QStringLiteral("13900000000\n"));
    // Each click appends the phones of the listed members to the memo. Numbers already there are
    // kept and duplicates are not removed, so two clicks give 1 + 3 + 3 = 7 lines. The break that
    // already ended the first line does not lead to an empty one.
    window->BitBtn5Click();
    window->BitBtn5Click();
    EXPECT_EQ(memo("Memo1"), QStringLiteral("13900000000\n13800000001\n13800000002\n13800000004\n"
                                            "13800000001\n13800000002\n13800000004"));
    EXPECT_EQ(page(), TfsdxForm::kNumbersPage);
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing is sent yet";

    // The pop-up holds the three filters around a separator.
    QStringList entries;
    // A separator has no text of its own, so it is written as "-" to make its position part of the
    // comparison.
    for (QAction* action : window->PopupMenu1->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(entries,
              (QStringList{"显示所有有手机号的会员", "显示当天生日的会员", "-", "综合查询"}));
}

TEST_F(SmsWindowTest, TheCombinedFilterJoinsTheChosenConditionsInOrder) {
    // The levels are replaced by three known ones, which fixes the combo box at four entries, with
    // "所有等级" first and 金卡 at index 2.
    execute(QStringLiteral("delete from [会员等级]"));
    execute(
        QStringLiteral("insert into [会员等级] ([会员等级]) values ('普通'),('金卡'),('银卡')"));
    // The rows sit on the limits of the cases: M001 has a balance of exactly 50, M002 exactly
    // 200.5, and the expiry dates of M004 and M002 are the first and last day of the range used
    // below.
    addMember({"M001", "甲", "可用", "1", "金卡", 50, 1000, "1990-01-01", true, "2024-06-20"});
    addMember({"M002", "乙", "可用", "2", "金卡", 200.5, 99, "1990-01-01", false, "2024-06-20"});
    addMember({"M003", "丙", "停用", "3", "银卡", 20, 300, "1990-01-01", false, "2024-07-01"});
    addMember({"M004", "丁", "可用", "4", "普通", 1000, 20, "1990-01-01", false, "2024-06-10"});
    struct Case {
        const char* name;
        // level is a switch, where 1 means 金卡, while state is the index in its combo box. For
        // pointsOp and amountOp, 0 means no condition, 1 at least and 2 at most.
        int level, state, pointsOp;
        const char* points;
        int amountOp;
        const char* amount;
        bool expiry;
        const char* from;
        const char* to;
        QStringList members;
    };
    // Limits are inclusive and compared as numbers: with points of at least 300, M001 with 1000 is
    // listed, though as text "1000" sorts before "300". An empty field or a lone "." counts as 0,
    // so "at most" finds nobody, as every member has more. The expiry range leaves out M001, which
    // is permanent, and M003, which expires on 1 July.
    const Case cases[] = {
        {"none chosen: every member",
         0,
         0,
         0,
         "0",
         0,
         "0",
         false,
         "",
         "",
         {"M001", "M002", "M003", "M004"}},
        {"level and points", 1, 0, 1, "100", 0, "0", false, "", "", {"M001"}},
        {"points as numbers", 0, 0, 1, "300", 0, "0", false, "", "", {"M001", "M003"}},
        {"points at most", 0, 0, 2, "99", 0, "", false, "", "", {"M002", "M004"}},
        {"empty points read 0", 0, 0, 2, "", 0, "0", false, "", "", {}},
        {"state", 0, 2, 0, "0", 0, "0", false, "", "", {"M003"}},
        {"amount at least", 0, 0, 0, "0", 1, "200.5", false, "", "", {"M002", "M004"}},
        {"amount at most", 0, 1, 0, "0", 2, "50", false, "", "", {"M001"}},
        {"lone point reads 0", 0, 0, 0, "0", 2, ".", false, "", "", {}},
        {"expiry: not permanent, in the dates",
         0,
         0,
         0,
         "0",
         0,
         "0",
         true,
         "2024-06-10",
         "2024-06-20",
         {"M002", "M004"}},
        {"expiry and level", 1, 1, 0, "0", 0, "0", true, "2024-06-01", "2024-06-30", {"M002"}},
    };
    open(TfsdxForm::kMemberPage);
    TgjcxForm* filter = window->GjcxForm;
    for (const Case& c : cases) {
        // A handler is registered for each case before N4Click opens the window. The checks at its
        // start prove that every opening begins afresh, with both amounts at "0" and the expiry
        // box off, whatever the case before had entered.
        modals.on<TgjcxForm>([&](TgjcxForm* shown) {
            auto* levels = control<QComboBox>(shown, "ComboBox1");
            EXPECT_EQ(levels->count(), 4);
            EXPECT_EQ(levels->itemText(0), QStringLiteral("所有等级"));
            EXPECT_EQ(levels->itemText(2), QStringLiteral("金卡"));
            EXPECT_EQ(control<QLineEdit>(shown, "Edit1")->text(), "0");
            EXPECT_EQ(control<QLineEdit>(shown, "Edit2")->text(), "0");
            EXPECT_EQ(control<QDateEdit>(shown, "DateEdit1")->date(), QDate(2024, 6, 10));
            EXPECT_FALSE(control<QCheckBox>(shown, "CheckBox1")->isChecked());
            levels->setCurrentIndex(c.level == 1 ? 2 : 0);
            control<QComboBox>(shown, "ComboBox2")->setCurrentIndex(c.state);
            control<QComboBox>(shown, "ComboBox3")->setCurrentIndex(c.pointsOp);
            control<QLineEdit>(shown, "Edit1")->setText(QString::fromLatin1(c.points));
            control<QComboBox>(shown, "ComboBox4")->setCurrentIndex(c.amountOp);
            control<QLineEdit>(shown, "Edit2")->setText(QString::fromLatin1(c.amount));
            control<QCheckBox>(shown, "CheckBox1")->setChecked(c.expiry);
            // The dates are touched only when the expiry condition is on; otherwise the case holds
            // empty strings, which do not parse as dates.
            if (c.expiry) {
                control<QDateEdit>(shown, "DateEdit1")
                    ->setDate(QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate));
                control<QDateEdit>(shown, "DateEdit2")
                    ->setDate(QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate));
            }
            control<QPushButton>(shown, "BitBtn1")->click();
        });
        // The call returns after the handler has pressed the button and the window has closed, so
        // the list can be read straight away.
        window->N4Click();
        EXPECT_EQ(listed(), c.members) << c.name;
        EXPECT_FALSE(filter->isVisible());
    }
    // Nine digits reach at most 999999999, which still fits a 32-bit integer.
    EXPECT_EQ(control<QLineEdit>(filter, "Edit1")->maxLength(), 9);

    // "取消" leaves the filter as it was.
    window->N1Click();
    // State index 2 would leave just M003. All four members have a phone, so the list from N1Click
    // must still show all four after cancelling.
    modals.on<TgjcxForm>([](TgjcxForm* shown) {
        control<QComboBox>(shown, "ComboBox2")->setCurrentIndex(2);
        control<QPushButton>(shown, "BitBtn2")->click();
    });
    window->N4Click();
    EXPECT_EQ(listed(), (QStringList{"M001", "M002", "M003", "M004"}));
}

TEST_F(SmsWindowTest, SaveStoresTheSwitchesAndClosingTheSignature) {
    open();
    // The two switches are set to opposite values, so a mix-up of the two columns or the two
    // console fields would show.
    control<QCheckBox>(window.get(), "CheckBox1")->setChecked(true);
    control<QCheckBox>(window.get(), "CheckBox2")->setChecked(false);
    window->BitBtn1Click();
    EXPECT_EQ(scalar(QStringLiteral("select [消费短信] from [短信设置]")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select [充值短信] from [短信设置]")).toInt(), 0);
    EXPECT_TRUE(console->SmsOnConsumption);
    EXPECT_FALSE(console->SmsOnRecharge);
    ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("短信设置保存成功！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);

    // Closing keeps the log-in, drops the filter and stores the signature,
    // even an empty one.
    logIn();
    // The signature is trimmed before it is stored, so three spaces become an empty signature.
    control<QLineEdit>(window.get(), "Edit3")->setText(QStringLiteral("   "));
    window->close();
    // Opening the window sets a filter on this shared data set, so closing has to clear the filter
    // as well as close the data.
    EXPECT_FALSE(dm().ADODS_hyxx.isOpen());
    EXPECT_TRUE(dm().ADODS_hyxx.filter().isEmpty());
    EXPECT_EQ(console->SmsSignature, QString());
    EXPECT_EQ(ReadSmsSignature(window->SettingsFile), QString());
    // The fallback "missing" separates a key stored with an empty value from a key that was never
    // written; the result must be the empty value.
    EXPECT_EQ(ReadSetting(window->SettingsFile, kSettingsSection, kSmsSignatureKey, "missing"),
              QString());
    EXPECT_EQ(console->SmsLoginState, QStringLiteral("已登录"));
    // The brackets are added even around an empty signature, so the message ends in "【】".
    EXPECT_EQ(MemberSmsText(SmsKind::Recharge, "甲", "M1", "1.00", console->SmsSignature).right(2),
              QStringLiteral("【】"));

    open();
    EXPECT_EQ(memo("Memo2"), QStringLiteral("【】"));
    control<QLineEdit>(window.get(), "Edit3")->setText(QStringLiteral(" 新签名 "));
    // Leaving through reject() has to store the signature just as close() did above, again
    // trimmed.
    window->reject();
    EXPECT_EQ(console->SmsSignature, QStringLiteral("新签名"));
    EXPECT_EQ(ReadSmsSignature(window->SettingsFile), QStringLiteral("新签名"));
}

TEST_F(SmsWindowTest, LogInAsksForTheBalanceAndShowsTheResultInTheLabel) {
    QStringList log;
    capturedLog = &log;
    // The list is set before the handler goes in, so no message of this test is lost.
    const QtMessageHandler previous = qInstallMessageHandler(CaptureLog);
    open();
    auto* result = control<QLabel>(window.get(), "Label18");

    // Enter in the account moves on to the password and logs nobody in.
    window->activateWindow();
    // Keyboard focus moves reliably only in an active window, so the test waits for that before it
    // sends the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    control<QLineEdit>(window.get(), "Edit1")->setFocus();
    // In a QDialog, Return can press the default button. A log-in attempt with the empty account
    // would raise a prompt, so the empty prompt list shows that Return only moved the focus.
    QTest::keyClick(control<QLineEdit>(window.get(), "Edit1"), Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), control<QLineEdit>(window.get(), "Edit2"));
    EXPECT_TRUE(prompts.empty());

    control<QLineEdit>(window.get(), "Edit1")->setText(QStringLiteral("  "));
    control<QLineEdit>(window.get(), "Edit2")->setText(QStringLiteral("pw"));
    // The account is checked before the password, and neither blank field, even one of spaces,
    // lets a request go out.
    window->BitBtn19Click();
    control<QLineEdit>(window.get(), "Edit1")->setText(QStringLiteral(" acc "));
    control<QLineEdit>(window.get(), "Edit2")->setText(QStringLiteral(" "));
    window->BitBtn19Click();
    EXPECT_EQ(prompts.texts(), (QStringList{"用户账号不能为空！", "用户密码不能为空！"}));
    EXPECT_EQ(prompts.last().kind, PromptKind::Error);
    EXPECT_TRUE(server.requests().isEmpty());
    prompts.clear();

    control<QLineEdit>(window.get(), "Edit2")->setText(QStringLiteral(" p&w= "));
    // A refused log-in shows the gateway's own message with "！" added.
    server.reply(200, "<r><message>帐号或密码错误</message></r>");
    window->BitBtn19Click();
    EXPECT_EQ(result->text(), QStringLiteral("帐号或密码错误！"));
    // A reply that carries a count but no message is still a refusal, so the label shows the bare
    // "！" and nothing is taken over into the console.
    server.reply(200, "<r><overage>3</overage></r>");
    window->BitBtn19Click();
    EXPECT_EQ(result->text(), QStringLiteral("！")) << "no message is a refusal";
    EXPECT_EQ(console->SmsLoginState, QStringLiteral("未登录"));
    EXPECT_EQ(console->SmsAccount, QString());

    server.reply(200, kAccepted);
    window->BitBtn19Click();
    EXPECT_EQ(result->text(), QStringLiteral("用户登录成功"));
    EXPECT_EQ(console->SmsLoginState, QStringLiteral("已登录"));
    EXPECT_EQ(console->SmsAccount, QStringLiteral("acc"));
    EXPECT_EQ(console->SmsPassword, QStringLiteral("p&w="));
    EXPECT_EQ(console->SmsRemaining, QStringLiteral("41"));
    EXPECT_EQ(panels(), (QStringList{"  登录状态：已登录", "  用户帐号：acc", "  剩余条数：41条"}));
    EXPECT_TRUE(prompts.empty()) << "no message box either way";
    // Two refusals and one success make three requests: logging in is the balance query itself,
    // with no second request after it.
    ASSERT_EQ(server.requests().size(), 3);
    // Account and password are trimmed and escaped, so " p&w= " goes out as p%26w%3D. The userid
    // is a literal pair of quotes, and the body ends with & and a line break.
    EXPECT_EQ(server.requests().last().body,
              TextToGbk("action=overage&userid=\"\"&account=acc&password=p%26w%3D&\r\n"));

    // The list is a local of this test, so the global pointer to it is cleared along with the
    // handler.
    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    // Neither the password, raw or escaped, nor the text of the reply may appear in the log.
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(QStringLiteral("p%26w")) ||
                     line.contains(QStringLiteral("p&w")) ||
                     line.contains(QStringLiteral("操作成功")))
            << line.toStdString();
    }
}

TEST_F(SmsWindowTest, AnUnreadableReplyReachesTheErrorReportAndChangesNothing) {
    open();
    control<QLineEdit>(window.get(), "Edit1")->setText(QStringLiteral("acc"));
    control<QLineEdit>(window.get(), "Edit2")->setText(QStringLiteral("pw"));
    server.reply(500, "");
    std::exception_ptr error;
    // The handler lets the exception out. It is kept as an exception_ptr because UncaughtErrorText
    // takes one, which lets the test check the wording of the report.
    try {
        window->BitBtn19Click();
    } catch (...) {
        error = std::current_exception();
    }
    ASSERT_TRUE(error);
    EXPECT_TRUE(UncaughtErrorText(error).contains(QStringLiteral("短信平台")));
    EXPECT_EQ(console->SmsLoginState, QStringLiteral("未登录"));
    EXPECT_EQ(control<QLabel>(window.get(), "Label18")->text(), QString());

    logIn();
    setMemo("Memo1", QStringLiteral("13800000001"));
    // The status is 200 but the body is not XML. Sending throws as well, before any prompt, and
    // leaves the remaining count at 50.
    server.reply(200, "<html>not xml");
    EXPECT_THROW(window->BitBtn2Click(), std::runtime_error);
    EXPECT_EQ(console->SmsRemaining, QStringLiteral("50"));
    EXPECT_TRUE(prompts.empty());
}

TEST_F(SmsWindowTest, LogOutForgetsTheAccountAndSendingAsksForALogIn) {
    logIn();
    open();
    // Logging out clears the console, both input fields and the status panels together, and the
    // remaining count falls to "0" from 50.
    window->BitBtn20Click();
    EXPECT_EQ(control<QLabel>(window.get(), "Label18")->text(), QStringLiteral("用户已注销"));
    EXPECT_EQ(console->SmsLoginState, QStringLiteral("未登录"));
    EXPECT_EQ(console->SmsAccount, QString());
    EXPECT_EQ(console->SmsPassword, QString());
    EXPECT_EQ(console->SmsRemaining, QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>(window.get(), "Edit1")->text(), QString());
    EXPECT_EQ(control<QLineEdit>(window.get(), "Edit2")->text(), QString());
    EXPECT_EQ(panels(), (QStringList{"  登录状态：未登录", "  用户帐号：", "  剩余条数：0条"}));

    window->ShowPage(TfsdxForm::kNumbersPage);
    setMemo("Memo1", QStringLiteral("13800000001"));
    // Without a log-in the send stops at a prompt, and the window moves from the numbers page to
    // the user page, where the log-in is.
    window->BitBtn2Click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("请先登录，然后再发送短信！")});
    EXPECT_EQ(page(), TfsdxForm::kUserPage);
    EXPECT_TRUE(server.requests().isEmpty()) << "log-out asks the gateway nothing";
}

TEST_F(SmsWindowTest, SendingPostsBothNumbersThenAsksForTheBalance) {
    QStringList log;
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(CaptureLog);
    logIn();
    open(TfsdxForm::kNumbersPage);

    // A memo of only spaces and breaks counts as empty. Numbers and text are left blank in turn,
    // so each prompt comes from its own check.
    setMemo("Memo1", QStringLiteral(" \n"));
    window->BitBtn2Click();
    setMemo("Memo1", QStringLiteral("13800000001\n13800000002\n"));
    setMemo("Memo2", QStringLiteral("  "));
    window->BitBtn2Click();
    EXPECT_EQ(prompts.texts(), (QStringList{"手机号码不能为空！", "短信内容不能为空！"}));
    prompts.clear();

    // The text has =, & and a line break, the characters that would break up the form body if they
    // were sent as they are.
    setMemo("Memo2", QStringLiteral("今晚8点=停水&检修\n【蔚川软件】"));
    server.reply(200, "<r><message>余额不足</message></r>");
    window->BitBtn2Click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("余额不足！")});
    server.reply(200, "<r><overage>9</overage></r>");
    window->BitBtn2Click();
    EXPECT_EQ(prompts.texts(), (QStringList{"余额不足！", "！"})) << "no message is a refusal";
    // The balance is asked for only after an accepted send, so two refusals leave two requests and
    // an unchanged count.
    EXPECT_EQ(server.requests().size(), 2) << "no balance request after a refusal";
    EXPECT_EQ(console->SmsRemaining, QStringLiteral("50"));
    prompts.clear();

    // This one reply answers both the send and the balance query that follows, which brings the
    // total to 2 + 2 = 4 requests and the count to 41.
    server.reply(200, kAccepted);
    window->BitBtn2Click();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("短信发送成功！")});
    EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
    ASSERT_EQ(server.requests().size(), 4);
    const QStringList sent = bodies();
    // Both numbers travel in one request, with each line break sent as %0D%0A, including the one
    // after the last number. Chinese characters are not escaped.
    EXPECT_EQ(sent[2],
              "action=send&userid=\"\"&account=acc&password=p%26w&mobile=13800000001%0D%0A"
              "13800000002%0D%0A&content=今晚8点%3D停水%26检修%0D%0A【蔚川软件】&\r\n");
    EXPECT_EQ(sent[3], "action=overage&userid=\"\"&account=acc&password=p%26w&\r\n");
    EXPECT_EQ(console->SmsRemaining, QStringLiteral("41"));
    EXPECT_EQ(window->StatusPanelText(2), QStringLiteral("  剩余条数：41条"));

    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    // The message text and the escaped password must both stay out of the log.
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(QStringLiteral("停水")) ||
                     line.contains(QStringLiteral("p%26w")))
            << line.toStdString();
    }
}

// The console's "短信群发" and the birthday list's "短信" through the window set.
class SmsOpenersTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        console = std::make_unique<TmainForm>();
        members = std::make_unique<MembersWindows>(*console);
        members->FsdxForm->SettingsFile = folder().file(QStringLiteral("club.INI"));
        console->SmsSignature = QStringLiteral("蔚川软件");
        // Account and password are set, but the log-in state is not, so the window shows the
        // account next to "未登录".
        console->SmsAccount = QStringLiteral("acc");
        console->SmsPassword = QStringLiteral("pw");
        console->SmsRemaining = QStringLiteral("7");
        console->SmsOnRecharge = true;
        test_rows::AddMember(db(), {.number = "M001",
                                    .name = "会员M001",
                                    .card = std::nullopt,
                                    .phone = "13800000001",
                                    .birthday = QDate(1990, 6, 10),
                                    .state = std::nullopt});
        test_rows::AddMember(db(), {.number = "M002",
                                    .name = "会员M002",
                                    .card = std::nullopt,
                                    .phone = "",
                                    .birthday = QDate(1990, 6, 11),
                                    .state = std::nullopt});
        test_rows::AddMember(db(), {.number = "M003",
                                    .name = "会员M003",
                                    .card = std::nullopt,
                                    .phone = "13800000003",
                                    .birthday = QDate(1990, 6, 12),
                                    .state = std::nullopt});
        execute(QStringLiteral("update [会员信息] set [当前状态]='可用'"));
        // M003 is blocked but has a phone, while M002 is active without one. This separates the
        // member list, which goes by state, from the birthday hand-over, which goes by phone.
        execute(QStringLiteral("update [会员信息] set [当前状态]='停用' where [会员编号]='M003'"));
    }
    void TearDown() override {
        // The window set was built on *console, so it is released first.
        members.reset();
        console.reset();
        StopBackgroundWork();
        DatabaseFixture::TearDown();
    }

    // What the SMS window showed when it was opened.
    struct Shown {
        QStringList texts;  // Edit1 to Edit4, Memo1, Memo2, Label18
        // The starting values are the opposite of what the tests expect, and the page starts at
        // -1, so a window that never opened cannot pass by accident.
        bool consumption = true, recharge = false;
        QStringList panels;
        QStringList members;
        QList<int> widths;
        bool titlesCentred = false;
        int page = -1;
        QString title;
    };
    // Registers a handler that copies the window's contents while it is open, because closing also
    // closes the member data behind the grid. The caller's Shown is held by reference and must
    // live until the window has been opened.
    void recordOpening(Shown& shown) {
        modals.on<TfsdxForm>([&shown](TfsdxForm* w) {
            for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
                shown.texts << control<QLineEdit>(w, name)->text();
            }
            for (const char* name : {"Memo1", "Memo2"}) {
                shown.texts << control<QPlainTextEdit>(w, name)->toPlainText();
            }
            shown.texts << control<QLabel>(w, "Label18")->text();
            shown.consumption = control<QCheckBox>(w, "CheckBox1")->isChecked();
            shown.recharge = control<QCheckBox>(w, "CheckBox2")->isChecked();
            for (int i = 0; i < 4; ++i) shown.panels << w->StatusPanelText(i);
            auto* grid = control<QTableView>(w, "DBGrid1");
            shown.members = GridColumnTexts(grid, 0);
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                // Hidden columns are recorded as -1, so one list covers both visibility and width.
                shown.widths << (grid->isColumnHidden(c) ? -1 : grid->columnWidth(c));
            }
            shown.titlesCentred =
                grid->horizontalHeader()->defaultAlignment().testFlag(Qt::AlignHCenter);
            shown.page = control<QTabWidget>(w, "PageControl1")->currentIndex();
            shown.title = w->windowTitle();
            // Ends the modal call, so it has to come after everything has been read.
            w->reject();
        });
    }

    RecordingPrompts prompts;
    ScriptedModals modals;
    FixedClock clock{QDateTime(QDate(2024, 6, 10), QTime(9, 0))};
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<MembersWindows> members;
};

// Twenty columns in model order, seven of them hidden.
const QList<int> kMemberGridWidths{65, 65, 40, 70, 70, -1, 65, 65, -1,  80,
                                   -1, 65, -1, 80, 65, 65, -1, -1, 120, -1};

TEST_F(SmsOpenersTest, TheConsoleOpensTheUserPageWithTheLogInState) {
    // A number left from an earlier use must not survive: opened from the console, the window
    // shows an empty Memo1.
    members->FsdxForm->SetNumbers({QStringLiteral("13900000000")});
    Shown shown;
    recordOpening(shown);
    // The command is found by its name and opens the window modally, so shown is filled by the
    // time the call returns.
    EXPECT_TRUE(console->RunConsoleCommand(QStringLiteral("ToolButton8Click")));
    EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("TfsdxForm")});
    EXPECT_EQ(shown.title, QStringLiteral("发送短信"));
    EXPECT_EQ(shown.texts, (QStringList{"acc", "pw", "蔚川软件", "", "", "【蔚川软件】", ""}));
    EXPECT_FALSE(shown.consumption);
    EXPECT_TRUE(shown.recharge);
    EXPECT_EQ(shown.panels,
              (QStringList{"  登录状态：未登录", "  用户帐号：acc", "  剩余条数：7条", ""}));
    // M003 is blocked and therefore missing from the list on opening.
    EXPECT_EQ(shown.members, (QStringList{"M001", "M002"}));
    EXPECT_EQ(shown.widths, kMemberGridWidths);
    EXPECT_TRUE(shown.titlesCentred);
    EXPECT_EQ(shown.page, TfsdxForm::kUserPage);
    EXPECT_FALSE(dm().ADODS_hyxx.isOpen()) << "closing closes the list";
    EXPECT_TRUE(MembersWindows::CommandHandlers().contains(QStringLiteral("ToolButton8Click")));
    // The free-text fields of the input-method setting are the window's own.
    EXPECT_EQ(ApplyInputMethod(QStringLiteral("ibus"), {members->FsdxForm.get()}), 6);
}

TEST_F(SmsOpenersTest, TheBirthdayListHandsOverItsPhonesOnTheNumbersPage) {
    // A lead of three days from 10 June covers all three birthdays, on the 10th, 11th and 12th, so
    // the missing phone alone keeps M002 out of the hand-over.
    test_rows::SetBirthdayReminder(db(), true, 3);
    ASSERT_TRUE(RebuildBirthdayReminders(dm(), QDate(2024, 6, 10)));
    // The birthday list replaces this number and does not append to it, so it must be gone from
    // Memo1.
    members->FsdxForm->SetNumbers({QStringLiteral("13900000000")});
    Shown shown;
    recordOpening(shown);
    bool listOpenBehind = false;
    modals.on<TmrtxForm>([&](TmrtxForm* list) {
        // The click opens the SMS window inside the list's own modal call. The recording handler
        // runs and closes it before click() returns, so the next line sees whether the list stayed
        // open behind it.
        control<QPushButton>(list, "BitBtn2")->click();
        listOpenBehind = dm().ADODS_srtx.isOpen() && list->isVisible();
        list->reject();
    });
    PrepareAndShow(members->MrtxForm.get());
    EXPECT_EQ(modals.shown(), (QStringList{"TmrtxForm", "TfsdxForm"}));
    EXPECT_TRUE(listOpenBehind);
    // The blocked M003 is handed over by phone although the member grid leaves it out.
    EXPECT_EQ(shown.texts, (QStringList{"acc", "pw", "蔚川软件", "", "13800000001\n13800000003",
                                        "【蔚川软件】", ""}));
    EXPECT_EQ(shown.members, (QStringList{"M001", "M002"}));
    EXPECT_EQ(shown.widths, kMemberGridWidths);
    EXPECT_EQ(shown.page, TfsdxForm::kNumbersPage);
}

}  // namespace
