/*
 * Creates the front desk's windows, gives them pointers to one another and connects them to the
 * console in two ways. The table of console targets pairs a handler name with the function to run,
 * often for the console's selected unit. The rows added to DoubleClick choose what to open by
 * board and unit state instead. Room opening goes through a stored function that SetRoomOpening
 * replaces and that the room board's row and the unit state window share.
 */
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

// "宾客预订" and "预订房间": the reservation entry for the selected unit.
void OpenReservationForSelection(FrontdeskWindows& f, TmainForm& console) {
    OpenReservationEntry(f.YddjlrForm.get(), console.SelectedUnitNumber());
}

}  // namespace

// The entries capture nothing and get the set and the console as arguments, since the table is
// static; the selected unit is therefore read when the command runs. The constructor and
// CommandHandlers both read the table, so a new row needs no second entry elsewhere.
const ConsoleTarget<FrontdeskWindows> FrontdeskWindows::kConsoleTargets[] = {
    {"ToolButton1Click",
     [](FrontdeskWindows& f, TmainForm&) { OpenGuestRegistration(f.LbdjForm.get()); }},
    {"N25Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenGuestRegistrationFor(f.LbdjForm.get(), f.XzydbkForm.get(),
                                  console.SelectedUnitNumber());
     }},
    {"ToolButton2Click",
     [](FrontdeskWindows& f, TmainForm&) { OpenReservationList(f.YdglForm.get()); }},
    {"ToolButton4Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenConsumptionWindow(f.ZjxfForm.get(), console.SelectedUnitNumber());
     }},
    {"N40Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenTechnicianChange(f.XzjsForm.get(), console.SelectedUnitNumber());
     }},
    {"N29Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenConsumptionDetail(f.XfmxForm.get(), console.SelectedUnitNumber());
     }},
    {"N38Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenRoomGuests(f.XfmxForm.get(), console.SelectedUnitNumber());
     }},
    {"N18Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenRegistrationChange(f.XgdjForm.get(), console.SelectedUnitNumber());
     }},
    {"N22Click", [](FrontdeskWindows& f, TmainForm&) { OpenBillMerge(f.BtjsForm.get()); }},
    {"N17Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenUnitSwap(f.ThspForm.get(), console.SelectedUnitNumber());
     }},
    {"N36Click",
     [](FrontdeskWindows&, TmainForm& console) { CheckOutRoom(console.SelectedUnitNumber()); }},
    {"N28Click", &OpenReservationForSelection},
    {"N41Click", &OpenReservationForSelection},
    {"N19Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenUnitState(f.SpztForm.get(), console.SelectedUnitNumber());
     }},
    {"N35Click",
     [](FrontdeskWindows& f, TmainForm& console) {
         OpenRoomOpeningFor(f.KfjForm.get(), f.XzydbkForm.get(), console.SelectedUnitNumber());
     }},
    {"NewListViewDblClick",
     [](FrontdeskWindows& f, TmainForm& console) {
         // Names no window itself: the dispatcher picks what to open from the rows the constructor
         // added.
         f.DoubleClick.Run(console.DoubleClickedListView);
     }},
};

// The names are built from the table on the first call and kept, so the returned reference stays
// valid.
const QStringList& FrontdeskWindows::CommandHandlers() {
    static const QStringList names = ConsoleTargetHandlers(kConsoleTargets);
    return names;
}

// Members are built in the order of the class, not of this list. consoleTargets_ is declared last,
// so the windows exist when it is built and it is destroyed before them; keep it last.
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
      console_(console),
      consoleTargets_(console, *this, kConsoleTargets) {
    LbdjForm->YzhyForm = YzhyForm.get();
    LbdjForm->KdxxreportForm = KdxxreportForm.get();
    YdglForm->SjcxForm = SjcxForm.get();
    YdglForm->YdbjreportForm = YdbjreportForm.get();
    YddjlrForm->YdglForm = YdglForm.get();
    // The pointers given out here are borrowed: this object owns the windows, and they live until
    // it is destroyed. The consumption window uses its five without checking for null, so none may
    // be left out.
    ZjxfForm->XzjsForm = XzjsForm.get();
    ZjxfForm->XzydbkForm = XzydbkForm.get();
    ZjxfForm->XfdjreportForm = XfdjreportForm.get();
    ZjxfForm->GktcForm = GktcForm.get();
    ZjxfForm->XfzdForm = XfzdForm.get();
    XfzdForm->XfzdreportForm = XfzdreportForm.get();
    XfmxForm->XfmxreportForm = XfmxreportForm.get();

    // The lambdas below outlive this constructor, so they copy plain pointers to windows this
    // object owns and hold no references to these locals.
    TlbdjForm* registration = LbdjForm.get();
    TxzydbkForm* pick = XzydbkForm.get();
    TyddjlrForm* entry = YddjlrForm.get();
    YdglForm->OpenNewReservation = [entry] { OpenReservationEntry(entry); };
    YdglForm->OpenReservationForEdit = [entry] { OpenReservationEntryForChange(entry); };

    const auto openRegistration = [registration, pick](const BoardUnit& unit) {
        OpenGuestRegistrationFor(registration, pick, unit.number);
    };
    DoubleClick.AddRow(kWristbandBoard, kUnitFree, kCheckInRight, openRegistration);
    DoubleClick.AddRow(kWristbandBoard, kUnitReserved, kCheckInRight, openRegistration);

    TzjxfForm* consumption = ZjxfForm.get();
    DoubleClick.AddRow(
        kWristbandBoard, kUnitOccupied, QString(),
        [consumption](const BoardUnit& unit) { OpenConsumptionWindow(consumption, unit.number); });
    TspztForm* unitState = SpztForm.get();
    unitState->LbdjForm = registration;
    unitState->XzydbkForm = pick;
    unitState->YddjlrForm = entry;
    // A disabled unit opens the state window on either board; the room row further down covers the
    // other room states.
    for (const int board : {kWristbandBoard, kRoomBoard}) {
        DoubleClick.AddRow(
            board, kUnitDisabled, QStringLiteral("手牌状态"),
            [unitState](const BoardUnit& unit) { OpenUnitState(unitState, unit.number); });
    }
    KfjForm->YzhyForm = YzhyForm.get();
    KfjForm->KdxxreportForm = KdxxreportForm.get();
    TkfjForm* roomOpening = KfjForm.get();
    // Any room that is not disabled (the state window has that row); a room
    // without a row opens nothing, as the pop-up refuses it.
    DoubleClick.AddRow(kRoomBoard, BoardDoubleClick::kAnyOtherState, kCheckInRight,
                       [this](const BoardUnit& unit) {
                           // roomOpening_ is read at the time of the click, so the row can be
                           // added before SetRoomOpening runs and follows a later replacement. The
                           // captured this stays right because the class can be neither copied nor
                           // moved.
                           if (unit.found && roomOpening_) roomOpening_(unit.number);
                       });
    SetRoomOpening(
        [roomOpening, pick](const QString& room) { OpenRoomOpeningFor(roomOpening, pick, room); });
}

void FrontdeskWindows::SetRoomOpening(std::function<void(const QString& roomNumber)> open) {
    // Copied before the move: in the other order the state window could be given an emptied
    // function.
    SpztForm->OpenRoomOpening = open;
    roomOpening_ = std::move(open);
}

// Defined here, where the window headers are included, because unique_ptr needs the complete types
// to delete the windows and the class header only declares them.
FrontdeskWindows::~FrontdeskWindows() = default;
