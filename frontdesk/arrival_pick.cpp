/*
 * Offers a unit's active reservations for picking and later deletes the picked ones.
 * RunArrivalPick copies them into a scratch table, shows the form over it and returns the numbers
 * the form collected. The caller keeps these until its own save, then passes them to
 * DeletePickedReservations.
 */
#include "frontdesk/arrival_pick.h"

#include "core/scratch_table.h"
#include "core/unit_reservations.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "frontdesk/reservation_pick.h"
#include "platform/data/query.h"
#include "platform/ui/modal.h"

QList<qint64> RunArrivalPick(TxzydbkForm* pick, const QString& unitNumber) {
    TvexmorDMForm& dm = *vexmorDMForm;
    Query& list = dm.ADODS_xzydbk;
    list.close();
    {
        // Emptying and refilling share one transaction, so the list is replaced as a whole.
        TransactionGuard guard(dm.mainADOC);
        ResetScratchTable(QStringLiteral("选择预订宾客"), list);
        Query reservations(dm.mainADOC,
                           QStringLiteral("select * from [预订包间] where [房间编号]=:fjbh and "
                                          "[预订状态]=:ydzt order by [预抵时间]"));
        reservations.bindText(QStringLiteral("fjbh"), unitNumber);
        reservations.bindText(QStringLiteral("ydzt"), kReservationActive);
        reservations.open();
        for (; !reservations.eof(); reservations.next()) {
            // The values go in by position, so their order must match the scratch table's columns.
            list.appendRow({false, reservations.field(QStringLiteral("宾客姓名")).value(),
                            reservations.field(QStringLiteral("预抵时间")).value(),
                            reservations.field(QStringLiteral("联系电话")).value(),
                            reservations.field(QStringLiteral("编号")).value()});
        }
        guard.commit();
    }
    // The form outlives a single pick; without this, a cancelled one could return the previous
    // numbers.
    pick->PickedReservations.clear();
    pick->LayoutList();
    PrepareAndShow(pick);
    return pick->PickedReservations;
}

void DeletePickedReservations(const QList<qint64>& reservationIds) {
    for (const qint64 id : reservationIds) {
        Query& change = ChangeQuery(QStringLiteral("delete from [预订包间] where [编号]=:bh"));
        change.bindInt(QStringLiteral("bh"), id);
        change.exec();
    }
}
