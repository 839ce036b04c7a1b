/*
 * Prepares each window before showing it, and for a reserved wristband first runs the arrival
 * pick, whose result reaches the registration's save through PickedReservations.
 */
#include "frontdesk/guest_registration_openers.h"

#include "core/board.h"
#include "core/unit_row.h"
#include "frontdesk/arrival_pick.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/reservation_list.h"
#include "platform/ui/modal.h"

void OpenGuestRegistration(TlbdjForm* registration) {
    registration->PickedReservations.clear();
    registration->PrepareEmpty();
    PrepareAndShow(registration);
}

void OpenGuestRegistrationFor(TlbdjForm* registration, TxzydbkForm* pick,
                              const QString& wristband) {
    const UnitRow unit = ReadUnitRow(wristband);
    // Emptied before the state is tested, so a wristband that is not reserved inherits no
    // reservations from an earlier opening.
    registration->PickedReservations.clear();
    if (unit.state == kUnitReserved) {
        registration->PickedReservations = RunArrivalPick(pick, wristband);
    }
    registration->PrepareWithWristband(wristband, unit.name, unit.nature);
    PrepareAndShow(registration);
}

void OpenReservationList(TydglForm* list) {
    list->PrepareForOpening();
    PrepareAndShow(list);
}
