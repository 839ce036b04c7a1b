// The member card at the till on a year of data (20 000 members, 100 000
// settled bills): the cashier window's Enter in Edit1 with the phone number
// of the last member entered, whose level limits the uses a day, so the
// look-ups by number and by phone, the level, the count of today's
// settlements and the member read again all run, beside exactly the same
// statements (checked on a traced run) through raw sqlite3; and the count of
// a day's settlements of a member alone. The member has settled three bills
// on each day counted, so a count that read nothing fails. Both are
// reported against 100 ms (target_ms).
#include <benchmark/benchmark.h>

#include <QLineEdit>

#include "bench/beside_yardstick.h"
#include "bench/cashier_bench.h"
#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "cashier/member_identification.h"
#include "cashier/settlement_preparation.h"
#include "cashier/settlement_window.h"
#include "platform/data/sqlite.h"

namespace {

constexpr double kTargetMs = 100;

DatasetSpec YearSizes() {
    DatasetSpec sizes = DatasetSpec::Year();
    sizes.members = 20000;
    return sizes;
}

const QString kMember = MemberNumber(19999);
const QString kPhone = QStringLiteral("139%1").arg(10000000 + 19999);
constexpr int kBillsADay = 3;  // the member's settlements on each day counted

QString StoredDay(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// The days the member has settled bills on: today, when the identification
// counts them, and the data set's today.
const QDate kBillDays[] = {QDate::currentDate(), kDatasetToday};

// The member's settlements of a day as both sides should count them.
qint64 Expected(const QDate& day) {
    qint64 n = 0;
    for (const QDate& d : kBillDays) n += d == day ? kBillsADay : 0;
    return n;
}

// The member's level allows 100 uses a day, and the member has settled
// three bills today and on the data set's today; both copies get the rows.
void SetUpTheMember(RawDatabase& raw) {
    raw.exec(
        "insert into [会员等级] ([会员等级],[商品打折],[房间费打折],[限制使用],[限制次数]) "
        "values('限次',1,1,1,100)");
    RawStatement member(raw,
                        QStringLiteral("update [会员信息] set [会员等级]='限次',[当前状态]='可用',"
                                       "[永久会员]=1 where [会员编号]=?"));
    member.bindText(1, kMember);
    member.run();
    RawStatement bill(raw, QStringLiteral("insert into [结帐单] ([帐单号],[会员编号],[收款时间],"
                                          "[结帐状态]) values(?,?,?,'已结帐')"));
    int n = 0;
    for (const QDate& day : kBillDays) {
        for (int i = 0; i < kBillsADay; ++i) {
            bill.bindText(1, QStringLiteral("ZDBENCH%1").arg(++n));
            bill.bindText(2, kMember);
            bill.bindText(3, StoredDay(day) + QStringLiteral(" 1%1:00:00").arg(i));
            bill.run();
        }
    }
}

qint64 RawDailyCount(RawDatabase& raw, const QDate& day) {
    RawStatement& count = raw.statement(QStringLiteral(
        "select count([帐单号]) from [结帐单] where [会员编号]=:hybh and [收款时间]>=:time1 and "
        "[收款时间]<=:time2 and [结帐状态]<>:jzzt"));
    count.bind(":hybh", kMember);
    count.bind(":time1", StoredDay(day) + QStringLiteral(" 00:00:00"));
    count.bind(":time2", StoredDay(day) + QStringLiteral(" 23:59:59"));
    count.bind(":jzzt", QStringLiteral("充值卡充值"));
    const qint64 n = count.next() ? count.integer(0) : 0;
    count.reset();
    return n;
}

// What the yardstick's identification found.
struct Identified {
    QString member;
    qint64 usedToday = -1;
};

// The identification's statements as the program runs them: the settings,
// the look-ups by number and by phone, the level, today's count, the member
// read again with the level, and the goods flags of the bill's list for the
// minimum charge.
Identified RawIdentification(RawDatabase& raw, const QStringList& listCodes) {
    raw.statement(QStringLiteral("select * from [消费设置] order by rowid")).holdAll();
    RawStatement& byNumber =
        raw.statement(QStringLiteral("select * from [会员信息] where [会员编号]=:hybh"));
    byNumber.bind(":hybh", kPhone);
    byNumber.holdAll();
    RawStatement& byPhone =
        raw.statement(QStringLiteral("select * from [会员信息] where [电话]=:dh order by rowid"));
    byPhone.bind(":dh", kPhone);
    Identified found;
    QString level;
    if (byPhone.next()) {
        found.member = byPhone.text(byPhone.column(QStringLiteral("会员编号")));
        level = byPhone.text(byPhone.column(QStringLiteral("会员等级")));
    }
    byPhone.reset();
    RawStatement& levels =
        raw.statement(QStringLiteral("select * from [会员等级] where [会员等级]=:hydj"));
    levels.bind(":hydj", level);
    levels.holdAll();
    found.usedToday = RawDailyCount(raw, QDate::currentDate());
    byNumber.bind(":hybh", found.member);
    byNumber.holdAll();
    levels.bind(":hydj", level);
    levels.holdAll();
    RawStatement& flags = raw.statement(QStringLiteral(
        "select [不最低消费],[不打折],[免门票] from [商品信息] where [项目编码]=:xmbm order by "
        "rowid"));
    for (const QString& code : listCodes) {
        flags.bind(":xmbm", code);
        flags.holdAll();
    }
    return found;
}

struct IdentificationBench : CashierBench {
    QStringList listCodes;    // the bill's list: its goods other than minimum lines, once each
    Identified found;         // the yardstick's
    SettlementBill prepared;  // the bill as the preparation leaves it: no member yet

    explicit IdentificationBench(const DatasetSpec& sizes) : CashierBench(sizes) {
        SetUpTheMember(*ours);
        SetUpTheMember(*yardstick);
        PrepareBillSettlement(*windows->SyjzForm, WristbandNumber(0), false);
        prepared = windows->SyjzForm->Bill;
        RawStatement list(*ours, QStringLiteral("select [项目编码],[消费项目] from [临时结帐单] "
                                                "order by rowid"));
        while (list.next()) {
            const QString item = list.text(1);
            if (item == QStringLiteral("最低消费") || item == QStringLiteral("最低消费补差"))
                continue;
            if (!listCodes.contains(list.text(0))) listCodes << list.text(0);
        }
    }
    QLineEdit* edit() { return windows->SyjzForm->findChild<QLineEdit*>(QStringLiteral("Edit1")); }
    // Each run identifies the member anew: the bill as prepared, without the
    // member the last run took, and the phone number typed.
    void retype() {
        windows->SyjzForm->Bill = prepared;
        windows->SyjzForm->ShowBill();
        edit()->setEnabled(true);
        edit()->setText(kPhone);
    }
};

void BM_IdentifyMemberByPhone_Year(benchmark::State& state) {
    IdentificationBench b(YearSizes());
    BesideYardstick work;
    work.yardstick = [&] { b.found = RawIdentification(*b.yardstick, b.listCodes); };
    work.prepareOurs = [&] { b.retype(); };
    work.ours = [&] { IdentifyMember(*b.windows->SyjzForm); };
    work.oursConnection = ConnectionOf(b.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*b.yardstick);
    // The member taken, or the figure measured a refusal.
    work.checkOurs = [&] {
        return b.edit()->text() == kMember ? QString()
                                           : QStringLiteral("the member was not identified");
    };
    work.checkYardstick = [&] {
        if (b.found.member != kMember) return QStringLiteral("the member was not found");
        return ExpectCount(QStringLiteral("settlements today"), b.found.usedToday,
                           Expected(QDate::currentDate()));
    };
    Measure(state, work);
    state.counters["target_ms"] = kTargetMs;
}

void BM_DailyUseCount_Year(benchmark::State& state) {
    IdentificationBench b(YearSizes());
    qint64 ours = -1;
    qint64 theirs = -1;
    BesideYardstick work;
    work.yardstick = [&] { theirs = RawDailyCount(*b.yardstick, kDatasetToday); };
    work.ours = [&] { ours = SettlementsOfDay(kMember, kDatasetToday); };
    work.oursConnection = ConnectionOf(b.module.mainADOC);
    work.yardstickConnection = ConnectionOf(*b.yardstick);
    work.checkOurs = [&] {
        return ExpectCount(QStringLiteral("settlements of the day"), ours, Expected(kDatasetToday));
    };
    work.checkYardstick = [&] {
        return ExpectCount(QStringLiteral("settlements of the day"), theirs,
                           Expected(kDatasetToday));
    };
    Measure(state, work);
    state.counters["target_ms"] = kTargetMs;
}

}  // namespace

BENCHMARK(BM_IdentifyMemberByPhone_Year)->Apply(Timed);
BENCHMARK(BM_DailyUseCount_Year)->Apply(Timed);
