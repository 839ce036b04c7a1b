#include "bench/console_yardsticks.h"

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

QString Text(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// The position of a column of the current statement by its name.
int Column(sqlite3_stmt* statement, const char* name) {
    const QString wanted = QString::fromUtf8(name);
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        if (QString::fromUtf8(sqlite3_column_name(statement, c)) == wanted) return c;
    }
    throw std::runtime_error(std::string("no column ") + name);
}

// A stored time of day ("1899-12-30 hh:mm:ss").
QTime TimeOfDay(sqlite3_stmt* statement, const char* name) {
    return QTime::fromString(Text(statement, Column(statement, name)).mid(11),
                             QStringLiteral("hh:mm:ss"));
}

// A stored date-time "yyyy-mm-dd hh:nn:ss".
QDateTime StoredDateTime(const QString& text) {
    auto part = [&](int from, int length) { return QStringView(text).mid(from, length).toInt(); };
    return QDateTime(QDate(part(0, 4), part(5, 2), part(8, 2)),
                     QTime(part(11, 2), part(14, 2), part(17, 2)));
}

void EmptyConsumptionList(RawDatabase& raw) {
    RawStatement lines(raw, QStringLiteral("select [消费项目],[项目单价],[打折比例],[消费数量],"
                                           "[消费金额],[消费时间],[服务生],[记帐人],[计费方式] "
                                           "from [顾客消费] where [帐单号]=? and +[手牌号]=?"));
    lines.bindText(1, NoMatchKey);
    lines.bindText(2, NoMatchKey);
    lines.readAll();
}

AllDayBillingSettings RawAllDaySettings(RawDatabase& raw) {
    RawStatement row(raw, QStringLiteral("select * from [全天计费] order by rowid limit 1"));
    sqlite3_stmt* s = row.get();
    AllDayBillingSettings settings;
    if (sqlite3_step(s) == SQLITE_ROW) {
        settings.fullFirstDayBefore = TimeOfDay(s, "全天计费");
        settings.halfDayAfter = TimeOfDay(s, "半天计费");
        settings.wholeDayAfter = TimeOfDay(s, "一天计费");
        settings.graceMinutes = sqlite3_column_int(s, Column(s, "宽限时间"));
        settings.halfDayBillsWhole = sqlite3_column_int(s, Column(s, "不足一天计费")) != 0;
        settings.hoursToAllDay = sqlite3_column_int(s, Column(s, "小时转全天"));
        settings.timeToAllDay = TimeOfDay(s, "时间转全天");
    }
    return settings;
}

HourlyBillingType RawHourlyType(RawStatement& hourly, const QString& billingType) {
    hourly.bindText(1, billingType);
    sqlite3_stmt* s = hourly.get();
    HourlyBillingType type;
    if (sqlite3_step(s) == SQLITE_ROW) {
        type.unitMinutes = sqlite3_column_int(s, Column(s, "计费单位(分钟)"));
        type.unitPrice = sqlite3_column_double(s, Column(s, "单位价格(元)"));
        type.sliceMinutes = sqlite3_column_int(s, Column(s, "计费时间片(分钟)"));
        type.firstMinutes = sqlite3_column_int(s, Column(s, "进店后多久开始计费(分钟)"));
        type.cap = sqlite3_column_double(s, Column(s, "最高消费"));
        type.partUnitMethod = Text(s, Column(s, "不足计费单位的计费方法"));
        type.firstFee = sqlite3_column_double(s, Column(s, "费用1"));
        type.shortMinutes = sqlite3_column_int(s, Column(s, "开单时间2"));
        type.shortFee = sqlite3_column_double(s, Column(s, "费用2"));
    }
    sqlite3_reset(s);
    return type;
}

}  // namespace

QList<RawBoardType> RawBoardTypes(RawDatabase& raw, const QString& kind) {
    RawStatement types(raw, QStringLiteral("select * from [房间类型] where [项目类型]='%1' "
                                           "order by rowid")
                                .arg(kind));
    sqlite3_stmt* s = types.get();
    const int name = Column(s, "项目名称");
    const int nature = Column(s, "项目性质");
    QList<RawBoardType> list;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Every column is read, as the type dataset reads its rows.
        for (int c = 0; c < sqlite3_column_count(s); ++c) Text(s, c);
        list.append({Text(s, name), Text(s, nature)});
    }
    return list;
}

qint64 RawBoardUnits(RawDatabase& raw, const QList<RawBoardType>& types) {
    RawStatement units(raw, QStringLiteral("select * from [手牌房间] where [名称]=? and [性质]=? "
                                           "order by [编号]"));
    qint64 read = 0;
    for (const RawBoardType& type : types) {
        units.bindText(1, type.name);
        units.bindText(2, type.nature);
        read += units.readAll();
    }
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
    {
        RawStatement unit(raw, QStringLiteral("select * from [手牌房间] where [编号]=?"));
        unit.bindText(1, wristband);
        sqlite3_stmt* s = unit.get();
        if (sqlite3_step(s) == SQLITE_ROW) {
            name = Text(s, Column(s, "名称"));
            nature = Text(s, Column(s, "性质"));
        }
    }
    QString billing;
    {
        RawStatement type(raw, QStringLiteral("select * from [房间类型] where [项目名称]=? and "
                                              "[项目性质]=?"));
        type.bindText(1, name);
        type.bindText(2, nature);
        sqlite3_stmt* s = type.get();
        if (sqlite3_step(s) == SQLITE_ROW) billing = Text(s, Column(s, "计费方式"));
    }
    if (!billing.isEmpty()) {
        RawStatement hourly(raw, QStringLiteral("select [计费单位(分钟)],[单位价格(元)] from "
                                                "[钟点计费] where [包厢计费类型]=?"));
        hourly.bindText(1, billing);
        hourly.readAll();
    }
    QString bill = NoMatchKey;
    {
        RawStatement open(
            raw, QStringLiteral("select * from [顾客开单] where [手牌号]=? order by rowid"));
        open.bindText(1, wristband);
        sqlite3_stmt* s = open.get();
        if (sqlite3_step(s) == SQLITE_ROW) bill = Text(s, Column(s, "帐单号"));
    }
    {
        RawStatement sum(raw,
                         QStringLiteral("select sum([消费金额]) from [顾客消费] where [手牌号]=?"));
        sum.bindText(1, wristband);
        sum.readAll();
    }
    RawStatement lines(raw, QStringLiteral("select [消费项目],[项目单价],[打折比例],[消费数量],"
                                           "[消费金额],[消费时间],[服务生],[记帐人],[计费方式] "
                                           "from [顾客消费] where [帐单号]=? and +[手牌号]=?"));
    lines.bindText(1, bill);
    lines.bindText(2, wristband);
    return lines.readAll();
}

int RawWorkerPass(RawDatabase& raw, const QDateTime& now) {
    const QString nowText = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    raw.exec("SAVEPOINT pass");
    RawStatement begin(raw, QStringLiteral("SAVEPOINT line"));
    RawStatement end(raw, QStringLiteral("RELEASE line"));
    RawStatement lines(raw, QStringLiteral("select [编号],[帐单号],[手牌号],[消费项目],[项目单价],"
                                           "[消费时间],[计费方式] from [顾客消费] where "
                                           "[计费方式]<>'' order by rowid"));
    RawStatement hourly(raw, QStringLiteral("select * from [钟点计费] where [包厢计费类型]=? "
                                            "order by rowid"));
    RawStatement write(raw, QStringLiteral("update [顾客消费] set [消费金额]=?,[消费数量]=?,"
                                           "[项目单价]=? where [编号]=?"));
    RawStatement total(raw, QStringLiteral("update [顾客开单] set [消费金额]=coalesce((select "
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
    sqlite3_stmt* l = lines.get();
    while (sqlite3_step(l) == SQLITE_ROW) {
        const QString mode = Text(l, 6);
        const QString item = Text(l, 3);
        if (!IsTimeBilledLine(mode, item)) continue;
        billed.push_back({sqlite3_column_int64(l, 0), Text(l, 1), Text(l, 2),
                          sqlite3_column_double(l, 4), StoredDateTime(Text(l, 5)), mode});
    }
    sqlite3_reset(l);
    std::optional<AllDayBillingSettings> settings;
    QHash<QString, HourlyBillingType> types;
    int priced = 0;
    for (const Line& line : billed) {
        begin.run();
        if (!settings) settings = RawAllDaySettings(raw);
        if (line.mode == kAllDayBilling || SwitchesToAllDay(line.start, now, *settings)) {
            throw std::runtime_error("the yardstick prices hourly lines only");
        }
        auto type = types.find(line.mode);
        if (type == types.end()) type = types.insert(line.mode, RawHourlyType(hourly, line.mode));
        const double fee = HourlyFee(BilledMinutes(line.start, now), *type);
        const bool byPrice = !MoneyEquals(line.price, 0);
        sqlite3_bind_double(write.get(), 1, RoundToCents(fee));
        sqlite3_bind_double(write.get(), 2, byPrice ? TimeBilledQuantity(fee, line.price) : 1);
        sqlite3_bind_double(write.get(), 3, byPrice ? line.price : RoundToCents(fee));
        sqlite3_bind_int64(write.get(), 4, line.id);
        write.run();
        total.bindText(1, line.bill);
        total.bindText(2, line.wristband);
        total.run();
        end.run();
        ++priced;
    }
    for (const char* table : {"技师提醒", "开房提醒"}) {
        RawStatement due(raw, QStringLiteral("select rowid as [rid],* from [%1] where "
                                             "[提醒标志]=0 and [详细时间]<? order by rowid")
                                  .arg(QString::fromUtf8(table)));
        due.bindText(1, nowText);
        due.readAll();
    }
    RawStatement expired(raw, QStringLiteral("select [编号],[房间编号] from [预订包间] where "
                                             "[保留时间]<? order by rowid"));
    expired.bindText(1, nowText);
    expired.readAll();
    raw.exec("RELEASE pass");
    return priced;
}
