/*
 * Makes a step that follows a commit throw, and checks that the sale, settlement or voucher is in
 * its table once, that the committing window closes as accepted and that the failure is reported.
 * One table of cases drives the windows through scripted modals. The loop below it runs each case,
 * counts the row it wrote and looks at the error reports added since the case began. The cases run
 * in order over one database, so each writes a row that its own condition can pick out. The
 * throwing preview is a fixture member and stays installed for the whole test.
 */
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <stdexcept>

#include "cashier/combined_payment_window.h"
#include "cashier/credit_bill_window.h"
#include "cashier/voucher_dialog.h"
#include "cashier/voucher_list.h"
#include "counter_sale_fixture.h"

namespace cashiertest {
namespace {

// A preview that fails as a printer that is gone does.
class FailingPreview : public PreviewSeam {
  public:
    // SetPreviewSeam hands back the seam it replaces, which is kept so that the destructor can
    // install it again.
    FailingPreview() : previous_(SetPreviewSeam(this)) {}
    ~FailingPreview() override { SetPreviewSeam(previous_); }
    // A copy would put previous_ back when it dies and so end the replacement while the first
    // object still lives.
    FailingPreview(const FailingPreview&) = delete;
    FailingPreview& operator=(const FailingPreview&) = delete;
    void show(RenderedReport) override { throw std::runtime_error("打印机不可用"); }

  private:
    // Not owned. It must outlive this object, because the destructor installs it again.
    PreviewSeam* previous_;
};

// A step after the commit that fails (the receipt, a list reload) is
// reported, the steps after it still run and the window closes as after
// success, over a sale or settlement written once.
class AfterCommitTest : public CounterSaleFixture {
  protected:
    void SetUp() override {
        CounterSaleFixture::SetUp();
        AddOpenBill(db(), {.bill = "KD1", .wristband = "A01"});
        AddLine(db(), {.bill = "KD1",
                       .wristband = "A01",
                       .code = "G1",
                       .item = "啤酒",
                       .price = 30,
                       .quantity = 2});
        goods("G1", "可乐", 12.5);
        AddMember(db(), {.number = "M002", .name = "李四", .card = "折扣卡"});
        // A credit bill of 80 that is already in the settlement table. The reload case pays it and
        // then looks for the same number in the state 已结帐.
        InsertRow(db(), "结帐单",
                  {{"帐单号", "ZD202403140001"},
                   {"手牌号", "A09"},
                   {"消费金额", 80},
                   {"结帐状态", "挂帐"},
                   {"会员编号", "M002"},
                   {"会员姓名", "李四(折扣卡)"}});
    }
    // Looking the control up as QAbstractButton lets one helper press push buttons, tool buttons
    // and check boxes.
    static void click(QWidget* w, const char* button) {
        control<QAbstractButton>(w, QString::fromLatin1(button))->click();
    }
    // Presses the button that commits, and checks the window closed at once.
    static void commitAndClose(QWidget* w, const char* button) {
        click(w, button);
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
        // The cast is unchecked, so `w` must be a QDialog.
        EXPECT_EQ(static_cast<QDialog*>(w)->result(), QDialog::Accepted);
    }
    // `sql` is what follows "from": the table and, if wanted, its where clause.
    int rows(const QString& sql) { return scalar("select count(*) from " + sql).toInt(); }

    // Built with the test object, so it is in place before SetUp, and destroyed before the members
    // of the base class.
    FailingPreview failingPreview;
    RecordingErrorReports reports;
};

TEST_F(AfterCommitTest, AFailingStepIsReportedAndTheWindowStillCloses) {
    Query& voucherList = vexmorDMForm->ADODS_djq;
    const QString voucherSql = voucherList.sql();
    const struct {
        const char* name;
        std::function<void()> run;
        QString writtenOnce;  // the rows that must be there once
        const char* reported;
    } cases[] = {
        {"the receipt of a direct settlement",
         [&] { prepare("A01", false, [](QWidget* w) { commitAndClose(w, "BitBtn1"); }); },
         "[结帐单] where [手牌号]='A01'", "打印机不可用"},
        {"the receipt of a combined payment",
         [&] {
             // A bill of its own, since the first case has already settled A01.
             AddOpenBill(db(), {.bill = "KD2", .wristband = "A02"});
             AddLine(
                 db(),
                 {.bill = "KD2", .wristband = "A02", .code = "G1", .item = "啤酒", .price = 30});
             // The script must be registered before prepare, because the combined window opens
             // from inside the cashier window's script.
             modals.on("TlhjzForm", [](QWidget* w) {
                 click(w, "CheckBox1");
                 commitAndClose(w, "BitBtn3");
             });
             prepare("A02", false, [](QWidget* w) {
                 click(w, "BitBtn2");
                 EXPECT_FALSE(w->isVisible()) << "the cashier window closes with it";
             });
         },
         "[结帐单] where [手牌号]='A02'", "打印机不可用"},
        {"the receipt of a counter sale",
         [&] {
             add("G1", "2");
             checkout([](TposjzForm* w) { commitAndClose(w, "BitBtn1"); });
             EXPECT_EQ(count("临时销售单"), 0) << "the counter-sales window is reset all the same";
         },
         "[结帐单] where [手牌号]='possp'", "打印机不可用"},
        {"the credit-bill lists reloaded after a payment",
         [&] {
             // Stands in for the console's reload and throws once the payment is written.
             form().ReopenCreditBillLists = [] { throw std::runtime_error("列表不可用"); };
             modals.on("TgzdjzForm", [&](QWidget* w) {
                 modals.on("TsyjzForm",
                           [](QWidget* cashier) { commitAndClose(cashier, "BitBtn1"); });
                 click(w, "SpeedButton2");
             });
             windows->GzdjzForm->OpenCreditBills();
         },
         "[结帐单] where [帐单号]='ZD202403140001' and [结帐状态]='已结帐'", "列表不可用"},
        {"the voucher register reopened after an issue",
         [&] {
             // The register's statement no longer reads: reopening it fails.
             voucherList.setSql("select * from [无此表]");
             modals.on<TffdjqForm>([](TffdjqForm* w) {
                 control<QLineEdit>(w, "Edit1")->setText("1001");
                 control<QLineEdit>(w, "Edit2")->setText("1001");
                 control<MoneyEdit>(w, "CurrencyEdit1")->setValue(50);
                 commitAndClose(w, "BitBtn1");
             });
             click(windows->DjqglForm.get(), "SpeedButton1");
             // Puts the statement back so that the broken one does not outlast this case.
             voucherList.setSql(voucherSql);
         },
         "[代金券] where [代金券编号]=1001", "no such table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reports pile up over the cases. The count taken here lets mid() below return those of
        // this case alone.
        const qsizetype before = reports.messages().size();
        c.run();
        EXPECT_EQ(rows(c.writtenOnce), 1) << c.writtenOnce.toStdString();
        const QStringList reported = reports.messages().mid(before);
        ASSERT_FALSE(reported.isEmpty());
        // The first new report is the one compared, because a later step of the same case may fail
        // and add its own.
        EXPECT_TRUE(reported.first().contains(QString::fromUtf8(c.reported)))
            << reported.join('|').toStdString();
        // This prompt belongs to a write that was rolled back. After a commit it would make the
        // cashier settle a second time.
        EXPECT_FALSE(prompts.texts().contains("操作失败，请重新结账！"));
    }
}

}  // namespace
}  // namespace cashiertest
