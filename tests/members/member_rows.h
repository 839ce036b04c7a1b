#pragma once
// Rows the member tests put into a test database: members with a birthday
// and the birthday reminder of [会员设置].

#include <QString>
#include <QVariant>

#include "platform/data/connection.h"
#include "platform/data/query.h"

namespace members_test {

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

}  // namespace members_test
