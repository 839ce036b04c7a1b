/*
 * Holds the rules and SQL behind assigning a technician: who may be chosen, the wording of serving
 * and reminder texts, and access to the settings, technician, commission and reminder tables. The
 * serving text is also data, since ServingWristband takes back out of it the wristband that
 * ServingText put in. Readers return a default-filled struct when no row matches, except
 * CommissionTechnician, whose empty optional tells the caller to insert instead of update. The
 * writers start no transaction of their own; a caller that needs several of them to succeed
 * together has to open one.
 */
#include "frontdesk/technician_service.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"

namespace {
const QString kServingPrefix = QStringLiteral("正在为");
}  // namespace

// Wristband A12 and item 足浴 give "正在为A12:做足浴服务". The prefix and the ASCII colon must stay as
// ServingWristband expects them, or a busy technician no longer matches the wristband being
// served.
QString ServingText(const QString& wristband, const QString& item) {
    return kServingPrefix + wristband + QStringLiteral(":做") + item + QStringLiteral("服务");
}

QString ServingWristband(const QString& servingText) {
    QString rest = servingText;
    // A text without the prefix is still cut at its first colon, and one without a colon is
    // returned whole. "正在为A12:做足浴服务" loses the prefix and then everything from the colon on,
    // leaving "A12".
    if (rest.startsWith(kServingPrefix)) rest = rest.mid(kServingPrefix.size());
    const int colon = rest.indexOf(QLatin1Char(':'));
    return colon < 0 ? rest : rest.left(colon);
}

bool TechnicianChoosable(const QString& state, const QString& servingText, bool continuousService,
                         const QString& wristband) {
    if (state == kTechnicianFree) return true;
    // The wristbands must be equal as text: with continuous service on, a technician serving A12
    // can be chosen again for A12 but not for A1.
    if (state == kTechnicianBusy)
        return continuousService && ServingWristband(servingText) == wristband;
    return false;
}

// Adding seconds to the full date and time carries over midnight: 30 minutes from 23:50 is 00:20
// on the next day.
QDateTime ReminderDue(const QDateTime& now, qint64 minutes) { return now.addSecs(minutes * 60); }

// Wristband A12, item 足浴, 45 minutes and technician 08 give "A12:足浴 已计时45分钟！服务生:08".
QString ReminderText(const QString& wristband, const QString& item, qint64 minutes,
                     const QString& technicianNumber) {
    return wristband + QStringLiteral(":") + item + QStringLiteral(" 已计时") +
           QString::number(minutes) + QStringLiteral("分钟！服务生:") + technicianNumber;
}

// A five-character name keeps its first three characters, and one of two or fewer gives an empty
// number. The lower bound matters because QString::left returns the whole string for a negative
// length.
QString ReminderUnitNumber(const QString& item) { return item.left(qMax(0, item.size() - 2)); }

// The first stored row counts. With an empty table both settings stay false: nobody is marked busy
// and no busy technician can be chosen.
TechnicianSettings ReadTechnicianSettings() {
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select [启用状态],[连续服务] from [技师状态] order by rowid limit 1"));
    q.open();
    TechnicianSettings settings;
    if (!q.eof()) {
        settings.markBusy = q.field(0).asBool();
        settings.continuousService = q.field(1).asBool();
    }
    return settings;
}

// An unknown number gives a Technician with all its fields empty, the number included, which is
// how a caller can tell.
Technician ReadTechnician(const QString& number) {
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select [编号],[姓名],[技师类型],[当前状态],[当前服务对象] from [技师] "
                           "where [编号]=:bh"));
    q.bindText(QStringLiteral("bh"), number);
    q.open();
    Technician t;
    if (!q.eof()) {
        t.number = q.field(0).asString();
        t.name = q.field(1).asString();
        t.type = q.field(2).asString();
        t.state = q.field(3).asString();
        t.serving = q.field(4).asString();
    }
    return t;
}

// Category, code and technician type must all match. Should several rows do so, the one with the
// lowest rowid wins, so the result stays the same from call to call.
CommissionRule ReadCommissionRule(const QString& category, const QString& code,
                                  const QString& technicianType) {
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select [轮单提成],[点单提成],[提成类别] from [提成设置] where "
                           "[项目类别]=:xmlb and [项目编码]=:xmbm and [技师类型]=:jslx "
                           "order by rowid limit 1"));
    q.bindText(QStringLiteral("xmlb"), category);
    q.bindText(QStringLiteral("xmbm"), code);
    q.bindText(QStringLiteral("jslx"), technicianType);
    q.open();
    CommissionRule rule;
    if (!q.eof()) {
        rule.rotationRate = q.field(0).asDouble();
        rule.requestRate = q.field(1).asDouble();
        rule.kind = q.field(2).asInt();
    }
    return rule;
}

void InsertCommissionRow(const CommissionRow& row) {
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [员工提成] ([技师编号],[技师姓名],[服务项目],[提成比例],[数量],[消费金额],"
        "[打折比例],[提成类型],[提成类别],[手牌号],[帐单号],[服务时间],[标记编号]) values(:jsbh,"
        ":jsxm,:fwxm,:tcbl,:sl,:xfje,:dzbl,:tclx,:tclb,:sph,:zdh,:fwsj,:bjbh)"));
    q.bindText(QStringLiteral("jsbh"), row.technicianNumber);
    q.bindText(QStringLiteral("jsxm"), row.technicianName);
    q.bindText(QStringLiteral("fwxm"), row.item);
    q.bindDouble(QStringLiteral("tcbl"), row.rate);
    q.bindDouble(QStringLiteral("sl"), row.quantity);
    // This is the price of one unit although the column name speaks of an amount; storing the
    // product here would count the quantity twice in the reports.
    q.bindDouble(QStringLiteral("xfje"), row.unitPrice);
    q.bindDouble(QStringLiteral("dzbl"), 1);
    q.bindText(QStringLiteral("tclx"), row.type);
    q.bindInt(QStringLiteral("tclb"), row.kind);
    q.bindText(QStringLiteral("sph"), row.wristband);
    q.bindText(QStringLiteral("zdh"), row.bill);
    q.bindDateTime(QStringLiteral("fwsj"), Now());
    q.bindInt(QStringLiteral("bjbh"), row.lineId);
    q.exec();
}

std::optional<QString> CommissionTechnician(const QString& item, qint64 lineId) {
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select [技师编号] from [员工提成] where [服务项目]=:fwxm and "
                           "[标记编号]=:bjbh order by rowid limit 1"));
    q.bindText(QStringLiteral("fwxm"), item);
    q.bindInt(QStringLiteral("bjbh"), lineId);
    q.open();
    // No row and a row with a blank technician number are different answers: only the first makes
    // the caller insert a new row.
    if (q.eof()) return std::nullopt;
    return q.field(0).asString();
}

// Item, quantity, price, wristband, bill and service time stay as first written, even though the
// struct carries most of them. The row is found by the lineId argument, not by row.lineId.
void UpdateCommissionTechnician(qint64 lineId, const CommissionRow& row) {
    Query& q = ChangeQuery(
        QStringLiteral("update [员工提成] set [技师编号]=:jsbh,[技师姓名]=:jsxm,[提成比例]=:tcbl,"
                       "[提成类型]=:tclx,[提成类别]=:tclb where [标记编号]=:bjbh"));
    q.bindText(QStringLiteral("jsbh"), row.technicianNumber);
    q.bindText(QStringLiteral("jsxm"), row.technicianName);
    q.bindDouble(QStringLiteral("tcbl"), row.rate);
    q.bindText(QStringLiteral("tclx"), row.type);
    q.bindInt(QStringLiteral("tclb"), row.kind);
    q.bindInt(QStringLiteral("bjbh"), lineId);
    q.exec();
}

void InsertTechnicianReminder(const TechnicianReminder& reminder) {
    // The name is read in its own scope, so the reading query is gone before the insert is
    // prepared. A number without a unit leaves the name empty and the reminder is still written.
    QString unitName;
    {
        Query unit(
            vexmorDMForm->mainADOC,
            QStringLiteral("select [名称] from [手牌房间] where [编号]=:bh order by [编号]"));
        unit.bindText(QStringLiteral("bh"), reminder.unitNumber);
        unit.open();
        if (!unit.eof()) unitName = unit.field(0).asString();
    }
    Query& q = ChangeQuery(QStringLiteral(
        "insert into [技师提醒] ([详细时间],[提醒时间],[提醒内容],[提醒技师],[包间名称],[包间编号],"
        "[消费编号],[提醒标志]) values(:xxsj,:txsj,:txnr,:txjs,:bjmc,:bjbh,:xfbh,:txbz)"));
    q.bindDateTime(QStringLiteral("xxsj"), reminder.due);
    // The time of day alone cannot tell today from tomorrow; the full moment is in [详细时间].
    q.bindText(QStringLiteral("txsj"), reminder.due.toString(QStringLiteral("hh:mm:ss")));
    q.bindText(QStringLiteral("txnr"), reminder.text);
    q.bindText(QStringLiteral("txjs"), reminder.technicianNumber);
    q.bindText(QStringLiteral("bjmc"), unitName);
    // Here :bjbh is the unit's number and :xfbh the line id, whereas in the commission statements
    // :bjbh is the line id.
    q.bindText(QStringLiteral("bjbh"), reminder.unitNumber);
    q.bindInt(QStringLiteral("xfbh"), reminder.lineId);
    q.bindBool(QStringLiteral("txbz"), false);
    q.exec();
}
