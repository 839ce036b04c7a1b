#pragma once
// Rows the tests of every subsystem put into a test database: unit types and
// units, hourly billing types, open bills and their consumption lines, goods,
// members and the birthday reminder, technicians, operators and their rights.
// Each builder fills the columns its callers look at; the rest keep the
// table's defaults.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace test_rows {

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
    if (at.isValid()) {
        q.bindDateTime("sj", at);
    } else {
        q.bindNull("sj");
    }
    q.exec();
}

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

// A goods item of [商品信息].
inline void AddGoods(Connection& db, const QString& code, const QString& category,
                     const QString& name, double price) {
    Query q(db,
            QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[预设单价]) "
                           "values(:bm,:lb,:mc,:dj)"));
    q.bindText("bm", code);
    q.bindText("lb", category);
    q.bindText("mc", name);
    q.bindDouble("dj", price);
    q.exec();
}

// A technician of [技师] with a state and whom they serve.
inline void AddTechnician(Connection& db, const QString& number, const QString& name,
                          const QString& type, const QString& state, const QString& serving = {}) {
    Query q(db, QStringLiteral("insert into [技师] ([编号],[姓名],[技师类型],[当前状态],"
                               "[当前服务对象]) values(:bh,:xm,:lx,:zt,:dx)"));
    q.bindText("bh", number);
    q.bindText("xm", name);
    q.bindText("lx", type);
    q.bindText("zt", state);
    q.bindText("dx", serving);
    q.exec();
}

// An operator of [操作人员] with the password as stored (clear text is the
// legacy form the login still accepts).
inline void AddOperator(Connection& db, const QString& name, const QString& storedPassword) {
    Query q(db,
            QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:czmm)"));
    q.bindText("czry", name);
    q.bindText("czmm", storedPassword);
    q.exec();
}

// A member named "会员<number>". Without a level, [会员等级] stays null, as for
// a member added with no level chosen.
inline void AddMember(Connection& db, const QString& number, const QVariant& birthday,
                      const QString& phone = {}, const QString& level = {}) {
    Query q(db, QStringLiteral(
                    "insert into [会员信息] ([会员编号],[会员姓名],[生日],[电话],[会员等级]) "
                    "values (:bh,:xm,:sr,:dh,:dj)"));
    q.bindText("bh", number);
    q.bindText("xm", QStringLiteral("会员") + number);
    q.bind("sr", birthday);
    q.bindText("dh", phone);
    if (level.isEmpty()) {
        q.bindNull("dj");
    } else {
        q.bindText("dj", level);
    }
    q.exec();
}

// Switches the birthday reminder on or off, looking `daysAhead` days ahead.
inline void SetBirthdayReminder(Connection& db, bool on, int daysAhead) {
    Query q(db, QStringLiteral("update [会员设置] set [启用提醒]=%1,[生日提醒]=%2")
                    .arg(on ? 1 : 0)
                    .arg(daysAhead));
    q.exec();
}

}  // namespace test_rows
