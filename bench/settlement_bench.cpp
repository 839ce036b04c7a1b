// The settlement commit on a year of data: a member's stored-value bill of 30
// lines on 3 wristbands (20 goods, 10 of them stocked, 5 services with their
// technicians, a room line of a reserved room, a minimum-charge top-up and
// the tickets), written by "直接结账" beside the same statements through raw
// sqlite3 in one transaction; and the preparation plus the commit beside the
// same yardstick.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "bench/beside_yardstick.h"
#include "bench/cashier_bench.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "bench/unattended.h"
#include "cashier/cashier_windows.h"
#include "cashier/settlement_commit.h"
#include "cashier/settlement_preparation.h"
#include "cashier/settlement_window.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "platform/data/sqlite.h"
#include "platform/ui/modal.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/prompt.h"

namespace {

// A year with the sizes of a busy club; the day on the suite's base data.
DatasetSpec YearSpec() {
    DatasetSpec sizes = DatasetSpec::Year();
    sizes.members = 20000;
    sizes.goods = 2000;
    sizes.commissions = 300000;
    sizes.technicians = 200;
    return sizes;
}

const QString kBill = QStringLiteral("KDBENCH0001");
QString Wristband(int i) { return WristbandNumber(1990 + i); }
const QString kRoom = RoomNumber(5);

// The bill's rows, written the same way on both sides before each run.
const char* const kRestore[] = {
    "delete from [顾客开单] where [帐单号]='KDBENCH0001'",
    "delete from [顾客消费] where [帐单号]='KDBENCH0001'",
    "delete from [临时结帐单]",
    "update [会员信息] set [储值卡余额]=100000 where [会员编号]='M000001'",
};

void Restore(RawDatabase& raw) {
    for (const char* sql : kRestore) raw.exec(sql);
    raw.exec("begin");
    raw.exec(
        "update [商品信息] set [进货标记]=1 where [项目编码] in ('G0001','G0002','G0003',"
        "'G0004','G0005','G0006','G0007','G0008','G0009','G0010')");
    RawStatement open(
        raw, QStringLiteral("insert into [顾客开单] ([手牌号],[帐单号],[押金金额],[进店时间],"
                            "[当前状态]) values(?,?,0,'2026-01-01 09:00:00','消费中')"));
    RawStatement line(
        raw, QStringLiteral("insert into [顾客消费] ([帐单号],[手牌号],[项目编码],[消费项目],"
                            "[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[记帐人]) "
                            "values(?,?,?,?,?,1,1,?,'2026-01-01 09:30:00','超级用户')"));
    RawStatement unit(raw, QStringLiteral("update [手牌房间] set [状态]='占用' where [编号]=?"));
    RawStatement commission(
        raw, QStringLiteral("insert into [员工提成] ([技师编号],[标记编号]) values(?,?)"));
    auto addLine = [&](int w, const QString& code, const QString& item, double price) {
        line.bindText(1, kBill);
        line.bindText(2, Wristband(w));
        line.bindText(3, code);
        line.bindText(4, item);
        sqlite3_bind_double(line.get(), 5, price);
        sqlite3_bind_double(line.get(), 6, price);
        line.run();
        return sqlite3_last_insert_rowid(raw.handle());
    };
    for (int w = 0; w < 3; ++w) {
        open.bindText(1, Wristband(w));
        open.bindText(2, kBill);
        open.run();
        unit.bindText(1, Wristband(w));
        unit.run();
        addLine(w, QStringLiteral("001"), QStringLiteral("门票"), 38);
    }
    for (int g = 0; g < 20; ++g) addLine(g % 3, GoodsCode(g), QStringLiteral("商品"), 20 + g);
    for (int s = 0; s < 5; ++s) {
        const qint64 id = addLine(s % 3, GoodsCode(20 + s), QStringLiteral("服务"), 98);
        commission.bindText(1, TechnicianNumber(s));
        sqlite3_bind_int64(commission.get(), 2, id);
        commission.run();
    }
    addLine(0, kRoom, kRoom + QStringLiteral("包间"), 120);
    addLine(0, QStringLiteral("abc123"), QStringLiteral("最低消费"), 5000);
    unit.bindText(1, kRoom);
    unit.run();
    raw.exec("insert into [预订包间] ([房间编号],[预订状态]) values('R006','预订中')");
    raw.exec("commit");
}

// The commit's statements as the plainest code runs them.
void RawCommit(RawDatabase& raw, int run) {
    raw.exec("begin");
    raw.exec("update [会员信息] set [储值卡余额]=[储值卡余额]-5000 where [会员编号]='M000001'");
    {
        RawStatement day(raw,
                         QStringLiteral("select max([单据号]) from [结帐单号] where [开单日期]=?"));
        day.bindText(1, QStringLiteral("2026-01-01 00:00:00"));
        day.readAll();
        RawStatement record(
            raw, QStringLiteral("insert into [结帐单号] ([开单日期],[单据号]) values(?,?)"));
        record.bindText(1, QStringLiteral("2026-01-01 00:00:00"));
        record.bindText(2,
                        QStringLiteral("ZD2026010199%1").arg(run % 100, 2, 10, QLatin1Char('0')));
        record.run();
    }
    raw.exec(
        "insert into [结帐单] ([帐单号],[手牌号],[押金],[消费金额],[优惠金额],[实收金额],"
        "[签单/抹零],[签单人],[收款方式],[现金],[储值卡],[代金券],[银行卡],[计次卡],[收款时间],"
        "[进店时间],[收款人],[结帐状态],[当前状态],[银行卡号],[会员编号],[会员姓名],[结帐备注],"
        "[微信],[支付宝]) values('ZD20260101','S1990',0,5000,0,0,0,'*','储值卡',0,5000,0,0,0,"
        "'2026-01-01 10:00:00','2026-01-01 09:00:00','超级用户','已结帐','已离店','*',"
        "'M000001','会员(储值卡)','*',0,0)");
    RawStatement list(raw,
                      QStringLiteral("select [编号],[手牌号],[项目编码],[消费项目],[项目单价],"
                                     "[打折比例],[消费数量],[消费金额],[消费时间],[记帐人],"
                                     "[服务生] from [顾客消费] where [帐单号]=? order by rowid"));
    list.bindText(1, kBill);
    struct Line {
        qint64 id;
        QString code, item;
    };
    std::vector<Line> lines;
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        lines.push_back(
            {sqlite3_column_int64(list.get(), 0),
             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 2))),
             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 3)))});
    }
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
    RawStatement technician(raw,
                            QStringLiteral("select [技师编号] from [员工提成] where [标记编号]=?"));
    RawStatement freeTechnician(
        raw, QStringLiteral("update [技师] set [当前状态]='闲',[当前服务对象]='' where [编号]=?"));
    RawStatement settled(
        raw,
        QStringLiteral(
            "insert into [结帐清单] ([帐单号],[手牌号],[项目编码],[消费项目],[项目单价],[打折比例],"
            "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人],[服务生]) "
            "values('ZD20260101','S1990',?,?,20,1,1,20,'2026-01-01 09:30:00','2026-01-01 "
            "10:00:00','超级用户','')"));
    RawStatement reserved(
        raw,
        QStringLiteral("select [编号] from [预订包间] where [房间编号]=? and [预订状态]='预订中'"));
    RawStatement unit(
        raw, QStringLiteral(
                 "update [手牌房间] set [状态]='预订',[来宾手牌]='',[人数]=0 where [编号]=?"));
    for (const Line& l : lines) {
        if (l.item != QStringLiteral("最低消费")) {
            goods.bindText(1, l.code);
            goods.readAll();
            sold.bindText(1, l.code);
            sold.run();
            onHand.bindText(1, l.code);
            onHand.run();
            stockRead.bindText(1, l.code);
            stockRead.readAll();
            stock.bindText(1, l.code);
            stock.run();
            sqlite3_bind_int64(technician.get(), 1, l.id);
            technician.readAll();
            freeTechnician.bindText(1, TechnicianNumber(0));
            freeTechnician.run();
        }
        settled.bindText(1, l.code);
        settled.bindText(2, l.item);
        settled.run();
        if (l.item.endsWith(QStringLiteral("包间"))) {
            reserved.bindText(1, l.code);
            reserved.readAll();
            unit.bindText(1, l.code);
            unit.run();
        }
    }
    RawStatement wristbands(raw,
                            QStringLiteral("select [手牌号] from [顾客开单] where [帐单号]=?"));
    wristbands.bindText(1, kBill);
    wristbands.readAll();
    RawStatement wristband(raw,
                           QStringLiteral("update [手牌房间] set [状态]='可供' where [编号]=?"));
    for (int w = 0; w < 3; ++w) {
        reserved.bindText(1, Wristband(w));
        reserved.readAll();
        wristband.bindText(1, Wristband(w));
        wristband.run();
    }
    raw.exec("delete from [顾客开单] where [帐单号]='KDBENCH0001'");
    raw.exec("delete from [顾客消费] where [帐单号]='KDBENCH0001'");
    raw.exec("select [启用积分],[消费积分] from [会员设置]");
    {
        RawStatement member(
            raw,
            QStringLiteral(
                "select [当前积分],[消费积分],[累计消费金额] from [会员信息] where [会员编号]=?"));
        member.bindText(1, MemberNumber(0));
        member.readAll();
    }
    raw.exec("update [会员信息] set [累计消费金额]=[累计消费金额]+5000 where [会员编号]='M000001'");
    raw.exec("commit");
}

struct SettlementBench : CashierBench {
    using CashierBench::CashierBench;

    void prepare() {
        PrepareBillSettlement(*windows->SyjzForm, Wristband(0), false);
        // The member as identification at the till leaves the window.
        TsyjzForm& w = *windows->SyjzForm;
        w.Bill.member = BillMember{.number = MemberNumber(0),
                                   .name = QStringLiteral("会员"),
                                   .cardKind = QStringLiteral("储值卡"),
                                   .balance = 100000};
        w.Bill.payMode = PayMode::DeductStoredValue;
        w.ShowBill();
        w.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
    }
    void commit() { CommitSettlement(*windows->SyjzForm); }

    // The bill is gone from the open bills after our commit, or the figure
    // measured something else.
    void check(benchmark::State& state) {
        RawStatement open(*ours,
                          QStringLiteral("select [帐单号] from [顾客开单] where [帐单号]=?"));
        open.bindText(1, kBill);
        if (open.readAll() != 0) state.SkipWithError("the settlement was not written");
    }
};

void Commit(benchmark::State& state, const DatasetSpec& sizes) {
    SettlementBench b(sizes);
    BesideYardstick work;
    work.prepareYardstick = [&] { Restore(*b.yardstick); };
    work.yardstick = [&] { RawCommit(*b.yardstick, ++b.runs); };
    work.prepareOurs = [&] {
        Restore(*b.ours);
        b.prepare();
    };
    work.ours = [&] { b.commit(); };
    Measure(state, work);
    b.check(state);
}

void PrepareAndCommit(benchmark::State& state, const DatasetSpec& sizes) {
    SettlementBench b(sizes);
    BesideYardstick work;
    work.prepareYardstick = [&] { Restore(*b.yardstick); };
    work.yardstick = [&] { RawCommit(*b.yardstick, ++b.runs); };
    work.prepareOurs = [&] { Restore(*b.ours); };
    work.ours = [&] {
        b.prepare();
        b.commit();
    };
    Measure(state, work);
    b.check(state);
}

void BM_SettlementCommit_Day(benchmark::State& state) { Commit(state, DatasetSpec::Day()); }
void BM_SettlementCommit_Year(benchmark::State& state) { Commit(state, YearSpec()); }
void BM_SettlementPrepareAndCommit_Day(benchmark::State& state) {
    PrepareAndCommit(state, DatasetSpec::Day());
}
void BM_SettlementPrepareAndCommit_Year(benchmark::State& state) {
    PrepareAndCommit(state, YearSpec());
}

}  // namespace

BENCHMARK(BM_SettlementCommit_Day)->Apply(Timed);
BENCHMARK(BM_SettlementCommit_Year)->Apply(Timed);
BENCHMARK(BM_SettlementPrepareAndCommit_Day)->Apply(Timed);
BENCHMARK(BM_SettlementPrepareAndCommit_Year)->Apply(Timed);
