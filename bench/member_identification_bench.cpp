// The member card at the till on a year of data (20 000 members, 100 000
// settled bills): the cashier window's Enter in Edit1 with the phone number
// of the last member entered, whose level limits the uses a day, so the
// look-ups by number and by phone, the level, the count of today's
// settlements and the member read again all run, beside the same statements
// through raw sqlite3; and the count of a day's settlements of a member
// alone. Both are reported against 100 ms (target_ms).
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
const QString kToday = QStringLiteral("2026-01-01");

// The member's level allows 100 uses a day; both copies get the same rows.
void LimitTheLevel(RawDatabase& raw) {
    raw.exec(
        "insert into [会员等级] ([会员等级],[商品打折],[房间费打折],[限制使用],[限制次数]) "
        "values('限次',1,1,1,100)");
    RawStatement member(raw,
                        QStringLiteral("update [会员信息] set [会员等级]='限次',[当前状态]='可用',"
                                       "[永久会员]=1 where [会员编号]=?"));
    member.bindText(1, kMember);
    member.run();
}

qint64 RawDailyCount(RawDatabase& raw) {
    RawStatement count(raw,
                       QStringLiteral("select count([帐单号]) from [结帐单] where [会员编号]=? and "
                                      "[收款时间]>=? and [收款时间]<=? and [结帐状态]<>?"));
    count.bindText(1, kMember);
    count.bindText(2, kToday + QStringLiteral(" 00:00:00"));
    count.bindText(3, kToday + QStringLiteral(" 23:59:59"));
    count.bindText(4, QStringLiteral("充值卡充值"));
    return count.readAll();
}

void RawIdentification(RawDatabase& raw) {
    raw.exec("select * from [消费设置]");
    RawStatement byNumber(raw, QStringLiteral("select * from [会员信息] where [会员编号]=?"));
    byNumber.bindText(1, kPhone);
    byNumber.readAll();
    RawStatement byPhone(raw,
                         QStringLiteral("select * from [会员信息] where [电话]=? order by rowid"));
    byPhone.bindText(1, kPhone);
    byPhone.readAll();
    raw.exec("select * from [会员等级] where [会员等级]='限次'");
    RawDailyCount(raw);
    RawStatement again(raw, QStringLiteral("select * from [会员信息] where [会员编号]=?"));
    again.bindText(1, kMember);
    again.readAll();
    raw.exec("select * from [会员等级] where [会员等级]='限次'");
    raw.exec("select * from [临时结帐单] order by rowid");
}

struct IdentificationBench : CashierBench {
    explicit IdentificationBench(const DatasetSpec& sizes) : CashierBench(sizes) {
        LimitTheLevel(*ours);
        LimitTheLevel(*yardstick);
        PrepareBillSettlement(*windows->SyjzForm, WristbandNumber(0), false);
    }
    QLineEdit* edit() { return windows->SyjzForm->findChild<QLineEdit*>(QStringLiteral("Edit1")); }
    void retype() {
        edit()->setEnabled(true);
        edit()->setText(kPhone);
    }
    // The member was taken, or the figure measured a refusal.
    void check(benchmark::State& state) {
        if (edit()->text() != kMember) state.SkipWithError("the member was not identified");
    }
};

void BM_IdentifyMemberByPhone_Year(benchmark::State& state) {
    IdentificationBench b(YearSizes());
    BesideYardstick work;
    work.yardstick = [&] { RawIdentification(*b.yardstick); };
    work.prepareOurs = [&] { b.retype(); };
    work.ours = [&] { IdentifyMember(*b.windows->SyjzForm); };
    Measure(state, work);
    state.counters["target_ms"] = kTargetMs;
    b.check(state);
}

void BM_DailyUseCount_Year(benchmark::State& state) {
    CashierBench b(YearSizes());
    BesideYardstick work;
    work.yardstick = [&] { RawDailyCount(*b.yardstick); };
    work.ours = [&] { SettlementsOfDay(kMember, kDatasetToday); };
    Measure(state, work);
    state.counters["target_ms"] = kTargetMs;
}

}  // namespace

BENCHMARK(BM_IdentifyMemberByPhone_Year)->Apply(Timed);
BENCHMARK(BM_DailyUseCount_Year)->Apply(Timed);
