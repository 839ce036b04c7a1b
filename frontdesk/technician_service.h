#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/technician_state.h"

// Technicians at work: their states, the commission journal [员工提成] and
// the timed reminders [技师提醒]. The technician choice writes through these;
// settlement, check-out and the worker read what they write.

inline const QString kRotationTurn = QStringLiteral("轮单");
inline const QString kGuestRequest = QStringLiteral("点单");

// [当前服务对象] of a busy technician: "正在为" + wristband + ":做" + item + "服务".
QString ServingText(const QString& wristband, const QString& item);
// The wristband a serving text names: after the leading "正在为" up to the
// first ":".
QString ServingWristband(const QString& servingText);

// Whether a technician listed in `state` may be chosen for `wristband`: a
// free one always; a busy one only under continuous service and for the
// wristband it already serves; any other never.
bool TechnicianChoosable(const QString& state, const QString& servingText, bool continuousService,
                         const QString& wristband);

// The reminder of a timed service: due `minutes` after `now` (the next day
// past midnight), its text and the unit it frees.
QDateTime ReminderDue(const QDateTime& now, qint64 minutes);
QString ReminderText(const QString& wristband, const QString& item, qint64 minutes,
                     const QString& technicianNumber);
// The item name less its last two characters: a room item's room number.
QString ReminderUnitNumber(const QString& item);

// [技师状态]: [启用状态] and [连续服务].
struct TechnicianSettings {
    bool markBusy = false;
    bool continuousService = false;
};
TechnicianSettings ReadTechnicianSettings();

// A technician's row as the choice needs it.
struct Technician {
    QString number;
    QString name;
    QString type;
    QString state;
    QString serving;  // [当前服务对象], read from the table
};
Technician ReadTechnician(const QString& number);

// The commission rule of an item for a technician type; without a row the
// rates are 0 and the kind 1 (a fixed amount per unit).
struct CommissionRule {
    double rotationRate = 0;  // [轮单提成]
    double requestRate = 0;   // [点单提成]
    qint64 kind = 1;          // [提成类别]
    double rateFor(const QString& commissionType) const {
        return commissionType == kGuestRequest ? requestRate : rotationRate;
    }
};
CommissionRule ReadCommissionRule(const QString& category, const QString& code,
                                  const QString& technicianType);

// One row of the commission journal, as the choice writes it.
struct CommissionRow {
    QString technicianNumber;
    QString technicianName;
    QString item;  // [服务项目]
    double rate = 0;
    double quantity = 0;
    double unitPrice = 0;  // [消费金额]: the unit price; the reports multiply
    QString type;          // "轮单" or "点单"
    qint64 kind = 1;
    QString wristband;
    QString bill;
    qint64 lineId = 0;  // [标记编号]
};
// Written with [打折比例] 1 and [服务时间] now.
void InsertCommissionRow(const CommissionRow& row);
// The technician of the row of that item tied to that line; nothing when
// the line has no such row.
std::optional<QString> CommissionTechnician(const QString& item, qint64 lineId);
// A technician change: only the technician columns of the line's row.
void UpdateCommissionTechnician(qint64 lineId, const CommissionRow& row);

// One [技师提醒] row, not yet handled.
struct TechnicianReminder {
    QDateTime due;
    QString text;
    QString technicianNumber;
    QString unitNumber;
    qint64 lineId = 0;
};
// [包间名称] is the [名称] of the unit numbered so (empty without one).
void InsertTechnicianReminder(const TechnicianReminder& reminder);
