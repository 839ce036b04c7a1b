/*
 * Checks the document query window against header rows in [单据汇总] and line rows in [单据明细], with the
 * clock held on one day. Tests insert their rows first and then call Prepare(), which loads the
 * documents of that day; later queries are started through the window's own controls. Dialogs are
 * modal, so their handlers are registered before the click that opens them. The last test goes the
 * whole way round: it saves a document of each kind, finds it by query and reopens it for reading.
 */
#include <QDateEdit>

#include "core/money.h"
#include "inventory/document_query_window.h"
#include "inventory/goods_launcher_window.h"
#include "inventory/stock_document_save.h"
#include "inventory/stock_document_window.h"
#include "inventory_fixture.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/time_mask_edit.h"

namespace inventory_test {
namespace {

// The clock is set to this day, so it is also the period the window starts with.
const QDate kToday(2024, 3, 15);

class DocumentQueryTest : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        clock.set(QDateTime(kToday, QTime(10, 30, 0)));
    }
    TdjcxForm* query() { return windows->DjcxForm.get(); }
    // The receivable pair defaults to zero, so a plain purchase needs only the payable pair. The
    // open amount is the difference within a pair: payable 100 and paid 40 leave 60.
    void AddHeader(const QString& number, const QString& type, const QDate& date, double payable,
                   double paid, double receivable = 0, double received = 0) {
        Query q(db(),
                "insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[应付帐款],[已付帐款],"
                "[应收帐款],[已收帐款]) values(:d,:n,:t,'甲',:a,:b,:c,:e)");
        q.bindDate("d", date);
        q.bindText("n", number);
        q.bindText("t", type);
        q.bindDouble("a", payable);
        q.bindDouble("b", paid);
        q.bindDouble("c", receivable);
        q.bindDouble("e", received);
        q.exec();
    }
    // Quantity 2 and amount 5 are fixed; the printed "5.00" in the period test is this amount.
    void AddLine(const QString& number, const QString& type, const QString& name,
                 const QDateTime& at) {
        Query q(db(),
                "insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[数量],"
                "[金额],[时间]) values(:n,:t,'G1',:m,2,5,:s)");
        q.bindText("n", number);
        q.bindText("t", type);
        q.bindText("m", name);
        q.bindDateTime("s", at);
        q.exec();
    }
    // Asks the grid's delegate for the row's text colour instead of inspecting painted pixels. The
    // cast gives null if the grid carries another kind of delegate.
    bool RowIsRed(int row) {
        auto* delegate = qobject_cast<GridLookDelegate*>(
            control<QTableView>(query(), "DBGrid1")->itemDelegate());
        return delegate->look().rowTextColor(row) == QColor(255, 0, 0);
    }
    // Enters the amount and confirms. It acts on the row that is current in DBGrid1, so the caller
    // picks one beforehand.
    void Pay(const char* button, double amount) {
        modals.on<TyfysForm>([amount](TyfysForm* d) {
            control<MoneyEdit>(d, "CurrencyEdit1")->setValue(amount);
            control<QPushButton>(d, "BitBtn1")->click();
        });
        control<QPushButton>(query(), button)->click();
    }
};

TEST_F(DocumentQueryTest, OpenBalancesAreRedAtCentPrecision) {
    struct Case {
        const char* number;
        double payable, paid, receivable, received;
        bool red;
    };
    // A4 is the precision case: 0.1 + 0.2 is slightly more than 0.30 as a double, yet the two are
    // equal in cents and the row must not be red. A5 is open on the receivable side alone, with 30
    // left. All share one date and are listed by number, so grid row and array index agree.
    const Case cases[] = {
        {"A1", 100, 40, 0, 0, true}, {"A2", 100, 100, 0, 0, false},
        {"A3", 0, 0, 0, 0, false},   {"A4", 0.30, 0.1 + 0.2, 0, 0, false},
        {"A5", 0, 0, 50, 20, true},
    };
    for (const Case& c : cases) {
        AddHeader(c.number, "进货", kToday, c.payable, c.paid, c.receivable, c.received);
    }
    query()->Prepare();
    ASSERT_EQ(GridRows(query(), "DBGrid1"), 5);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(RowIsRed(row), cases[row].red) << cases[row].number;
}

TEST_F(DocumentQueryTest, PaymentsAddTheAmountAndRecolourTheRow) {
    AddHeader("JH1", "进货", kToday, 100, 40);
    AddHeader("TH1", "退货", kToday, 0, 0, 30, 0);
    AddHeader("DB1", "调拨", kToday, 0, 0);
    query()->Prepare();
    // Rows by [日期], [单号]: DB1, JH1, TH1.
    PickRow(query(), "DBGrid1", 1);
    EXPECT_TRUE(RowIsRed(1));
    modals.on<TyfysForm>([](TyfysForm* d) {
        EXPECT_EQ(d->windowTitle(), "应付帐款");
        EXPECT_EQ(control<QLabel>(d, "Label2")->text(), "应付帐款：");
        EXPECT_EQ(control<QLabel>(d, "Label3")->text(), "本次付款：");
        EXPECT_EQ(control<QLabel>(d, "Label4")->text(), "JH1");
        // 100 payable less 40 paid.
        EXPECT_EQ(control<QLabel>(d, "Label5")->text(), "60.00");
        EXPECT_EQ(d->PaymentDirection, 1);
        control<MoneyEdit>(d, "CurrencyEdit1")->setValue(60);
        control<QPushButton>(d, "BitBtn1")->click();
    });
    control<QPushButton>(query(), "BitBtn3")->click();
    EXPECT_DOUBLE_EQ(scalar("select [已付帐款] from [单据汇总] where [单号]='JH1'").toDouble(),
                     100);
    // 40 + 60 meets the payable of 100, so nothing is open.
    EXPECT_FALSE(RowIsRed(1));
    Pay("BitBtn3", 10);  // more than is open: accepted as entered
    EXPECT_DOUBLE_EQ(scalar("select [已付帐款] from [单据汇总] where [单号]='JH1'").toDouble(),
                     110);
    // 110 against 100 is a difference too, so an overpaid row turns red again. The row was not
    // picked anew between payments: the selection has to stay on JH1.
    EXPECT_TRUE(RowIsRed(1));
    // A negative amount takes back part of a payment: 110 - 5 = 105.
    Pay("BitBtn3", -5);
    EXPECT_DOUBLE_EQ(scalar("select [已付帐款] from [单据汇总] where [单号]='JH1'").toDouble(),
                     105);
    // Leaving the dialog by its other button writes nothing, so the paid amount stays at 105.
    modals.on<TyfysForm>([](TyfysForm* d) { control<QPushButton>(d, "BitBtn2")->click(); });
    control<QPushButton>(query(), "BitBtn3")->click();
    EXPECT_DOUBLE_EQ(scalar("select [已付帐款] from [单据汇总] where [单号]='JH1'").toDouble(),
                     105);

    // TH1 has only a receivable. The payment button answers with a prompt, while the receipt
    // button opens the same dialog class with other captions and books to [已收帐款].
    PickRow(query(), "DBGrid1", 2);
    prompts.clear();
    control<QPushButton>(query(), "BitBtn3")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"本项目无需付款！"});
    modals.on<TyfysForm>([](TyfysForm* d) {
        EXPECT_EQ(d->windowTitle(), "应收账款");
        EXPECT_EQ(control<QLabel>(d, "Label3")->text(), "本次收款：");
        control<MoneyEdit>(d, "CurrencyEdit1")->setValue(30);
        control<QPushButton>(d, "BitBtn1")->click();
    });
    control<QPushButton>(query(), "BitBtn4")->click();
    EXPECT_DOUBLE_EQ(scalar("select [已收帐款] from [单据汇总] where [单号]='TH1'").toDouble(), 30);

    // DB1 has neither a payable nor a receivable, so both buttons refuse.
    PickRow(query(), "DBGrid1", 0);
    prompts.clear();
    control<QPushButton>(query(), "BitBtn3")->click();
    control<QPushButton>(query(), "BitBtn4")->click();
    EXPECT_EQ(prompts.texts(), (QStringList{"本项目无需付款！", "本项目无需收款！"}));
}

TEST_F(DocumentQueryTest, PeriodsIncludeBothEndsAndTypeAndKeywordNarrow) {
    AddHeader("JH202403140001", "进货", kToday.addDays(-1), 0, 0);
    AddHeader("JH202403150001", "进货", kToday, 0, 0);
    AddHeader("SY202403160001", "报损", kToday.addDays(1), 0, 0);
    // The two lines sit on the first and last second of the day and must both be found; the line
    // at midnight of the next day must not.
    AddLine("JH202403150001", "进货", "可乐", QDateTime(kToday, QTime(0, 0, 0)));
    AddLine("JH202403150001", "进货", "雪碧", QDateTime(kToday, QTime(23, 59, 59)));
    AddLine("SY202403160001", "报损", "可乐", QDateTime(kToday.addDays(1), QTime(0, 0, 0)));
    query()->Prepare();
    EXPECT_EQ(GridRows(query(), "DBGrid1"), 1);
    EXPECT_EQ(GridRows(query(), "DBGrid2"), 2);  // the lines of the first document
    EXPECT_EQ(GridRows(query(), "DBGrid3"), 2);  // both ends of today
    EXPECT_EQ(GridRows(query(), "DBGrid4"), 1);

    control<QDateEdit>(query(), "DateEdit1")->setDate(kToday.addDays(-1));
    control<QDateEdit>(query(), "DateEdit2")->setDate(kToday.addDays(1));
    control<QPushButton>(query(), "BitBtn1")->click();
    EXPECT_EQ(GridRows(query(), "DBGrid1"), 3);
    auto* type = control<QComboBox>(query(), "ComboBox1");
    type->setCurrentIndex(4);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it.
    emit type->activated(4);  // "报损" queries at once
    EXPECT_EQ(GridRows(query(), "DBGrid1"), 1);
    // Back to the entry that does not narrow by type. The keyword matches inside the number:
    // "0314" is found in JH202403140001 alone, and that document has no lines, so DBGrid2 is
    // empty.
    type->setCurrentIndex(0);
    control<QLineEdit>(query(), "Edit1")->setText("0314");
    control<QPushButton>(query(), "BitBtn1")->click();
    EXPECT_EQ(GridRows(query(), "DBGrid1"), 1);
    EXPECT_EQ(GridRows(query(), "DBGrid2"), 0);

    control<QLineEdit>(query(), "Edit1")->clear();
    // The period now ends before it starts. That gives an empty result, not an error, and the
    // lines of the document shown earlier must not linger in DBGrid2.
    control<QDateEdit>(query(), "DateEdit1")->setDate(kToday.addDays(1));
    control<QDateEdit>(query(), "DateEdit2")->setDate(kToday.addDays(-1));
    control<QPushButton>(query(), "BitBtn1")->click();
    EXPECT_EQ(GridRows(query(), "DBGrid1"), 0);
    EXPECT_EQ(GridRows(query(), "DBGrid2"), 0);

    PreviewRecorder previews;
    control<QPushButton>(query(), "BitBtn6")->click();
    EXPECT_TRUE(previews.last().hasText("单据信息报表"));
    // The report prints the dates as entered, without swapping them.
    EXPECT_TRUE(previews.last().hasText("查询日期：2024-03-16 至 2024-03-14"));
    EXPECT_TRUE(previews.last().hasText("记录数：0"));

    // The line query has its own period: the header dates are still reversed here, yet 雪碧 is
    // found.
    control<QLineEdit>(query(), "Edit2")->setText("雪");
    control<QPushButton>(query(), "BitBtn7")->click();
    EXPECT_EQ(GridRows(query(), "DBGrid3"), 1);
    control<QPushButton>(query(), "BitBtn9")->click();
    EXPECT_TRUE(previews.last().hasText("商品明细查询报表"));
    EXPECT_TRUE(previews.last().hasText("记录数：1"));
    EXPECT_TRUE(previews.last().hasText("5.00"));

    // An incomplete time reaches the error report and changes nothing.
    control<TimeMaskEdit>(query(), "MaskEdit1")->setText("12:3");
    EXPECT_THROW(control<QPushButton>(query(), "BitBtn7")->click(), std::invalid_argument);
}

TEST_F(DocumentQueryTest, ASavedDocumentReopensReadOnlyInItsKindsWindow) {
    AddGoods("G1", "可乐", 2.5, 10);
    test_rows::AddWarehouse(db(), {.code = "001", .name = "二号库"});
    const QDateTime picked(kToday, QTime(9, 0, 0));
    struct Case {
        StockDocumentType type;
        const char* window;
        const char* title;
    };
    // Loss and overflow share one window class, so the title is what tells them apart.
    const Case cases[] = {
        {StockDocumentType::Purchase, "TcgjhForm", "采购进货"},
        {StockDocumentType::PurchaseReturn, "TcgthForm", "采购退货"},
        {StockDocumentType::Transfer, "TkcdbForm", "库存调拨"},
        {StockDocumentType::Loss, "TbsbyForm", "商品报损"},
        {StockDocumentType::Overflow, "TbsbyForm", "商品报溢"},
    };
    for (const Case& c : cases) {
        // With the headers emptied, the query finds just the document of this round, and it is the
        // one BitBtn2 opens. The working table is emptied so that lines do not add up from kind to
        // kind.
        execute("delete from [单据汇总]");
        execute("delete from [临时货单]");
        // The working line has to exist before SaveStockDocument() runs, since the header carries
        // no lines. Its 4 x 2.5 = 10 agrees with the header's total.
        test_rows::AddWorkingLine(db(), {.code = "G1",
                                         .name = "可乐",
                                         .price = 2.5,
                                         .quantity = 4,
                                         .amount = 10,
                                         .at = picked});
        StockDocumentHeader h;
        h.type = c.type;
        h.date = kToday.addDays(-2);
        h.counterparty = "甲";
        h.warehouse = "二号库";
        h.sendingWarehouse = "主仓库";
        h.staff = "超级用户";
        h.total = 10;
        h.settled = 4;
        h.remark = "看";
        const QString number = SaveStockDocument(h);
        // Emptied again after saving, so a line seen in the reopened window must have been loaded
        // from the saved document.
        execute("delete from [临时货单]");

        query()->Prepare();
        // The document is dated two days back, outside the day Prepare() starts with, so the start
        // date is moved after that call.
        control<QDateEdit>(query(), "DateEdit1")->setDate(kToday.addDays(-2));
        control<QPushButton>(query(), "BitBtn1")->click();
        SCOPED_TRACE(c.window);
        // The handler captures this round's locals by reference, so the click that runs it has to
        // happen before the round ends.
        modals.on(QString::fromUtf8(c.window), [&](QWidget* w) {
            EXPECT_EQ(control<QLabel>(w, "Label1")->text(), QString::fromUtf8(c.title));
            EXPECT_EQ(control<QLabel>(w, "Label3")->text(), number);
            EXPECT_EQ(control<QDateEdit>(w, "DateEdit1")->date(), kToday.addDays(-2));
            // The saved remark comes back with a semicolon and possibly more text after it, hence
            // the comparison of the start only.
            EXPECT_TRUE(control<QLineEdit>(w, "Edit2")->text().startsWith("看;"));
            EXPECT_EQ(GridRows(w, "DBGrid1"), 1);
            // Reading mode shows as disabled buttons in each of the document windows.
            for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"}) {
                EXPECT_FALSE(control<QPushButton>(w, b)->isEnabled()) << b;
            }
            if (c.type == StockDocumentType::Purchase ||
                c.type == StockDocumentType::PurchaseReturn) {
                EXPECT_EQ(control<QLineEdit>(w, "Edit1")->text(), "甲");
                EXPECT_DOUBLE_EQ(control<MoneyEdit>(w, "CurrencyEdit1")->value(), 10);
                EXPECT_DOUBLE_EQ(control<MoneyEdit>(w, "CurrencyEdit2")->value(), 4);
            }
            if (c.type == StockDocumentType::Transfer) {
                EXPECT_EQ(control<QComboBox>(w, "ComboBox1")->currentIndex(), -1);
                // This is the sendingWarehouse of the header saved above.
                EXPECT_EQ(control<QComboBox>(w, "ComboBox2")->currentText(), "主仓库");
            }
            // In review a double-click on a line opens nothing.
            PickRow(w, "DBGrid1", 0);
            // Registering by class name yields a plain QWidget, so the cast relies on each window
            // named in the cases deriving from StockDocumentWindow.
            static_cast<StockDocumentWindow*>(w)->DBGrid1DblClick();
        });
        control<QPushButton>(query(), "BitBtn2")->click();
        // Also catches a window opened by the double-click, which would have been shown after this
        // one.
        EXPECT_EQ(modals.shown().last(), QString::fromUtf8(c.window));
        // Reopening puts the saved line back into the working table, which was empty before the
        // click.
        EXPECT_EQ(count("select count(*) from [临时货单]"), 1);
    }
    // The launcher's next document enables the buttons again.
    windows->CgjhForm->OpenNewDocument();
    EXPECT_TRUE(control<QPushButton>(windows->CgjhForm.get(), "BitBtn5")->isEnabled());
}

}  // namespace
}  // namespace inventory_test
