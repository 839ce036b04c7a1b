/*
 * Each helper inserts one row through bound parameters and fills the columns its callers do not
 * choose with fixed values. Nothing is looked up or updated, so a test must itself keep related
 * rows in step, such as the bill number and wristband shared by a bill and its lines.
 */
#pragma once
// Rows the console tests put into a test database: unit types, units, open
// bills, consumption lines and hourly billing types.

#include <QDateTime>
#include <QString>

#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace consoletest {

// The two values for the kind argument of AddUnitType.
inline const QString kWristbands = QStringLiteral("手牌类");
inline const QString kRooms = QStringLiteral("区域类");

inline void AddUnitType(Connection& db, const QString& name, const QString& kind,
                        const QString& nature, const QString& billing = {}) {
    Query q(db,
            QStringLiteral("insert into [房间类型] ([项目名称],[项目类型],[项目性质],[计费方式]) "
                           "values(:mc,:lx,:xz,:jf)"));
    q.bindText("mc", name);
    q.bindText("lx", kind);
    q.bindText("xz", nature);
    q.bindText("jf", billing);
    q.exec();
}

// The name is the unit's type, as given to AddUnitType. The last argument links a room to the
// wristband of the guest using it; leave it out for a unit with no such guest.
inline void AddUnit(Connection& db, const QString& number, const QString& name,
                    const QString& nature, const QString& state, int guests = 0,
                    const QString& guestWristband = {}) {
    Query q(db,
            QStringLiteral("insert into [手牌房间] ([编号],[名称],[性质],[状态],[人数],[来宾手牌]) "
                           "values(:bh,:mc,:xz,:zt,:rs,:lb)"));
    q.bindText("bh", number);
    q.bindText("mc", name);
    q.bindText("xz", nature);
    q.bindText("zt", state);
    q.bindInt("rs", guests);
    q.bindText("lb", guestWristband);
    q.exec();
}

// The time slice is fixed at 1 minute and the delay before billing starts at 0, so time counts
// from arrival. A test varies just the unit length and its price.
inline void AddHourlyBilling(Connection& db, const QString& name, int unitMinutes,
                             double unitPrice) {
    Query q(db,
            QStringLiteral("insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)],"
                           "[计费时间片(分钟)],[进店后多久开始计费(分钟)]) "
                           "values(:lx,:dw,:jg,1,0)"));
    q.bindText("lx", name);
    q.bindInt("dw", unitMinutes);
    q.bindDouble("jg", unitPrice);
    q.exec();
}

// The bill is always in the state "消费中". The total is stored as given and not summed from lines:
// for lines of 30 and 20, the caller passes 50.
inline void AddOpenBill(Connection& db, const QString& billNumber, const QString& wristband,
                        const QDateTime& arrival, double deposit, double total) {
    Query q(db, QStringLiteral("insert into [顾客开单] ([手牌号],[帐单号],[进店时间],[押金金额],"
                               "[消费金额],[当前状态]) values(:sph,:zdh,:jdsj,:yj,:xf,'消费中')"));
    q.bindText("sph", wristband);
    q.bindText("zdh", billNumber);
    q.bindDateTime("jdsj", arrival);
    q.bindDouble("yj", deposit);
    q.bindDouble("xf", total);
    q.exec();
}

// The quantity is fixed at 1, so the amount serves as the unit price too: 38 is stored as price
// 38, quantity 1, amount 38.
inline void AddLine(Connection& db, const QString& billNumber, const QString& wristband,
                    const QString& item, double amount, const QDateTime& at = {}) {
    Query q(db, QStringLiteral("insert into [顾客消费] ([帐单号],[手牌号],[消费项目],[项目单价],"
                               "[消费数量],[消费金额],[消费时间]) "
                               "values(:zdh,:sph,:xm,:dj,1,:je,:sj)"));
    q.bindText("zdh", billNumber);
    q.bindText("sph", wristband);
    q.bindText("xm", item);
    q.bindDouble("dj", amount);
    q.bindDouble("je", amount);
    // A default QDateTime is invalid, so a line added without a time gets a null in that column.
    if (at.isValid()) {
        q.bindDateTime("sj", at);
    } else {
        q.bindNull("sj");
    }
    q.exec();
}

// Adds a row and does not replace one, so calling it twice for the same operator and right leaves
// two rows. The category is fixed at "前台". Passing false stores an explicit refusal, which differs
// from having no row at all.
inline void GiveRight(Connection& db, const QString& operatorName, const QString& rightsName,
                      bool allowed) {
    Query q(db, QStringLiteral("insert into [工作人员操作权限] "
                               "([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                               "values(:czry,'前台',:gnmc,:qx)"));
    q.bindText("czry", operatorName);
    q.bindText("gnmc", rightsName);
    q.bindBool("qx", allowed);
    q.exec();
}

}  // namespace consoletest
