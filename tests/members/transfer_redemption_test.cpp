/*
 * Drives the transfer and points redemption windows through their widgets and checks prompts,
 * window state and database rows. A handler registered with modals.on plays the user while
 * ShowForMember runs, so it has to be registered before the window opens. Prompts are recorded and
 * answered through the prompts object, and snapshot() taken before and after an operation shows
 * that a refusal or a failed write changed nothing. The last fixture goes through the member
 * window's buttons instead and reads the results from its grids.
 */
#include <gtest/gtest.h>

#include "db/password_form.h"
#include "member_operations_fixture.h"
#include "members/member_management_window.h"
#include "members/points_redemption_window.h"
#include "members/transfer_window.h"
#include "platform/data/database_error.h"

namespace membertest {
namespace {

// Seeds a payer M001 with 200 and password 123, a receiver M002 with 30, and B001, whose card type
// is refused both as payer and as receiver.
class TransferTest : public MemberOperationsFixture {
  protected:
    void SetUp() override {
        MemberOperationsFixture::SetUp();
        test_rows::AddMember(db(), {.number = "M001",
                                    .name = "付款人",
                                    .card = "储值卡",
                                    .balance = 200,
                                    .phone = "",
                                    .password = StoreOperatorPassword("123")});
        test_rows::AddMember(db(),
                             {.number = "M002", .name = "收款人", .card = "储值卡", .balance = 30});
        test_rows::AddMember(db(),
                             {.number = "B001", .name = "浴资", .card = "浴资卡", .balance = 5});
    }
    // The fields hold raw text as typed, so blanks, an empty amount or a lone "." can reach the
    // window unchanged.
    struct Entry {
        const char* password;
        const char* amount;
        const char* receiver;
    };
    // Opens the transfer for M001, types the entry and presses "确定".
    void transfer(const Entry& e, std::function<void(QWidget*)> after = {}) {
        // The handler keeps its own copy of the entry. The optional callback runs after the click
        // but still inside the handler, so it can look at the window whether the click closed it
        // or not.
        modals.on("ThyzzForm", [e, after](QWidget* w) {
            control<QLineEdit>(w, "Edit1")->setText(e.password);
            control<QLineEdit>(w, "CurrencyEdit1")->setText(QString::fromUtf8(e.amount));
            control<QLineEdit>(w, "Edit2")->setText(QString::fromUtf8(e.receiver));
            control<QPushButton>(w, "BitBtn1")->click();
            if (after) after(w);
        });
        windows->HyzzForm->ShowForMember("M001");
    }
};

TEST_F(TransferTest, OnlyAStoredValuePayerOpensTheWindow) {
    windows->HyzzForm->ShowForMember("B001");
    // Comparing the whole list also proves that no second prompt appeared. The refusal comes
    // before any window is shown.
    EXPECT_EQ(prompts.texts(), QStringList{"非储值卡不能进行转帐！"});
    EXPECT_TRUE(modals.shown().isEmpty());

    modals.on("ThyzzForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label3")->text(), "M001");
        EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "200.00");
        EXPECT_EQ(control<QLineEdit>(w, "CurrencyEdit1")->text(), "0.00");
        // The receiver's name follows the number typed.
        auto* receiver = control<QLineEdit>(w, "Edit2");
        // Blanks around the number are ignored by the lookup, while "M00" below, a mere prefix of
        // M002, matches nobody and clears the name again.
        receiver->setText(" M002 ");
        EXPECT_EQ(control<QLineEdit>(w, "Edit3")->text(), "收款人");
        receiver->setText("M00");
        EXPECT_EQ(control<QLineEdit>(w, "Edit3")->text(), "");
        EXPECT_FALSE(control<QLineEdit>(w, "Edit3")->isEnabled());
    });
    windows->HyzzForm->ShowForMember("M001");
    EXPECT_EQ(modals.shown(), QStringList{"ThyzzForm"});
}

// The refusals in their order; each writes nothing and keeps the window open.
TEST_F(TransferTest, RefusalsComeInOrderAndWriteNothing) {
    struct Case {
        Entry entry;
        // The answer given to "确定转帐吗？". It matters only in the rows that get as far as that
        // question.
        bool confirm;
        QStringList prompts;
        const char* focus;  // the control with the focus afterwards; null: not checked
    };
    // Each row passes the checks of the rows above it. The first has a wrong password, a zero
    // amount and no receiver, yet only the password is reported. 200.01 is one cent above the
    // balance, and "m001" shows that payer and receiver are compared without regard to case. An
    // unknown receiver such as M999 gets no message after the question, whereas B001 is refused
    // only once the question is answered.
    const Case cases[] = {
        {{"12", "0", ""}, true, {"转帐密码不正确，请重新输入！"}, "Edit1"},
        {{" 123 ", "0", ""}, true, {"请输入转帐金额！"}, "CurrencyEdit1"},
        {{"123", "-5", "M002"}, true, {"请输入转帐金额！"}, "CurrencyEdit1"},
        {{"123", "", "M002"}, true, {"请输入转帐金额！"}, "CurrencyEdit1"},
        {{"123", ".", "M002"}, true, {"请输入转帐金额！"}, "CurrencyEdit1"},
        {{"123", "200.01", "M002"}, true, {"转帐金额不能大于转帐余额！"}, "CurrencyEdit1"},
        {{"123", "50", "  "}, true, {"请输入接收转帐的编号！"}, "Edit2"},
        {{"123", "50", " M001 "}, true, {"接收转帐的编号不能和转帐编号相同！"}, "Edit2"},
        {{"123", "50", "m001"}, true, {"接收转帐的编号不能和转帐编号相同！"}, "Edit2"},
        {{"123", "50", "M002"}, false, {"确定转帐吗？"}, nullptr},
        {{"123", "50", "M999"}, true, {"确定转帐吗？"}, nullptr},
        {{"123", "50", "B001"},
         true,
         {"确定转帐吗？", "接收编号非储值卡，不能接收转帐！"},
         "Edit2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry.password) + "/" + c.entry.amount + "/" + c.entry.receiver);
        // No row may write, so the payer still has 200 in every round and the limits in the table
        // hold whatever the order.
        const QStringList before = snapshot();
        prompts.clear();
        prompts.answer(c.confirm);
        // Capturing the case by reference is enough because the handler runs before transfer
        // returns.
        transfer(c.entry, [&c](QWidget* w) {
            EXPECT_TRUE(w->isVisible());
            if (c.focus) {
                EXPECT_EQ(w->focusWidget(), control<QWidget>(w, c.focus));
            }
            // A wrong password is also wiped from its field, so the next attempt starts empty.
            if (c.prompts.first().startsWith("转帐密码")) {
                EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "");
            }
        });
        EXPECT_EQ(prompts.texts(), c.prompts);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(TransferTest, FiftyFromTwoHundredToThirty) {
    // The operator's name is stored in both transfer rows, so it is set to a known value first.
    SetCurrentOperatorName("经手人乙");
    // Kept outside the handler because the dialog's result is read after ShowForMember has
    // returned.
    QWidget* shown = nullptr;
    transfer({"123", "50", " M002 "}, [&shown](QWidget* w) { shown = w; });
    EXPECT_EQ(prompts.texts(), (QStringList{"确定转帐吗？", "会员转帐成功！"}));
    EXPECT_EQ(static_cast<QDialog*>(shown)->result(), QDialog::Accepted);
    // 200 - 50 leaves 150 with the payer, and 30 + 50 gives the receiver 80.
    EXPECT_DOUBLE_EQ(memberValue("M001", "储值卡余额").toDouble(), 150);
    EXPECT_DOUBLE_EQ(memberValue("M002", "储值卡余额").toDouble(), 80);
    // Sorting by rowid gives the order of insertion: the payer's row comes first with a negative
    // amount, then the receiver's with the same amount positive.
    Query rows(db(),
               "select [会员编号],[会员姓名],[转帐类型],[转帐金额],[转帐时间],[经手人] "
               "from [会员转帐] order by rowid");
    rows.open();
    ASSERT_EQ(rows.recordCount(), 2);
    const QStringList expected[] = {
        {"M001", "付款人", "转出", "-50", "2024-03-15 10:30:00", "经手人乙"},
        {"M002", "收款人", "转入", "50", "2024-03-15 10:30:00", "经手人乙"}};
    for (const QStringList& row : expected) {
        QStringList got;
        for (int i = 0; i < 6; ++i) got << rows.field(i).asString();
        EXPECT_EQ(got, row);
        rows.next();
    }
    // Today's transfers were opened again.
    EXPECT_EQ(vexmorDMForm->ADOQ_hyzz.recordCount(), 2);

    // The whole balance shown may go; the payer is left at 0.
    prompts.clear();
    // The limit is inclusive: 150 out of 150 passes, where 200.01 out of 200 was refused. The
    // payer ends at 150 - 150 = 0 and the receiver at 80 + 150 = 230.
    modals.on("ThyzzForm", [](QWidget* w) {
        EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "150.00");
        control<QLineEdit>(w, "Edit1")->setText("123");
        control<QLineEdit>(w, "CurrencyEdit1")->setText("150");
        control<QLineEdit>(w, "Edit2")->setText("M002");
        control<QPushButton>(w, "BitBtn1")->click();
    });
    windows->HyzzForm->ShowForMember("M001");
    EXPECT_DOUBLE_EQ(memberValue("M001", "储值卡余额").toDouble(), 0);
    EXPECT_DOUBLE_EQ(memberValue("M002", "储值卡余额").toDouble(), 230);
}

TEST_F(TransferTest, ABalanceThatFellSinceTheWindowOpenedIsRefused) {
    // Brings the payer from 200 down to 50, which is the balance the second window opens with.
    transfer({"123", "150", "M002"}, [this](QWidget*) {});
    prompts.clear();
    modals.on("ThyzzForm", [this](QWidget* w) {
        // A settlement takes the balance down while the window is open.
        execute("update [会员信息] set [储值卡余额]=40 where [会员编号]='M001'");
        control<QLineEdit>(w, "Edit1")->setText("123");
        // 45 lies between the 50 the window opened with and the 40 now stored, so only a check
        // against the stored balance can refuse it.
        control<QLineEdit>(w, "CurrencyEdit1")->setText("45");
        control<QLineEdit>(w, "Edit2")->setText("M002");
        // Taken after the outside update, so that change is not mistaken for one made by the
        // transfer.
        const QStringList before = snapshot();
        control<QPushButton>(w, "BitBtn1")->click();
        EXPECT_EQ(snapshot(), before);
    });
    windows->HyzzForm->ShowForMember("M001");
    // The amount message follows the question here, while in the refusal table it comes instead of
    // it. The balance is therefore checked a second time after the user confirms.
    EXPECT_EQ(prompts.texts(), (QStringList{"确定转帐吗？", "转帐金额不能大于转帐余额！"}));
}

TEST_F(TransferTest, AFailedLastWriteLeavesNothing) {
    // The trigger fails the update that credits the receiver. Whatever the transfer wrote before
    // that point must be rolled back for the snapshots to match.
    execute(
        "create trigger [fail] before update on [会员信息] when new.[会员编号]='M002' begin "
        "select raise(abort, 'disk full'); end");
    const QStringList before = snapshot();
    modals.on("ThyzzForm", [](QWidget* w) {
        control<QLineEdit>(w, "Edit1")->setText("123");
        control<QLineEdit>(w, "CurrencyEdit1")->setText("50");
        control<QLineEdit>(w, "Edit2")->setText("M002");
        // The slot is invoked directly instead of by a click, because Qt does not support
        // exceptions passing through a signal emission. On the same thread invokeMethod is a plain
        // call, so the error reaches EXPECT_THROW.
        EXPECT_THROW(static_cast<void>(QMetaObject::invokeMethod(w, "BitBtn1Click")),
                     DatabaseError);
        EXPECT_TRUE(w->isVisible());
    });
    windows->HyzzForm->ShowForMember("M001");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(prompts.texts(), QStringList{"确定转帐吗？"});
}

// Seeds three goods: G1 is stock-kept and costs 100 points, G2 is not stock-kept and costs 250,
// and G3 is not open to redemption. The member M001 starts with 500 points.
class RedemptionTest : public MemberOperationsFixture {
  protected:
    void SetUp() override {
        MemberOperationsFixture::SetUp();
        test_rows::AddGoods(db(), {.code = "G1", .name = "毛巾", .stocked = true, .onHand = 10});
        test_rows::AddGoods(db(), {.code = "G2", .name = "浴袍", .stocked = false, .onHand = 4});
        test_rows::AddGoods(db(), {.code = "G3", .name = "不兑换", .stocked = true, .onHand = 1});
        execute("update [商品信息] set [允许兑换]=1,[兑换积分]=100 where [项目编码]='G1'");
        execute("update [商品信息] set [允许兑换]=1,[兑换积分]=250 where [项目编码]='G2'");
        test_rows::AddMember(db(),
                             {.number = "M001", .name = "积分王", .card = "折扣卡", .points = 500});
    }
    // Picks goods by name and presses "增加" with the quantity typed.
    static void add(QWidget* w, const char* goods, const char* quantity) {
        // ASSERT_TRUE leaves only this helper when the goods are not found; the handler that
        // called it carries on.
        ASSERT_TRUE(PickGridRow(control<QTableView>(w, "DBGrid1"), 1, QString::fromUtf8(goods)));
        control<QLineEdit>(w, "Edit1")->setText(quantity);
        control<QPushButton>(w, "BitBtn1")->click();
    }
    void redeem(std::function<void(TxzdhspForm*)> fill) {
        // The caller's steps fill the basket first, then BitBtn3 submits it. A test that needs the
        // submit to throw cannot use this helper and registers its own handler.
        modals.on<TxzdhspForm>([fill](TxzdhspForm* w) {
            fill(w);
            control<QPushButton>(w, "BitBtn3")->click();
        });
        windows->XzdhspForm->ShowForMember("M001");
    }
    // Reads the running total on the goods row. The movements behind it are rows of [商品库存] and are
    // checked separately.
    double stock(const char* code) {
        return scalar(QStringLiteral("select [当前库存] from [商品信息] where [项目编码]='%1'")
                          .arg(code))
            .toDouble();
    }
    QString records() {
        // Puts all records into one string, fields split by commas and rows by semicolons, in the
        // order of [编号]. An empty table gives null and so an empty string.
        return scalar(
                   "select group_concat([会员编号]||','||[会员姓名]||','||[项目编码]||','||"
                   "[兑换数量]||','||[兑换分数]||','||[剩余积分],';') from (select * from "
                   "[兑换商品记录] order by [编号])")
            .toString();
    }
};

TEST_F(RedemptionTest, TheBasketOfFourHundredFiftyPoints) {
    redeem([](TxzdhspForm* w) {
        auto* goods = control<QTableView>(w, "DBGrid1");
        // G3 is missing since redemption was never allowed for it.
        EXPECT_EQ(GridColumnTexts(goods, 1), (QStringList{"毛巾", "浴袍"}));
        EXPECT_TRUE(goods->isColumnHidden(0));
        EXPECT_EQ(goods->columnWidth(1), 100);
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "1");
        EXPECT_EQ(w->MemberPoints, 500);
        add(w, "毛巾", "2");
        // A double click on the goods adds them as "增加" does.
        ASSERT_TRUE(PickGridRow(goods, 1, "浴袍"));
        control<QLineEdit>(w, "Edit1")->setText("1");
        // The signal carries the grid's current index, which relies on PickGridRow having made the
        // picked row current.
        emit goods->doubleClicked(goods->currentIndex());
        EXPECT_EQ(w->BasketPoints, 450);
        // Column 3 holds the points of a whole line, quantity times price: 2 x 100 = 200 and 1 x
        // 250 = 250, together 450.
        EXPECT_EQ(GridColumnTexts(control<QTableView>(w, "DBGrid2"), 3),
                  (QStringList{"200", "250"}));
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->maxLength(), 9);
    });
    EXPECT_EQ(prompts.texts(), QStringList{"确定要兑换商品吗？"});
    // The last field is the balance left after each line, not after the basket: 500 - 200 = 300,
    // then 300 - 250 = 50.
    EXPECT_EQ(records(), "M001,积分王,G1,2,200,300;M001,积分王,G2,1,250,50");
    EXPECT_EQ(memberValue("M001", "当前积分").toLongLong(), 50);
    // Stocked goods leave "主仓库", a row made with the negative quantity.
    EXPECT_EQ(stock("G1"), 8);
    // One G2 was redeemed too, but goods without stock keeping stay at 4.
    EXPECT_EQ(stock("G2"), 4);
    EXPECT_EQ(stock("G3"), 1);
    EXPECT_EQ(scalar("select [项目编码]||','||[仓库名称] from [商品库存]").toString(), "G1,主仓库");
    EXPECT_EQ(scalar("select [数量] from [商品库存]").toDouble(), -2);
    EXPECT_EQ(vexmorDMForm->ADOQ_dhspjl.recordCount(), 2);
    EXPECT_FALSE(vexmorDMForm->ADODS_dhspqd.isOpen());
    EXPECT_FALSE(vexmorDMForm->ADODS_tmpdhsp.isOpen());
}

TEST_F(RedemptionTest, RefusalsWriteNothing) {
    // One point short of the 450 the basket below will cost.
    execute("update [会员信息] set [当前积分]=449");
    const QStringList before = snapshot();
    redeem([this](TxzdhspForm* w) {
        for (const char* quantity : {"", "0"}) {
            prompts.clear();
            add(w, "毛巾", quantity);
            EXPECT_EQ(prompts.texts(), QStringList{"兑换商品数量不能为空或零！"});
            EXPECT_EQ(w->focusWidget(), control<QWidget>(w, "Edit1"));
        }
        add(w, "毛巾", "2");
        prompts.clear();
        // The same goods cannot be added twice, even with another quantity; the new quantity is
        // not merged into the existing line.
        add(w, "毛巾", "5");
        EXPECT_EQ(prompts.texts(), QStringList{"该商品已存在已选商品列表中！"});
        // Taken out and put back in.
        control<QPushButton>(w, "BitBtn2")->click();
        EXPECT_EQ(w->BasketPoints, 0);
        add(w, "毛巾", "2");
        add(w, "浴袍", "1");
        // Still only the earlier message, so adding the goods again after removal raised no
        // prompt.
        EXPECT_EQ(prompts.texts(), QStringList{"该商品已存在已选商品列表中！"});
        EXPECT_EQ(w->BasketPoints, 450);
        prompts.clear();
    });
    // The shortage of 449 against 450 is found before the question is asked.
    EXPECT_EQ(prompts.texts(), QStringList{"会员积分不够，无法兑换！"});
    EXPECT_EQ(snapshot(), before);

    // Cancelled at the question.
    execute("update [会员信息] set [当前积分]=500");
    const QStringList rich = snapshot();
    prompts.clear();
    prompts.answer(false);
    redeem([](TxzdhspForm* w) {
        // "00" is no refusal: a line of nothing.
        add(w, "浴袍", "00");
        EXPECT_EQ(w->BasketPoints, 0);
        EXPECT_EQ(GridColumnTexts(control<QTableView>(w, "DBGrid2"), 2), QStringList{"0"});
    });
    EXPECT_EQ(prompts.texts(), QStringList{"确定要兑换商品吗？"});
    EXPECT_EQ(snapshot(), rich);

    // Points spent elsewhere while the window was open.
    prompts.clear();
    redeem([this](TxzdhspForm* w) {
        add(w, "浴袍", "1");
        // The window opened with 500, enough for the 250 in the basket, so the question still
        // appears. The stored 100 is then found too low after the answer, and nothing is recorded.
        execute("update [会员信息] set [当前积分]=100");
    });
    EXPECT_EQ(prompts.texts(), (QStringList{"确定要兑换商品吗？", "会员积分不够，无法兑换！"}));
    EXPECT_EQ(count("兑换商品记录"), 0);
}

TEST_F(RedemptionTest, AnEmptyBasketAsksAndWritesNoRecord) {
    // An empty basket costs 0 points, so it passes the points check and reaches the question.
    redeem([](TxzdhspForm*) {});
    EXPECT_EQ(prompts.texts(), QStringList{"确定要兑换商品吗？"});
    EXPECT_EQ(count("兑换商品记录"), 0);
    EXPECT_EQ(memberValue("M001", "当前积分").toLongLong(), 500);
}

TEST_F(RedemptionTest, OnlyTheSuperUserUndoesARecord) {
    redeem([](TxzdhspForm* w) {
        add(w, "毛巾", "2");
        add(w, "浴袍", "1");
    });
    ASSERT_EQ(memberValue("M001", "当前积分").toLongLong(), 50);
    Query& list = vexmorDMForm->ADOQ_dhspjl;
    ASSERT_EQ(list.recordCount(), 2);
    // UndoRedemption works on the list's current row, here the G1 record.
    list.first();

    prompts.clear();
    // The second argument is the callback run after a commit. It may be empty, as a successful
    // undo further down also shows.
    UndoRedemption(list, {});
    EXPECT_EQ(prompts.texts(), QStringList{"只有超级用户才能删除兑换记录！"});

    // The name alone decides who may undo, so changing it is enough to get past the refusal.
    SetCurrentOperatorName(SuperUserName);
    prompts.clear();
    prompts.answer(false);
    const QStringList before = snapshot();
    UndoRedemption(list, {});
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.last().text, "确定删除该兑换记录吗？");
    EXPECT_EQ(prompts.last().caption, "删除");
    EXPECT_EQ(prompts.last().kind, PromptKind::Question);
    EXPECT_EQ(snapshot(), before);

    bool reread = false;
    // The "no" above was used up by one question, so this call is answered yes without setting it
    // again.
    UndoRedemption(list, [&reread] { reread = true; });
    EXPECT_TRUE(reread);
    // The 200 points of the G1 line return to the 50 left, and its two pieces bring the stock from
    // 8 back to 10. The movement row stays, with -2 + 2 = 0.
    EXPECT_EQ(memberValue("M001", "当前积分").toLongLong(), 250);
    EXPECT_EQ(stock("G1"), 10);
    EXPECT_EQ(scalar("select [数量] from [商品库存] where [项目编码]='G1'").toDouble(), 0);
    // The remaining record keeps its 50 points left as written, though the member now has 250; an
    // undo does not recalculate other records.
    EXPECT_EQ(records(), "M001,积分王,G2,1,250,50");
    // The callback only set a flag, so the list was refreshed by the undo itself and now stands on
    // the G2 record for the next call.
    EXPECT_EQ(list.recordCount(), 1);

    // Goods without stock keeping get nothing back but the points.
    UndoRedemption(list, {});
    EXPECT_EQ(memberValue("M001", "当前积分").toLongLong(), 500);
    EXPECT_EQ(stock("G2"), 4);
    EXPECT_EQ(count("兑换商品记录"), 0);
    // An empty list: nothing, not even a question.
    prompts.clear();
    UndoRedemption(list, {});
    EXPECT_TRUE(prompts.empty());
}

TEST_F(RedemptionTest, AFailedLastWriteLeavesNothing) {
    // Fires when the member's points are reduced. Records or stock changes written before that
    // have to disappear with it.
    execute(
        "create trigger [fail] before update of [当前积分] on [会员信息] begin "
        "select raise(abort, 'disk full'); end");
    const QStringList before = snapshot();
    modals.on<TxzdhspForm>([](TxzdhspForm* w) {
        add(w, "毛巾", "2");
        EXPECT_THROW(static_cast<void>(QMetaObject::invokeMethod(w, "BitBtn3Click")),
                     DatabaseError);
        EXPECT_TRUE(w->isVisible());
    });
    windows->XzdhspForm->ShowForMember("M001");
    EXPECT_EQ(snapshot(), before);
    // The trigger must go before the next redemption, which has to succeed, and its name is used
    // again below.
    execute("drop trigger [fail]");

    // The undo, failing on its delete.
    redeem([](TxzdhspForm* w) { add(w, "毛巾", "1"); });
    SetCurrentOperatorName(SuperUserName);
    execute(
        "create trigger [fail] before delete on [兑换商品记录] begin "
        "select raise(abort, 'disk full'); end");
    // Taken after the successful redemption, so the failed undo must leave the record, the points
    // and the stock as that redemption left them.
    const QStringList redeemed = snapshot();
    bool reread = false;
    EXPECT_THROW(UndoRedemption(vexmorDMForm->ADOQ_dhspjl, [&reread] { reread = true; }),
                 DatabaseError);
    EXPECT_EQ(snapshot(), redeemed);
    // The callback belongs to a commit and must not run when the undo fails.
    EXPECT_FALSE(reread);
}

// The member window's buttons run the operations on its current member and
// show the lists again after each commit.
class MemberWindowButtonsTest : public MemberOperationsFixture {
  protected:
    void SetUp() override {
        MemberOperationsFixture::SetUp();
        // The undo at the end of the test is refused to anyone but this user.
        SetCurrentOperatorName(SuperUserName);
        // No password is given here, and the transfer in the test goes through with the password
        // field left untouched.
        test_rows::AddMember(
            db(), {.number = "M001", .name = "付款人", .card = "储值卡", .balance = 200});
        test_rows::AddMember(db(),
                             {.number = "M002", .name = "收款人", .card = "储值卡", .balance = 30});
        test_rows::AddMember(db(),
                             {.number = "D001", .name = "折扣", .card = "折扣卡", .points = 300});
        test_rows::AddGoods(db(), {.code = "G1", .name = "毛巾", .stocked = true, .onHand = 10});
        execute("update [商品信息] set [允许兑换]=1,[兑换积分]=100 where [项目编码]='G1'");
        // Called after all rows are seeded, so the window's lists are read with them present.
        window().PrepareForOpening();
    }
    ThyglForm& window() { return *windows->HyglForm; }
    QTableView* grid(const char* name) { return control<QTableView>(&window(), name); }
    void pick(const QString& member) { ASSERT_TRUE(PickGridRow(grid("DBGrid1"), 0, member)); }
    // The member list's text of a member's column as the grid shows it.
    QString shown(const QString& member, int column) {
        // The row is looked up on each call, because the list is read again after a commit and
        // positions need not stay the same.
        const int row = FindGridRow(grid("DBGrid1"), 0, member);
        return grid("DBGrid1")->model()->index(row, column).data().toString();
    }
};

TEST_F(MemberWindowButtonsTest, RechargeTransferRedeemAndUndo) {
    pick("D001");
    // No modal handler is registered yet: a discount card is refused for both recharge and
    // transfer before a window opens.
    window().SpeedButton4Click();
    EXPECT_EQ(prompts.texts(), QStringList{"折扣卡不能进行充值！"});
    window().SpeedButton5Click();
    EXPECT_EQ(prompts.last().text, "非储值卡不能进行转帐！");

    pick("M001");
    modals.on("ThyczForm", [](QWidget* w) {
        control<QLineEdit>(w, "CurrencyEdit1")->setText("100");
        control<QPushButton>(w, "BitBtn1")->click();
    });
    window().SpeedButton4Click();
    // Column 4 is the stored-value balance as displayed: 200 + 100.
    EXPECT_EQ(shown("M001", 4), "300.00");
    EXPECT_EQ(grid("DBGrid4")->model()->rowCount(), 1);

    modals.on("ThyzzForm", [](QWidget* w) {
        control<QLineEdit>(w, "CurrencyEdit1")->setText("50");
        control<QLineEdit>(w, "Edit2")->setText("M002");
        control<QPushButton>(w, "BitBtn1")->click();
    });
    window().SpeedButton5Click();
    EXPECT_EQ(shown("M001", 4), "250.00");
    EXPECT_EQ(shown("M002", 4), "80.00");
    // One transfer adds two rows, one for the payer and one for the receiver.
    EXPECT_EQ(grid("DBGrid3")->model()->rowCount(), 2);

    pick("D001");
    modals.on("TxzdhspForm", [](QWidget* w) {
        ASSERT_TRUE(PickGridRow(control<QTableView>(w, "DBGrid1"), 1, "毛巾"));
        control<QLineEdit>(w, "Edit1")->setText("2");
        control<QPushButton>(w, "BitBtn1")->click();
        control<QPushButton>(w, "BitBtn3")->click();
    });
    window().SpeedButton6Click();
    // Column 7 shows the points: 300 - 2 x 100 = 100. Undoing the record below brings them back to
    // 300.
    EXPECT_EQ(shown("D001", 7), "100");
    ASSERT_EQ(grid("DBGrid5")->model()->rowCount(), 1);

    // The undo button acts on the list's current row, so one is selected explicitly first.
    grid("DBGrid5")->setCurrentIndex(grid("DBGrid5")->model()->index(0, 1));
    window().SpeedButton20Click();
    EXPECT_EQ(prompts.last().caption, "删除");
    EXPECT_EQ(shown("D001", 7), "300");
    EXPECT_EQ(grid("DBGrid5")->model()->rowCount(), 0);
    EXPECT_EQ(count("兑换商品记录"), 0);
}

}  // namespace
}  // namespace membertest
