#pragma once
// Rows the tests put into a test database, one builder per table, each given
// as a struct of that table's columns with the values most tests want:
//   AddGoods(db, {.code = "G1", .name = "毛巾", .stocked = true});
// A text column held as std::optional is left out of the insert when it is
// std::nullopt, so it keeps the table's default (null); an empty QString
// writes ''.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/data/connection.h"

namespace test_rows {

inline const QString kWristbands = QStringLiteral("手牌类");
inline const QString kRooms = QStringLiteral("区域类");

using Columns = std::vector<std::pair<QString, QVariant>>;

// Inserts one row of `table` with the given columns; returns its rowid. For
// the tables without a builder of their own.
qint64 InsertRow(Connection& db, const QString& table, const Columns& columns);

// [房间类型]: a unit type of the board, "手牌类" or "区域类".
struct UnitType {
    QString name;
    QString kind;
    QString nature;
    std::optional<QString> billing = QString();  // [计费方式]
};
void AddUnitType(Connection& db, const UnitType& type);

// [手牌房间]: a wristband or room of the board.
struct Unit {
    QString number;
    QString type;  // [名称], the unit type's name
    QString nature;
    QString state = QStringLiteral("可供");
    int guests = 0;               // [人数]
    QString guestWristbands;      // [来宾手牌]
    std::optional<QString> kind;  // [类型]
};
void AddUnit(Connection& db, const Unit& unit);

// [钟点计费]: an hourly billing type, billed by the minute from arrival.
struct HourlyBilling {
    QString name;
    int unitMinutes = 60;
    double unitPrice = 0;
};
void AddHourlyBilling(Connection& db, const HourlyBilling& billing);

// [顾客开单]: an open bill of a wristband ("消费中").
struct OpenBill {
    QString bill;
    QString wristband;
    double deposit = 0;
    double total = 0;  // [消费金额]
    QDateTime arrival = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
};
void AddOpenBill(Connection& db, const OpenBill& bill);

// [顾客消费]: a consumption line worth price x quantity x rate; returns its
// [编号]. An invalid `at` leaves [消费时间] null.
struct Line {
    QString bill;
    QString wristband;
    std::optional<QString> code = QString();
    QString item;
    double price = 0;
    double quantity = 1;
    double rate = 1;
    std::optional<QString> waiter = QString();
    std::optional<QString> clerk = QStringLiteral("超级用户");  // [记帐人]
    QDateTime at = QDateTime(QDate(2024, 3, 15), QTime(9, 30));
};
qint64 AddLine(Connection& db, const Line& line);

// A bare line: its code, waiter and clerk left null, and no time unless one
// is given; the tests of what the console and the consumption windows make
// of a line written without them.
struct BareLine {
    QString bill;
    QString wristband;
    QString item;
    double price = 0;
    double quantity = 1;
    double rate = 1;
    QDateTime at;
};
qint64 AddBareLine(Connection& db, const BareLine& line);

// [商品信息]: a goods item with its flags.
struct Goods {
    QString code;
    std::optional<QString> category;
    QString name;
    double price = 0;  // [预设单价]
    std::optional<QString> unit;
    double cost = 0;       // [单位成本]
    bool stocked = false;  // [进货标记]
    double onHand = 0;     // [当前库存]
    double sold = 0;       // [销售总数]
    double alarm = 0;      // [报警库存]
    bool noMinimum = false;
    bool noDiscount = false;
    bool freeTicket = false;
};
void AddGoods(Connection& db, const Goods& goods);

// [仓库信息], [商品库存]: a warehouse and what one holds of a goods item.
struct Warehouse {
    QString code;
    QString name;
};
void AddWarehouse(Connection& db, const Warehouse& warehouse);
struct WarehouseStock {
    QString code;
    QString warehouse;
    double quantity = 0;
};
void AddWarehouseStock(Connection& db, const WarehouseStock& stock);

// [临时货单]: a working line of the stock document being composed.
struct WorkingLine {
    QString code;
    QString name;
    QString unit = QStringLiteral("瓶");
    double price = 0;
    double quantity = 0;
    double amount = 0;
    QDateTime at;
};
void AddWorkingLine(Connection& db, const WorkingLine& line);

// [技师]: a technician with a state and whom they serve.
struct Technician {
    QString number;
    QString name;
    std::optional<QString> type;  // [技师类型]
    QString state;
    QString serving;              // [当前服务对象]
    std::optional<QString> from;  // [起始时间]
    std::optional<QString> to;    // [终止时间]
};
void AddTechnician(Connection& db, const Technician& technician);

// [员工提成]: the commission row tying a technician to a consumption line.
struct Commission {
    QString technician;  // [技师编号]
    QString name;        // [技师姓名]
    qint64 line = 0;     // [标记编号]
};
void AddCommission(Connection& db, const Commission& commission);

// [预订包间]: a reservation of a unit; a time left invalid stays null.
struct Reservation {
    QString room;
    QString state = QStringLiteral("预订中");
    std::optional<QString> roomType;
    std::optional<QString> member;
    std::optional<QString> guest;
    std::optional<QString> phone;
    std::optional<QString> company;
    std::optional<QString> number;  // [预订单号]
    QVariant arrival;               // [预抵时间]
    QVariant leaving;               // [预离时间]
    QVariant heldUntil;             // [保留时间]
    QVariant booked;                // [预订时间]
    std::optional<QString> note;
};
qint64 AddReservation(Connection& db, const Reservation& reservation);

// [操作人员]: an operator with the password as stored (clear text is the
// legacy form the login still accepts).
struct Operator {
    QString name;
    QString password;
};
void AddOperator(Connection& db, const Operator& op);

// [工作人员操作权限]: a right given to, or withheld from, an operator.
struct Right {
    QString operatorName;
    std::optional<QString> category = QStringLiteral("前台");  // [系统功能类别]
    QString right;                                             // [系统功能名称]
    bool allowed = true;
};
void GiveRight(Connection& db, const Right& right);

// [会员信息]: a member with a card.
struct Member {
    QString number;
    QString name;
    std::optional<QString> card = QStringLiteral("储值卡");
    double balance = 0;
    bool earnsPoints = false;  // [消费积分]
    qint64 points = 0;         // [当前积分]
    double total = 0;          // [累计消费金额]
    QString phone;
    QString password;
    QVariant birthday;                      // null when invalid
    std::optional<QString> birthdayFormat;  // [生日格式]
    std::optional<QString> level;
    std::optional<QString> state = QStringLiteral("可用");
    bool permanent = true;  // [永久会员]
    QVariant validUntil;    // [有效日期], null when invalid
};
void AddMember(Connection& db, const Member& member);

// [计次卡类型], [会员计次信息]: a count-card type worth `value` per count, and
// the counts a member has left of an item.
struct CountCardType {
    QString name;
    double value = 0;
};
void AddCountCardType(Connection& db, const CountCardType& type);
struct CountItem {
    QString member;
    QString code;
    QString item;
    qint64 left = 0;
};
void AddCountItem(Connection& db, const CountItem& item);

// Switches the birthday reminder on or off, looking `daysAhead` days ahead.
void SetBirthdayReminder(Connection& db, bool on, int daysAhead);

}  // namespace test_rows
