#pragma once
#include <QList>
#include <QString>

class TxzydbkForm;

// The arrival pick, as every check-in opener runs it on a unit in state
// "预订" (guest registration, room opening, the consumption window, the state
// window): [选择预订宾客] emptied and refilled with the unit's "预订中"
// reservations by expected arrival (not ticked, guest name, arrival, phone,
// [编号]), the list laid out and TxzydbkForm shown. Returns the [编号]s the
// operator ticked and confirmed (empty when cancelled); the opener hands
// them to its check-in, whose save deletes them with
// DeletePickedReservations. The pick itself changes nothing else.
QList<qint64> RunArrivalPick(TxzydbkForm* pick, const QString& unitNumber);

// Deletes the picked reservations by [编号]; meant to run inside the
// check-in's transaction.
void DeletePickedReservations(const QList<qint64>& reservationIds);
