/*
 * Presses the settle button of a prepared window and checks what is left behind: the settled bill,
 * the member's card, the stock, the receipt, the text message and the console's panel. Most tests
 * hand prepare a callback that works on the window while it is open, and then query the database
 * once it has returned. The first test needs no window and checks how a payment is split into the
 * columns of the bill. Message boxes, previews, the recharge window and the gateway are recording
 * substitutes, so the order of questions and effects can be compared exactly.
 */
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

#include "cashier/member_recharge_link.h"
#include "cashier/settlement_payment.h"
#include "cashier_fixture.h"
#include "core/board_link.h"
#include "recording_recharge.h"
#include "support/loopback_http_server.h"
#include "support/recording_board.h"

namespace {

using namespace cashiertest;

// Both functions are called with plain values, so the split can be checked without a database.
TEST(SettlementPayment, EveryRowOfThePaymentTable) {
    const struct {
        // The index of the payment method, in the order in which the window's combo box offers it.
        int method;
        // When set, the bill is not paid now: all amounts are 0 and the method falls back to 现金,
        // even with 2 (微信) chosen.
        bool status;
        // Changes only the stored-value rows here, where received drops from 20 to 0. The bank
        // card row has it set and still receives 120.
        bool credit;
        const char* expected;  // method cash stored wechat alipay bank deposit received
    } cases[] = {
        {0, false, false, "现金 120 0 0 0 0 20 120"},
        {1, false, false, "储值卡 20 80 0 0 0 20 20"},
        {1, false, true, "储值卡 20 80 0 0 0 20 0"},
        {2, false, false, "微信 0 0 120 0 0 20 120"},
        {3, false, false, "支付宝 0 0 0 120 0 20 120"},
        {4, false, true, "银行卡 0 0 0 0 120 20 120"},
        {2, true, false, "现金 0 0 0 0 0 0 0"},
    };
    for (const auto& c : cases) {
        // With 100 due and a deposit of 20, the other methods put 100 + 20 = 120 in their own
        // column. The stored-value method puts 80 on the card and 20 in cash.
        const SettlementPayment p =
            SettlementPaymentValues(c.method, c.status, 100, 20, 80, c.credit);
        // One string holds all eight values, so a failing row shows the whole split at once. Whole
        // amounts print without decimals, which is why the table has 120 and not 120.00.
        const QString got = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                .arg(p.method)
                                .arg(p.cash)
                                .arg(p.storedValue)
                                .arg(p.wechat)
                                .arg(p.alipay)
                                .arg(p.bankCard)
                                .arg(p.deposit)
                                .arg(p.received);
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.method << c.status << c.credit;
    }
    // One flag is set at a time; with none set the bill counts as settled.
    EXPECT_EQ(SettlementState(true, false, false), "挂帐");
    EXPECT_EQ(SettlementState(false, true, false), "免费");
    EXPECT_EQ(SettlementState(false, false, true), "退单");
    EXPECT_EQ(SettlementState(false, false, false), "已结帐");
}

class CommitTest : public CashierFixture {
  protected:
    // The base fixture must exist before the bill is added. A01 then has two lines worth 120 and a
    // deposit of 20, so 100 is due.
    void SetUp() override {
        CashierFixture::SetUp();
        addBeerAndRoomBill();
        execute(
            "update [用户信息] set "
            "[用户名称]='蔚川会所',[联系电话]='0571-1234',[联系地址]='湖畔路1号'");
        // The recharge detour ends in the recorder below instead of a real window.
        form().HyczForm = &recharge;
    }

    // Makes the prepared bill a member's as identification at the till does.
    static void asStoredValueMember(QWidget* w) {
        // Only the bill held by the window changes. The number has blanks around it on purpose:
        // the tests expect M001 in the recharge request and in the settled bill.
        changeBill(w, [](SettlementBill& bill) {
            bill.member =
                BillMember{.number = " M001 ", .name = "张三", .cardKind = "储值卡", .balance = 50};
            bill.payMode = PayMode::DeductStoredValue;
        });
        // Index 1 is the stored-value card. Tests that want another method must set the index
        // again after this call.
        control<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);
    }
    static void press(QWidget* w) { control<QPushButton>(w, "BitBtn1")->click(); }
    static void pay(QWidget* w, double amount) {
        control<MoneyEdit>(w, "CurrencyEdit2")->setValue(amount);
    }
    // Joins every column of the first settled bill, so a new or moved column in the table changes
    // the expected text.
    QString bill() {
        Query q(db(), "select * from [结帐单] order by rowid");
        q.open();
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i) values << q.field(i).asString();
        return values.join('|');
    }

    RecordingRecharge recharge;
};

TEST_F(CommitTest, ACashBillIsSettledInOneGo) {
    prepare("A01", false, [this](QWidget* w) {
        // The remark is stored without the outer blanks, but with its quotation marks.
        control<QLineEdit>(w, "Edit2")->setText("  靠窗 \"VIP\" ");
        // 150 is more than the 100 due. The bill records 120, the consumption including the
        // deposit, and the receipt shows 100.00.
        pay(w, 150);
        press(w);
        EXPECT_EQ(prompts.texts(), QStringList{"确定要结帐吗？"});
    });
    EXPECT_EQ(form().result(), QDialog::Accepted);
    EXPECT_EQ(bill(),
              "ZD202403150001|A01|20|120|0|120|0|*|现金|120|0|0|0|0|2024-03-15 10:30:00|"
              "2024-03-15 09:00:00|超级用户|已结帐|已离店|*|*|*|靠窗 \"VIP\"|0|0");
    // The two lines have moved from the open bill to the settled one, so the open tables end up
    // empty.
    EXPECT_EQ(count("结帐清单"), 2);
    EXPECT_EQ(count("顾客开单"), 0);
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(scalar("select [当前库存] from [商品信息] where [项目编码]='G1'").toInt(), 8);
    // The inner query fixes the order before the numbers are joined. The wristband and the room on
    // its bill must both be free again.
    EXPECT_EQ(scalar("select group_concat([编号]||[状态]) from (select * from [手牌房间] "
                     "where [编号] in ('A01','888') order by rowid)")
                  .toString(),
              "A01可供,888可供");
    ASSERT_EQ(previews.count(), 1);
    EXPECT_TRUE(previews.last().hasText("结帐单号：ZD202403150001"));
    EXPECT_TRUE(previews.last().hasText("实收：100.00(现金)"));
}

// No case writes anything, so A01 stays open and serves the next one.
TEST_F(CommitTest, RefusalsComeAfterTheQuestionInTheirOrder) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> setUp;
        const char* message;
        const char* focus;
    } cases[] = {
        {"credit for a guest",
         [](QWidget* w) {
             control<QCheckBox>(w, "CheckBox2")->setChecked(true);
             // Stored value for a guest is refused as well, with a different message. Getting the
             // credit message here shows that the credit check comes first.
             control<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);
         },
         "请输入要挂帐的会员编号后再选择挂帐！", "Edit1"},
        {"stored value for a guest",
         [](QWidget* w) { control<QComboBox>(w, "ComboBox1")->setCurrentIndex(1); },
         "普通宾客不能选择储值卡支付方式！", "ComboBox1"},
        {"stored value for another card",
         [](QWidget* w) {
             // The member has no number and a discount card; the kind of card alone is enough for
             // the refusal.
             changeBill(w, [](SettlementBill& bill) {
                 bill.member = BillMember{.name = "张三", .cardKind = "折扣卡"};
             });
             control<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);
         },
         "该会员不能选择储值卡支付，请选择其它结帐方式或者联合结帐！", "ComboBox1"},
        {"a cent short", [](QWidget* w) { pay(w, 99.99); }, "付款金额不足，不能结帐！",
         "CurrencyEdit2"},
        // Deposit 150 on a bill of 120: the card would be credited with 30.
        {"a deposit above the bill paid from the card",
         [this](QWidget* w) {
             // 120 - 150 = -30. ShowBill has to follow, because changing the field does not by
             // itself redraw the window.
             form().Bill.deposits = 150;
             form().ShowBill();
             auto* member = control<QLineEdit>(w, "Edit1");
             member->setText("M001");
             // Return in the member field looks the member up, and this also switches the payment
             // method to the stored-value card.
             QTest::keyClick(member, Qt::Key_Return);
             EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "-30.00");
             EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentText(), "储值卡");
         },
         "押金已足够支付消费金额，不用采取储值卡结帐！", "CurrencyEdit2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        prepare("A01", false, [&](QWidget* w) {
            c.setUp(w);
            // The first press is answered with Cancel and must show the question alone. The second
            // is confirmed, and only then may the refusal appear.
            prompts.answer(false);
            press(w);
            EXPECT_EQ(prompts.texts(), QStringList{"确定要结帐吗？"});
            EXPECT_TRUE(w->isVisible()) << "Cancel keeps the window open";
            press(w);
            EXPECT_EQ(prompts.texts(),
                      (QStringList{"确定要结帐吗？", "确定要结帐吗？", c.message}));
            // The focus goes to the field the cashier has to correct.
            EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : "", c.focus);
        });
        // A refused settlement must not use up a bill number either.
        EXPECT_EQ(count("结帐单"), 0);
        EXPECT_EQ(count("结帐单号"), 0);
        EXPECT_EQ(count("顾客消费"), 2);
    }
    EXPECT_EQ(previews.count(), 0);
    EXPECT_EQ(scalar("select [储值卡余额]||'/'||[累计消费金额] from [会员信息]").toString(),
              "50.0/0.0");
}

TEST_F(CommitTest, TheRechargeDetourThenASecondPressSettles) {
    // The ratio plays its part in the request to the recharge window, which must receive it as the
    // text 1.5.
    execute("update [会员设置] set [启用比例]=1,[折对比例]=1.5");
    prepare("A01", false, [this](QWidget* w) {
        asStoredValueMember(w);
        // 80 exceeds the balance of 50, so the window offers a recharge.
        pay(w, 80);
        // Confirms the settlement but declines the recharge, so no request may be made.
        prompts.answer({true, false});
        press(w);
        EXPECT_EQ(prompts.texts(),
                  (QStringList{"确定要结帐吗？", "储值卡余额不足，不能结帐，要充值吗？"}));
        EXPECT_TRUE(recharge.requests.empty());
        prompts.answer({true, true});
        press(w);
        ASSERT_EQ(recharge.requests.size(), 1u);
        EXPECT_EQ(recharge.requests[0].memberNumber, "M001");
        EXPECT_EQ(recharge.requests[0].memberLabel, "张三(储值卡)");
        EXPECT_EQ(recharge.requests[0].balanceText, "50.00");
        EXPECT_EQ(recharge.requests[0].ratioText, "1.5");
        // The recorder adds 100 to the 50 on the card. The window must take over the new balance,
        // yet the bill stays unsettled until the button is pressed again.
        EXPECT_EQ(control<QLabel>(w, "Label23")->text(), "150.00");
        EXPECT_EQ(count("结帐单"), 0);
        press(w);
    });
    // 150 - 80 = 70.
    EXPECT_EQ(scalar("select [储值卡余额] from [会员信息]").toDouble(), 70);
    EXPECT_EQ(scalar("select [收款方式]||[储值卡]||'/'||[现金]||'/'||[实收金额]||'/'||[会员编号] "
                     "from [结帐单]")
                  .toString(),
              "储值卡80.0/20.0/20.0/M001");
    // The whole consumption of 120 counts here, not just the 80 taken from the card.
    EXPECT_EQ(scalar("select [累计消费金额] from [会员信息]").toDouble(), 120);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_TRUE(previews.last().hasText("卡内余额：70.00"));
}

TEST_F(CommitTest, ACreditBillIsMadeThenPaid) {
    prepare("A01", false, [](QWidget* w) {
        asStoredValueMember(w);
        // Undoes the payment mode set by the helper, so that the bill goes on credit without the
        // card being involved.
        changeBill(w, [](SettlementBill& bill) { bill.payMode = PayMode::GuestPays; });
        control<QComboBox>(w, "ComboBox1")->setCurrentIndex(0);
        control<QCheckBox>(w, "CheckBox2")->setChecked(true);
        press(w);
    });
    EXPECT_EQ(scalar("select [结帐状态]||[实收金额]||[现金]||[押金] from [结帐单]").toString(),
              "挂帐0.00.00.0");
    EXPECT_EQ(scalar("select [累计消费金额] from [会员信息]").toDouble(), 0) << "not yet paid";
    // On credit the open bill is closed all the same; only the payment is outstanding.
    EXPECT_EQ(count("顾客开单"), 0);

    // The credit-bill settlement hands the stored bill to the window.
    int reopened = 0;
    form().ReopenCreditBillLists = [&reopened] { ++reopened; };
    // The handler runs while the window is open, so it has to be registered before PrepareAndShow.
    modals.on("TsyjzForm", [this](QWidget* w) {
        asStoredValueMember(w);
        changeBill(w, [](SettlementBill& bill) {
            bill.member->balance = 200;
            bill.due = 100;
            bill.deposits = 20;
            bill.listSum = 120;
        });
        control<QCheckBox>(w, "CheckBox2")->setChecked(false);
        pay(w, 100);
        press(w);
    });
    form().CreditBillMode = true;
    // The number tells the window which stored bill to settle. It is updated in place, so the
    // count below stays at 1.
    changeBill(&form(), [](SettlementBill& bill) { bill.number = "ZD202403150001"; });
    PrepareAndShow(&form());
    EXPECT_EQ(count("结帐单"), 1);
    // The card pays 100 and the 20 of the deposit stand under cash. Received and deposit keep 0.0.
    EXPECT_EQ(scalar("select [结帐状态]||'/'||[储值卡]||'/'||[现金]||'/'||[实收金额]||'/'||[押金] "
                     "from [结帐单]")
                  .toString(),
              "已结帐/100.0/20.0/0.0/0.0");
    // The debit starts from the balance given to the window: 200 - 100 = 100.
    EXPECT_EQ(scalar("select [储值卡余额] from [会员信息]").toDouble(), 100);
    // The consumption is added now that the bill is paid; it was still 0 while the bill was on
    // credit.
    EXPECT_EQ(scalar("select [累计消费金额] from [会员信息]").toDouble(), 120);
    EXPECT_EQ(count("结帐清单"), 2) << "no line written again";
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(previews.last().pageOfText("结帐单号：ZD202403150001"), 1);
}

// The cashier ticks "挂账离店" first and then identifies the member: the bill
// goes on credit, nothing is collected or taken from the card.
TEST_F(CommitTest, IdentifyingAfterTickingCreditKeepsTheCredit) {
    prepare("A01", false, [this](QWidget* w) {
        // A click also sends the signals a cashier's click would send, and the test depends on
        // that order of events.
        control<QCheckBox>(w, "CheckBox2")->click();
        auto* edit = control<QLineEdit>(w, "Edit1");
        edit->setText("M001");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(text("Label21"), "张三(储值卡)");
        EXPECT_EQ(text("Label25"), "120.00");
        EXPECT_EQ(text("Label3"), "0.00") << "nothing to collect on credit";
        auto* payment = control<MoneyEdit>(w, "CurrencyEdit2");
        EXPECT_EQ(payment->text(), "0.00");
        EXPECT_FALSE(payment->isEnabled());
        EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentText(), "储值卡");
        press(w);
    });
    EXPECT_EQ(prompts.texts(), QStringList{"确定要结帐吗？"});
    // The bill records 现金 with zero amounts, although the combo box shows the stored-value card.
    EXPECT_EQ(scalar("select [结帐状态]||'/'||[收款方式]||'/'||[押金]||'/'||[实收金额]||'/'||"
                     "[现金]||'/'||[储值卡]||'/'||[会员编号] from [结帐单]")
                  .toString(),
              "挂帐/现金/0.0/0.0/0.0/0.0/M001");
    EXPECT_EQ(scalar("select [储值卡余额]||'/'||[累计消费金额] from [会员信息]").toString(),
              "50.0/0.0");
    ASSERT_EQ(previews.count(), 1);
    // The method stays the one chosen in the window; the amount is what was taken.
    EXPECT_TRUE(previews.last().hasText("实收：0.00(储值卡)"));
}

TEST_F(CommitTest, TheReceiptPrintsTheNumberTaken) {
    AddOpenBill(db(), {.bill = "KD2", .wristband = "A02"});
    AddLine(db(), {.bill = "KD2", .wristband = "A02", .code = "G1", .item = "啤酒", .price = 10});
    prepare("A01", false, [](QWidget* w) {
        pay(w, 100);
        press(w);
    });
    // 298 characters and two quotation marks make 300, to show that a long remark with quotes is
    // stored unchanged.
    const QString remark = QString(298, QChar(u'长')) + "'\"";
    prepare("A02", false, [this, &remark](QWidget* w) {
        // The first bill took 0001, so 0002 is shown here. The insert below uses that number up,
        // and the settlement has to move on to 0003.
        EXPECT_EQ(control<QLabel>(w, "Label17")->text(), "ZD202403150002");
        control<QLineEdit>(w, "Edit2")->setText(remark);
        // A recharge takes the next number while the window is open.
        execute(
            "insert into [结帐单号] ([开单日期],[单据号]) values('2024-03-15 00:00:00',"
            "'ZD202403150002')");
        pay(w, 10);
        press(w);
    });
    EXPECT_EQ(scalar("select group_concat([帐单号]) from [结帐单]").toString(),
              "ZD202403150001,ZD202403150003");
    // An empty remark is stored as an asterisk.
    EXPECT_EQ(scalar("select [结帐备注] from [结帐单] where [帐单号]='ZD202403150001'").toString(),
              "*");
    EXPECT_EQ(scalar("select [结帐备注] from [结帐单] where [帐单号]='ZD202403150003'").toString(),
              remark);
    EXPECT_TRUE(previews.last().hasText("结帐单号：ZD202403150003"));
    // The label must follow the number really taken and not keep the preview.
    EXPECT_EQ(text("Label17"), "ZD202403150003");
}

TEST_F(CommitTest, ADepositAboveTheBillIsSettledAsTheTableSays) {
    // 30 - 50 = -20. The bill keeps the full deposit of 50, while cash and received are 50 - 20 =
    // 30.
    AddOpenBill(db(), {.bill = "KD2", .wristband = "A02", .deposit = 50});
    AddLine(db(), {.bill = "KD2", .wristband = "A02", .code = "G1", .item = "啤酒", .price = 30});
    prepare("A02", false, [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "-20.00");
        press(w);
    });
    EXPECT_EQ(scalar("select [押金]||'/'||[现金]||'/'||[实收金额] from [结帐单]").toString(),
              "50.0/30.0/30.0");
}

TEST_F(CommitTest, AFailedWriteLeavesNoTrace) {
    LoopbackHttpServer gateway;
    // The gateway would answer with success, so the absence of a request shows that no message was
    // tried.
    gateway.reply(200, "<r><message>操作成功</message></r>");
    sendSmsThrough(gateway);
    RecordingBoard board;
    board.mode = 2;
    // The abort undoes only the failing insert. Whatever the settlement wrote before it has to be
    // rolled back by the settlement itself.
    execute(
        "create trigger [fail] before insert on [结帐清单] begin select raise(abort, 'disk full'); "
        "end");
    // Taken after the trigger is in place and before the window opens, to be compared with the
    // state after the failure.
    const QStringList before = settlementSnapshot();
    prepare("A01", false, [this](QWidget* w) {
        asStoredValueMember(w);
        // 40 is within the balance of 50, so no recharge question comes between the confirmation
        // and the write.
        pay(w, 40);
        press(w);
    });
    EXPECT_EQ(settlementSnapshot(), before);
    EXPECT_EQ(prompts.texts(), (QStringList{"确定要结帐吗？", "操作失败，请重新结账！"}));
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_EQ(previews.count(), 0);
    EXPECT_TRUE(gateway.requests().isEmpty());
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(vexmorDMForm->ADODS_tmpjzd.isOpen());
}

TEST_F(CommitTest, TheConsolesPanelLetsGoOfASettledBillAndKeepsOneStillOpen) {
    BoardLink* previous = SetBoardLink(console.get());
    // The guard puts the previous link back on every way out of the test, so later tests do not
    // reach this console.
    const auto restore = qScopeGuard([previous] { SetBoardLink(previous); });
    // Six captions and the number of list rows in one string. An empty panel therefore reads as
    // six bars and a 0.
    auto panel = [this] {
        QStringList texts;
        for (const char* label : {"Label11", "Label12", "Label13", "Label14", "Label15", "Panel12"})
            texts << control<QLabel>(console.get(), QString::fromLatin1(label))->text();
        const int lines = control<QTableView>(console.get(), "DBGrid1")->model()->rowCount();
        return texts.join('|') + QStringLiteral("|%1").arg(lines);
    };
    auto settleShown = [this](bool fail) {
        // The panel must show A01 before the settlement, otherwise there would be nothing for it
        // to let go of.
        console->ShowUnitInfo(QStringLiteral("A01"));
        if (fail) {
            execute(
                "create trigger [fail] before insert on [结帐清单] begin select raise(abort, "
                "'disk full'); end");
        }
        prepare("A01", false, [](QWidget* w) {
            pay(w, 150);
            press(w);
        });
    };

    // A failed write leaves the bill open, and the panel shows it still.
    settleShown(true);
    EXPECT_EQ(prompts.texts().last(), "操作失败，请重新结账！");
    EXPECT_EQ(panel(), "不计费|03-15 09:00|1小时30分|￥20.00|￥120.00|A01手牌  消费清单|2");

    execute("drop trigger [fail]");
    settleShown(false);
    EXPECT_EQ(count("顾客开单"), 0);
    EXPECT_EQ(panel(), "||||||0");
}

TEST_F(CommitTest, TheMembersMessageFollowsTheCommit) {
    LoopbackHttpServer gateway;
    gateway.reply(200, "<r><message>操作成功</message><overage>9</overage></r>");
    console->SmsGatewayUrl = QString::fromLatin1(gateway.url());
    console->SmsAccount = "acc";
    console->SmsPassword = "pw";
    console->SmsSignature = "蔚川软件";
    console->SmsOnConsumption = true;
    console->SmsLoginState = "已登录";
    // The reply also reports 9 left, but the console counts down its own figure, so 8 is expected
    // afterwards.
    console->SmsRemaining = "9";
    prepare("A01", false, [](QWidget* w) {
        asStoredValueMember(w);
        control<QCheckBox>(w, "CheckBox3")->setChecked(true);  // complimentary, still announced
        press(w);
    });
    // Stops the test here if nothing was sent, since the next line reads the first request.
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_TRUE(gateway.requests()[0].body.contains("mobile=13800000000&"));
    EXPECT_EQ(console->SmsRemaining, "8");
    EXPECT_EQ(scalar("select [结帐状态]||[实收金额] from [结帐单]").toString(), "免费0.0");
    // The card was chosen as payment, but a complimentary bill takes nothing from it.
    EXPECT_EQ(scalar("select [储值卡余额] from [会员信息]").toDouble(), 50) << "no debit";
    EXPECT_TRUE(prompts.texts().contains("短信发送成功！"));
}

TEST_F(CommitTest, WithTheGatewayDownTheReceiptAndTheCloseStillFollow) {
    int closedPort;
    {
        // The server only lends its port number. It is gone at the end of the block, so the
        // connection finds nobody listening.
        LoopbackHttpServer probe;
        closedPort = probe.port();
    }
    console->SmsGatewayUrl = QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(closedPort);
    console->SmsOnConsumption = true;
    console->SmsLoginState = "已登录";
    console->SmsRemaining = "3";
    prepare("A01", false, [](QWidget* w) {
        asStoredValueMember(w);
        control<QComboBox>(w, "ComboBox1")->setCurrentIndex(0);
        changeBill(w, [](SettlementBill& bill) { bill.payMode = PayMode::GuestPays; });
        pay(w, 100);
        press(w);
    });
    EXPECT_EQ(count("结帐单"), 1);
    EXPECT_EQ(previews.count(), 1);
    EXPECT_FALSE(form().isVisible());
    // A message that was not sent does not count against the remaining ones.
    EXPECT_EQ(console->SmsRemaining, "3");
    EXPECT_EQ(prompts.texts(), (QStringList{"确定要结帐吗？", "短信发送失败！"}));
}

}  // namespace
