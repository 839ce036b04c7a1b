/*
 * Writes a unit's new state to the database through the change query, then records the call once
 * the update has been run.
 */
#include "support/recording_board.h"

#include "db/change_query.h"
#include "platform/data/query.h"

void RecordingBoard::SetUnitState(const QString& unitNumber, const QString& newState) {
    Query& change =
        ChangeQuery(QStringLiteral("update [手牌房间] set [状态]=:zt where [编号]=:bh"));
    change.bindText(QStringLiteral("zt"), newState);
    change.bindText(QStringLiteral("bh"), unitNumber);
    change.exec();
    calls << QStringLiteral("state:%1:%2").arg(unitNumber, newState);
}
