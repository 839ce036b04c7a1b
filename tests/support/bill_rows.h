#pragma once
// Rows that settlement tests put into a test database: open bills, their
// consumption and commission rows, goods, units, members and reservations,
// each by the columns it needs (the others keep their defaults).

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/data/connection.h"

namespace billrows {

using Columns = std::vector<std::pair<QString, QVariant>>;

// Inserts one row of `table` with the given columns; returns its rowid.
qint64 InsertRow(Connection& db, const QString& table, const Columns& columns);

// An open-bill row of a wristband ("消费中").
void OpenBill(Connection& db, const QString& bill, const QString& wristband, double deposit = 0,
              const QDateTime& arrival = QDateTime(QDate(2024, 3, 15), QTime(9, 0)));

// A consumption line; returns its [编号].
struct Line {
    QString code;
    QString item;
    double price = 0;
    double quantity = 1;
    double rate = 1;
    QString waiter;
};
qint64 AddLine(Connection& db, const QString& bill, const QString& wristband, const Line& line);

// A goods row with its flags.
struct Goods {
    QString code;
    QString name;
    bool stocked = false;  // [进货标记]
    double onHand = 0;     // [当前库存]
    double sold = 0;       // [销售总数]
    bool noMinimum = false;
    bool noDiscount = false;
    bool freeTicket = false;
};
void AddGoods(Connection& db, const Goods& goods);

// A unit type of the board ("手牌类" or "区域类") and a unit of it.
void AddUnitType(Connection& db, const QString& name, const QString& kind, const QString& nature);
void AddUnit(Connection& db, const QString& number, const QString& typeName, const QString& nature,
             const QString& state, const QString& guestWristband = {}, int guests = 0);
// A technician and the commission row tying it to a consumption line.
void AddBusyTechnician(Connection& db, const QString& number, qint64 lineId);
void AddReservation(Connection& db, const QString& room, const QString& state = "预订中");

// A member with a card.
struct Member {
    QString number;
    QString name;
    QString card = QStringLiteral("储值卡");
    double balance = 0;
    bool earnsPoints = false;
    qint64 points = 0;
    double total = 0;
    QString phone;
};
void AddMember(Connection& db, const Member& member);

}  // namespace billrows
