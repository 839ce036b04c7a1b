/*
 * Checks how one bill is paid by several methods at once: first the pure calculation of the method
 * text and payment columns, then the window itself, through to the settlement row, card debits,
 * receipt and message. Window tests prepare the bill of A01, open the combined payment from the
 * cashier window or after a card choice, and run a script on it. Afterwards they read the database
 * and the recorded prompts and previews. A recurring sum is 120 consumed less the deposit of 20,
 * so 100 is due, while the cash column of an ordinary settlement also holds the deposit.
 */
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <map>

#include "cashier/card_uses.h"
#include "cashier/combined_payment_window.h"
#include "cashier/settlement_payment.h"
#include "cashier_fixture.h"
#include "recording_recharge.h"
#include "support/loopback_http_server.h"

namespace {

using namespace cashiertest;

TEST(CombinedPayment, MethodTextAndPaymentColumns) {
    const struct {
        bool cash, voucher, bank, stored;
        const char* method;
    } methods[] = {
        {true, false, false, false, "现金"},   {false, true, false, false, "代金券"},
        {false, false, true, false, "银行卡"}, {false, false, false, true, "储值卡"},
        {true, false, true, false, "联合"},    {false, false, false, false, "联合"},
        {true, true, true, true, "联合"},
    };
    // One ticked method gives its own name. Two or more give 联合, and so does none, which happens
    // when a count card pays everything.
    for (const auto& m : methods) {
        CombinedParts parts;
        parts.cashTicked = m.cash;
        parts.voucherTicked = m.voucher;
        parts.bankCardTicked = m.bank;
        parts.storedValueTicked = m.stored;
        EXPECT_EQ(CombinedPaymentMethod(parts), QString::fromUtf8(m.method));
    }

    // The five parts add up to the 100 passed as the amount due.
    CombinedParts parts;
    parts.cash = 30;
    parts.voucher = 10;
    parts.bankCard = 20;
    parts.storedValue = 15;
    parts.countCard = 25;
    const struct {
        bool storedValueMember;
        bool credit;
        // First case: cash is 30 + 20 = 50 and received is 100 - 25 - 15 + 20 = 80. For a
        // stored-value member the deposit column becomes 0 while the cash keeps the 20. On a
        // credit bill neither cash nor received includes the deposit.
        const char* expected;  // cash stored voucher bank count deposit received
    } cases[] = {
        // Received: D - C - S, plus the deposit [现金] holds (not on a credit bill).
        {false, false, "50 15 10 20 25 20 80"},
        {true, false, "50 15 10 20 25 0 80"},
        {false, true, "30 15 10 20 25 20 60"},
    };
    for (const auto& c : cases) {
        const SettlementPayment p =
            CombinedPaymentValues(parts, 100, 20, c.storedValueMember, c.credit);
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(p.cash)
                      .arg(p.storedValue)
                      .arg(p.voucher)
                      .arg(p.bankCard)
                      .arg(p.countCard)
                      .arg(p.deposit)
                      .arg(p.received),
                  QString::fromUtf8(c.expected))
            << c.storedValueMember << c.credit;
        EXPECT_EQ(p.wechat + p.alipay, 0);
    }
}

// The bill of A01: 2 x 30 beer and the room line of 888 at 60, deposit 20:
// 应收 120, 实收 100.
class CombinedTest : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        addBeerAndRoomBill();
        execute("update [用户信息] set [用户名称]='蔚川会所'");
        // Recharge requests are recorded here, so a test can see what the payment window asked
        // for.
        form().HyczForm = &recharge;
    }

    TlhjzForm& combined() { return *windows->LhjzForm; }

    // A01 alone on a bill of one line at `price` with the deposit 20.
    void rebill(double price) {
        // The old rows go first, as the new bill reuses the number KD1. The room line of 888 goes
        // with them, leaving a bill of one line with price - 20 due.
        execute("delete from [顾客开单]");
        execute("delete from [顾客消费]");
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01", .deposit = 20});
        AddLine(db(),
                {.bill = "KD1", .wristband = "A01", .code = "G1", .item = "啤酒", .price = price});
    }

    // Prepares A01 and presses "联合结账" in the cashier window after
    // `setUp`; `script` runs in the combined payment window.
    void payCombined(
        std::function<void(QWidget*)> setUp, ScriptedModals::Script script,
        std::function<void(QWidget*)> after = [](QWidget*) {}) {
        // The script is registered before the button is pressed. The press returns once the
        // combined window has closed, so `after` sees the cashier window as it is then.
        modals.on("TlhjzForm", std::move(script));
        prepare("A01", false, [&](QWidget* w) {
            setUp(w);
            control<QPushButton>(w, "BitBtn2")->click();
            after(w);
        });
    }
    static void guest(QWidget*) {}
    static void storedValueMember(QWidget* w) {
        changeBill(w, [](SettlementBill& bill) {
            // The blanks around the number are deliberate: the settlement row must hold M001
            // without them.
            bill.member =
                BillMember{.number = " M001 ", .name = "张三", .cardKind = "储值卡", .balance = 50};
            // This pay mode makes the combined payment ask whether the deposit is added back
            // before it opens.
            bill.payMode = PayMode::DeductStoredValue;
        });
    }

    // Controls of the combined payment window.
    static QCheckBox* box(QWidget* w, const char* name) {
        return control<QCheckBox>(w, QString::fromLatin1(name));
    }
    static MoneyEdit* money(QWidget* w, const char* name) {
        return control<MoneyEdit>(w, QString::fromLatin1(name));
    }
    static QString shown(QWidget* w, const char* name) {
        return control<QLineEdit>(w, QString::fromLatin1(name))->text();
    }
    static QString change(QWidget* w) { return control<QLabel>(w, "Label12")->text(); }
    // Types an amount into a method edit and leaves it.
    static void type(QWidget* w, const char* edit, const QString& amount) {
        // Setting the text moves no focus, so the exit handler that recalculates is called by
        // hand. `w` must be the combined payment window.
        money(w, edit)->setText(amount);
        static_cast<TlhjzForm*>(w)->MethodAmountExit();
    }
    static void confirm(QWidget* w) { control<QPushButton>(w, "BitBtn3")->click(); }

    // Reads the oldest settlement, so a test that settles in a loop empties the table before each
    // round.
    QString row(const QString& columns) {
        return scalar("select " + columns + " from [结帐单] order by rowid").toString();
    }

    RecordingRecharge recharge;
};

TEST_F(CombinedTest, CashWithChangeSettlesTheBill) {
    payCombined(guest, [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "联合结账方式");
        EXPECT_EQ(control<QGroupBox>(w, "GroupBox1")->title(), "联合结账");
        EXPECT_EQ(shown(w, "CurrencyEdit1"), "100.00");
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "100.00");
        EXPECT_FALSE(box(w, "CheckBox4")->isEnabled()) << "no stored value for a guest";
        EXPECT_FALSE(box(w, "CheckBox5")->isEnabled());
        EXPECT_FALSE(money(w, "CurrencyEdit2")->isEnabled());
        box(w, "CheckBox1")->click();
        // Ticking a method fills its edit with what is still open, here the whole 100.
        EXPECT_EQ(shown(w, "CurrencyEdit2"), "100.00");
        EXPECT_TRUE(money(w, "CurrencyEdit2")->isEnabled());
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "0.00");
        // 120 against 100 due gives 20 change, and the open amount stops at 0 without going
        // negative.
        type(w, "CurrencyEdit2", "120");
        EXPECT_EQ(change(w), "20.00");
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "0.00");
        confirm(w);
        EXPECT_EQ(prompts.texts(), QStringList{"确定要结帐吗？"});
    });
    EXPECT_EQ(combined().result(), QDialog::Accepted);
    EXPECT_FALSE(form().isVisible());
    // The 120.0 of cash is not the amount typed: it is 120 typed less 20 change plus the deposit
    // of 20. An unused card number, member or remark is stored as "*".
    EXPECT_EQ(
        row("[帐单号]||'/'||[收款方式]||'/'||[现金]||'/'||[实收金额]||'/'||[押金]||'/'||"
            "[银行卡号]||'/'||[会员编号]||'/'||[会员姓名]||'/'||[结帐备注]||'/'||[签单人]||'/'"
            "||[结帐状态]||'/'||[当前状态]"),
        "ZD202403150001/现金/120.0/120.0/20.0//*/*/*/*/已结帐/已离店");
    EXPECT_EQ(count("结帐清单"), 2);
    EXPECT_EQ(count("顾客开单"), 0);
    EXPECT_EQ(count("顾客消费"), 0);
    // The room 888 is freed together with the wristband, because its line was on the bill.
    EXPECT_EQ(scalar("select group_concat([状态]) from [手牌房间] where [编号] in ('A01','888')")
                  .toString(),
              "可供,可供");
    ASSERT_EQ(previews.count(), 1);
    // The receipt shows the 100 due, whereas the row's received amount of 120.0 includes the
    // deposit.
    EXPECT_TRUE(previews.last().hasText("实收：100.00(现金)"));
    EXPECT_TRUE(previews.last().hasText("结帐单号：ZD202403150001"));
    EXPECT_FALSE(vexmorDMForm->ADODS_tmpjzd.isOpen());
}

TEST_F(CombinedTest, TheReceiptPrintsTheNumberTaken) {
    payCombined(guest, [this](QWidget* w) {
        // The number shown on opening is a preview. The one stored is taken when the bill is
        // settled, so the two can differ.
        EXPECT_EQ(text("Label17"), "ZD202403150001");
        // A recharge takes the shown number while the window is open.
        execute(
            "insert into [结帐单号] ([开单日期],[单据号]) values('2024-03-15 00:00:00',"
            "'ZD202403150001')");
        box(w, "CheckBox2")->click();
        confirm(w);
    });
    EXPECT_EQ(row("[帐单号]||'/'||[收款方式]||'/'||[代金券]"), "ZD202403150002/代金券/100.0");
    ASSERT_EQ(previews.count(), 1);
    // The receipt must follow the stored row. The number first shown now belongs to the recharge.
    EXPECT_TRUE(previews.last().hasText("结帐单号：ZD202403150002"));
    EXPECT_TRUE(previews.last().hasText("实收：100.00(代金券)"));
}

TEST_F(CombinedTest, WithoutThePrintBoxNoReceipt) {
    payCombined(guest, [](QWidget* w) {
        box(w, "CheckBox6")->setChecked(false);
        box(w, "CheckBox1")->click();
        confirm(w);
    });
    EXPECT_EQ(count("结帐单"), 1);
    EXPECT_EQ(previews.count(), 0);
    // The window object is used again for the next bill, so the unticked box is still unticked
    // then.
    EXPECT_FALSE(box(&combined(), "CheckBox6")->isChecked()) << "the cashier's choice stays";
}

TEST_F(CombinedTest, TickUntickAndLeaveRecalculate) {
    payCombined(guest, [](QWidget* w) {
        box(w, "CheckBox1")->click();
        type(w, "CurrencyEdit2", "60");
        // 100 due less 60 in cash.
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "40.00");
        EXPECT_EQ(change(w), "0.00");
        box(w, "CheckBox3")->click();  // the bank card takes what is left
        EXPECT_EQ(shown(w, "CurrencyEdit4"), "40.00");
        EXPECT_TRUE(control<QLineEdit>(w, "Edit1")->isEnabled());
        control<QLineEdit>(w, "Edit1")->setText("6222");
        type(w, "CurrencyEdit4", "50");
        // 60 + 50 is 10 more than the 100 due.
        EXPECT_EQ(change(w), "10.00");
        box(w, "CheckBox1")->click();  // cash unticked
        EXPECT_EQ(shown(w, "CurrencyEdit2"), "0.00");
        EXPECT_FALSE(money(w, "CurrencyEdit2")->isEnabled());
        // Unticking empties the cash, so the 50 on the bank card leaves 50 open and the change
        // falls back to 0.
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "50.00");
        EXPECT_EQ(change(w), "0.00");
        box(w, "CheckBox3")->click();  // the bank card unticked empties its number
        EXPECT_EQ(shown(w, "Edit1"), "");
        EXPECT_FALSE(control<QLineEdit>(w, "Edit1")->isEnabled());
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "100.00");

        // Leaving the edit for another control recalculates too.
        box(w, "CheckBox2")->click();
        // Focus events need an active window. This part leaves the edit by a real focus change and
        // does not use type().
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        money(w, "CurrencyEdit3")->setFocus();
        money(w, "CurrencyEdit3")->setText("30");
        control<QLineEdit>(w, "Edit2")->setFocus();
        EXPECT_EQ(shown(w, "CurrencyEdit3"), "30.00");
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "70.00");
        // Cancelling writes nothing, so both lines of the open bill must still be there.
        control<QPushButton>(w, "BitBtn4")->click();
    });
    EXPECT_EQ(combined().result(), QDialog::Rejected);
    EXPECT_EQ(count("结帐单"), 0);
    EXPECT_EQ(count("顾客消费"), 2);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(CombinedTest, RefusalsLeaveTheWindowOpen) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> fill;
        const char* message;
        // Name of the control that must have the focus after the refusal. Empty means the focus is
        // not checked.
        const char* focus;
    } cases[] = {
        {"cash short of the bill",
         [](QWidget* w) {
             box(w, "CheckBox1")->click();
             type(w, "CurrencyEdit2", "60");
         },
         "付款金额不足，不能结帐！", ""},
        {"nothing ticked", [](QWidget*) {}, "付款金额不足，不能结帐！", ""},
        {"a bank card amount without its number",
         [](QWidget* w) {
             box(w, "CheckBox3")->click();
             // Blanks count as no number.
             control<QLineEdit>(w, "Edit1")->setText("   ");
         },
         "请填写银行卡卡号！", "Edit1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        payCombined(guest, [&](QWidget* w) {
            QApplication::setActiveWindow(w);
            c.fill(w);
            // Declines the first question, which must end the attempt without a further message.
            // The second confirm is accepted and reaches the refusal.
            prompts.answer(false);
            confirm(w);
            EXPECT_EQ(prompts.texts(), QStringList{"确定要结帐吗？"});
            confirm(w);
            EXPECT_EQ(prompts.texts(),
                      (QStringList{"确定要结帐吗？", "确定要结帐吗？", c.message}));
            EXPECT_TRUE(w->isVisible());
            if (*c.focus) {
                EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : "", c.focus);
            }
            control<QPushButton>(w, "BitBtn4")->click();
        });
        EXPECT_EQ(count("结帐单"), 0);
        // No settlement number is used up by a refused payment. As nothing was written, the next
        // case can prepare the same bill.
        EXPECT_EQ(count("结帐单号"), 0);
        EXPECT_EQ(count("顾客消费"), 2);
    }
}

// A bill of 20: the bank card takes 25 and the cash is left at -5, which
// would lower the shift's cash by 5. Leaving the cash refuses it, and so does
// "确定", with the focus on the cash; nothing is written.
TEST_F(CombinedTest, ANegativePartIsRefusedOnLeavingAndAtConfirm) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> fill;
    } cases[] = {
        {"a minus typed",
         [](QWidget* w) {
             // Cash takes the 20 due, so the bank card starts at 0 and is then typed up to 25.
             box(w, "CheckBox1")->click();
             box(w, "CheckBox3")->click();
             type(w, "CurrencyEdit4", "25");
             money(w, "CurrencyEdit2")->setFocus();
             // Selects the old amount, so that the keys typed next replace it.
             QTest::keyClick(money(w, "CurrencyEdit2"), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(money(w, "CurrencyEdit2"), "-5");
         }},
        {"the cash ticked after the bank card took more than the bill",
         [](QWidget* w) {
             box(w, "CheckBox3")->click();
             type(w, "CurrencyEdit4", "25");
             // Ticking fills in what is left, 20 - 25 = -5, so a negative part can arise without a
             // minus being typed.
             box(w, "CheckBox1")->click();
             money(w, "CurrencyEdit2")->setFocus();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 40 less the deposit of 20 leaves 20 due.
        rebill(40);
        prompts.clear();
        payCombined(guest, [&](QWidget* w) {
            QApplication::setActiveWindow(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            c.fill(w);
            // With a card number given, the bank card has no reason to refuse, so the prompt must
            // come from the cash.
            control<QLineEdit>(w, "Edit1")->setText("6222");
            EXPECT_EQ(money(w, "CurrencyEdit2")->value(), -5);
            const QString changeBefore = change(w);
            control<QLineEdit>(w, "Edit2")->setFocus();  // leaves the cash
            EXPECT_EQ(prompts.texts(), QStringList{"请输入有效的金额！"});
            // The focus is sent back to the cash, so the cashier cannot move on past the bad
            // amount.
            EXPECT_EQ(w->focusWidget(), money(w, "CurrencyEdit2"));
            EXPECT_EQ(change(w), changeBefore) << "nothing recalculated";

            prompts.clear();
            // Confirm checks the amount again for itself and does not rely on the check made on
            // leaving the edit.
            confirm(w);
            EXPECT_EQ(prompts.texts(), (QStringList{"确定要结帐吗？", "请输入有效的金额！"}));
            EXPECT_EQ(w->focusWidget(), money(w, "CurrencyEdit2"));
            EXPECT_TRUE(w->isVisible());
            control<QPushButton>(w, "BitBtn4")->click();
        });
        EXPECT_EQ(count("结帐单"), 0);
        EXPECT_EQ(count("结帐单号"), 0);
        EXPECT_EQ(count("顾客消费"), 1);
    }
}

TEST_F(CombinedTest, MethodTextsAndTheCardNumber) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> fill;
        const char* expected;  // method/cash/voucher/bank/card number
    } cases[] = {
        {"bank card only",
         [](QWidget* w) {
             box(w, "CheckBox3")->click();
             // Blanks at the ends are cut and the one inside the number stays.
             control<QLineEdit>(w, "Edit1")->setText(" 6222 0001 ");
         },
         "银行卡/20.0/0.0/100.0/6222 0001"},
        {"vouchers only", [](QWidget* w) { box(w, "CheckBox2")->click(); },
         "代金券/20.0/100.0/0.0/"},
        {"cash and bank card",
         [](QWidget* w) {
             box(w, "CheckBox1")->click();
             // 30 in cash plus the deposit of 20 is stored as 50.0, and the bank card takes the
             // other 70.
             type(w, "CurrencyEdit2", "30");
             box(w, "CheckBox3")->click();
             control<QLineEdit>(w, "Edit1")->setText("6222");
         },
         "联合/50.0/0.0/70.0/6222"},
        {"a ticked bank card at 0 needs no number",
         [](QWidget* w) {
             box(w, "CheckBox3")->click();
             // A ticked method at 0 still counts for the method text, which is why the row says 联合
             // although cash pays everything.
             type(w, "CurrencyEdit4", "0");
             box(w, "CheckBox1")->click();
         },
         "联合/120.0/0.0/0.0/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from [结帐单]");
        rebill(120);
        payCombined(guest, [&](QWidget* w) {
            c.fill(w);
            confirm(w);
        });
        EXPECT_EQ(row("[收款方式]||'/'||[现金]||'/'||[代金券]||'/'||[银行卡]||'/'||[银行卡号]"),
                  c.expected);
        // 100.00 in each case, since the receipt leaves out the deposit that the cash column
        // holds. The method is the first part of `expected`.
        EXPECT_TRUE(previews.last().hasText(
            "实收：100.00(" + QString::fromUtf8(c.expected).section('/', 0, 0) + ")"));
    }
}

TEST_F(CombinedTest, StoredValueWithCashForAMember) {
    LoopbackHttpServer gateway;
    gateway.reply(200, "<r><message>操作成功</message><overage>9</overage></r>");
    sendSmsThrough(gateway);
    // One point for every 10 spent, so the consumption of 120 brings 12 points.
    execute("update [会员设置] set [启用积分]=1,[消费积分]=10");
    execute("update [会员信息] set [消费积分]=1");
    payCombined(storedValueMember, [this](QWidget* w) {
        EXPECT_EQ(prompts.texts(),
                  QStringList{"采用储值卡联合结帐时，押金必须被加回到结算金额中！\n"
                              "是否将押金加回到结算金额中？"});
        EXPECT_TRUE(box(w, "CheckBox4")->isEnabled());
        box(w, "CheckBox4")->click();
        EXPECT_EQ(shown(w, "CurrencyEdit5"), "100.00");
        // The member has 50 on the card, so the 100 filled in by the tick is cut to that.
        type(w, "CurrencyEdit5", "50");
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "50.00");
        box(w, "CheckBox1")->click();
        EXPECT_EQ(shown(w, "CurrencyEdit2"), "50.00");
        control<QLineEdit>(w, "Edit2")->setText("  老客户 ");
        confirm(w);
    });
    // Stored value 50.0 and cash 50 + 20 = 70.0. The deposit column is 0.0 because the deposit was
    // added back, and the received amount leaves out the stored value.
    EXPECT_EQ(row("[收款方式]||'/'||[储值卡]||'/'||[现金]||'/'||[押金]||'/'||[实收金额]||'/'||"
                  "[会员编号]||'/'||[会员姓名]||'/'||[结帐备注]"),
              "联合/50.0/70.0/0.0/70.0/M001/张三(储值卡)/老客户");
    EXPECT_EQ(scalar("select [储值卡余额]||'/'||[累计消费金额]||'/'||[当前积分] from [会员信息]")
                  .toString(),
              "0.0/120.0/12");
    // One message for the settlement, sent to the phone number in the member's record.
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_TRUE(gateway.requests()[0].body.contains("mobile=13800000000&"));
    ASSERT_EQ(previews.count(), 1);
    EXPECT_TRUE(previews.last().hasText("实收：100.00(联合)"));
    EXPECT_TRUE(previews.last().hasText("卡内余额：0.00"));
    EXPECT_TRUE(previews.last().hasText("宾客姓名：张三(储值卡)"));
}

TEST_F(CombinedTest, TheRechargeDetourThenASecondConfirmSettles) {
    execute("update [会员设置] set [启用比例]=1,[折对比例]=1.5");
    payCombined(storedValueMember, [this](QWidget* w) {
        box(w, "CheckBox4")->click();
        // 80 is more than the balance of 50, which sends the confirm to the recharge question.
        type(w, "CurrencyEdit5", "80");
        box(w, "CheckBox1")->click();
        EXPECT_EQ(shown(w, "CurrencyEdit2"), "20.00");
        prompts.clear();
        // Yes to settling, no to recharging: nothing is requested and the window stays open.
        prompts.answer({true, false});
        confirm(w);
        EXPECT_EQ(prompts.texts(),
                  (QStringList{"确定要结帐吗？", "储值卡余额不足，不能结帐，要充值吗？"}));
        EXPECT_TRUE(recharge.requests.empty());
        prompts.answer({true, true});
        confirm(w);
        ASSERT_EQ(recharge.requests.size(), 1u);
        EXPECT_EQ(recharge.requests[0].memberNumber, "M001");
        EXPECT_EQ(recharge.requests[0].memberLabel, "张三(储值卡)");
        EXPECT_EQ(recharge.requests[0].balanceText, "50.00");
        EXPECT_EQ(recharge.requests[0].ratioText, "1.5");
        // Agreeing to the recharge does not settle the bill by itself. The cashier has to confirm
        // once more.
        EXPECT_EQ(count("结帐单"), 0);
        EXPECT_TRUE(w->isVisible());
        confirm(w);
    });
    EXPECT_EQ(row("[储值卡]||'/'||[现金]"), "80.0/40.0");
    // 70 left after 80 was taken means the balance stood at 150 on the last confirm. The debit
    // must therefore use the balance after the recharge, not the 50 first read.
    EXPECT_EQ(scalar("select [储值卡余额] from [会员信息]").toDouble(), 70);
}

TEST_F(CombinedTest, OpeningRefusals) {
    // Each case presses the button in a state that must stop the combined payment before its
    // window opens.
    const struct {
        const char* name;
        std::function<void(QWidget*)> setUp;
        const char* message;
    } cases[] = {
        {"the deposit covers the receivable",
         [](QWidget* w) { changeBill(w, [](SettlementBill& bill) { bill.deposits = 120; }); },
         "押金已足够支付消费金额，不用采取联合结帐！"},
        {"a status box ticked",
         [](QWidget* w) { control<QCheckBox>(w, "CheckBox3")->setChecked(true); },
         "押金已足够支付消费金额，不用采取联合结帐！"},
        {"the deposit question cancelled",
         [this](QWidget* w) {
             storedValueMember(w);
             prompts.answer(false);
         },
         "采用储值卡联合结帐时，押金必须被加回到结算金额中！\n是否将押金加回到结算金额中？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        prepare("A01", false, [&](QWidget* w) {
            c.setUp(w);
            control<QPushButton>(w, "BitBtn2")->click();
            EXPECT_EQ(prompts.texts(), QStringList{c.message});
            EXPECT_TRUE(w->isVisible());
        });
        // The cashier window stays open and the combined one was not shown.
        EXPECT_FALSE(modals.shown().contains("TlhjzForm"));
    }
    EXPECT_EQ(count("结帐单"), 0);
}

// The lines a card pays, as the card-paid items window leaves them.
struct CardLine {
    // Unticked lines are in the table too, and the debit has to skip them.
    bool ticked;
    const char* code;
    double quantity;
    double amount;
};

TEST_F(CombinedTest, CardDebitsByCardMode) {
    const struct {
        const char* name;
        CardUse mode;
        std::vector<CardLine> lines;
        // Each item starts at 5 uses and the card at 10. A bath-fee card loses the ticked 2 from
        // its total, leaving 8, and the items keep their 5.
        const char* expectedUses;  // 当前可用次数 of items I1, I2, I3
        // By actual use, I1 and I2 lose 2 and 1, so the total is 10 - 3 = 7. On every item, m = 2
        // is taken from each of the three, also from I3, which is not on the list: 10 - 3 x 2 = 4.
        const char* expectedLine;
    } cases[] = {
        {"bath-fee card: the ticked quantities",
         CardUse::BathFee,
         {{true, "002", 2, 40}, {false, "003", 1, 20}},
         "5,5,5",
         "剩余次数：8"},
        {"count card by actual use: per ticked item",
         CardUse::CountByActualUse,
         {{true, "I1", 2, 40}, {true, "I2", 1, 20}, {false, "I3", 3, 0}},
         "3,4,5",
         "剩余次数：7"},
        {"count card of all items: m on every item",
         CardUse::CountOnEveryItem,
         {{true, "I1", 2, 40}, {false, "I2", 1, 20}},
         "3,3,3",
         "剩余次数：4"},
        {"all items with fewer uses than m: below zero",
         CardUse::CountOnEveryItem,
         {{true, "I1", 6, 60}},
         "-1,-1,-1",
         "剩余次数：-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the settlement, the member's uses and the card lines
        // are set up afresh each time.
        execute("delete from [结帐单]");
        execute("delete from [会员计次信息]");
        execute("delete from [临时计次结帐单]");
        // For such a card the balance column counts uses, not money, and the debit lowers it by
        // the uses taken.
        execute("update [会员信息] set [会员卡类型]='次卡',[储值卡余额]=10");
        for (const char* item : {"I1", "I2", "I3"}) {
            InsertRow(db(), "会员计次信息",
                      {{"会员编号", "M001"},
                       {"项目编号", item},
                       {"充值项目", QString::fromLatin1(item) + "项"},
                       {"当前可用次数", 5}});
        }
        double cardAmount = 0;
        for (const CardLine& l : c.lines) {
            InsertRow(db(), "临时计次结帐单",
                      {{"选中", l.ticked},
                       {"项目编码", l.code},
                       {"消费数量", l.quantity},
                       {"消费金额", l.amount}});
            // The same sum the card-items window would hand over: the amounts of the ticked lines.
            if (l.ticked) cardAmount += l.amount;
        }
        rebill(120);
        modals.on("TlhjzForm", [&](QWidget* w) {
            // Stored value stays disabled for a member whose card counts uses.
            EXPECT_FALSE(box(w, "CheckBox4")->isEnabled());
            EXPECT_EQ(money(w, "CurrencyEdit7")->value(), cardAmount);
            EXPECT_EQ(money(w, "CurrencyEdit6")->value(), 100 - cardAmount);
            box(w, "CheckBox1")->click();
            EXPECT_EQ(money(w, "CurrencyEdit2")->value(), 100 - cardAmount);
            confirm(w);
        });
        prepare("A01", false, [&](QWidget* w) {
            changeBill(w, [](SettlementBill& bill) {
                bill.member =
                    BillMember{.number = "M001", .name = "张三", .cardKind = "次卡", .balance = 10};
            });
            // Opens the payment the way a confirmed card choice does. The uses are not checked
            // again here, which is how the last case can go below zero: 5 - 6 = -1 for each item
            // and 10 - 3 x 6 = -8 in total.
            combined().OpenAfterCardChoice(c.mode, cardAmount, false);
            EXPECT_EQ(combined().CardMode, c.mode);
        });
        EXPECT_EQ(scalar("select group_concat([当前可用次数]) from (select * from [会员计次信息] "
                         "order by rowid)")
                      .toString(),
                  c.expectedUses);
        // What the cash took in, the deposit with it.
        EXPECT_EQ(row("[计次卡]||'/'||[实收金额]||'/'||[收款方式]"),
                  QStringLiteral("%1/%2/现金")
                      .arg(QString::number(cardAmount, 'f', 1),
                           QString::number(120 - cardAmount, 'f', 1)));
        EXPECT_TRUE(previews.last().hasText(QString::fromUtf8(c.expectedLine)));
        EXPECT_TRUE(previews.last().hasText("实收：" + QString::number(100 - cardAmount, 'f', 2) +
                                            "(现金)"));
    }
}

TEST_F(CombinedTest, ACountCardCoveringAllIsCombined) {
    execute("update [会员信息] set [会员卡类型]='浴资卡',[储值卡余额]=3");
    InsertRow(db(), "临时计次结帐单",
              {{"选中", true}, {"项目编码", "002"}, {"消费数量", 1}, {"消费金额", 100}});
    modals.on("TlhjzForm", [](QWidget* w) {
        EXPECT_EQ(shown(w, "CurrencyEdit6"), "0.00");
        // Nothing is ticked, yet the confirm passes because the card already covers the 100 due.
        confirm(w);
    });
    prepare("A01", false, [this](QWidget* w) {
        changeBill(w, [](SettlementBill& bill) {
            bill.member = BillMember{.number = "M001", .name = "张三", .cardKind = "浴资卡"};
        });
        combined().OpenAfterCardChoice(CardUse::BathFee, 100, false);
    });
    // The 20.0 in the cash and received columns is the deposit alone.
    EXPECT_EQ(row("[收款方式]||'/'||[计次卡]||'/'||[实收金额]||'/'||[现金]"),
              "联合/100.0/20.0/20.0");
    // The one ticked use is taken from the 3 on the card.
    EXPECT_EQ(scalar("select [储值卡余额] from [会员信息]").toDouble(), 2);
    EXPECT_TRUE(previews.last().hasText("实收：0.00(联合)"));
}

TEST_F(CombinedTest, ACreditBillIsPaidOnItsOwnRow) {
    LoopbackHttpServer gateway;
    gateway.reply(200, "<r><message>操作成功</message></r>");
    sendSmsThrough(gateway);
    // The credit bill already has its settlement row, with the deposit and "*" as card number.
    // Paying it must update this row and add no second one.
    InsertRow(db(), "结帐单",
              {{"帐单号", "ZD202403140007"},
               {"手牌号", "A09"},
               {"押金", 20},
               {"消费金额", 120},
               {"结帐状态", "挂帐"},
               {"当前状态", "已离店"},
               {"银行卡号", "*"},
               {"会员编号", "M001"},
               {"会员姓名", "张三(储值卡)"}});
    // Counted beforehand, as the payment must not write settled lines again.
    const int settledLines = count("结帐清单");
    int reopened = 0;
    form().ReopenCreditBillLists = [&reopened] { ++reopened; };
    modals.on("TlhjzForm", [](QWidget* w) {
        box(w, "CheckBox1")->click();
        type(w, "CurrencyEdit2", "40");
        box(w, "CheckBox3")->click();
        control<QLineEdit>(w, "Edit1")->setText(" 6222 ");
        confirm(w);
    });
    modals.on("TsyjzForm", [](QWidget* w) {
        storedValueMember(w);
        changeBill(w, [](SettlementBill& bill) {
            // Replaces the pay mode set by storedValueMember, so the bill keeps the member but the
            // deposit question is not asked.
            bill.payMode = PayMode::GuestPays;
            bill.number = "ZD202403140007";
            // 120 consumed less the deposit of 20, the same sum as for an open bill.
            bill.due = 100;
            bill.listSum = 120;
            bill.deposits = 20;
            bill.discount = 0;
        });
        control<QPushButton>(w, "BitBtn2")->click();
    });
    // The mode is set before the window is prepared, because this bill has no open wristband to
    // prepare from.
    form().CreditBillMode = true;
    PrepareAndShow(&form());
    EXPECT_EQ(count("结帐单"), 1);
    // Cash stays at the 40 typed and received at 100, without the deposit, which keeps its own
    // column. The wristband is still that of the credit bill, while the cashier becomes the
    // current operator.
    EXPECT_EQ(row("[帐单号]||'/'||[结帐状态]||'/'||[收款方式]||'/'||[现金]||'/'||[银行卡]||'/'||"
                  "[实收金额]||'/'||[押金]||'/'||[银行卡号]||'/'||[手牌号]||'/'||[收款人]"),
              "ZD202403140007/已结帐/联合/40.0/60.0/100.0/20.0/6222/A09/超级用户");
    EXPECT_EQ(count("结帐清单"), settledLines);
    // The credit bill keeps its number, so no new one is taken.
    EXPECT_EQ(count("结帐单号"), 0);
    EXPECT_EQ(count("顾客开单"), 1) << "open bills untouched";
    EXPECT_EQ(count("顾客消费"), 2);
    EXPECT_EQ(scalar("select [累计消费金额] from [会员信息]").toDouble(), 120);
    // The credit-bill lists are reloaded once for the payment.
    EXPECT_EQ(reopened, 1);
    EXPECT_TRUE(gateway.requests().isEmpty()) << "no message for a credit bill";
    EXPECT_TRUE(previews.last().hasText("结帐单号：ZD202403140007"));
    EXPECT_TRUE(previews.last().hasText("实收：100.00(联合)"));
}

// Sums such as 0.1 + 0.2 are not exact in binary floating point. Compared as they are, parts that
// cover the bill could look short or leave an open amount.
TEST_F(CombinedTest, PartsAreComparedInCents) {
    const struct {
        const char* name;
        // A null amount means the box is ticked and keeps what the window fills in, e.g. 100.10 -
        // 50.05 = 50.05.
        std::vector<std::pair<const char*, const char*>> typed;  // box, amount
        const char* expected;                                    // cash/voucher/bank
    } cases[] = {
        {"50.05 + 50.05", {{"CheckBox1", "50.05"}, {"CheckBox2", nullptr}}, "70.05/50.05/0.0"},
        {"33.37 + 33.33 + 33.40",
         {{"CheckBox1", "33.37"}, {"CheckBox2", "33.33"}, {"CheckBox3", "33.40"}},
         "53.37/33.33/33.4"},
        {"0.1 + 0.2 + the rest",
         {{"CheckBox1", "0.1"}, {"CheckBox2", "0.2"}, {"CheckBox3", nullptr}},
         "20.1/0.2/99.8"},
    };
    const std::map<QString, const char*> edits{{"CheckBox1", "CurrencyEdit2"},
                                               {"CheckBox2", "CurrencyEdit3"},
                                               {"CheckBox3", "CurrencyEdit4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from [结帐单]");
        // 120.10 less the deposit of 20 leaves 100.10 due.
        rebill(120.10);
        prompts.clear();
        payCombined(guest, [&](QWidget* w) {
            EXPECT_EQ(shown(w, "CurrencyEdit1"), "100.10");
            for (const auto& [name, amount] : c.typed) {
                box(w, name)->click();
                // Each amount is typed before the next box is ticked, since a tick fills in what
                // is open at that moment.
                if (amount) type(w, edits.at(QString::fromLatin1(name)), amount);
            }
            control<QLineEdit>(w, "Edit1")->setText("6222");
            EXPECT_EQ(shown(w, "CurrencyEdit6"), "0.00");
            EXPECT_EQ(change(w), "0.00");
            confirm(w);
            // The question alone, with no message about a short payment.
            EXPECT_EQ(prompts.texts(), QStringList{"确定要结帐吗？"});
        });
        // The cash again includes the deposit: 50.05 + 20 = 70.05.
        EXPECT_EQ(row("[现金]||'/'||[代金券]||'/'||[银行卡]"), c.expected);
    }
}

TEST_F(CombinedTest, AFailedWriteLeavesEveryTableAsItWas) {
    LoopbackHttpServer gateway;
    gateway.reply(200, "<r><message>操作成功</message></r>");
    sendSmsThrough(gateway);
    execute("update [会员信息] set [会员卡类型]='次卡',[储值卡余额]=10");
    // Gives the snapshot an item whose uses could change. The card line below asks for 2 of its 5.
    InsertRow(
        db(), "会员计次信息",
        {{"会员编号", "M001"}, {"项目编号", "G1"}, {"充值项目", "啤酒"}, {"当前可用次数", 5}});
    InsertRow(db(), "临时计次结帐单",
              {{"选中", true}, {"项目编码", "G1"}, {"消费数量", 2}, {"消费金额", 60}});
    // The settled lines fail half-way; the card's item debit fails last.
    for (const char* failing : {"insert on [结帐清单]", "update on [会员计次信息]"}) {
        SCOPED_TRACE(failing);
        prompts.clear();
        // The trigger makes SQLite abort the statement, which stands for a write that fails in the
        // middle of the settlement.
        execute(QStringLiteral("create trigger [fail] before %1 begin select raise(abort, "
                               "'disk full'); end")
                    .arg(QString::fromUtf8(failing)));
        // Taken in each round, after the trigger is made and before the payment, so that it
        // describes the state a rollback must bring back.
        const QStringList before = settlementSnapshot();
        modals.on("TlhjzForm", [](QWidget* w) {
            box(w, "CheckBox1")->click();
            confirm(w);
        });
        prepare("A01", false, [this](QWidget* w) {
            changeBill(w, [](SettlementBill& bill) {
                bill.member = BillMember{.number = "M001", .name = "张三", .cardKind = "次卡"};
            });
            combined().OpenAfterCardChoice(CardUse::CountOnEveryItem, 60, false);
        });
        EXPECT_EQ(settlementSnapshot(), before);
        // The failure is told after the question, and both windows then close, so the cashier
        // starts again from the open bill.
        EXPECT_EQ(prompts.texts(), (QStringList{"确定要结帐吗？", "操作失败，请重新结账！"}));
        // Receipt and message belong after the commit, so a failed write must produce neither.
        EXPECT_EQ(previews.count(), 0);
        EXPECT_TRUE(gateway.requests().isEmpty());
        EXPECT_FALSE(combined().isVisible());
        EXPECT_FALSE(form().isVisible());
        EXPECT_FALSE(vexmorDMForm->ADODS_tmpjzd.isOpen());
        // The next round creates a trigger of the same name. It can use the same bill because the
        // rollback left it open.
        execute("drop trigger [fail]");
    }
}

}  // namespace
