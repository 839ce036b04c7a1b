/*
 * Checks the saving of a stock document by calling SaveStockDocument directly, with no window
 * involved. The header is passed as an argument, but the lines are taken from the working table
 * 临时货单, so a test puts its lines there before it saves. The results are then read back from the
 * header, line and stock tables by the number the save returns. The save leaves the working lines
 * in place, which lets one line serve several saves and makes a test that wants a fresh start
 * empty the table itself.
 */
#include "inventory/stock_document_save.h"

#include <cmath>

#include "core/daily_number.h"
#include "inventory_fixture.h"
#include "platform/data/database_error.h"

namespace inventory_test {
namespace {

const QDate kToday(2024, 3, 15);
// Differs from the 10:30 of the test clock, so a line's time of picking cannot be mistaken for the
// time of the save.
const QDateTime kPicked(kToday, QTime(9, 12, 0));

class StockDocumentSaveTest : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        clock.set(QDateTime(kToday, QTime(10, 30, 0)));
        AddGoods("G1", "可乐", 2.5, 10);
        test_rows::AddWarehouseStock(db(), {.code = "G1", .warehouse = "主仓库", .quantity = 10});
    }
    // The spaces around the counterparty are deliberate: the stored name is expected without them.
    // Total and settled are left for the test to set.
    StockDocumentHeader Header(StockDocumentType type, const QDate& date = kToday) {
        StockDocumentHeader h;
        h.type = type;
        h.date = date;
        h.counterparty = "  甲供货商 ";
        h.warehouse = "主仓库";
        h.staff = "超级用户";
        return h;
    }
};

TEST_F(StockDocumentSaveTest, NumbersFollowTheKindAndTheDocumentDate) {
    struct Case {
        StockDocumentType type;
        QDate date;
        const char* number;
    };
    // A number is a prefix, the document date and a four-digit counter. The order of the rows
    // matters, as each save moves a counter on: the second purchase of the day gets 0002, while
    // the back-dated one starts at 0001 because its day has a counter of its own.
    const Case cases[] = {
        {StockDocumentType::Purchase, kToday, "JH202403150001"},
        {StockDocumentType::Purchase, kToday, "JH202403150002"},
        {StockDocumentType::Loss, kToday, "SY202403150001"},
        {StockDocumentType::Overflow, kToday, "SY202403150002"},  // loss and overflow share
        {StockDocumentType::Purchase, kToday.addDays(-1), "JH202403140001"},  // back-dated
        {StockDocumentType::PurchaseReturn, kToday, "TH202403150001"},
        {StockDocumentType::Transfer, kToday, "DB202403150001"},
    };
    test_rows::AddWorkingLine(
        db(),
        {.code = "G1", .name = "可乐", .price = 2.5, .quantity = 1, .amount = 2.5, .at = kPicked});
    for (const Case& c : cases) {
        EXPECT_EQ(SaveStockDocument(Header(c.type, c.date)), QString::fromUtf8(c.number));
    }
    // The back-dated document: its date, its counter day, and its line's time of picking.
    Query q(db(), "select [日期] from [单据汇总] where [单号]='JH202403140001'");
    q.open();
    EXPECT_EQ(q.field(0).asDate(), kToday.addDays(-1));
    EXPECT_EQ(count("select count(*) from [进货单号] where [单据号]='JH202403140001' and "
                    "[开单日期]='2024-03-14 00:00:00'"),
              1);
    // The line keeps its picking time of the 15th although its document is dated the 14th.
    Query line(db(), "select [时间] from [单据明细] where [货单编号]='JH202403140001'");
    line.open();
    EXPECT_EQ(line.field(0).asDateTime(), kPicked);
}

TEST_F(StockDocumentSaveTest, TheTenThousandthNumberOfADayIsRefusedAndNothingWritten) {
    // The counter already stands at 9999, the last value four digits can hold, so the next
    // purchase of that day has no number left.
    execute("insert into [进货单号] values('2024-03-15 00:00:00','JH202403159999')");
    test_rows::AddWorkingLine(
        db(),
        {.code = "G1", .name = "可乐", .price = 2.5, .quantity = 1, .amount = 2.5, .at = kPicked});
    // Taken after the working line is added, so the comparison shows only what the refused save
    // did.
    const QString before = Snapshot();
    EXPECT_THROW(SaveStockDocument(Header(StockDocumentType::Purchase)), DailyNumberExhausted);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(StockDocumentSaveTest, EachKindMovesTheStockByItsRule) {
    struct Case {
        const char* what;
        StockDocumentType type;
        const char* warehouse;
        const char* sending;
        double quantity;
        const char* code;
        double onHand;  // [当前库存] of G1 after
        double main;    // 主仓库 after (NaN: no row)
        double second;  // 二号库 after (NaN: no row)
        const char* remark;
        const char* counterparty;
    };
    // Stands for a missing warehouse row, which is not the same as a row holding 0.
    const double none = std::numeric_limits<double>::quiet_NaN();
    // G1 starts at 10 both in total and in 主仓库. A purchase of 4 gives 14, a return of 15 gives -5
    // and is not refused, and a transfer of 4 leaves the total at 10 but splits it into 6 and 4. A
    // transfer to the same warehouse takes 4 and adds 4, so nothing changes.
    const Case cases[] = {
        {"purchase", StockDocumentType::Purchase, "主仓库", "", 4, "G1", 14, 14, none,
         "备注;进货仓库:主仓库", "甲供货商"},
        {"purchase into a warehouse without a row", StockDocumentType::Purchase, "二号库", "", 4,
         "G1", 14, 10, 4, "备注;进货仓库:二号库", "甲供货商"},
        {"return below zero", StockDocumentType::PurchaseReturn, "主仓库", "", 15, "G1", -5, -5,
         none, "备注;退货仓库:主仓库", "甲供货商"},
        {"transfer into a missing row", StockDocumentType::Transfer, "二号库", "主仓库", 4, "G1",
         10, 6, 4, "备注;从主仓库调入二号库", "本单位"},
        {"transfer to itself", StockDocumentType::Transfer, "主仓库", "主仓库", 4, "G1", 10, 10,
         none, "备注;从主仓库调入主仓库", "本单位"},
        {"loss", StockDocumentType::Loss, "主仓库", "", 4, "G1", 6, 6, none, "备注;报损仓库:主仓库",
         "本单位"},
        {"overflow", StockDocumentType::Overflow, "主仓库", "", 4, "G1", 14, 14, none,
         "备注;报溢仓库:主仓库", "本单位"},
        {"negative purchase line", StockDocumentType::Purchase, "主仓库", "", -2, "G1", 8, 8, none,
         "备注;进货仓库:主仓库", "甲供货商"},
        {"code not in the goods", StockDocumentType::Purchase, "二号库", "", 3, "X9", 10, 10, none,
         "备注;进货仓库:二号库", "甲供货商"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts every case back to the same start. The counter table 进货单号 is not emptied, so
        // numbers run on from case to case and the checks use the returned number instead of a
        // fixed one.
        execute("delete from [商品库存]");
        execute("delete from [单据汇总]");
        execute("delete from [单据明细]");
        execute("delete from [临时货单]");
        execute("update [商品信息] set [当前库存]=10");
        test_rows::AddWarehouseStock(db(), {.code = "G1", .warehouse = "主仓库", .quantity = 10});
        test_rows::AddWorkingLine(db(), {.code = c.code,
                                         .name = "可乐",
                                         .price = 2.5,
                                         .quantity = c.quantity,
                                         .amount = 2.5 * c.quantity,
                                         .at = kPicked});

        StockDocumentHeader h = Header(c.type);
        h.warehouse = c.warehouse;
        h.sendingWarehouse = c.sending;
        h.remark = "  备注 ";
        // The line amounts to 2.5 x 4 = 10 in most cases, so a stored 40 can only come from the
        // header and not from adding up the lines.
        h.total = 40;
        h.settled = 30;
        const QString number = SaveStockDocument(h);

        EXPECT_DOUBLE_EQ(OnHand("G1"), c.onHand);
        const double main = WarehouseStock("G1", "主仓库");
        const double second = WarehouseStock("G1", "二号库");
        // NaN is unequal even to itself, so an expected missing row needs isnan; a plain
        // comparison would fail when the result is right.
        if (std::isnan(c.main))
            EXPECT_TRUE(std::isnan(main));
        else
            EXPECT_DOUBLE_EQ(main, c.main);
        if (std::isnan(c.second))
            EXPECT_TRUE(std::isnan(second));
        else
            EXPECT_DOUBLE_EQ(second, c.second);
        // An unknown code has no goods total to change, but its warehouse row is still created
        // with the 3 received.
        if (QString(c.code) == "X9") {
            EXPECT_DOUBLE_EQ(WarehouseStock("X9", "二号库"), 3);
        }

        Query head(db(),
                   "select [类型],[单位名称],[应付帐款],[已付帐款],[应收帐款],[已收帐款],"
                   "[备注],[记录人],[登记时间],[经手员工] from [单据汇总] where [单号]=:dh");
        head.bindText("dh", number);
        head.open();
        ASSERT_FALSE(head.eof());
        const StockDocumentKind& kind = StockDocumentKindOf(c.type);
        EXPECT_EQ(head.field(0).asString(), kind.typeName);
        EXPECT_EQ(head.field(1).asString(), QString::fromUtf8(c.counterparty));
        // Only a purchase fills the payable pair and only a return the receivable pair; transfer,
        // loss and overflow store four zeros, whatever total the header carries.
        const bool payable = c.type == StockDocumentType::Purchase;
        const bool receivable = c.type == StockDocumentType::PurchaseReturn;
        EXPECT_DOUBLE_EQ(head.field(2).asDouble(), payable ? 40 : 0);
        EXPECT_DOUBLE_EQ(head.field(3).asDouble(), payable ? 30 : 0);
        EXPECT_DOUBLE_EQ(head.field(4).asDouble(), receivable ? 40 : 0);
        EXPECT_DOUBLE_EQ(head.field(5).asDouble(), receivable ? 30 : 0);
        EXPECT_EQ(head.field(6).asString(), QString::fromUtf8(c.remark));
        EXPECT_EQ(head.field(7).asString(), SuperUserName);
        EXPECT_EQ(head.field(8).asDateTime(), QDateTime(kToday, QTime(10, 30, 0)));

        Query line(db(),
                   "select [单据类型],[项目编码],[数量],[时间],[单位名称] from [单据明细] "
                   "where [货单编号]=:dh");
        line.bindText("dh", number);
        line.open();
        ASSERT_EQ(line.recordCount(), 1);
        EXPECT_EQ(line.field(0).asString(), kind.typeName);
        EXPECT_EQ(line.field(1).asString(), QString::fromUtf8(c.code));
        EXPECT_DOUBLE_EQ(line.field(2).asDouble(), c.quantity);
        EXPECT_EQ(line.field(3).asDateTime(), kPicked);
        EXPECT_EQ(line.field(4).asString(), QString::fromUtf8(c.counterparty));
        EXPECT_EQ(count("select count(*) from [临时货单]"), 1);  // the save keeps the lines
    }
}

TEST_F(StockDocumentSaveTest, AFailingThirdLineLeavesEveryTableAsBefore) {
    // The trigger lets two lines in and stops the third, so the save fails with part of its work
    // done. In SQLite raise(abort) takes back only the failing statement; the two earlier lines
    // disappear only if the save rolls back its whole transaction.
    execute(
        "create trigger [fail_third] before insert on [单据明细] "
        "when (select count(*) from [单据明细]) >= 2 begin select raise(abort, 'disk'); end");
    for (int i = 0; i < 3; ++i)
        test_rows::AddWorkingLine(db(), {.code = "G1",
                                         .name = "可乐",
                                         .price = 2.5,
                                         .quantity = 1,
                                         .amount = 2.5,
                                         .at = kPicked});
    const QString before = Snapshot();
    EXPECT_THROW(SaveStockDocument(Header(StockDocumentType::Purchase)), DatabaseError);
    EXPECT_EQ(Snapshot(), before);
}

// Plain inserts, without the save: the table itself has to refuse the duplicate, whatever the
// numbering code does.
TEST_F(StockDocumentSaveTest, ADocumentNumberIsStoredOnce) {
    execute("insert into [单据汇总] ([单号]) values('JH202403150001')");
    EXPECT_THROW(execute("insert into [单据汇总] ([单号]) values('JH202403150001')"),
                 DatabaseError);
}

}  // namespace
}  // namespace inventory_test
