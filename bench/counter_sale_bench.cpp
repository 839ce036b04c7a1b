// The counter sale on a year of data: a stored-value member's basket of 50
// lines (25 of them stocked goods) written by "确定结账", and a range of
// 10 000 vouchers issued by "发放代金券", each beside the same statements
// through raw sqlite3 in one transaction.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "bench/beside_yardstick.h"
#include "bench/cashier_bench.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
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

DatasetSpec YearSpec() {
    DatasetSpec sizes = DatasetSpec::Year();
    sizes.members = 20000;
    sizes.goods = 2000;
    return sizes;
}

constexpr int kBasketLines = 50;
constexpr int kVouchers = 10000;

// The basket and the member's balance, written the same way on both sides.
void RestoreBasket(RawDatabase& raw) {
    raw.exec("begin");
    raw.exec("delete from [临时销售单]");
    raw.exec("update [会员信息] set [储值卡余额]=100000 where [会员编号]='M000001'");
    raw.exec(
        "update [商品信息] set [进货标记]=1 where [项目编码]<'G0026' and [项目编码] like 'G%'");
    RawStatement line(raw, QStringLiteral("insert into [临时销售单] values(?,'商品',20,1,1,20,"
                                          "'超级用户','2026-01-01 09:30:00')"));
    for (int i = 0; i < kBasketLines; ++i) {
        line.bindText(1, GoodsCode(i));
        line.run();
    }
    raw.exec("commit");
}

void RawSale(RawDatabase& raw, int run) {
    raw.exec("begin");
    {
        RawStatement day(raw,
                         QStringLiteral("select max([单据号]) from [销售单号] where [开单日期]=?"));
        day.bindText(1, QStringLiteral("2026-01-01 00:00:00"));
        day.readAll();
        RawStatement record(
            raw, QStringLiteral("insert into [销售单号] ([开单日期],[单据号]) values(?,?)"));
        record.bindText(1, QStringLiteral("2026-01-01 00:00:00"));
        record.bindText(2,
                        QStringLiteral("PK20260101%1").arg(run % 10000, 4, 10, QLatin1Char('0')));
        record.run();
    }
    raw.exec(
        "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
        "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[银行卡],[计次卡],[收款时间],"
        "[进店时间],[收款人],[结帐状态],[当前状态],[银行卡号],[会员编号],[会员姓名],[结帐备注],"
        "[微信],[支付宝]) values('PK20260101','possp',0,1000,0,1000,0,'*','储值卡',0,1000,0,0,0,"
        "'2026-01-01 10:00:00','2026-01-01 10:00:00','超级用户','已结帐','已离店','*',"
        "'M000001','会员','*',0,0)");
    RawStatement basket(raw, QStringLiteral("select * from [临时销售单] order by rowid"));
    std::vector<QString> codes;
    while (sqlite3_step(basket.get()) == SQLITE_ROW)
        codes.push_back(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(basket.get(), 0))));
    RawStatement settled(
        raw, QStringLiteral(
                 "insert into [结帐清单] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],"
                 "[打折比例],[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生]) "
                 "values('PK20260101','possp',?,'商品',20,1,1,20,'2026-01-01 10:00:00',"
                 "'2026-01-01 10:00:00','超级用户','*')"));
    RawStatement goods(
        raw, QStringLiteral(
                 "select [进货标记],[当前库存],[销售总数] from [商品信息] where [项目编码]=?"));
    RawStatement sold(
        raw, QStringLiteral("update [商品信息] set [销售总数]=[销售总数]+1 where [项目编码]=?"));
    RawStatement onHand(
        raw, QStringLiteral("update [商品信息] set [当前库存]=[当前库存]-1 where [项目编码]=?"));
    RawStatement stockRead(
        raw,
        QStringLiteral("select [数量] from [商品库存] where [项目编码]=? and [仓库名称]='主仓库'"));
    RawStatement stock(
        raw,
        QStringLiteral(
            "update [商品库存] set [数量]=[数量]-1 where [项目编码]=? and [仓库名称]='主仓库'"));
    for (const QString& code : codes) {
        settled.bindText(1, code);
        settled.run();
        goods.bindText(1, code);
        goods.readAll();
        sold.bindText(1, code);
        sold.run();
        onHand.bindText(1, code);
        onHand.run();
        stockRead.bindText(1, code);
        stockRead.readAll();
        stock.bindText(1, code);
        stock.run();
    }
    raw.exec("select [启用积分],[消费积分] from [会员设置]");
    {
        RawStatement member(
            raw, QStringLiteral("select [当前积分],[消费积分],[累计消费金额],[电话],[储值卡余额] "
                                "from [会员信息] where [会员编号]=?"));
        member.bindText(1, MemberNumber(0));
        member.readAll();
    }
    raw.exec("update [会员信息] set [累计消费金额]=[累计消费金额]+1000 where [会员编号]='M000001'");
    raw.exec("update [会员信息] set [储值卡余额]=[储值卡余额]-1000 where [会员编号]='M000001'");
    raw.exec("commit");
}

void RawVouchers(RawDatabase& raw) {
    raw.exec("begin");
    RawStatement insert(
        raw, QStringLiteral("insert into [代金券] ([代金券编号],[票面金额],[发放时间],[是否有效],"
                            "[说明]) values(?,50,'2026-01-01 10:00:00','有效','*')"));
    for (int n = 1; n <= kVouchers; ++n) {
        sqlite3_bind_int64(insert.get(), 1, n);
        insert.run();
    }
    raw.exec("commit");
}

using CounterBench = CashierBench;

void BM_CounterSaleCommit_Year(benchmark::State& state) {
    CounterBench b(YearSpec());
    BesideYardstick work;
    work.prepareYardstick = [&] { RestoreBasket(*b.yardstick); };
    work.yardstick = [&] { RawSale(*b.yardstick, ++b.runs); };
    work.prepareOurs = [&] {
        RestoreBasket(*b.ours);
        b.windows->PosjzForm->PrepareForSale(QStringLiteral("PK"), kBasketLines * 20, true,
                                             MemberNumber(0), QStringLiteral("会员"));
    };
    work.ours = [&] { CommitCounterSale(*b.windows->PosjzForm); };
    Measure(state, work);
    RawStatement left(*b.ours, QStringLiteral("select count(*) from [结帐单] where [手牌号]=?"));
    left.bindText(1, QStringLiteral("possp"));
    sqlite3_step(left.get());
    if (sqlite3_column_int64(left.get(), 0) == 0) state.SkipWithError("no sale was written");
}

void BM_VoucherRangeIssue_Year(benchmark::State& state) {
    CounterBench b(YearSpec());
    BesideYardstick work;
    work.prepareYardstick = [&] { b.yardstick->exec("delete from [代金券]"); };
    work.yardstick = [&] { RawVouchers(*b.yardstick); };
    work.prepareOurs = [&] {
        b.ours->exec("delete from [代金券]");
        TffdjqForm& dialog = *b.windows->FfdjqForm;
        dialog.AddMode = true;
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QString::number(kVouchers));
        dialog.findChild<MoneyEdit*>(QStringLiteral("CurrencyEdit1"))->setValue(50);
        dialog.findChild<TimeMaskEdit*>(QStringLiteral("MaskEdit1"))
            ->setText(QStringLiteral("10:00:00"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"))->clear();
    };
    work.ours = [&] { b.windows->FfdjqForm->BitBtn1Click(); };
    Measure(state, work);
    RawStatement issued(*b.ours, QStringLiteral("select count(*) from [代金券]"));
    sqlite3_step(issued.get());
    if (sqlite3_column_int64(issued.get(), 0) != kVouchers)
        state.SkipWithError("the range was not issued");
}

}  // namespace

BENCHMARK(BM_CounterSaleCommit_Year)->Apply(Timed);
BENCHMARK(BM_VoucherRangeIssue_Year)->Apply(Timed);
