#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>
#include <optional>

#include "platform/ui/clock.h"

// Fees of the lines billed by time: "按全天计费" lines by days, the other
// billing modes by an hourly billing type of [钟点计费]. The fees are
// unrounded; whoever books them rounds to cents.

inline const QString kAllDayBilling = QStringLiteral("按全天计费");
// The modes of lines that are not billed by time.
inline const QString kNoBilling = QStringLiteral("不计费");
inline const QString kPresetPrice = QStringLiteral("预设单价");
inline const QString kStoppedBilling = QStringLiteral("停止计费");
inline const QString kWholeUnitMethod = QStringLiteral("按一个计费单位计费");

// The single row of [全天计费].
struct AllDayBillingSettings {
    QTime fullFirstDayBefore;        // F, [全天计费]
    QTime halfDayAfter;              // H, [半天计费]
    QTime wholeDayAfter;             // D, [一天计费]
    int graceMinutes = 0;            // g, [宽限时间]
    bool halfDayBillsWhole = false;  // [不足一天计费]
    int hoursToAllDay = 0;           // K, [小时转全天]; 0 = never by hours
    QTime timeToAllDay;              // T, [时间转全天]; 00:00:00 = never by time
};

// One row of [钟点计费]; all 0 or empty for a type that has no row.
struct HourlyBillingType {
    int unitMinutes = 0;     // U
    double unitPrice = 0;    // P
    int sliceMinutes = 0;    // S
    int firstMinutes = 0;    // A
    double cap = 0;          // M; 0 = no cap
    QString partUnitMethod;  // [不足计费单位的计费方法]
    double firstFee = 0;     // F1
    int shortMinutes = 0;    // T2
    double shortFee = 0;     // F2
};

AllDayBillingSettings ReadAllDayBillingSettings();
HourlyBillingType ReadHourlyBillingType(const QString& billingType);

// The rules that price many lines in one go (a worker pass), each read once
// when first needed: [全天计费], and each hourly type of [钟点计费]. Nothing
// writes them while such a pass runs, so every line is priced as though they
// were read for it.
class TimeBillingRules {
  public:
    const AllDayBillingSettings& AllDay();
    const HourlyBillingType& Hourly(const QString& billingType);

  private:
    std::optional<AllDayBillingSettings> allDay_;
    QHash<QString, HourlyBillingType> hourly_;
};

// Whole minutes between two moments, the absolute difference, seconds dropped.
qint64 BilledMinutes(const QDateTime& start, const QDateTime& now);

// Days billed for a stay from `start` to `now`, a multiple of 0.5 and at
// least 0.5.
double DayCount(const QDateTime& start, const QDateTime& now,
                const AllDayBillingSettings& settings);
double DayCount(const QDateTime& start, const QDateTime& now);

// price × DayCount(start, now).
double AllDayFee(const QDateTime& start, double price, const QDateTime& now = Now());
double AllDayFee(const QDateTime& start, double price, const QDateTime& now,
                 TimeBillingRules& rules);

// Whether an hourly line started at `start` is billed by days from `now` on:
// after K hours, or when the time of day T passed strictly inside the stay
// (on the start's date or on now's date).
bool SwitchesToAllDay(const QDateTime& start, const QDateTime& now,
                      const AllDayBillingSettings& settings);

// The fee of an hourly line after `minutes`: the short period, the first
// period, then units counted from the first period's end, a started unit
// whole or by slices, at most the cap. A unit or slice of 0 minutes adds
// nothing.
double HourlyFee(qint64 minutes, const HourlyBillingType& type);

// The all-day price of a unit's type: [房间类型].[全天房价] of the [手牌房间]
// row's name and nature; 0 for an empty number, a missing unit or type.
double UnitAllDayPrice(const QString& unit);

// The fee of line `lineId` billed by `billingType` now. When the line
// switches to billing by days it is rewritten to "按全天计费" at the unit's
// all-day price and priced by days; `switchedPrice`, when given, then holds
// that price and stays empty otherwise.
double TimedFee(const QString& unit, const QString& billingType, const QDateTime& start,
                qint64 lineId, const QDateTime& now = Now(),
                std::optional<double>* switchedPrice = nullptr);
// The same with the rules of a pass over many lines.
double TimedFee(const QString& unit, const QString& billingType, const QDateTime& start,
                qint64 lineId, const QDateTime& now, std::optional<double>* switchedPrice,
                TimeBillingRules& rules);
