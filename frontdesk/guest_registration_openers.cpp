#include "frontdesk/guest_registration_openers.h"

#include "core/board.h"
#include "core/unit_row.h"
#include "frontdesk/arrival_pick.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/reservation_list.h"
#include "frontdesk/room_opening.h"
#include "platform/ui/modal.h"

void OpenGuestRegistration(TlbdjForm* registration) {
    registration->PickedReservations.clear();
    registration->PrepareEmpty();
    PrepareAndShow(registration);
}

void OpenGuestRegistrationFor(TlbdjForm* registration, TxzydbkForm* pick,
                              const QString& wristband) {
    const UnitRow unit = ReadUnitRow(wristband);
    registration->PickedReservations.clear();
    if (unit.state == kUnitReserved) {
        registration->PickedReservations = RunArrivalPick(pick, wristband);
    }
    registration->PrepareWithWristband(wristband, unit.name, unit.nature);
    PrepareAndShow(registration);
}

void OpenRoomOpeningFor(TkfjForm* opening, TxzydbkForm* pick, const QString& room) {
    const UnitRow unit = ReadUnitRow(room);
    opening->PickedReservations.clear();
    if (unit.state == kUnitReserved) opening->PickedReservations = RunArrivalPick(pick, room);
    opening->PrepareForRoom(unit);
    PrepareAndShow(opening);
}

void OpenReservationList(TydglForm* list) {
    list->PrepareForOpening();
    PrepareAndShow(list);
}
