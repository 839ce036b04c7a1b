/*
 * Finds the consumption line that currently holds a room, by the name built from its number. The
 * lookup uses a query of its own on the main connection, so it leaves the shared change query
 * alone.
 */
#include "core/room_line.h"

#include "db/data_module.h"
#include "platform/data/query.h"

QString RoomLineName(const QString& roomNumber) { return roomNumber + QStringLiteral("包间"); }

RoomLine FindNewestLineNamed(const QString& itemName) {
    Query q(vexmorDMForm->mainADOC,
            QStringLiteral("select [编号],[帐单号],[手牌号],[消费数量],[项目单价] from [顾客消费] "
                           "where [消费项目]=:xfxm order by [编号] desc limit 1"));
    q.bindText(QStringLiteral("xfxm"), itemName);
    q.open();
    RoomLine line;
    // At most one row comes back. Without one, `found` stays false and the other fields keep their
    // defaults.
    if (!q.eof()) {
        line.found = true;
        line.id = q.field(QStringLiteral("编号")).asInt();
        line.bill = q.field(QStringLiteral("帐单号")).asString();
        line.wristband = q.field(QStringLiteral("手牌号")).asString();
        line.quantity = q.field(QStringLiteral("消费数量")).asDouble();
        line.price = q.field(QStringLiteral("项目单价")).asDouble();
    }
    return line;
}
