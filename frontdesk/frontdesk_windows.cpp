#include "frontdesk/frontdesk_windows.h"

#include "core/board.h"
#include "core/console_window.h"
#include "frontdesk/bill_merge.h"
#include "frontdesk/checkin_slip.h"
#include "frontdesk/consumption_detail.h"
#include "frontdesk/consumption_detail_report.h"
#include "frontdesk/consumption_slip.h"
#include "frontdesk/consumption_window.h"
#include "frontdesk/guest_registration.h"
#include "frontdesk/guest_registration_openers.h"
#include "frontdesk/line_move.h"
#include "frontdesk/line_move_note.h"
#include "frontdesk/line_refund.h"
#include "frontdesk/member_lookup.h"
#include "frontdesk/registration_change.h"
#include "frontdesk/reservation_entry.h"
#include "frontdesk/reservation_list.h"
#include "frontdesk/reservation_list_report.h"
#include "frontdesk/reservation_pick.h"
#include "frontdesk/room_checkout.h"
#include "frontdesk/room_opening.h"
#include "frontdesk/technician_choice.h"
#include "frontdesk/time_range_dialog.h"
#include "frontdesk/unit_state.h"
#include "frontdesk/unit_swap.h"

namespace {

const QString kCheckInRight = QStringLiteral("顾客开单");

}  // namespace

const QStringList& FrontdeskWindows::CommandHandlers() {
    static const QStringList names{
        QStringLiteral("ToolButton1Click"), QStringLiteral("N25Click"),
        QStringLiteral("ToolButton2Click"), QStringLiteral("ToolButton4Click"),
        QStringLiteral("N40Click"),         QStringLiteral("N29Click"),
        QStringLiteral("N38Click"),         QStringLiteral("N18Click"),
        QStringLiteral("N22Click"),         QStringLiteral("N17Click"),
        QStringLiteral("N36Click"),         QStringLiteral("N28Click"),
        QStringLiteral("N41Click"),         QStringLiteral("N19Click"),
        QStringLiteral("N35Click"),         QStringLiteral("NewListViewDblClick")};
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
      GktcForm(std::make_unique<TgktcForm>()),
      XfzdreportForm(std::make_unique<TxfzdreportForm>()),
      XfzdForm(std::make_unique<TxfzdForm>()),
      ZjxfForm(std::make_unique<TzjxfForm>()),
      XfmxreportForm(std::make_unique<TxfmxreportForm>()),
      XfmxForm(std::make_unique<TxfmxForm>()),
      XgdjForm(std::make_unique<TxgdjForm>()),
      BtjsForm(std::make_unique<TbtjsForm>()),
      ThspForm(std::make_unique<TthspForm>()),
      SpztForm(std::make_unique<TspztForm>()),
      KfjForm(std::make_unique<TkfjForm>()),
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
    ZjxfForm->GktcForm = GktcForm.get();
    ZjxfForm->XfzdForm = XfzdForm.get();
    XfzdForm->XfzdreportForm = XfzdreportForm.get();
    XfmxForm->XfmxreportForm = XfmxreportForm.get();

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
    TxfmxForm* detail = XfmxForm.get();
    console.SetCommandTarget(QStringLiteral("N29Click"), [detail, &console] {
        OpenConsumptionDetail(detail, console.SelectedUnitNumber());
    });
    console.SetCommandTarget(QStringLiteral("N38Click"), [detail, &console] {
        OpenRoomGuests(detail, console.SelectedUnitNumber());
    });
    TxgdjForm* registrationChange = XgdjForm.get();
    console.SetCommandTarget(QStringLiteral("N18Click"), [registrationChange, &console] {
        OpenRegistrationChange(registrationChange, console.SelectedUnitNumber());
    });
    TbtjsForm* merge = BtjsForm.get();
    console.SetCommandTarget(QStringLiteral("N22Click"), [merge] { OpenBillMerge(merge); });
    TthspForm* swap = ThspForm.get();
    console.SetCommandTarget(QStringLiteral("N17Click"), [swap, &console] {
        OpenUnitSwap(swap, console.SelectedUnitNumber());
    });
    console.SetCommandTarget(QStringLiteral("N36Click"),
                             [&console] { CheckOutRoom(console.SelectedUnitNumber()); });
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
    KfjForm->YzhyForm = YzhyForm.get();
    KfjForm->KdxxreportForm = KdxxreportForm.get();
    TkfjForm* roomOpening = KfjForm.get();
    console.SetCommandTarget(QStringLiteral("N35Click"), [roomOpening, pick, &console] {
        OpenRoomOpeningFor(roomOpening, pick, console.SelectedUnitNumber());
    });
    // Any room that is not disabled (the state window has that row); a room
    // without a row opens nothing, as the pop-up refuses it.
    DoubleClick.AddRow(kRoomBoard, BoardDoubleClick::kAnyOtherState, kCheckInRight,
                       [this](const BoardUnit& unit) {
                           if (unit.found && roomOpening_) roomOpening_(unit.number);
                       });
    SetRoomOpening(
        [roomOpening, pick](const QString& room) { OpenRoomOpeningFor(roomOpening, pick, room); });
    console.SetCommandTarget(QStringLiteral("NewListViewDblClick"),
                             [this] { DoubleClick.Run(console_.DoubleClickedListView); });
}

void FrontdeskWindows::SetRoomOpening(std::function<void(const QString& roomNumber)> open) {
    SpztForm->OpenRoomOpening = open;
    roomOpening_ = std::move(open);
}

FrontdeskWindows::~FrontdeskWindows() {
    console_.SetCommandTarget(QStringLiteral("NewListViewDblClick"), {});
    for (const QString& handler : CommandHandlers()) console_.SetCommandTarget(handler, {});
}
