// Stock-document amounts: a quantity whose line amount, or a document whose
// total, would pass 99 999 999.99 is refused before anything is written, in
// each of the four document windows; what is written is rounded to cents.
#include <QComboBox>

#include "core/money.h"
#include "inventory/document_query_window.h"
#include "inventory/stock_document_limits.h"
#include "inventory/stock_document_save.h"
#include "inventory/stock_document_window.h"
#include "inventory_fixture.h"
#include "platform/ui/numeric_text.h"

namespace inventory_test {
namespace {

const QDate kToday(2024, 3, 15);

TEST(StockDocumentLimits, AQuantityFitsWhenItAndItsAmountFitAMoneyField) {
    const struct {
        double cost, quantity;
        bool fits;
    } cases[] = {
        {2, 49999999.995, true},   // 99 999 999.99
        {2, 49999999.999, false},  // 100 000 000.00
        {2, 99999999999, false},   // 199 999 999 998
        {2, -49999999.995, true},  // negative quantities stay
        {2, -50000000, false},    {0, 99999999.99, true},
        {0, 100000000, false},  // no money, but the stock it would move
        {99999999.99, 1, true},   {99999999.99, 1.01, false},
        {0.01, 0.5, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StockLineFits(c.cost, c.quantity), c.fits) << c.cost << " x " << c.quantity;
    }
    EXPECT_TRUE(StockTotalFits(99999999.99));
    EXPECT_TRUE(StockTotalFits(50000000.0 + 49999999.99));  // a hair above in doubles
    EXPECT_FALSE(StockTotalFits(100000000));
    EXPECT_FALSE(StockTotalFits(-100000000));
}

class StockDocumentAmountsTest : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        clock.set(QDateTime(kToday, QTime(10, 30, 0)));
        AddGoods("G1", "可乐", 2, 49);
        test_rows::AddWarehouseStock(db(), {.code = "G1", .warehouse = "主仓库", .quantity = 49});
    }
    // The four document windows.
    QList<StockDocumentWindow*> documentWindows() {
        return {windows->CgjhForm.get(), windows->CgthForm.get(), windows->KcdbForm.get(),
                windows->BsbyForm.get()};
    }
    // "确定" in the line editor with `quantity`; a refused one is cancelled.
    void answerEditor(const QString& quantity) {
        modals.on<TcgjhxgspForm>([quantity](TcgjhxgspForm* editor) {
            control<QLineEdit>(editor, "Edit1")->setText(quantity);
            control<QPushButton>(editor, "BitBtn1")->click();
            if (editor->result() != QDialog::Accepted) {
                control<QPushButton>(editor, "BitBtn2")->click();
            }
        });
    }
    qint64 stagedLines() { return count("select count(*) from [临时新增货单]"); }
    // The stock and the saved documents, without the working lines.
    QString StockAndDocuments() {
        return scalar(
                   "select (select group_concat([当前库存]) from [商品信息])||'|'||"
                   "(select group_concat([数量]) from [商品库存])||'|'||"
                   "(select count(*) from [单据汇总])||'|'||(select count(*) from [单据明细])")
            .toString();
    }
};

TEST_F(StockDocumentAmountsTest, QuantitiesPastTheLargestAmountAreRefusedInEveryDocument) {
    for (StockDocumentWindow* w : documentWindows()) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->OpenNewDocument();
        const bool money = w->Kind().money != DocumentMoney::None;
        const QString stock = StockAndDocuments();
        modals.on<TcgjhzjspForm>([&](TcgjhzjspForm* picker) {
            // The quantity of the fault: a payable of 199 999 999 998.
            prompts.clear();
            answerEditor("99999999999");
            control<QPushButton>(picker, "BitBtn1")->click();
            EXPECT_EQ(prompts.texts(), QStringList{kNotAQuantityText});
            EXPECT_EQ(stagedLines(), 0);
            // The largest line, then one cent more in a second line.
            answerEditor("49999999.995");
            control<QPushButton>(picker, "BitBtn1")->click();
            EXPECT_EQ(stagedLines(), 1);
            prompts.clear();
            answerEditor("0.005");
            control<QPushButton>(picker, "BitBtn1")->click();
            EXPECT_EQ(prompts.texts(), QStringList{kNotAQuantityText});
            EXPECT_EQ(stagedLines(), 1);
            // A negative quantity is allowed and brings the total back.
            answerEditor("-1");
            control<QPushButton>(picker, "BitBtn1")->click();
            EXPECT_EQ(stagedLines(), 2);
            control<QPushButton>(picker, "BitBtn2")->click();
        });
        control<QPushButton>(w, "BitBtn1")->click();
        EXPECT_EQ(StockAndDocuments(), stock) << "nothing but the working lines";
        EXPECT_EQ(count("select count(*) from [临时货单]"), 2);
        if (money) {
            EXPECT_DOUBLE_EQ(control<MoneyEdit>(w, "CurrencyEdit1")->value(), 99999997.99);
        }

        // A change of the first line past the largest total is refused and
        // leaves it as it was.
        PickRow(w, "DBGrid1", 0);
        prompts.clear();
        answerEditor("50000001");
        control<QPushButton>(w, "BitBtn2")->click();
        EXPECT_EQ(prompts.texts(), QStringList{kNotAQuantityText});
        EXPECT_DOUBLE_EQ(scalar("select [数量] from [临时货单] order by rowid limit 1").toDouble(),
                         49999999.995);
        if (money) {
            EXPECT_DOUBLE_EQ(control<MoneyEdit>(w, "CurrencyEdit1")->value(), 99999997.99);
        }

        // A working line that does not fit, however it came there, stops the
        // save before its question.
        test_rows::AddWorkingLine(db(), {.code = "G1",
                                         .name = "可乐",
                                         .price = 2,
                                         .quantity = 99999999999,
                                         .amount = 199999999998,
                                         .at = QDateTime(kToday, QTime(9, 0))});
        auto* receiving = control<QComboBox>(w, "ComboBox1");
        if (w->Kind().type == StockDocumentType::Transfer) receiving->setCurrentIndex(0);
        const QString composed = Snapshot();
        prompts.clear();
        control<QPushButton>(w, "BitBtn5")->click();
        EXPECT_EQ(prompts.texts(), QStringList{kNotAQuantityText});
        EXPECT_EQ(Snapshot(), composed);
        EXPECT_NE(w->result(), QDialog::Accepted);

        // Without it the document is saved, its payable the largest total.
        execute("delete from [临时货单] where [数量]=99999999999");
        prompts.answer(true);
        control<QPushButton>(w, "BitBtn5")->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    EXPECT_EQ(count("select count(*) from [单据汇总]"), 4);
    EXPECT_EQ(count("select count(*) from [单据明细] where abs([金额])>99999999.99"), 0);
    EXPECT_EQ(count("select count(*) from [单据汇总] where [应付帐款]=99999997.99"), 1);
    EXPECT_EQ(count("select count(*) from [单据汇总] where [应收帐款]=99999997.99"), 1);
}

// Money columns of the documents hold whole cents: a payment or receipt
// added to what was paid, and the amounts of a save.
TEST_F(StockDocumentAmountsTest, PaymentsAndSavesStoreWholeCents) {
    const struct {
        double paidBefore;
        QList<double> payments;
        double stored;
    } cases[] = {
        {0.1, {0.2}, 0.3},
        {0.1, {71.25}, 71.35},
        {0.3, {-0.1, -0.2}, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString number = QStringLiteral("JH%1").arg(++n);
        Query q(db(),
                "insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[应付帐款],[已付帐款],"
                "[应收帐款],[已收帐款]) values(:d,:n,'进货','甲',100,:p,0,0)");
        q.bindDate("d", kToday);
        q.bindText("n", number);
        q.bindDouble("p", c.paidBefore);
        q.exec();
        windows->DjcxForm->Prepare();
        auto* grid = control<QTableView>(windows->DjcxForm.get(), "DBGrid1");
        PickRow(windows->DjcxForm.get(), "DBGrid1", grid->model()->rowCount() - 1);
        for (const double payment : c.payments) {
            modals.on<TyfysForm>([payment](TyfysForm* d) {
                control<MoneyEdit>(d, "CurrencyEdit1")->setValue(payment);
                control<QPushButton>(d, "BitBtn1")->click();
            });
            control<QPushButton>(windows->DjcxForm.get(), "BitBtn3")->click();
        }
        Query stored(db(), "select [已付帐款]=:v from [单据汇总] where [单号]=:n");
        stored.bindDouble("v", c.stored);
        stored.bindText("n", number);
        stored.open();
        EXPECT_EQ(stored.field(0).asInt(), 1) << number.toStdString();
    }

    // The save: totals and line figures as whole cents.
    test_rows::AddWorkingLine(db(), {.code = "G1",
                                     .name = "可乐",
                                     .price = 0.1 + 0.2,
                                     .quantity = 1,
                                     .amount = 0.1 + 0.2,
                                     .at = QDateTime(kToday, QTime(9, 0))});
    StockDocumentHeader header;
    header.type = StockDocumentType::Purchase;
    header.date = kToday;
    header.counterparty = "甲";
    header.warehouse = "主仓库";
    header.total = 0.1 + 0.2;
    header.settled = 0.1 + 71.25;
    const QString number = SaveStockDocument(header);
    Query head(db(), "select [应付帐款]=0.3,[已付帐款]=71.35 from [单据汇总] where [单号]=:n");
    head.bindText("n", number);
    head.open();
    EXPECT_EQ(head.field(0).asInt(), 1);
    EXPECT_EQ(head.field(1).asInt(), 1);
    Query line(db(), "select [单价]=0.3,[金额]=0.3 from [单据明细] where [货单编号]=:n");
    line.bindText("n", number);
    line.open();
    EXPECT_EQ(line.field(0).asInt(), 1);
    EXPECT_EQ(line.field(1).asInt(), 1);
}

}  // namespace
}  // namespace inventory_test
