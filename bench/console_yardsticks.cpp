/*
 * Runs the console's reads and one billing pass straight through sqlite3, with results of one
 * statement feeding the next. A board switch reads the unit types first, then runs one select per
 * type for its units. The wristband panel goes from unit to type to billing, and from open bill to
 * its lines. The worker pass collects the billed lines, then prices, writes and totals them one at
 * a time, with the fee rules taken from core/time_billing.h. Statements left before their last row
 * are reset, so that they can be bound again and hold no read open.
 */
#include "bench/console_yardsticks.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QTime>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bench/raw_database.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "core/time_billing.h"
#include "core/worker_pass.h"
#include "platform/data/sqlite.h"

namespace {

// The column is looked up by name at each call, so the order of columns behind a "select *"
// doesn't matter.
QString Text(const RawStatement& statement, const char* name) {
    return statement.text(statement.column(QString::fromUtf8(name)));
}

// A stored time of day ("1899-12-30 hh:mm:ss").
QTime TimeOfDay(const RawStatement& statement, const char* name) {
    // The first 11 characters are the date and a space: "1899-12-30 06:30:00" leaves "06:30:00". A
    // text that doesn't fit the format gives an invalid QTime.
    return QTime::fromString(Text(statement, name).mid(11), QStringLiteral("hh:mm:ss"));
}

// A stored date-time "yyyy-mm-dd hh:nn:ss".
QDateTime StoredDateTime(const QString& text) {
    // Takes each number from its fixed place: in "2025-06-01 12:00:00" part(5, 2) reads "06" as 6.
    // A part that isn't a number becomes 0, and a month or day of 0 makes the date invalid.
    auto part = [&](int from, int length) { return QStringView(text).mid(from, length).toInt(); };
    return QDateTime(QDate(part(0, 4), part(5, 2), part(8, 2)),
                     QTime(part(11, 2), part(14, 2), part(17, 2)));
}

// The consumption list of the console's panel.
const QString kBillLines = QStringLiteral(
    "select [消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[服务生],[记帐人],"
    "[计费方式] from [顾客消费] where [帐单号]=? and +[手牌号]=?");

// Runs the panel's own select with a key meant to match no bill or wristband, so emptying the list
// costs a real statement here too.
void EmptyConsumptionList(RawDatabase& raw) {
    RawStatement& lines = raw.statement(kBillLines);
    lines.bindTexts({NoMatchKey, NoMatchKey});
    lines.holdAll();
}

// Uses the first row by rowid. With an empty table the caller gets the defaults of
// AllDayBillingSettings.
AllDayBillingSettings RawAllDaySettings(RawDatabase& raw) {
    RawStatement& s =
        raw.statement(QStringLiteral("select * from [全天计费] order by rowid limit 1"));
    AllDayBillingSettings settings;
    if (s.next()) {
        settings.fullFirstDayBefore = TimeOfDay(s, "全天计费");
        settings.halfDayAfter = TimeOfDay(s, "半天计费");
        settings.wholeDayAfter = TimeOfDay(s, "一天计费");
        settings.graceMinutes = int(s.integer(s.column(QStringLiteral("宽限时间"))));
        settings.halfDayBillsWhole = s.integer(s.column(QStringLiteral("不足一天计费"))) != 0;
        settings.hoursToAllDay = int(s.integer(s.column(QStringLiteral("小时转全天"))));
        settings.timeToAllDay = TimeOfDay(s, "时间转全天");
    }
    // The select was stepped once and not to its end, so the reset is what closes the read.
    s.reset();
    return settings;
}

// The caller passes the prepared statement so that one serves all billing types. A type with no
// row comes back with the defaults of HourlyBillingType.
HourlyBillingType RawHourlyType(RawStatement& s, const QString& billingType) {
    s.bindText(1, billingType);
    HourlyBillingType type;
    if (s.next()) {
        type.unitMinutes = int(s.integer(s.column(QStringLiteral("计费单位(分钟)"))));
        type.unitPrice = s.real(s.column(QStringLiteral("单位价格(元)")));
        type.sliceMinutes = int(s.integer(s.column(QStringLiteral("计费时间片(分钟)"))));
        type.firstMinutes = int(s.integer(s.column(QStringLiteral("进店后多久开始计费(分钟)"))));
        type.cap = s.real(s.column(QStringLiteral("最高消费")));
        type.partUnitMethod = Text(s, "不足计费单位的计费方法");
        type.firstFee = s.real(s.column(QStringLiteral("费用1")));
        type.shortMinutes = int(s.integer(s.column(QStringLiteral("开单时间2"))));
        type.shortFee = s.real(s.column(QStringLiteral("费用2")));
    }
    // SQLite refuses to bind a statement that has been stepped and not reset, so the next billing
    // type depends on this.
    s.reset();
    return type;
}

}  // namespace

QList<RawBoardType> RawBoardTypes(RawDatabase& raw, const QString& kind) {
    RawStatement& types =
        raw.statement(QStringLiteral("select * from [房间类型] where [项目类型]='%1' "
                                     "order by rowid")
                          .arg(kind));
    // Column positions are found once before the loop, so that the name lookup isn't paid for each
    // row.
    const int name = types.column(QStringLiteral("项目名称"));
    const int nature = types.column(QStringLiteral("项目性质"));
    QList<RawBoardType> list;
    // Every row held as the type list holds it; the board reads two fields.
    while (types.holdNext()) list.append({types.text(name), types.text(nature)});
    return list;
}

// One prepared select is bound again for each type, so 96 types mean 96 runs. An empty type list
// reads nothing and returns 0.
qint64 RawBoardUnits(RawDatabase& raw, const QList<RawBoardType>& types) {
    RawStatement& units =
        raw.statement(QStringLiteral("select * from [手牌房间] where [名称]=? and [性质]=? "
                                     "order by [编号]"));
    const int number = units.column(QStringLiteral("编号"));
    const int state = units.column(QStringLiteral("状态"));
    qint64 read = 0;
    qint64 characters = 0;
    for (const RawBoardType& type : types) {
        units.bindTexts({type.name, type.nature});
        // Every unit held as the tab's list holds it; its icon reads two fields.
        while (units.holdNext()) {
            ++read;
            characters += units.text(number).size() + units.text(state).size();
        }
    }
    // The sum is used nowhere else; this makes it count as used, so the compiler can't drop the
    // work of adding it up.
    benchmark::DoNotOptimize(characters);
    return read;
}

qint64 RawBoardSwitch(RawDatabase& raw, const QString& kind) {
    EmptyConsumptionList(raw);
    return RawBoardUnits(raw, RawBoardTypes(raw, kind));
}

qint64 RawWristbandPanel(RawDatabase& raw, const QString& wristband) {
    EmptyConsumptionList(raw);
    QString name;
    QString nature;
    RawStatement& unit = raw.statement(QStringLiteral("select * from [手牌房间] where [编号]=?"));
    unit.bindText(1, wristband);
    // A wristband that isn't found leaves name and nature empty, and the type select below still
    // runs with them.
    if (unit.holdNext()) {
        name = Text(unit, "名称");
        nature = Text(unit, "性质");
    }
    unit.reset();
    QString billing;
    RawStatement& type = raw.statement(
        QStringLiteral("select * from [房间类型] where [项目名称]=? and [项目性质]=?"));
    type.bindTexts({name, nature});
    if (type.holdNext()) billing = Text(type, "计费方式");
    type.reset();
    // A type without a billing method has no hourly rates to show, so this select is skipped.
    if (!billing.isEmpty()) {
        RawStatement& hourly = raw.statement(QStringLiteral(
            "select [计费单位(分钟)],[单位价格(元)] from [钟点计费] where [包厢计费类型]=?"));
        hourly.bindText(1, billing);
        hourly.holdAll();
    }
    // Stays in place when the wristband has no open bill, so the last select still runs and is
    // meant to list nothing.
    QString bill = NoMatchKey;
    RawStatement& open =
        raw.statement(QStringLiteral("select * from [顾客开单] where [手牌号]=? order by rowid"));
    open.bindText(1, wristband);
    // With several open bills the one with the lowest rowid is taken.
    if (open.holdNext()) bill = Text(open, "帐单号");
    open.reset();
    // The total covers the wristband's lines on every bill, while the list below is narrowed to
    // the one bill.
    RawStatement& sum =
        raw.statement(QStringLiteral("select sum([消费金额]) from [顾客消费] where [手牌号]=?"));
    sum.bindText(1, wristband);
    sum.holdAll();
    RawStatement& lines = raw.statement(kBillLines);
    lines.bindTexts({bill, wristband});
    return lines.holdAll();
}

int RawWorkerPass(RawDatabase& raw, const QDateTime& now) {
    // The same fixed-width layout as the stored times, so comparing texts compares times:
    // "2025-06-01 09:00:00" sorts before "2025-06-01 12:00:00".
    const QString nowText = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // With no transaction open, the outermost savepoint starts one, and its release at the end
    // commits. The savepoints of the lines nest inside it.
    raw.exec("SAVEPOINT pass");
    RawStatement& begin = raw.statement(QStringLiteral("SAVEPOINT line"));
    RawStatement& end = raw.statement(QStringLiteral("RELEASE line"));
    RawStatement& lines =
        raw.statement(QStringLiteral("select [编号],[帐单号],[手牌号],[消费项目],[项目单价],"
                                     "[消费时间],[计费方式] from [顾客消费] where "
                                     "[计费方式]<>'' order by rowid"));
    RawStatement& hourly =
        raw.statement(QStringLiteral("select * from [钟点计费] where [包厢计费类型]=? "
                                     "order by rowid"));
    RawStatement& write =
        raw.statement(QStringLiteral("update [顾客消费] set [消费金额]=?,[消费数量]=?,"
                                     "[项目单价]=? where [编号]=?"));
    // ?1 and ?2 each stand in two places and are bound once. The coalesce turns the null sum of a
    // bill without lines into 0.
    RawStatement& total =
        raw.statement(QStringLiteral("update [顾客开单] set [消费金额]=coalesce((select "
                                     "sum([消费金额]) from [顾客消费] where [帐单号]=?1 "
                                     "and [手牌号]=?2),0) where [帐单号]=?1 and "
                                     "[手牌号]=?2"));
    // Every line read before the first is priced, as the pass reads them.
    struct Line {
        qint64 id;
        QString bill;
        QString wristband;
        double price;
        QDateTime start;
        QString mode;
    };
    std::vector<Line> billed;
    while (lines.holdNext()) {
        const QString mode = lines.text(6);
        const QString item = lines.text(3);
        // A filled billing mode alone doesn't make a line time-billed; the item counts as well.
        if (!IsTimeBilledLine(mode, item)) continue;
        billed.push_back({lines.integer(0), lines.text(1), lines.text(2), lines.real(4),
                          StoredDateTime(lines.text(5)), mode});
    }
    // Read at the first billed line and kept, so a pass without such lines never runs the settings
    // select.
    std::optional<AllDayBillingSettings> settings;
    QHash<QString, HourlyBillingType> types;
    int priced = 0;
    for (const Line& line : billed) {
        begin.run();
        if (!settings) settings = RawAllDaySettings(raw);
        // An all-day line would need statements this pass doesn't run, so it throws rather than
        // time different work.
        if (line.mode == kAllDayBilling || SwitchesToAllDay(line.start, now, *settings)) {
            throw std::runtime_error("the yardstick prices hourly lines only");
        }
        auto type = types.find(line.mode);
        if (type == types.end()) type = types.insert(line.mode, RawHourlyType(hourly, line.mode));
        const double fee = HourlyFee(BilledMinutes(line.start, now), *type);
        // A line with a price keeps it and gets a quantity worked out from the fee. A line priced
        // 0 takes the fee as its price: a fee of 38.5 is written as amount 38.5, quantity 1, price
        // 38.5.
        const bool byPrice = !MoneyEquals(line.price, 0);
        sqlite3_bind_double(write.get(), 1, RoundToCents(fee));
        sqlite3_bind_double(write.get(), 2, byPrice ? TimeBilledQuantity(fee, line.price) : 1);
        sqlite3_bind_double(write.get(), 3, byPrice ? line.price : RoundToCents(fee));
        sqlite3_bind_int64(write.get(), 4, line.id);
        write.run();
        // Runs after the line's own update, so the recounted sum includes the new amount.
        total.bindText(1, line.bill);
        total.bindText(2, line.wristband);
        total.run();
        end.run();
        ++priced;
    }
    // A table name can't be a bound parameter, so each table gets a statement text of its own.
    for (const char* table : {"技师提醒", "开房提醒"}) {
        RawStatement& due =
            raw.statement(QStringLiteral("select rowid as [rid],* from [%1] where "
                                         "[提醒标志]=0 and [详细时间]<? order by rowid")
                              .arg(QString::fromUtf8(table)));
        due.bindText(1, nowText);
        due.holdAll();
    }
    RawStatement& expired =
        raw.statement(QStringLiteral("select [编号],[房间编号] from [预订包间] where "
                                     "[保留时间]<? order by rowid"));
    expired.bindText(1, nowText);
    expired.holdAll();
    raw.exec("RELEASE pass");
    return priced;
}
