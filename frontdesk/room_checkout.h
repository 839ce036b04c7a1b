#pragma once
#include <QString>

#include "core/time_billing.h"

// The room board's "退房间": the room's line stops billing and keeps the fee
// billed so far, its technician is freed, the room becomes free and its
// guests are cleared, in one transaction; the room board shows it free
// after the commit.
void CheckOutRoom(const QString& roomNumber);
