#include "frontdesk/frontdesk_windows.h"

#include "core/board.h"
#include "core/console_window.h"
#include "frontdesk/checkin_slip.h"
#include "frontdesk/consumption_slip.h"
#include "frontdesk/consumption_window.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/guest_registration_openers.h"
#include "frontdesk/member_lookup.h"
#include "frontdesk/reservation_entry.h"
#include "frontdesk/reservation_list.h"
#include "frontdesk/reservation_list_report.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk/technician_choice.h"
#include "frontdesk/time_range_dialog.h"
#include "frontdesk/unit_state.h"

namespace {

const QString kCheckInRight = QStringLiteral("顾客开单");

}  // namespace

const QStringList& FrontdeskWindows::CommandHandlers() {
    static const QStringList names{
        QStringLiteral("ToolButton1Click"),   QStringLiteral("N25Click"),
        QStringLiteral("ToolButton2Click"),   QStringLiteral("ToolButton4Click"),
        QStringLiteral("N40Click"),           QStringLiteral("N28Click"),
        QStringLiteral("N41Click"),           QStringLiteral("N19Click"),
        QStringLiteral("NewListViewDblClick")};
    return names;
}

FrontdeskWindows::FrontdeskWindows(TmainForm& console)
    : YzhyForm(std::make_unique<TyzhyForm>()),
      KdxxreportForm(std::make_unique<TkdxxreportForm>()),
      LbdjForm(std::make_unique<TlbdjForm>()),
      XzydbkForm(std::make_unique<TxzydbkForm>()),
      SjcxForm(std::make_unique<TsjcxForm>()),
      YdbjreportForm(std::make_unique<TydbjreportForm>()),
      YdglForm(std::make_unique<TydglForm>()),
      YddjlrForm(std::make_unique<TyddjlrForm>()),
      XzjsForm(std::make_unique<TxzjsForm>()),
      XfdjreportForm(std::make_unique<TxfdjreportForm>()),
      ZjxfForm(std::make_unique<TzjxfForm>()),
      SpztForm(std::make_unique<TspztForm>()),
      DoubleClick(console),
      console_(console) {
    LbdjForm->YzhyForm = YzhyForm.get();
    LbdjForm->KdxxreportForm = KdxxreportForm.get();
    YdglForm->SjcxForm = SjcxForm.get();
    YdglForm->YdbjreportForm = YdbjreportForm.get();
    YddjlrForm->YdglForm = YdglForm.get();
    ZjxfForm->XzjsForm = XzjsForm.get();
    ZjxfForm->XzydbkForm = XzydbkForm.get();
    ZjxfForm->XfdjreportForm = XfdjreportForm.get();

    TlbdjForm* registration = LbdjForm.get();
    TxzydbkForm* pick = XzydbkForm.get();
    TydglForm* reservations = YdglForm.get();
    console.SetCommandTarget(QStringLiteral("ToolButton1Click"),
                             [registration] { OpenGuestRegistration(registration); });
    console.SetCommandTarget(QStringLiteral("N25Click"), [registration, pick, &console] {
        OpenGuestRegistrationFor(registration, pick, console.SelectedUnitNumber());
    });
    console.SetCommandTarget(QStringLiteral("ToolButton2Click"),
                             [reservations] { OpenReservationList(reservations); });
    TyddjlrForm* entry = YddjlrForm.get();
    reservations->OpenNewReservation = [entry] { OpenReservationEntry(entry); };
    reservations->OpenReservationForEdit = [entry] { OpenReservationEntryForChange(entry); };
    for (const char* handler : {"N28Click", "N41Click"}) {
        console.SetCommandTarget(QString::fromLatin1(handler), [entry, &console] {
            OpenReservationEntry(entry, console.SelectedUnitNumber());
        });
    }

    const auto openRegistration = [registration, pick](const BoardUnit& unit) {
        OpenGuestRegistrationFor(registration, pick, unit.number);
    };
    DoubleClick.AddRow(kWristbandBoard, kUnitFree, kCheckInRight, openRegistration);
    DoubleClick.AddRow(kWristbandBoard, kUnitReserved, kCheckInRight, openRegistration);

    TzjxfForm* consumption = ZjxfForm.get();
    TxzjsForm* technicians = XzjsForm.get();
    console.SetCommandTarget(QStringLiteral("ToolButton4Click"), [consumption, &console] {
        OpenConsumptionWindow(consumption, console.SelectedUnitNumber());
    });
    console.SetCommandTarget(QStringLiteral("N40Click"), [technicians, &console] {
        OpenTechnicianChange(technicians, console.SelectedUnitNumber());
    });
    DoubleClick.AddRow(
        kWristbandBoard, kUnitOccupied, QString(),
        [consumption](const BoardUnit& unit) { OpenConsumptionWindow(consumption, unit.number); });
    TspztForm* unitState = SpztForm.get();
    unitState->LbdjForm = registration;
    unitState->XzydbkForm = pick;
    unitState->YddjlrForm = entry;
    console.SetCommandTarget(QStringLiteral("N19Click"), [unitState, &console] {
        OpenUnitState(unitState, console.SelectedUnitNumber());
    });
    for (const int board : {kWristbandBoard, kRoomBoard}) {
        DoubleClick.AddRow(
            board, kUnitDisabled, QStringLiteral("手牌状态"),
            [unitState](const BoardUnit& unit) { OpenUnitState(unitState, unit.number); });
    }
    console.SetCommandTarget(QStringLiteral("NewListViewDblClick"),
                             [this] { DoubleClick.Run(console_.DoubleClickedListView); });
}

void FrontdeskWindows::SetRoomOpening(std::function<void(const QString& roomNumber)> open) {
    SpztForm->OpenRoomOpening = open;
    DoubleClick.AddRow(kRoomBoard, BoardDoubleClick::kAnyOtherState, kCheckInRight,
                       [open](const BoardUnit& unit) { open(unit.number); });
}

FrontdeskWindows::~FrontdeskWindows() {
    console_.SetCommandTarget(QStringLiteral("NewListViewDblClick"), {});
    for (const QString& handler : CommandHandlers()) console_.SetCommandTarget(handler, {});
}
