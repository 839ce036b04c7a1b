#pragma once
#include <QString>

// A technician's [当前状态] and [当前服务对象] in [技师]: the technician choice
// marks one busy; settlement, the room check-out, the technician change and
// the worker's reminders free one.

inline const QString kTechnicianFree = QStringLiteral("闲");
inline const QString kTechnicianBusy = QStringLiteral("忙");
inline const QString kTechnicianOffDuty = QStringLiteral("停工");

void SetTechnicianState(const QString& number, const QString& state, const QString& serving);

// The technician's service ended: "闲", serving nobody.
void FreeTechnician(const QString& number);
