/*
 * Writes a technician's state and the customer being served in one update, so that the two change
 * together; a number without a row changes nothing.
 */
#include "core/technician_state.h"

#include "db/change_query.h"
#include "platform/data/query.h"

void SetTechnicianState(const QString& number, const QString& state, const QString& serving) {
    Query& q = ChangeQuery(
        QStringLiteral("update [技师] set [当前状态]=:dqzt,[当前服务对象]=:fwdx where [编号]=:bh"));
    q.bindText(QStringLiteral("dqzt"), state);
    q.bindText(QStringLiteral("fwdx"), serving);
    q.bindText(QStringLiteral("bh"), number);
    q.exec();
}

void FreeTechnician(const QString& number) {
    SetTechnicianState(number, kTechnicianFree, QString());
}
