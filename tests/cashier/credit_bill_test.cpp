/*
 * Tests the list of credit bills and the hand-over of one to the cashier window. The set-up stores
 * three such bills with their lines and members; a test opens the list from the console and does
 * its work in a script that runs while the list is shown. The hand-over copies the bill's lines to
 * a scratch table and then, depending on the card, asks for its password, opens the card-item
 * window or goes straight to the cashier window. Scripts for those inner windows are registered
 * before the click that leads to them.
 */
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "cashier/credit_bill_window.h"
#include "cashier/settlement_routines.h"
#include "cashier_fixture.h"
#include "core/card_password_prompt.h"
#include "core/scratch_table.h"

namespace {

using namespace cashiertest;

// Stands in for the member card password window: records the stored
// passwords it was asked for and answers as told.
class RecordingCardPassword : public CardPasswordPrompt {
  public:
    bool ConfirmCardPassword(const QString& storedPassword) override {
        asked << storedPassword;
        return confirms;
    }
    QStringList asked;
    // True by default, so that tests which are not about passwords get past the question.
    bool confirms = true;
};

// Three credit bills of three members (listed by member number) and one
// settled bill that is not on credit.
class CreditBillTest : public CashierFixture {
  protected:
    void SetUp() override {
        CashierFixture::SetUp();
        // Gives wristband A01 a minimum charge above its bill's total of 180, so a test can tell
        // the minimum that is shown from the amount that is due.
        execute("update [房间类型] set [最低消费]=200 where [项目名称]='男宾'");
        InsertRow(db(), "会员等级", {{"会员等级", "金卡"}, {"商品打折", 0.9}});
        // Members and bills are stored out of member order, M002 before M001, so the sorted list
        // cannot come from the order of insertion.
        AddMember(db(), {.number = "M002", .name = "张三", .card = "折扣卡", .points = 37});
        AddMember(db(), {.number = "M001", .name = "李四", .card = "储值卡", .balance = 500});
        AddMember(db(), {.number = "M003", .name = "张小五", .card = "浴资卡", .balance = 4});
        execute("update [会员信息] set [会员等级]='金卡' where [会员编号]='M002'");
        // The amount due on this bill is 180 - 20 deposit - 10 reduction = 150.
        creditBill("ZD202403140001", "A01", "M002", "张三(折扣卡)", 20, 180, 10);
        creditBill("ZD202403140002", kSeveralWristbands, "M001", "李四(储值卡)", 0, 95.5, 0);
        creditBill("ZD202403140003", "A03", "M003", "张小五(浴资卡)", 0, 60, 0);
        // M000 would sort first, so if the filter on credit bills failed, the first row of the
        // list would change.
        InsertRow(db(), "结帐单",
                  {{"帐单号", "ZD202403140004"}, {"会员编号", "M000"}, {"结帐状态", "已结帐"}});
        line("ZD202403140001", "A01", "G1", "啤酒", 30, 2, 60);
        // The amount is deliberately not price x quantity and has three decimals: it shows later
        // whether the hand-over copies stored amounts or works them out and rounds them again.
        line("ZD202403140001", "A01", "G2", "果盘", 0.8, 1, 120.005);
        line("ZD202403140002", "A02", "002", "搓澡", 45.5, 1, 45.5);
        line("ZD202403140002", "A04", "G1", "啤酒", 50, 1, 50);
        line("ZD202403140003", "A03", "G1", "啤酒", 60, 1, 60);
        // The recorder is a member of the fixture, so it stays valid for the whole test body,
        // including scripts run from modal windows.
        windows->SetCardPasswordPrompt(&password);
    }

    void creditBill(const QString& number, const QString& wristband, const QString& member,
                    const QString& memberLabel, double deposit, double total, double reduction) {
        // A credit bill is a row of the same table as a settled one; it differs by its state "挂帐"
        // and by having nothing received yet.
        InsertRow(db(), "结帐单",
                  {{"帐单号", number},
                   {"手牌号", wristband},
                   {"押金", deposit},
                   {"消费金额", total},
                   {"优惠金额", reduction},
                   {"实收金额", 0},
                   {"收款时间", "2024-03-14 22:10:00"},
                   {"结帐状态", "挂帐"},
                   {"会员编号", member},
                   {"会员姓名", memberLabel}});
    }
    void line(const QString& number, const QString& wristband, const QString& code,
              const QString& item, double price, double quantity, double amount) {
        InsertRow(db(), "结帐清单",
                  {{"帐单号", number},
                   {"手牌号", wristband},
                   {"项目编码", code},
                   {"消费项目", item},
                   {"项目单价", price},
                   {"打折比例", 1},
                   {"消费数量", quantity},
                   {"应收金额", amount},
                   {"入帐时间", "2024-03-14 20:00:00"},
                   {"记帐人", "王五"},
                   {"服务生", "*"}});
    }

    TgzdjzForm& bills() { return *windows->GzdjzForm; }
    // The member numbers the list shows, in order.
    static QStringList listed(QWidget* w) {
        // Reads the model instead of the painted cells, so rows scrolled out of view count too.
        // Column 0 holds the member number.
        auto* grid = control<QTableView>(w, "DBGrid1");
        QStringList numbers;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            numbers << grid->model()->index(r, 0).data().toString();
        return numbers;
    }
    // The item names of the details grid.
    static QStringList details(QWidget* w) {
        auto* grid = control<QTableView>(w, "DBGrid2");
        QStringList items;
        // Model columns include the hidden ones, so the item name is column 3 although two columns
        // before it are not shown.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            items << grid->model()->index(r, 3).data().toString();
        return items;
    }
    static void select(QWidget* w, int row) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        const QModelIndex cell = grid->model()->index(row, 1);
        // A cell out of view has no usable place to click, so it is scrolled in before its
        // rectangle is taken. The click makes the row current, and the details follow the current
        // row.
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
    static void doubleClick(QWidget* w, int row) {
        auto* grid = control<QTableView>(w, "DBGrid1");
        const QModelIndex cell = grid->model()->index(row, 1);
        const QPoint at = grid->visualRect(cell).center();
        // The single click makes the row current before the double click acts on it. Unlike
        // select(), this does not scroll, so the row has to be in view already.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // Opens the list from the console and runs `script` in it.
    void open(std::function<void(QWidget*)> script) {
        // The script has to be in place before the command runs, because the command returns after
        // the list has been closed again. Checks placed after open() therefore see the state the
        // closed window left.
        modals.on("TgzdjzForm", std::move(script));
        ASSERT_TRUE(console->RunConsoleCommand("N23Click"));
    }

    // Hands the row over with "结账" and records what the cashier window
    // shows, or "" when it was not shown.
    QString handOver(QWidget* w, int row) {
        // Returns the member, the balance title, the balance and the payment title, joined by "|".
        // The script writes to a local by reference, which is sound because it runs during the
        // click below, before this method returns.
        select(w, row);
        QString shown;
        modals.on("TsyjzForm", [&shown, this](QWidget*) {
            shown = QStringLiteral("%1|%2|%3|%4")
                        .arg(text("Label21"), text("Label8"), text("Label23"), text("Label14"));
        });
        control<QToolButton>(w, "SpeedButton2")->click();
        return shown;
    }

    RecordingCardPassword password;
};

TEST_F(CreditBillTest, TheListAndItsDetails) {
    open([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "挂账单结账");
        EXPECT_EQ(listed(w), (QStringList{"M001", "M002", "M003"}))
            << "only the credit bills, by member number";
        auto* list = control<QTableView>(w, "DBGrid1");
        const QList<int> widths{70, 97, 96, 70, 70, 70, 70, 70, 67, 70};
        for (int c = 0; c < widths.size(); ++c) EXPECT_EQ(list->columnWidth(c), widths[c]) << c;
        EXPECT_EQ(list->model()->headerData(4, Qt::Horizontal).toString(), "已收押金");
        EXPECT_EQ(list->model()->headerData(8, Qt::Horizontal).toString(), "挂帐日期");
        auto* lines = control<QTableView>(w, "DBGrid2");
        EXPECT_TRUE(lines->isColumnHidden(0));
        EXPECT_TRUE(lines->isColumnHidden(2));
        EXPECT_EQ(lines->columnWidth(3), 90);
        EXPECT_EQ(lines->columnWidth(8), 120);
        EXPECT_EQ(lines->columnWidth(11), 60);
        // The first row is current on opening without a click: M001, whose bill has these two
        // lines.
        EXPECT_EQ(details(w), (QStringList{"搓澡", "啤酒"})) << "the first bill's lines";
        select(w, 1);
        EXPECT_EQ(details(w), (QStringList{"啤酒", "果盘"})) << "in stored order";
        control<QToolButton>(w, "SpeedButton6")->click();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_FALSE(vexmorDMForm->ADODS_gzd.isOpen()) << "退出 closes the list";
    EXPECT_FALSE(vexmorDMForm->ADOQ_jzqdcx.isOpen());
}

TEST_F(CreditBillTest, TheHandOverFillsTheCashierWindow) {
    // What an earlier bill left in the cashier window.
    form().SignerName = "赵六";
    // These values differ from what the hand-over should set, so anything it fails to reset shows
    // up in the checks below.
    form().SigningReduction = 5;
    form().GoodsDiscountRate = 0.7;
    child<QToolButton>("SpeedButton1")->setEnabled(false);
    child<QCheckBox>("CheckBox3")->click();  // disables the payment edit
    // An ASSERT, because the later check that the edit is enabled proves nothing unless it was
    // disabled here.
    ASSERT_FALSE(child<MoneyEdit>("CurrencyEdit2")->isEnabled());
    child<QComboBox>("ComboBox1")->setCurrentIndex(3);
    child<QLineEdit>("Edit2")->setText("old remark");

    open([this](QWidget* w) {
        select(w, 1);
        modals.on("TsyjzForm", [this](QWidget* cashier) {
            // Label3 and Label25 show the amount due, 180 - 20 - 10 = 150. The minimum charge of
            // 200 is shown in Label19 but does not raise it.
            const struct {
                const char* label;
                const char* text;
            } labels[] = {
                {"Label3", "150.00"},  {"Label17", "ZD202403140001"},
                {"Label18", "A01"},    {"Label19", "200.00"},
                {"Label20", "180.00"}, {"Label21", "张三(折扣卡)"},
                {"Label22", "金卡"},   {"Label8", "当前积分："},
                {"Label23", "37"},     {"Label14", "宾客支付："},
                {"Label24", "0.9"},    {"Label25", "150.00"},
                {"Label26", "20.00"},  {"Label27", "10.00"},
                {"Label28", "0.00"},   {"Panel9", "A01  消费清单  合计：180.00"},
            };
            for (const auto& l : labels) EXPECT_EQ(text(l.label), l.text) << l.label;
            EXPECT_EQ(cashier->windowTitle(), "挂账单结账（结账单号：ZD202403140001）");
            EXPECT_EQ(child<QLineEdit>("Edit1")->text(), "M002");
            EXPECT_FALSE(child<QLineEdit>("Edit1")->isEnabled());
            EXPECT_EQ(child<QLineEdit>("Edit2")->text(), "");
            EXPECT_EQ(child<MoneyEdit>("CurrencyEdit2")->text(), "150.00");
            EXPECT_FALSE(child<MoneyEdit>("CurrencyEdit2")->isReadOnly());
            EXPECT_TRUE(child<MoneyEdit>("CurrencyEdit2")->isEnabled());
            EXPECT_EQ(child<QComboBox>("ComboBox1")->currentText(), "现金");
            EXPECT_TRUE(child<QComboBox>("ComboBox1")->isEnabled());
            EXPECT_FALSE(child<QCheckBox>("CheckBox3")->isChecked());
            EXPECT_FALSE(child<QCheckBox>("CheckBox2")->isEnabled());
            EXPECT_TRUE(child<QToolButton>("SpeedButton1")->isEnabled());
            EXPECT_FALSE(child<QWidget>("Panel4")->isVisible());
            EXPECT_FALSE(child<QWidget>("Panel5")->isVisible());
            EXPECT_TRUE(form().CreditBillMode);
            EXPECT_EQ(form().SettleMode, SettleScope::OneBill);
            EXPECT_EQ(form().WristbandNumber, "A01");
            EXPECT_EQ(form().SignerName, "");
            EXPECT_EQ(form().SigningReduction, 0);
            // Label24 shows the member's 0.9, yet both rates are 1: the lines of a credit bill
            // were priced when it was made and must not be discounted a second time.
            EXPECT_EQ(form().GoodsDiscountRate, 1);
            EXPECT_EQ(form().RoomDiscountRate, 1);
            auto* grid = child<QTableView>("DBGrid1");
            EXPECT_TRUE(grid->isColumnHidden(0));
            EXPECT_EQ(grid->model()->rowCount(), 2);
        });
        // The click returns once the cashier window has closed, so the checks in its script have
        // run by then.
        control<QToolButton>(w, "SpeedButton2")->click();
        EXPECT_EQ(modals.shown().last(), "TsyjzForm");
    });
    // The settled lines as stored, with [编号] 0.
    Query q(db(),
            "select [编号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
            "[消费金额],[服务生],[消费时间],[记帐人] from [临时结帐单] order by rowid");
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c) cells << q.field(c).asString();
        rows << cells.join(",");
    }
    // Prices, quantities and amounts arrive as stored, 120.005 unrounded, and the time and the
    // recording person are those of the original entry and not of the hand-over.
    EXPECT_EQ(rows, (QStringList{"0,A01,G1,啤酒,30,1,2,60,*,2024-03-14 20:00:00,王五",
                                 "0,A01,G2,果盘,0.8,1,1,120.005,*,2024-03-14 20:00:00,王五"}));
    EXPECT_TRUE(password.asked.isEmpty()) << "a discount card pays nothing from the card";
}

// A stored-value card pays from its balance, so its password is asked for; a discount card pays
// nothing from the card, so its password is ignored. Both members get one here to show the
// difference.
TEST_F(CreditBillTest, ByCardKindAndPassword) {
    execute("update [会员信息] set [密码]='stored-one-way' where [会员编号] in ('M001','M002')");
    open([this](QWidget* w) {
        // "多个手牌" has no unit, so no minimum charge.
        select(w, 0);
        modals.on("TsyjzForm", [this](QWidget*) {
            EXPECT_EQ(text("Label18"), "多个手牌");
            EXPECT_EQ(text("Label19"), "0.00");
            EXPECT_EQ(text("Label24"), "无");
            // With a stored-value card the amount and the way of paying are fixed, so the cashier
            // can change neither.
            EXPECT_TRUE(child<MoneyEdit>("CurrencyEdit2")->isReadOnly());
            EXPECT_EQ(child<QComboBox>("ComboBox1")->currentText(), "储值卡");
            EXPECT_FALSE(child<QComboBox>("ComboBox1")->isEnabled());
        });
        control<QToolButton>(w, "SpeedButton2")->click();
        EXPECT_EQ(password.asked, QStringList{"stored-one-way"});

        // The password not confirmed: nothing is handed over.
        password.confirms = false;
        // The hand-over above filled the scratch table; without emptying it the count of 0 below
        // could not show that the refused one wrote nothing.
        ResetScratchTable("临时结帐单", vexmorDMForm->ADODS_tmpjzd);
        const int shownBefore = modals.shown().size();
        EXPECT_EQ(handOver(w, 0), "");
        EXPECT_EQ(modals.shown().size(), shownBefore);
        EXPECT_EQ(count("临时结帐单"), 0);
        // Asked once for the hand-over that succeeded and once for the one that was refused.
        EXPECT_EQ(password.asked.size(), 2);

        // A discount card with a password is not asked for it.
        EXPECT_EQ(handOver(w, 1), "张三(折扣卡)|当前积分：|37|宾客支付：");
        EXPECT_EQ(password.asked.size(), 2);
        control<QToolButton>(w, "SpeedButton6")->click();
    });
    // Handing a bill over takes nothing from the card; the balance would change at settlement,
    // which this test does not reach.
    EXPECT_EQ(scalar("select [储值卡余额] from [会员信息] where [会员编号]='M001'").toDouble(),
              500);
}

TEST_F(CreditBillTest, ABathFeeCardChoosesItsLinesFirst) {
    execute("update [会员信息] set [密码]='stored-one-way' where [会员编号]='M003'");
    open([this](QWidget* w) {
        // No "002" or "003" line: the card-item window opens with no rows;
        // cancelling it shows the cashier window with the card's labels.
        modals.on("TjcjzdForm", [this](QWidget* items) {
            EXPECT_EQ(items->windowTitle(), "预结帐单中的浴资消费项目");
            EXPECT_EQ(count("临时计次结帐单"), 0);
            // The steps come in a fixed order: password, copying the lines, the card-item window,
            // then the cashier window.
            EXPECT_EQ(count("临时结帐单"), 1) << "the credit bill's line is already handed over";
            control<QPushButton>(items, "BitBtn2")->click();
        });
        // A bath-fee card holds a number of uses and not money, so its 4 appears without decimals
        // under the title for uses.
        EXPECT_EQ(handOver(w, 2), "张小五(浴资卡)|  卡次数：|4|宾客支付：");
        EXPECT_EQ(password.asked, QStringList{"stored-one-way"}) << "asked before the hand-over";
        EXPECT_TRUE(form().CreditBillMode);
        EXPECT_EQ(text("Label17"), "ZD202403140003");
        const QStringList shown = modals.shown();
        // The list window and any earlier ones are recorded too, so just the last two names are
        // compared.
        EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{"TjcjzdForm", "TsyjzForm"}));

        // Its password not given: neither window opens.
        password.confirms = false;
        EXPECT_EQ(handOver(w, 2), "");
        // `shown` was copied before the refused hand-over, so an equal size means that neither
        // window was opened.
        EXPECT_EQ(modals.shown().size(), shown.size());
        control<QToolButton>(w, "SpeedButton6")->click();
    });
}

TEST_F(CreditBillTest, AConfirmedCardChoicePaysTheCreditBillByCombinedPayment) {
    // An item with code "002" is what the card can pay for; without one the card-item window opens
    // with no rows, as in the test before.
    line("ZD202403140003", "A03", "002", "搓澡", 30, 1, 30);
    // Raises the bill's total from 60 to 90, so that it still equals the sum of its lines.
    execute("update [结帐单] set [消费金额]=90 where [帐单号]='ZD202403140003'");
    open([this](QWidget* w) {
        select(w, 2);
        modals.on("TjcjzdForm", [this](QWidget* items) {
            EXPECT_EQ(count("临时计次结帐单"), 1);
            control<QPushButton>(items, "BitBtn1")->click();
        });
        // Both scripts are registered before the click, because the combined payment opens as soon
        // as the card choice is confirmed, with no step between them in which to add one.
        modals.on("TlhjzForm", [](QWidget* combined) {
            // Of the 90.00 in total, the card covers the 30.00 of the chosen line and 60.00
            // remains to be paid.
            EXPECT_EQ(control<MoneyEdit>(combined, "CurrencyEdit1")->text(), "90.00");
            EXPECT_EQ(control<MoneyEdit>(combined, "CurrencyEdit7")->text(), "30.00");
            EXPECT_EQ(control<MoneyEdit>(combined, "CurrencyEdit6")->text(), "60.00");
            control<QCheckBox>(combined, "CheckBox1")->click();
            control<QPushButton>(combined, "BitBtn3")->click();
        });
        control<QToolButton>(w, "SpeedButton2")->click();
        const QStringList shown = modals.shown();
        EXPECT_EQ(shown.mid(shown.size() - 2), (QStringList{"TjcjzdForm", "TlhjzForm"}))
            << "the cashier window is not shown";
        EXPECT_EQ(listed(w), (QStringList{"M001", "M002"})) << "the paid bill left the list";
        control<QToolButton>(w, "SpeedButton6")->click();
    });
    EXPECT_TRUE(prompts.texts().contains("确定要结帐吗？"));
    // SQLite writes a real number joined into text with its decimal, hence "30.0". The amount
    // received is the 60 in cash; the 30 covered by the card is kept apart from it.
    EXPECT_EQ(scalar("select [结帐状态]||'/'||[计次卡]||'/'||[现金]||'/'||[实收金额] from [结帐单] "
                     "where [帐单号]='ZD202403140003'")
                  .toString(),
              "已结帐/30.0/60.0/60.0");
    // The card goes from 4 to 3: it loses one use for the one item, not the item's price of 30.
    EXPECT_EQ(scalar("select [储值卡余额] from [会员信息] where [会员编号]='M003'").toDouble(), 3)
        << "one bath-fee use";
    // The three credit bills and the settled one from the set-up: paying updates the existing row.
    EXPECT_EQ(count("结帐单"), 4) << "the credit bill's own row, no new one";
}

TEST_F(CreditBillTest, AMemberWhoNoLongerExistsIsRefused) {
    open([this](QWidget* w) {
        // A successful hand-over first fills the cashier window with another member's labels,
        // which are what a failed one could wrongly show.
        EXPECT_EQ(handOver(w, 1), "张三(折扣卡)|当前积分：|37|宾客支付：");
        execute("delete from [会员信息] where [会员编号]='M001'");
        // Removes the lines of the first hand-over, so the later count shows whether the refused
        // one copied any.
        ResetScratchTable("临时结帐单", vexmorDMForm->ADODS_tmpjzd);
        EXPECT_EQ(handOver(w, 0), "") << "not shown with the previous member's labels";
        EXPECT_EQ(prompts.texts(), QStringList{"该会员编号或联系电话不存在！"});
        EXPECT_EQ(prompts.last().kind, PromptKind::Warning);
        EXPECT_EQ(count("临时结帐单"), 0);
        // Still the number of the first bill: the refusal comes before the cashier window is
        // touched.
        EXPECT_EQ(text("Label17"), "ZD202403140001");
        control<QToolButton>(w, "SpeedButton6")->click();
    });
}

TEST_F(CreditBillTest, SearchRefreshAndPrint) {
    open([this](QWidget* w) {
        auto* search = control<QLineEdit>(w, "Edit1");
        // The blanks around the text are dropped and the rest is matched as part of the name,
        // which finds 张三 and 张小五.
        search->setText(" 张 ");
        control<QToolButton>(w, "SpeedButton1")->click();
        EXPECT_EQ(listed(w), (QStringList{"M002", "M003"}));
        EXPECT_EQ(details(w), (QStringList{"啤酒", "果盘"})) << "the current row's lines";

        control<QToolButton>(w, "SpeedButton4")->click();
        ASSERT_EQ(previews.count(), 1);
        const RenderedReport& printed = previews.last();
        // The totals cover just the two rows found: deposits 20 + 0 = 20.00, amounts 180 + 60 =
        // 240.00, reductions 10 + 0 = 10.00.
        for (const char* t :
             {"挂  帐  单", "会员编号", "结算时间", "记录数：2", "M002", "张小五(浴资卡)", "20.00",
              "240.00", "10.00", "------", "--------", "2024-03-14 22:10"}) {
            EXPECT_TRUE(printed.hasText(t)) << t;
        }
        EXPECT_FALSE(printed.hasText("M001")) << "only the filtered rows";
        // 180 + 95.5 = 275.50 would be a sum that includes the filtered-out bill of M001.
        EXPECT_FALSE(printed.hasText("275.50"));

        // The asterisk and the quote are searched for literally and occur in no bill, so they find
        // nothing; "M00" finds all three through the member number.
        for (const char* literal : {"*", "'", "M00"}) {
            search->setText(literal);
            control<QToolButton>(w, "SpeedButton1")->click();
            EXPECT_EQ(listed(w).size(), QString(literal) == "M00" ? 3 : 0) << literal;
        }
        search->setText("张三");
        control<QToolButton>(w, "SpeedButton1")->click();
        EXPECT_EQ(listed(w), QStringList{"M002"});
        control<QToolButton>(w, "SpeedButton3")->click();
        EXPECT_EQ(listed(w), (QStringList{"M001", "M002", "M003"})) << "刷新 drops the filter";
        search->clear();
        // An empty search is no filter, so it lists every credit bill.
        control<QToolButton>(w, "SpeedButton1")->click();
        EXPECT_EQ(listed(w).size(), 3);
        control<QToolButton>(w, "SpeedButton6")->click();
    });
    // A new opening shows every credit bill again.
    open([](QWidget* w) {
        EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "");
        EXPECT_EQ(listed(w).size(), 3);
    });
}

TEST_F(CreditBillTest, AnEmptyList) {
    execute("delete from [结帐单] where [结帐状态]='挂帐'");
    open([this](QWidget* w) {
        EXPECT_EQ(listed(w), QStringList{});
        // The details query is open even with no current bill, which is what gives the empty grid
        // its columns.
        EXPECT_TRUE(vexmorDMForm->ADOQ_jzqdcx.isOpen());
        EXPECT_EQ(details(w), QStringList{});
        EXPECT_EQ(control<QTableView>(w, "DBGrid2")->model()->columnCount(), 12)
            << "the details open on no row, titles shown";
        const int shownBefore = modals.shown().size();
        control<QToolButton>(w, "SpeedButton2")->click();
        // With no row there is no cell to double-click, so the signal is emitted by hand with an
        // invalid index, which the window has to ignore.
        emit control<QTableView>(w, "DBGrid1")->doubleClicked({});
        EXPECT_EQ(modals.shown().size(), shownBefore) << "结账 does nothing";
        control<QToolButton>(w, "SpeedButton4")->click();
        ASSERT_EQ(previews.count(), 1);
        // An empty list can still be printed; the report then shows a count of 0.
        EXPECT_TRUE(previews.last().hasText("记录数：0"));
    });
    EXPECT_TRUE(prompts.empty());
}

TEST_F(CreditBillTest, APaidCreditBillLeavesTheList) {
    open([this](QWidget* w) {
        // Brings the row into view and makes it current, which doubleClick() relies on.
        select(w, 1);
        modals.on("TsyjzForm", [this](QWidget* cashier) {
            // Settling asks for confirmation during the click that follows, so the answer is set
            // first.
            prompts.answer(true);
            control<QPushButton>(cashier, "BitBtn1")->click();
        });
        // A double click hands the bill over just as "结账" does, and returns after the cashier
        // window has settled it and closed.
        doubleClick(w, 1);
        // The cash recorded is 150 due + 20 deposit = 170, because the deposit taken earlier
        // counts as part of the payment.
        EXPECT_EQ(scalar("select [结帐状态]||'/'||[现金]||'/'||[收款人] from [结帐单] where "
                         "[帐单号]='ZD202403140001'")
                      .toString(),
                  "已结帐/170.0/超级用户")
            << "cash is the amount due and the deposit";
        EXPECT_EQ(listed(w), (QStringList{"M001", "M003"})) << "the list read again";
        // With the paid row gone, the details must belong to the new first row, M001, and not to
        // the bill just paid.
        EXPECT_EQ(details(w), (QStringList{"搓澡", "啤酒"})) << "the lines of its first row";
        control<QToolButton>(w, "SpeedButton6")->click();
    });
    // The set-up stored five lines. Those of a credit bill are already in this table, so settling
    // it must not add them a second time.
    EXPECT_EQ(count("结帐清单"), 5) << "no line written again";
}

}  // namespace
