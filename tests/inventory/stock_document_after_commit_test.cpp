// What follows a saved stock document, staged lines handed to a document or
// a payment to a supplier runs step by step: a step that throws (here a list
// whose reload fails) is reported once, the rest still runs, the window
// closes as after success and what was written is written once.
#include <QAbstractItemModel>
#include <QComboBox>
#include <stdexcept>

#include "inventory/document_query_window.h"
#include "inventory/stock_document_window.h"
#include "inventory_fixture.h"

namespace inventory_test {
namespace {

const QDate kToday(2024, 3, 15);
const char* const kFailure = "the list would not reload";

// Makes the next reload of the grid's list throw, once, while it lives.
class FailingReload {
  public:
    // The handler runs inside the model's reset signal, so the exception comes out of whichever
    // step reloaded the list. The window is the connection's context, which drops the handler if
    // the window goes first.
    FailingReload(QWidget* window, const QString& grid)
        : connection_(QObject::connect(control<QTableView>(window, grid)->model(),
                                       &QAbstractItemModel::modelReset, window, [this] {
                                           // Set before the throw, so a second reset in the same
                                           // scope passes and one failure gives one message.
                                           if (failed_) return;
                                           failed_ = true;
                                           throw std::runtime_error(kFailure);
                                       })) {}
    // The handler holds this object's address, so it must be cut off before the object goes; a
    // later reset would otherwise run it on a dead object.
    ~FailingReload() { QObject::disconnect(connection_); }
    FailingReload(const FailingReload&) = delete;
    FailingReload& operator=(const FailingReload&) = delete;

  private:
    bool failed_ = false;
    QMetaObject::Connection connection_;
};

class StockDocumentAfterCommitTest : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        clock.set(QDateTime(kToday, QTime(10, 30, 0)));
        AddGoods("G1", "可乐", 2, 10);
        test_rows::AddWarehouseStock(db(), {.code = "G1", .warehouse = "主仓库", .quantity = 10});
    }
};

TEST_F(StockDocumentAfterCommitTest, AFailingListAfterTheSaveLeavesOneDocumentAndClosesTheWindow) {
    const QList<StockDocumentWindow*> documents = {windows->CgjhForm.get(), windows->CgthForm.get(),
                                                   windows->KcdbForm.get(),
                                                   windows->BsbyForm.get()};
    int saved = 0;
    for (StockDocumentWindow* w : documents) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->OpenNewDocument();
        AddLines(w, {{"G1", "3"}});
        // The final 7 in 主仓库 holds only if the transfer leaves that warehouse's quantity as it
        // was.
        if (w->Kind().type == StockDocumentType::Transfer) {
            control<QComboBox>(w, "ComboBox1")->setCurrentIndex(0);
        }
        // The error list grows over the loop, so only what this window adds is compared.
        const qint64 errorsBefore = errors.messages().size();
        {
            // Made after the lines are in, so that a reload while composing cannot use up its one
            // throw.
            FailingReload failing(w, "DBGrid1");
            prompts.answer(true);
            control<QPushButton>(w, "BitBtn5")->click();
        }
        ++saved;
        EXPECT_EQ(errors.messages().mid(errorsBefore), QStringList{kFailure});
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_FALSE(vexmorDMForm->ADODS_tmphd.isOpen());
        EXPECT_FALSE(vexmorDMForm->ADODS_ghs.isOpen()) << "the step after the failure ran";
        // Each document has one line, so headers and lines both count 1, 2, 3, 4; a second write
        // by the same click would break the step.
        EXPECT_EQ(count("select count(*) from [单据汇总]"), saved);
        EXPECT_EQ(count("select count(*) from [单据明细]"), saved);
    }
    // Purchase +3, return -3, transfer none, loss -3.
    EXPECT_DOUBLE_EQ(OnHand("G1"), 7);
    EXPECT_DOUBLE_EQ(WarehouseStock("G1", "主仓库"), 7);
}

TEST_F(StockDocumentAfterCommitTest, AFailingListAfterTheHandOverLeavesTheLinesHandedOnce) {
    TcgjhForm* w = windows->CgjhForm.get();
    w->OpenNewDocument();
    // The picker opens inside the click on BitBtn1 below, so its handler has to be registered
    // first.
    modals.on<TcgjhzjspForm>([this](TcgjhzjspForm* picker) {
        Pick(picker, "G1", "3");
        FailingReload failing(picker, "DBGrid2");
        control<QPushButton>(picker, "BitBtn2")->click();
        EXPECT_EQ(picker->result(), QDialog::Accepted);
    });
    control<QPushButton>(w, "BitBtn1")->click();
    EXPECT_EQ(errors.messages(), QStringList{kFailure});
    EXPECT_EQ(count("select count(*) from [临时货单]"), 1);
    // 3 x 2 = 6: the document's total is brought up to date although the picker's list failed.
    EXPECT_DOUBLE_EQ(control<MoneyEdit>(w, "CurrencyEdit1")->value(), 6);
    EXPECT_FALSE(vexmorDMForm->ADODS_jhsp.isOpen()) << "the step after the failure ran";
}

TEST_F(StockDocumentAfterCommitTest, AFailingListAfterAPaymentLeavesItBookedOnce) {
    Query q(db(),
            "insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[应付帐款],[已付帐款],"
            "[应收帐款],[已收帐款]) values(:d,'JH1','进货','甲',100,40,0,0)");
    q.bindDate("d", kToday);
    q.exec();
    TdjcxForm* query = windows->DjcxForm.get();
    query->Prepare();
    PickRow(query, "DBGrid1", 0);
    QDialog* dialog = nullptr;
    modals.on<TyfysForm>([&dialog](TyfysForm* d) {
        dialog = d;
        // 40 already paid plus 60 makes the 100 checked at the end; a payment booked twice would
        // give 160.
        control<MoneyEdit>(d, "CurrencyEdit1")->setValue(60);
        control<QPushButton>(d, "BitBtn1")->click();
    });
    {
        // The failing list is the query window's own, not the dialog's. It stays armed while the
        // dialog runs, since that happens within the click.
        FailingReload failing(query, "DBGrid1");
        control<QPushButton>(query, "BitBtn3")->click();
    }
    EXPECT_EQ(errors.messages(), QStringList{kFailure});
    ASSERT_NE(dialog, nullptr);
    // Read after the click has returned, so the dialog has to outlive its own closing.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(scalar("select [已付帐款] from [单据汇总] where [单号]='JH1'").toDouble(),
                     100);
}

}  // namespace
}  // namespace inventory_test
