// The counter sale on a year of data: a stored-value member's basket of 50
// lines (25 of them stocked goods) written by "确定结账", and a range of
// 10 000 vouchers issued by "发放代金券", each beside exactly the same
// statements (checked on a traced run) through raw sqlite3 in one
// transaction; both sides check what they wrote.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/cashier_bench.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "bench/raw_steps.h"
#include "bench/unattended.h"
#include "cashier/cashier_windows.h"
#include "cashier/counter_payment_window.h"
#include "cashier/counter_sale_commit.h"
#include "cashier/voucher_dialog.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "platform/data/sqlite.h"
#include "platform/ui/modal.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/prompt.h"
#include "platform/ui/time_mask_edit.h"

namespace {

// The data set's cache key holds every size, so these two changes give the counter benches a
// cached file of their own. The goods must number at least kBasketLines, as the basket takes codes
// G0001 to G0050.
DatasetSpec YearSpec() {
    DatasetSpec sizes = DatasetSpec::Year();
    sizes.members = 20000;
    sizes.goods = 2000;
    return sizes;
}

// At kLinePrice each, the 50 lines come to 50 × 20 = 1000, the sum both sides book and CheckSale
// takes off the balance.
constexpr int kBasketLines = 50;
// The query in CheckVouchers spells the bounds 1 and 10000 out, so a change here has to be made
// there too.
constexpr int kVouchers = 10000;

// Goods with index 0 to 24 are marked as stocked and 25 to 49 as not, so one sale takes in both
// kinds.
constexpr int kStockedLines = 25;
constexpr double kLinePrice = 20;
constexpr double kBalance = 100000;  // the member's stored value as RestoreBasket leaves it
const QString kMemberName = QStringLiteral("会员");

// The basket and the member's balance, written the same way on both sides:
// the basket's first 25 goods are stocked, the others not.
void RestoreBasket(RawDatabase& raw) {
    // One transaction for the whole restore: outside it each of the 50 inserts would commit by
    // itself.
    raw.exec("begin");
    raw.exec("delete from [临时销售单]");
    raw.exec("update [会员信息] set [储值卡余额]=100000 where [会员编号]='M000001'");
    // GoodsCode counts from zero, so the bounds are G0026 and G0051: G0001 to G0025 get the mark 1
    // and G0026 to G0050 get 0. Comparing as text works because the codes are padded to one width.
    // The bare % of the LIKE pattern survives arg(), which replaces only a % followed by a digit.
    raw.exec(QStringLiteral("update [商品信息] set [进货标记]=([项目编码]<'%1') where "
                            "[项目编码]<'%2' and [项目编码] like 'G%'")
                 .arg(GoodsCode(kStockedLines), GoodsCode(kBasketLines))
                 .toUtf8()
                 .constData());
    // No column list, so the values must stay in the table's column order. The two literals 20 are
    // price and amount at quantity 1 and have to agree with kLinePrice.
    RawStatement line(raw, QStringLiteral("insert into [临时销售单] values(?,'商品',20,1,1,20,"
                                          "'超级用户','2026-01-01 09:30:00')"));
    for (int i = 0; i < kBasketLines; ++i) {
        line.bindText(1, GoodsCode(i));
        line.run();
    }
    raw.exec("commit");
}

// The sale's statements as the program runs them, paid from the member's
// stored value, and the till made ready for the next sale.
void RawSale(RawDatabase& raw) {
    const double amount = kBasketLines * kLinePrice;
    raw.exec("begin");
    SettledBillRow bill;
    // Taken before anything is written, since the bill and all its lines carry this number.
    bill.number = RawTakeDailyNumber(raw, QStringLiteral("PK"), QStringLiteral("销售单号"));
    bill.wristband = QStringLiteral("possp");
    // Consumed, received and stored value are all the full 1000: nothing is paid in cash or by
    // another method.
    bill.consumed = amount;
    bill.received = amount;
    bill.method = QStringLiteral("储值卡");
    bill.storedValue = amount;
    bill.paidAt = QDateTime::currentDateTime();
    // One reading of the clock serves as arrival and payment, so the two can never differ.
    bill.arrivedAt = bill.paidAt;
    bill.state = QStringLiteral("已结帐");
    bill.memberNumber = MemberNumber(0);
    bill.memberName = kMemberName;
    RawInsertSettledBill(raw, bill);
    // [临时销售单]: [项目编码],[项目名称],[单价],[打折比例],[数量],[金额],[记帐人],[点单时间]
    std::vector<SettledLine> basket;
    RawStatement& read = raw.statement(QStringLiteral("select * from [临时销售单] order by rowid"));
    // The basket is read to its end into memory before the first line is written, so no insert
    // runs while this select is still stepping. Columns are taken by position in the order listed
    // above; the eighth, the order time, is not carried over.
    while (read.next()) {
        basket.push_back({.billNumber = bill.number,
                          .wristband = bill.wristband,
                          .code = read.text(0),
                          .item = read.text(1),
                          .price = read.real(2),
                          .rate = read.real(3),
                          .quantity = read.real(4),
                          .amount = read.real(5),
                          .bookedBy = read.text(6),
                          .waiter = QStringLiteral("*")});
    }
    for (SettledLine& line : basket) {
        // The clock is read anew for each line, so the lines of one sale may carry different
        // times.
        line.bookedAt = RawNow();
        RawInsertSettledLine(raw, line);
        RawCountGoodsSold(raw, line.code, line.quantity, true);
    }
    RawAccrueMemberTotals(raw, MemberNumber(0), amount);
    RawStatement& card = raw.statement(QStringLiteral(
        "select [电话],[储值卡余额] from [会员信息] where [会员编号]=:hybh order by rowid"));
    card.bind(":hybh", MemberNumber(0));
    // Column 1 is the balance; the telephone in column 0 is selected but not used. A member who is
    // not found counts as 0. After RestoreBasket this reads 100000, and 99000 is written back
    // below.
    const double balance = card.next() ? card.real(1) : 0;
    // Ends the select before the update and the commit; a statement left in mid-result would keep
    // its read transaction open.
    card.reset();
    RawSetStoredValueBalance(raw, MemberNumber(0), balance - amount);
    raw.exec("commit");
    // The till's next sale: its number shown, the basket emptied and reread.
    RawNextDailyNumber(raw, QStringLiteral("PK"), QStringLiteral("销售单号"));
    // This runs after the commit, so SQLite commits the delete on its own, separately from the
    // sale.
    raw.statement(QStringLiteral("delete from [临时销售单]")).run();
    raw.statement(QStringLiteral("select * from [临时销售单]")).holdAll();
}

// A side's sale as both write it: the latest settled bill the counter's with
// a line per basket line, the basket empty, the balance paid.
QString CheckSale(RawDatabase& raw) {
    // The subquery takes the bill with the highest rowid. If that is not a counter sale, the
    // wristband filter leaves 0 lines instead of 50 and the check fails. The balance must be
    // 100000 - 1000 = 99000, which holds only for a single sale begun from RestoreBasket's state;
    // a second one on top would leave 98000.
    return FirstProblem(
        {ExpectCount(QStringLiteral("lines of the latest counter sale"),
                     raw.scalar(QStringLiteral(
                         "select count(*) from [结帐清单] where [手牌号]='possp' and [帐单号]=("
                         "select [帐单号] from [结帐单] order by rowid desc limit 1)")),
                     kBasketLines),
         ExpectCount(QStringLiteral("basket lines left"),
                     raw.scalar(QStringLiteral("select count(*) from [临时销售单]")), 0),
         ExpectCount(QStringLiteral("stored value of the member"),
                     raw.scalar(QStringLiteral("select [储值卡余额] from [会员信息] where "
                                               "[会员编号]='M000001'")),
                     qint64(kBalance - kBasketLines * kLinePrice))});
}

// The range issued in one transaction, then the register read again.
void RawVouchers(RawDatabase& raw) {
    raw.exec("begin");
    RawStatement& insert = raw.statement(QStringLiteral(
        "insert into [代金券] ([代金券编号],[票面金额],[发放时间],[是否有效],[说明]) "
        "values(:djqbh,:pmje,:ffsj,:sfyx,:sm)"));
    // SQLite keeps bindings across a reset, so the four values common to all vouchers are bound
    // once and the loop changes only the number.
    insert.bind(":pmje", 50.0);
    // Digits and colons pass through the date format unchanged, giving today's date followed by
    // 10:00:00, the same time the dialog is given in MaskEdit1.
    insert.bind(":ffsj", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 10:00:00")));
    insert.bind(":sfyx", QStringLiteral("有效"));
    insert.bind(":sm", QStringLiteral("*"));
    for (int n = 1; n <= kVouchers; ++n) {
        insert.bindInteger(":djqbh", n);
        insert.run();
    }
    raw.exec("commit");
    raw.statement(QStringLiteral("select * from [代金券]")).holdAll();
}

// Counting distinct numbers keeps a duplicate from hiding a gap: 10000 rows with one number
// written twice give 9999. A voucher with another face value is not counted either.
QString CheckVouchers(RawDatabase& raw) {
    return ExpectCount(
        QStringLiteral("vouchers numbered 1 to 10000"),
        raw.scalar(QStringLiteral("select count(distinct [代金券编号]) from [代金券] "
                                  "where [代金券编号] between 1 and 10000 and "
                                  "[票面金额]=50")),
        kVouchers);
}

using CounterBench = CashierBench;

// The lambdas hold b and work by reference, which is sound because Measure runs them before either
// goes out of scope. Each side restores its own database, and ours then hands the window the sum
// of 1000 and the same member RawSale pays from.
void BM_CounterSaleCommit_Year(benchmark::State& state) {
    CounterBench b(YearSpec());
    BesideYardstick work;
    work.prepareYardstick = [&] { RestoreBasket(*b.yardstick); };
    work.yardstick = [&] { RawSale(*b.yardstick); };
    work.prepareOurs = [&] {
        RestoreBasket(*b.ours);
        b.windows->PosjzForm->PrepareForSale(QStringLiteral("PK"), kBasketLines * kLinePrice, true,
                                             MemberNumber(0), kMemberName);
    };
    // The commit is given nothing but the window, so the sale's sum and member have to be in it
    // already, through PrepareForSale.
    work.ours = [&] { CommitCounterSale(*b.windows->PosjzForm); };
    work.oursConnection = ConnectionOf(b.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*b.yardstick);
    work.checkOurs = [&] { return CheckSale(*b.ours); };
    work.checkYardstick = [&] { return CheckSale(*b.yardstick); };
    Measure(state, work);
}

void BM_VoucherRangeIssue_Year(benchmark::State& state) {
    CounterBench b(YearSpec());
    BesideYardstick work;
    // Emptied beforehand, so the numbers 1 to 10000 are free again and the check cannot count
    // vouchers of an earlier run.
    work.prepareYardstick = [&] { b.yardstick->exec("delete from [代金券]"); };
    work.yardstick = [&] { RawVouchers(*b.yardstick); };
    work.prepareOurs = [&] {
        b.ours->exec("delete from [代金券]");
        TffdjqForm& dialog = *b.windows->FfdjqForm;
        // The mode and all five inputs are set again each time, so no run depends on what the last
        // one left in the dialog. Range, value and time match what RawVouchers writes: 1 to 10000,
        // 50 and 10:00:00.
        dialog.AddMode = true;
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QString::number(kVouchers));
        dialog.findChild<MoneyEdit*>(QStringLiteral("CurrencyEdit1"))->setValue(50);
        dialog.findChild<TimeMaskEdit*>(QStringLiteral("MaskEdit1"))
            ->setText(QStringLiteral("10:00:00"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"))->clear();
    };
    // The button's handler is called directly, so no mouse event or event loop is part of the
    // work.
    work.ours = [&] { b.windows->FfdjqForm->BitBtn1Click(); };
    work.oursConnection = ConnectionOf(b.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*b.yardstick);
    work.checkOurs = [&] { return CheckVouchers(*b.ours); };
    work.checkYardstick = [&] { return CheckVouchers(*b.yardstick); };
    Measure(state, work);
}

}  // namespace

BENCHMARK(BM_CounterSaleCommit_Year)->Apply(Timed);
BENCHMARK(BM_VoucherRangeIssue_Year)->Apply(Timed);
