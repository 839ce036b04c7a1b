/*
 * Prices time-billed lines from two sets of rules read from the database, one for billing by days
 * and one per hourly type. TimedFee ties them together: it first asks whether the stay has gone
 * over to day billing, and otherwise turns the stay into minutes for HourlyFee. The calculations
 * work on whole seconds or minutes, while the settings pass through a TimeBillingRules object that
 * a caller can share between lines. TimedFee also writes: a line that goes over is updated in the
 * database.
 */
#include "core/time_billing.h"

#include <cstdlib>

#include "core/room_goods.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"

namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// Time of day to the second, as seconds since midnight.
qint64 SecondOfDay(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0; }
// The date is dropped; an invalid time counts as 0, the same as midnight.
qint64 SecondOfDay(const QDateTime& t) { return SecondOfDay(t.time()); }

// The time of day moved later by g minutes; it does not wrap past midnight,
// so a moment beyond the day's end is never passed.
qint64 SecondOfDayWithGrace(const QTime& t, int graceMinutes) {
    // 23:50 with 20 minutes of grace gives 87000, above the largest second of a day (86399), so
    // that limit cannot be exceeded.
    return SecondOfDay(t) + qint64(graceMinutes) * 60;
}

// The moment with its milliseconds dropped; stored and clock times have
// none, and they are left as they are.
QDateTime WholeSecond(const QDateTime& t) {
    const int msec = t.time().msec();
    return msec == 0 ? t : t.addMSecs(-msec);
}

// Seconds from start to now with the milliseconds of both dropped.
qint64 SecondsBetween(const QDateTime& start, const QDateTime& now) {
    // Both ends are cut before subtracting: 10:00:00.900 to 10:00:01.100 counts as 1 second
    // although only 200 ms passed.
    return WholeSecond(start).secsTo(WholeSecond(now));
}

bool StrictlyInside(const QDateTime& moment, const QDateTime& start, const QDateTime& now) {
    return SecondsBetween(start, moment) > 0 && SecondsBetween(moment, now) > 0;
}

}  // namespace

AllDayBillingSettings ReadAllDayBillingSettings() {
    Query& q = ChangeQuery(QStringLiteral("select * from [全天计费] order by rowid limit 1"));
    q.open();
    // Without a row the defaults stay: numbers 0, and invalid times that count as midnight.
    AllDayBillingSettings s;
    if (q.recordCount() > 0) {
        s.fullFirstDayBefore = q.field(QStringLiteral("全天计费")).asTime();
        s.halfDayAfter = q.field(QStringLiteral("半天计费")).asTime();
        s.wholeDayAfter = q.field(QStringLiteral("一天计费")).asTime();
        s.graceMinutes = static_cast<int>(q.field(QStringLiteral("宽限时间")).asInt());
        s.halfDayBillsWhole = q.field(QStringLiteral("不足一天计费")).asBool();
        s.hoursToAllDay = static_cast<int>(q.field(QStringLiteral("小时转全天")).asInt());
        s.timeToAllDay = q.field(QStringLiteral("时间转全天")).asTime();
    }
    q.close();
    return s;
}

HourlyBillingType ReadHourlyBillingType(const QString& billingType) {
    Query& q = ChangeQuery(
        QStringLiteral("select * from [钟点计费] where [包厢计费类型]=:jflx order by rowid"));
    q.bindText(QStringLiteral("jflx"), billingType);
    q.open();
    // A type without a row keeps zeros throughout, which HourlyFee prices at 0.
    HourlyBillingType t;
    if (q.recordCount() > 0) {
        t.unitMinutes = static_cast<int>(q.field(QStringLiteral("计费单位(分钟)")).asInt());
        t.unitPrice = q.field(QStringLiteral("单位价格(元)")).asDouble();
        t.sliceMinutes = static_cast<int>(q.field(QStringLiteral("计费时间片(分钟)")).asInt());
        t.firstMinutes =
            static_cast<int>(q.field(QStringLiteral("进店后多久开始计费(分钟)")).asInt());
        t.cap = q.field(QStringLiteral("最高消费")).asDouble();
        t.partUnitMethod = q.field(QStringLiteral("不足计费单位的计费方法")).asString();
        t.firstFee = q.field(QStringLiteral("费用1")).asDouble();
        t.shortMinutes = static_cast<int>(q.field(QStringLiteral("开单时间2")).asInt());
        t.shortFee = q.field(QStringLiteral("费用2")).asDouble();
    }
    q.close();
    return t;
}

qint64 BilledMinutes(const QDateTime& start, const QDateTime& now) {
    // Seconds are cut, not rounded: 119 seconds are 1 minute. A start later than now counts by its
    // distance.
    return std::llabs(SecondsBetween(start, now)) / 60;
}

// Adds up whole 24-hour periods, an early start, a crossed midnight and a late end. With first-day
// limit 06:00, half day 12:00, whole day 18:00 and no grace, a stay from 05:00 to 13:00 the next
// day gives 1 + 1 + 0.5 = 2.5 days.
double DayCount(const QDateTime& start, const QDateTime& now,
                const AllDayBillingSettings& settings) {
    const qint64 wholeDays = SecondsBetween(start, now) / kSecondsPerDay;  // towards zero
    const qint64 startTod = SecondOfDay(start);
    const qint64 nowTod = SecondOfDay(now);
    double days = 0;
    // A start less than a day after now still gives 0 and enters this block; a start a full day or
    // more ahead skips it.
    if (wholeDays >= 0) {
        days = double(wholeDays);
        if (startTod < SecondOfDay(settings.fullFirstDayBefore)) days += 1;
    }
    // Counts the midnight that the 24-hour periods miss: 20:00 to 10:00 the next day is 0 whole
    // periods but 1 day.
    if (nowTod < startTod) days += 1;
    // The later limit is tested first, so an end past both adds 1 and not 1.5.
    if (nowTod > SecondOfDayWithGrace(settings.wholeDayAfter, settings.graceMinutes)) {
        days += 1;
    } else if (nowTod > SecondOfDayWithGrace(settings.halfDayAfter, settings.graceMinutes)) {
        days += 0.5;
    }
    if (days == 0) days = 0.5;
    // Runs after the minimum above, so a stay raised from 0 to 0.5 becomes a whole day too; 1.5
    // stays 1.5.
    if (settings.halfDayBillsWhole && days == 0.5) days = 1;
    return days;
}

double DayCount(const QDateTime& start, const QDateTime& now) {
    return DayCount(start, now, ReadAllDayBillingSettings());
}

const AllDayBillingSettings& TimeBillingRules::AllDay() {
    if (!allDay_) allDay_ = ReadAllDayBillingSettings();
    return *allDay_;
}

// A type without a row is remembered as well and not queried again. The reference points into the
// hash, where a later insert may move entries, so use it before asking for another type.
const HourlyBillingType& TimeBillingRules::Hourly(const QString& billingType) {
    auto it = hourly_.find(billingType);
    if (it == hourly_.end()) it = hourly_.insert(billingType, ReadHourlyBillingType(billingType));
    return *it;
}

double AllDayFee(const QDateTime& start, double price, const QDateTime& now) {
    // A new rules object for this one call, so the settings are read afresh.
    TimeBillingRules rules;
    return AllDayFee(start, price, now, rules);
}

double AllDayFee(const QDateTime& start, double price, const QDateTime& now,
                 TimeBillingRules& rules) {
    return price * DayCount(start, now, rules.AllDay());
}

bool SwitchesToAllDay(const QDateTime& start, const QDateTime& now,
                      const AllDayBillingSettings& settings) {
    // Only full hours count: with a limit of 6, 359 minutes give 5 and stay hourly, 360 give 6 and
    // switch.
    if (settings.hoursToAllDay != 0 && BilledMinutes(start, now) / 60 >= settings.hoursToAllDay) {
        return true;
    }
    if (SecondOfDay(settings.timeToAllDay) == 0) return false;
    const QTime t = settings.timeToAllDay;
    // Both dates are tried because a stay may cross midnight: from 22:00 to 03:00 with T at 02:00,
    // T on the start's date lies before the start, but T on now's date lies inside.
    return StrictlyInside(QDateTime(start.date(), t), start, now) ||
           StrictlyInside(QDateTime(now.date(), t), start, now);
}

// Example: first period 60 minutes for 50, unit 60 minutes at 30, slice 15 minutes. After 140
// minutes 80 are past the first period: one unit (30) and 20 minutes over. By slices these add
// 7.5, in all 87.5; as a whole unit they add 30, in all 110.
double HourlyFee(qint64 minutes, const HourlyBillingType& type) {
    double fee = 0;
    if (minutes < type.shortMinutes) {
        fee = type.shortFee;
    } else if (minutes < type.firstMinutes) {
        fee = type.firstFee;
    } else {
        fee = type.firstFee;
        // Guards the divisions below; without a unit length the first fee stands alone.
        if (type.unitMinutes > 0) {
            const qint64 past = minutes - type.firstMinutes;
            const qint64 units = past / type.unitMinutes;
            const qint64 rest = past % type.unitMinutes;
            fee += double(units) * type.unitPrice;
            if (rest != 0) {
                if (type.partUnitMethod == kWholeUnitMethod) {
                    fee += type.unitPrice;
                } else if (type.sliceMinutes > 0) {
                    // The integer division counts full slices only, so 20 minutes over with slices
                    // of 15 are one slice.
                    fee += (double(type.sliceMinutes) * type.unitPrice / type.unitMinutes) *
                           double(rest / type.sliceMinutes);
                }
            }
        }
    }
    // The cap also limits the short and first-period fees, not just the units.
    if (type.cap != 0 && fee > type.cap) fee = type.cap;
    return fee;
}

double UnitAllDayPrice(const QString& unit) {
    if (unit.isEmpty()) return 0;
    Query& q = ChangeQuery(
        QStringLiteral("select [名称],[性质] from [手牌房间] where [编号]=:bh order by rowid"));
    q.bindText(QStringLiteral("bh"), unit);
    q.open();
    if (q.recordCount() == 0) {
        q.close();
        return 0;
    }
    UnitTypeKey type;
    type.name = q.field(QStringLiteral("名称")).asString();
    type.nature = q.field(QStringLiteral("性质")).asString();
    q.close();
    return ReadRoomGoodsTerms(type).allDayPrice;
}

double TimedFee(const QString& unit, const QString& billingType, const QDateTime& start,
                qint64 lineId, const QDateTime& now, std::optional<double>* switchedPrice) {
    TimeBillingRules rules;
    return TimedFee(unit, billingType, start, lineId, now, switchedPrice, rules);
}

double TimedFee(const QString& unit, const QString& billingType, const QDateTime& start,
                qint64 lineId, const QDateTime& now, std::optional<double>* switchedPrice,
                TimeBillingRules& rules) {
    const AllDayBillingSettings& settings = rules.AllDay();
    // Cleared before the decision, so a value from an earlier line cannot pass for a switch of
    // this one.
    if (switchedPrice) switchedPrice->reset();
    if (SwitchesToAllDay(start, now, settings)) {
        const double price = UnitAllDayPrice(unit);
        if (switchedPrice) *switchedPrice = price;
        // The day mode and price are stored here, not by the caller, so asking for a fee can
        // change the line.
        Query& q = ChangeQuery(QStringLiteral(
            "update [顾客消费] set [计费方式]=:xfxm,[项目单价]=:xmdj where [编号]=:bh"));
        q.bindText(QStringLiteral("xfxm"), kAllDayBilling);
        q.bindDouble(QStringLiteral("xmdj"), price);
        q.bindInt(QStringLiteral("bh"), lineId);
        q.exec();
        return price * DayCount(start, now, settings);
    }
    return HourlyFee(BilledMinutes(start, now), rules.Hourly(billingType));
}
