#pragma once
#include <QString>

class TlbdjForm;
class TxzydbkForm;
class TydglForm;

// The openings of the check-in and reservation windows, after the caller's
// rights check (the console's command table, the board's double click).

// Guest registration with nothing staged (tool bar, main menu).
void OpenGuestRegistration(TlbdjForm* registration);

// Guest registration with one wristband staged and main (the board's pop-up,
// its double click, the state window). A reserved wristband runs the arrival
// pick first; the reservations ticked there are handed to the registration,
// whose save deletes them.
void OpenGuestRegistrationFor(TlbdjForm* registration, TxzydbkForm* pick, const QString& wristband);

// The reservation list.
void OpenReservationList(TydglForm* list);
