// The settlement on a year of data: a member's stored-value bill of 30 lines
// on 3 wristbands (20 goods, 10 of them stocked, 5 services with their
// technicians, a room line of a reserved room, a minimum-charge top-up and
// the tickets). The commit of "直接结账" runs beside the commit's statements through raw sqlite3 in
// one transaction; the preparation of the bill and the commit beside the preparation's statements
// and the commit's. Each yardstick runs exactly the statements ours runs (checked on a traced run),
// reading what ours reads and branching where it branches; both sides check the settlement they
// wrote.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/beside_yardstick.h"
#include "bench/cashier_bench.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "bench/raw_steps.h"
#include "bench/unattended.h"
#include "cashier/cashier_windows.h"
#include "cashier/settlement_commit.h"
#include "cashier/settlement_preparation.h"
#include "cashier/settlement_window.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"
#include "platform/data/sqlite.h"
#include "platform/ui/modal.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/prompt.h"

namespace {

const QString kBill = QStringLiteral("KDBENCH0001");
constexpr int kLines = 30;
constexpr double kBalance = 100000;  // the member's stored value as Restore leaves it
constexpr double kDue = 5000;        // the bill's minimum charge, the sum it comes to
const QString kMemberLabel = QStringLiteral("会员(储值卡)");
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
    // Half the goods are stocked; the services are not.
    raw.exec(
        "update [商品信息] set [进货标记]=([项目编码]<'G0011') where [项目编码]<'G0026' and "
        "[项目编码] like 'G%'");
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

// A line of the bill as the preparation reads it and lists it.
struct BillLine {
    qint64 id = 0;
    qint64 listRow = 0;  // its rowid in [临时结帐单]
    SettledLine line;    // its bill number given at the commit
};

// What the preparation leaves in the window for the commit.
struct Prepared {
    QString billNumber;
    QDateTime arrival;
    double deposits = 0;
    double total = 0;
    double listSum = 0;
    double due = 0;
    bool severalWristbands = false;
};

const QString kFlags = QStringLiteral(
    "select [不最低消费],[不打折],[免门票] from [商品信息] where [项目编码]=:xmbm order by rowid");
const QString kListColumns = QStringLiteral(
    "\"编号\",\"手牌号\",\"项目编码\",\"消费项目\",\"项目单价\",\"打折比例\",\"消费数量\","
    "\"消费金额\",\"服务生\",\"消费时间\",\"记帐人\"");
const QString kMinimumItem = QStringLiteral("最低消费");
const QString kTopUpItem = QStringLiteral("最低消费补差");

bool IsMinimumLine(const QString& item) { return item == kMinimumItem || item == kTopUpItem; }

std::vector<BillLine> ReadBillLines(RawStatement& select) {
    std::vector<BillLine> lines;
    while (select.next()) {
        auto text = [&](const char* name) { return select.text(select.column(name)); };
        auto real = [&](const char* name) { return select.real(select.column(name)); };
        BillLine l;
        l.id = select.integer(select.column(QStringLiteral("编号")));
        l.line = {.wristband = text("手牌号"),
                  .code = text("项目编码"),
                  .item = text("消费项目"),
                  .price = real("项目单价"),
                  .rate = real("打折比例"),
                  .quantity = real("消费数量"),
                  .amount = real("消费金额"),
                  .bookedAt = text("消费时间"),
                  .bookedBy = text("记帐人"),
                  .waiter = text("服务生")};
        lines.push_back(l);
    }
    return lines;
}

// The goods flags of a code: [不最低消费], [不打折], [免门票].
struct Flags {
    bool noMinimum = false, noDiscount = false, freeTicket = false;
};
Flags ReadFlags(RawDatabase& raw, const QString& code) {
    RawStatement& read = raw.statement(kFlags);
    read.bind(":xmbm", code);
    Flags f;
    if (read.next()) {
        f.noMinimum = read.integer(0) != 0;
        f.noDiscount = read.integer(1) != 0;
        f.freeTicket = read.integer(2) != 0;
    }
    read.reset();
    return f;
}

// The flags by code, read once per pass over the list as the program does.
struct FlagsOnce {
    RawDatabase& raw;
    QHash<QString, Flags> read;
    const Flags& operator()(const QString& code) {
        auto it = read.find(code);
        if (it == read.end()) it = read.insert(code, ReadFlags(raw, code));
        return *it;
    }
};

// One changed line of the list, written and read back by its rowid as the
// data layer's editable list does.
void SetListLine(RawDatabase& raw, BillLine& line, const QString& columns,
                 const std::function<void(RawStatement&)>& bind) {
    QStringList assignments;
    for (const QString& c : columns.split(QLatin1Char(',')))
        assignments << c + QStringLiteral("=?");
    RawStatement& update = raw.statement(
        QStringLiteral("UPDATE \"临时结帐单\" SET %1 WHERE rowid=?").arg(assignments.join(',')));
    bind(update);
    sqlite3_bind_int64(update.get(), int(assignments.size()) + 1, line.listRow);
    update.run();
    RawStatement& reread =
        raw.statement(QStringLiteral("SELECT %1 FROM \"临时结帐单\" WHERE rowid=?").arg(columns));
    sqlite3_bind_int64(reread.get(), 1, line.listRow);
    reread.next();
    reread.reset();
}

// The preparation's statements: the bill, its lines and totals, the list
// of [临时结帐单] filled and priced (no discount is set in the data sets, no
// goods gives a free ticket: the minimum charge is the only rule that acts).
Prepared RawPrepare(RawDatabase& raw, std::vector<BillLine>& lines) {
    Prepared p;
    RawStatement& first = raw.statement(
        QStringLiteral("select * from [顾客开单] where [手牌号]=:sph order by rowid"));
    first.bind(":sph", Wristband(0));
    if (first.next()) {
        p.billNumber = first.text(first.column(QStringLiteral("帐单号")));
        p.arrival = QDateTime::fromString(first.text(first.column(QStringLiteral("进店时间"))),
                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    first.reset();
    RawStatement& rows = raw.statement(QStringLiteral(
        "select [手牌号],[押金金额] from [顾客开单] where [帐单号]=:zdh order by rowid"));
    rows.bind(":zdh", p.billNumber);
    QStringList distinct;
    while (rows.next()) {
        if (!distinct.contains(rows.text(0), Qt::CaseInsensitive)) distinct << rows.text(0);
        p.deposits += rows.real(1);
    }
    p.severalWristbands = distinct.size() > 1;
    RawStatement& bill = raw.statement(
        QStringLiteral("select * from [顾客消费] where [帐单号]=:zdh order by rowid"));
    bill.bind(":zdh", p.billNumber);
    lines = ReadBillLines(bill);

    double minimum = 0, inside = 0, outside = 0;
    for (const BillLine& l : lines) {
        if (l.line.item == kMinimumItem) minimum += l.line.amount;
    }
    for (const BillLine& l : lines) {
        if (l.line.item == kMinimumItem) continue;
        if (minimum == 0 || ReadFlags(raw, l.line.code).noMinimum) {
            outside += l.line.amount;
        } else {
            inside += l.line.amount;
        }
    }
    p.total = std::max(inside, minimum) + outside;
    RawNextDailyNumber(raw, QStringLiteral("ZD"), QStringLiteral("结帐单号"));

    raw.statement(QStringLiteral("delete from [临时结帐单]")).run();
    raw.statement(QStringLiteral("select * from [临时结帐单] order by rowid")).holdAll();
    RawStatement& append = raw.statement(
        QStringLiteral("INSERT INTO \"临时结帐单\" (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?)")
            .arg(kListColumns));
    RawStatement& appended = raw.statement(
        QStringLiteral("SELECT %1 FROM \"临时结帐单\" WHERE rowid=?").arg(kListColumns));
    for (BillLine& l : lines) {
        sqlite3_bind_int64(append.get(), 1, l.id);
        append.bindText(2, l.line.wristband);
        append.bindText(3, l.line.code);
        append.bindText(4, l.line.item);
        sqlite3_bind_double(append.get(), 5, l.line.price);
        sqlite3_bind_double(append.get(), 6, l.line.rate);
        sqlite3_bind_double(append.get(), 7, l.line.quantity);
        sqlite3_bind_double(append.get(), 8, l.line.amount);
        append.bindText(9, l.line.waiter);
        append.bindText(10, l.line.bookedAt.toString());
        append.bindText(11, l.line.bookedBy);
        append.run();
        l.listRow = sqlite3_last_insert_rowid(raw.handle());
        sqlite3_bind_int64(appended.get(), 1, l.listRow);
        appended.next();
        appended.reset();
    }
    raw.statement(QStringLiteral("select * from [消费设置] order by rowid")).holdAll();

    // A free ticket when a goods of the list gives one: none does here.
    FlagsOnce ticketFlags{raw};
    for (const BillLine& l : lines) {
        if (ticketFlags(l.line.code).freeTicket)
            throw std::runtime_error("a goods gives a free ticket");
    }
    // The minimum charge: minimum lines zeroed, the top-up on the first of them.
    FlagsOnce minimumFlags{raw};
    double counted = 0;
    BillLine* topUp = nullptr;
    for (BillLine& l : lines) {
        if (IsMinimumLine(l.line.item)) {
            if (!topUp) topUp = &l;
        } else if (!minimumFlags(l.line.code).noMinimum) {
            counted += l.line.amount;
        }
    }
    for (BillLine& l : lines) {
        if (!IsMinimumLine(l.line.item)) continue;
        l.line.price = l.line.amount = 0;
        SetListLine(raw, l, QStringLiteral("\"项目单价\",\"消费金额\""), [](RawStatement& u) {
            sqlite3_bind_double(u.get(), 1, 0);
            sqlite3_bind_double(u.get(), 2, 0);
        });
    }
    if (topUp && minimum > counted) {
        topUp->line.item = kTopUpItem;
        topUp->line.price = topUp->line.amount = minimum - counted;
        SetListLine(raw, *topUp, QStringLiteral("\"消费项目\",\"项目单价\",\"消费金额\""),
                    [&](RawStatement& u) {
                        u.bindText(1, kTopUpItem);
                        sqlite3_bind_double(u.get(), 2, topUp->line.price);
                        sqlite3_bind_double(u.get(), 3, topUp->line.amount);
                    });
    }
    for (const BillLine& l : lines) p.listSum += l.line.amount;
    p.due = p.total - p.deposits - (p.total - p.listSum);
    return p;
}

// The commit's statements, paid from the member's stored value.
void RawCommit(RawDatabase& raw, const Prepared& p) {
    raw.exec("begin");
    RawSetStoredValueBalance(raw, MemberNumber(0), kBalance - p.due);
    SettledBillRow row;
    row.number = RawTakeDailyNumber(raw, QStringLiteral("ZD"), QStringLiteral("结帐单号"));
    row.wristband = Wristband(0);
    row.deposit = p.deposits;
    row.consumed = p.total;
    row.discount = p.total - p.listSum;
    row.received = p.deposits;
    row.method = QStringLiteral("储值卡");
    row.cash = p.deposits;
    row.storedValue = p.due;
    row.paidAt = QDateTime::currentDateTime();
    row.arrivedAt = p.arrival;
    row.state = QStringLiteral("已结帐");
    row.memberNumber = MemberNumber(0);
    row.memberName = kMemberLabel;
    RawInsertSettledBill(raw, row);

    RawStatement& list = raw.statement(QStringLiteral("select * from [临时结帐单] order by rowid"));
    for (const BillLine& l : ReadBillLines(list)) {
        const QString& item = l.line.item;
        if (!IsMinimumLine(item)) {
            RawCountGoodsSold(raw, l.line.code, l.line.quantity, false);
            RawReleaseTechnician(raw, l.id);
        }
        SettledLine settled = l.line;
        settled.billNumber = row.number;
        RawInsertSettledLine(raw, settled);
        if (item.endsWith(QStringLiteral("包间"))) {
            RawStatement& held = raw.statement(QStringLiteral(
                "select [编号] from [顾客消费] where [项目编码]=:bh and [消费项目]=:xm and [编号] "
                "not in (select [编号] from [临时结帐单] where [编号] is not null)"));
            held.bind(":bh", l.line.code);
            held.bind(":xm", item);
            const bool elsewhere = held.next();
            held.reset();
            if (!elsewhere) RawReleaseUnit(raw, l.line.code, true);
        }
    }
    if (!p.severalWristbands) throw std::runtime_error("the bill has one wristband");
    RawStatement& wristbands = raw.statement(
        QStringLiteral("select [手牌号] from [顾客开单] where [帐单号]=:zdh order by rowid"));
    wristbands.bind(":zdh", p.billNumber);
    QStringList released;
    while (wristbands.next()) released << wristbands.text(0);
    for (const QString& w : released) RawReleaseUnit(raw, w, false);
    for (const char* table : {"顾客开单", "顾客消费"}) {
        RawStatement& remove = raw.statement(
            QStringLiteral("delete from [%1] where [帐单号]=:zdh").arg(QString::fromUtf8(table)));
        remove.bind(":zdh", p.billNumber);
        remove.run();
    }
    RawAccrueMemberTotals(raw, MemberNumber(0), p.listSum);
    raw.exec("commit");
}

// A side's settlement as both write it: the bill gone from the open bills,
// the latest settled bill the member's with its 30 lines, the balance paid.
QString CheckSettled(RawDatabase& raw) {
    const QString latest =
        QStringLiteral("(select [帐单号] from [结帐单] order by rowid desc limit 1)");
    return FirstProblem(
        {ExpectCount(QStringLiteral("open bill rows left"),
                     raw.scalar(QStringLiteral("select count(*) from [顾客开单] where "
                                               "[帐单号]='KDBENCH0001'")),
                     0),
         ExpectCount(QStringLiteral("open lines left"),
                     raw.scalar(QStringLiteral("select count(*) from [顾客消费] where "
                                               "[帐单号]='KDBENCH0001'")),
                     0),
         ExpectCount(
             QStringLiteral("settled lines"),
             raw.scalar(QStringLiteral("select count(*) from [结帐清单] where [帐单号]=") + latest),
             kLines),
         ExpectCount(QStringLiteral("amount of the settled lines"),
                     raw.scalar(QStringLiteral("select sum([应收金额]) from [结帐清单] where "
                                               "[帐单号]=") +
                                latest),
                     qint64(kDue)),
         ExpectCount(QStringLiteral("stored value of the member"),
                     raw.scalar(QStringLiteral("select [储值卡余额] from [会员信息] where "
                                               "[会员编号]='M000001'")),
                     qint64(kBalance - kDue)),
         ExpectCount(QStringLiteral("wristbands free"),
                     raw.scalar(QStringLiteral("select count(*) from [手牌房间] where [编号] in "
                                               "('S1991','S1992','S1993') and [状态]='可供'")),
                     3)});
}

struct SettlementBench : CashierBench {
    using CashierBench::CashierBench;
    std::vector<BillLine> lines;  // the yardstick's list
    Prepared prepared;            // the yardstick's figures

    void prepare() {
        PrepareBillSettlement(*windows->SyjzForm, Wristband(0), false);
        // The member as identification at the till leaves the window.
        TsyjzForm& w = *windows->SyjzForm;
        w.Bill.member = BillMember{.number = MemberNumber(0),
                                   .name = QStringLiteral("会员"),
                                   .cardKind = QStringLiteral("储值卡"),
                                   .balance = kBalance};
        w.Bill.payMode = PayMode::DeductStoredValue;
        w.ShowBill();
        w.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
    }
    void commit() { CommitSettlement(*windows->SyjzForm); }
    void rawPrepare() { prepared = RawPrepare(*yardstick, lines); }
    void rawCommit() { RawCommit(*yardstick, prepared); }

    // Both sides run their statements on their own copy, and check it.
    void sides(BesideYardstick& work) {
        work.oursConnection = ConnectionOf(module.mainADOC);
        work.yardstickConnection = ConnectionOf(*yardstick);
        work.checkOurs = [this] { return CheckSettled(*ours); };
        work.checkYardstick = [this] { return CheckSettled(*yardstick); };
    }
};

// The commit alone: both sides' preparations run untimed.
void Commit(benchmark::State& state, const DatasetSpec& sizes) {
    SettlementBench b(sizes);
    BesideYardstick work;
    work.prepareYardstick = [&] {
        Restore(*b.yardstick);
        b.rawPrepare();
    };
    work.yardstick = [&] { b.rawCommit(); };
    work.prepareOurs = [&] {
        Restore(*b.ours);
        b.prepare();
    };
    work.ours = [&] { b.commit(); };
    b.sides(work);
    Measure(state, work);
}

// The cashier's whole settlement of the bill: its preparation and the commit.
void PrepareAndCommit(benchmark::State& state, const DatasetSpec& sizes) {
    SettlementBench b(sizes);
    BesideYardstick work;
    work.prepareYardstick = [&] { Restore(*b.yardstick); };
    work.yardstick = [&] {
        b.rawPrepare();
        b.rawCommit();
    };
    work.prepareOurs = [&] { Restore(*b.ours); };
    work.ours = [&] {
        b.prepare();
        b.commit();
    };
    b.sides(work);
    Measure(state, work);
}

void BM_SettlementCommit_Day(benchmark::State& state) { Commit(state, DatasetSpec::Day()); }
void BM_SettlementCommit_Year(benchmark::State& state) { Commit(state, DatasetSpec::BusyYear()); }
void BM_SettlementPrepareAndCommit_Day(benchmark::State& state) {
    PrepareAndCommit(state, DatasetSpec::Day());
}
void BM_SettlementPrepareAndCommit_Year(benchmark::State& state) {
    PrepareAndCommit(state, DatasetSpec::BusyYear());
}

}  // namespace

BENCHMARK(BM_SettlementCommit_Day)->Apply(Timed);
BENCHMARK(BM_SettlementCommit_Year)->Apply(Timed);
BENCHMARK(BM_SettlementPrepareAndCommit_Day)->Apply(Timed);
BENCHMARK(BM_SettlementPrepareAndCommit_Year)->Apply(Timed);
