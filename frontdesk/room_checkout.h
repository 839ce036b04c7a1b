#pragma once
#include <QString>

// The room board's "退房间": the room's line stops billing and keeps the fee
// billed so far, its technician is freed, the room becomes free and its
// guests are cleared, in one transaction; the room board shows it free
// after the commit.
inline const QString kStoppedBilling = QStringLiteral("停止计费");
void CheckOutRoom(const QString& roomNumber);
