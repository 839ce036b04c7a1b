/*
 * Fetches one unit by number through a query that the whole data module shares, and copies the
 * first matching row into a plain struct.
 */
#include "core/unit_row.h"

#include "db/data_module.h"
#include "platform/data/query.h"

UnitRow ReadUnitRow(const QString& number) {
    Query& q = vexmorDMForm->ADOQ_spfjbhxx;
    // The shared query may still be open from an earlier use.
    q.close();
    q.bindText(QStringLiteral("bh"), number);
    q.open();
    UnitRow row;
    row.number = number;
    if (!q.eof()) {
        row.found = true;
        row.kind = q.field(QStringLiteral("类型")).asString();
        row.name = q.field(QStringLiteral("名称")).asString();
        row.nature = q.field(QStringLiteral("性质")).asString();
        row.state = q.field(QStringLiteral("状态")).asString();
        row.guests = q.field(QStringLiteral("人数")).asInt();
        row.guestWristbands = q.field(QStringLiteral("来宾手牌")).asString();
    }
    q.close();
    return row;
}
