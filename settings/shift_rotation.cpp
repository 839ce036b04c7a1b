/*
 * Moves outdated rota rows forward through the rotating shifts and copies each result to the
 * technician's own row. RotateShifts checks the switch, lists the rotating shifts and fixes
 * today's date before it opens its transaction. For each row ReadShift then supplies the fixed
 * flag and the times, and RotatedShiftIndex the new position. A moved row is dated today, so a
 * second run on the same day skips it.
 */
#include "settings/shift_rotation.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include "db/data_module.h"
#include "platform/ui/clock.h"

namespace {

// Only the first row by rowid decides; an empty table counts as switched off.
bool RotationSwitchedOn() {
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select [启用状态],[自动排班] from [技师状态] order by rowid"));
    q.open();
    if (q.recordCount() == 0) return false;
    return q.field(QStringLiteral("启用状态")).asBool() &&
           q.field(QStringLiteral("自动排班")).asBool();
}

struct Shift {
    bool found = false;
    bool fixed = false;  // [不自动轮班]
    QString start;
    QString end;
};

// A name without a row comes back with `found` false and empty times; RotateShifts lets such a
// shift rotate.
Shift ReadShift(const QString& name) {
    Query q(vexmorDMForm->mainADOC, QStringLiteral("select * from [班次] where [班次]=:bc"));
    q.bindText(QStringLiteral("bc"), name);
    q.open();
    Shift shift;
    if (q.recordCount() == 0) return shift;
    shift.found = true;
    shift.fixed = q.field(QStringLiteral("不自动轮班")).asBool();
    shift.start = q.field(QStringLiteral("上班时间")).asString();
    shift.end = q.field(QStringLiteral("下班时间")).asString();
    return shift;
}

QStringList RotatingShifts() {
    Query q(vexmorDMForm->mainADOC, QStringLiteral("select * from [班次] order by rowid"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) {
        if (!q.field(QStringLiteral("不自动轮班")).asBool()) {
            names.append(q.field(QStringLiteral("班次")).asString());
        }
    }
    return names;
}

// An absent name gives -1, which RotatedShiftIndex accepts as the position just before the first
// shift.
int IndexIgnoringCase(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

}  // namespace

int RotatedShiftIndex(int current, qint64 daysElapsed, int rotatingShiftCount) {
    if (rotatingShiftCount <= 0) return -1;
    const qint64 n = rotatingShiftCount;
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder. With 3 shifts, position 2 and 2 days give 4 % 3 = 1; position -1 and 1 day give
    // 0, the first shift.
    return static_cast<int>(((current + daysElapsed) % n + n) % n);
}

void RotateShifts() {
    if (!RotationSwitchedOn()) return;
    const QStringList rotating = RotatingShifts();
    if (rotating.isEmpty()) return;
    const QDate today = Today();

    Connection& db = vexmorDMForm->mainADOC;
    TransactionGuard guard(db);
    Query& rota = vexmorDMForm->ADODS_jspb;
    rota.close();
    rota.open();
    for (rota.first(); !rota.eof(); rota.next()) {
        const QDate dated = rota.field(QStringLiteral("排班时间")).asDate();
        // What passes here is at least one day old, so the days elapsed are never 0 or negative.
        if (!dated.isValid() || dated >= today) continue;
        const QString current = rota.field(QStringLiteral("服务班次")).asString();
        const Shift currentShift = ReadShift(current);
        // A fixed shift keeps its old date as well as its shift.
        if (currentShift.found && currentShift.fixed) continue;

        const int index = RotatedShiftIndex(IndexIgnoringCase(rotating, current),
                                            dated.daysTo(today), static_cast<int>(rotating.size()));
        const QString next = rotating.at(index);
        const Shift nextShift = ReadShift(next);

        rota.edit();
        rota.setField(QStringLiteral("排班时间"), today);
        rota.setField(QStringLiteral("服务班次"), next);
        rota.setField(QStringLiteral("起始时间"), nextShift.start);
        rota.setField(QStringLiteral("终止时间"), nextShift.end);
        rota.post();

        Query technician(db, QStringLiteral("update [技师] set [服务班次]=:fwbc,[起始时间]=:qssj,"
                                            "[终止时间]=:zzsj where [编号]=:bh"));
        technician.bindText(QStringLiteral("fwbc"), next);
        technician.bindText(QStringLiteral("qssj"), nextShift.start);
        technician.bindText(QStringLiteral("zzsj"), nextShift.end);
        technician.bindText(QStringLiteral("bh"),
                            rota.field(QStringLiteral("技师编号")).asString());
        technician.exec();
    }
    rota.close();
    guard.commit();
}
