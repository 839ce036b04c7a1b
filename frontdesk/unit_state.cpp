/*
 * Shows one unit's state and offers four buttons to move it to another. PrepareFor reads the
 * unit's row into two labels and three fields, and the buttons then decide from the label text
 * without reading the row again. Switching between free and disabled is done here through
 * ChangeUnitState, while occupying and reserving are handed to other windows. A refused move
 * leaves the dialog open; a button that gets past its checks closes it, even when there was
 * nothing to change.
 */
#include "frontdesk/unit_state.h"

#include "core/board.h"
#include "core/console_icons.h"
#include "core/operator_rights.h"
#include "core/unit_row.h"
#include "core/unit_state_change.h"
#include "core/unit_type_key.h"
#include "frontdesk/guest_registration_openers.h"
#include "frontdesk/reservation_entry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_unit_state.h"

TspztForm::TspztForm(QWidget* parent) : QDialog(parent), ui(new Ui::TspztForm) {
    ui->setupUi(this);
    // The position in this list is also the icon number, so the order must follow that of the
    // board's state icons.
    const QList<QToolButton*> buttons{ui->SpeedButton1, ui->SpeedButton2, ui->SpeedButton3,
                                      ui->SpeedButton4};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setIcon(BoardStateIcon(i));
        buttons[i]->setIconSize(QSize(40, 40));
    }
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TspztForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TspztForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TspztForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TspztForm::SpeedButton4Click);
}

TspztForm::~TspztForm() { delete ui; }

void TspztForm::PrepareFor(const QString& unitNumber) {
    const UnitRow unit = ReadUnitRow(unitNumber);
    ui->Label3->setText(unitNumber);
    // This label is the state the buttons work from. It has to hold the stored text unaltered,
    // because they compare it with the state constants.
    ui->Label4->setText(unit.state);
    UnitKind = unit.kind;
    UnitTypeName = unit.name;
    UnitNature = unit.nature;
}

QString TspztForm::ShownState() const { return ui->Label4->text(); }
QString TspztForm::ShownUnit() const { return ui->Label3->text(); }

// Only tells the operator. The buttons return right after it, so the dialog stays open for another
// choice.
void TspztForm::Refuse() {
    ShowPrompt(QStringLiteral("没有可寄托的主单，不能改变其状态！"), PromptKind::Warning,
               kPromptCaption, this);
}

// 停用 → 可供: the counters move whatever the board shows; the icon goes to
// the first item of any tab.
void TspztForm::SpeedButton1Click() {
    // Occupied and reserved units are refused; a unit that is already free falls through to
    // accept() unchanged.
    const QString state = ShownState();
    if (state == kUnitOccupied || state == kUnitReserved) return Refuse();
    if (state == kUnitDisabled) {
        ChangeUnitState({.unit = ShownUnit(),
                         .kind = UnitKind,
                         .newState = kUnitFree,
                         .icon = BoardIconMove::Always,
                         .counters = BoardCounterMove::Always,
                         .countedFrom = kUnitDisabled});
    }
    accept();
}

void TspztForm::SpeedButton2Click() {
    // The right is checked before the state, so an operator without it gets no further whatever
    // the unit's state.
    if (!CheckOperatorRight(QStringLiteral("顾客开单"))) return;
    const QString state = ShownState();
    if (state == kUnitDisabled) return Refuse();
    if (state == kUnitFree || state == kUnitReserved) {
        // A wristband goes to guest registration and any other kind to room opening. An occupied
        // unit skips both, and so does one whose window or callback is not set; the dialog then
        // just closes.
        if (UnitKind == kWristbandKind) {
            if (LbdjForm) OpenGuestRegistrationFor(LbdjForm, XzydbkForm, ShownUnit());
        } else if (OpenRoomOpening) {
            OpenRoomOpening(ShownUnit());
        }
    }
    accept();
}

void TspztForm::SpeedButton3Click() {
    if (!CheckOperatorRight(QStringLiteral("预订管理"))) return;
    const QString state = ShownState();
    if (state == kUnitOccupied || state == kUnitDisabled) return Refuse();
    // Only a free unit leads to the entry window. A unit already reserved just closes the dialog,
    // so no second reservation is started from here.
    if (state == kUnitFree && YddjlrForm) OpenReservationEntry(YddjlrForm, ShownUnit());
    accept();
}

// 可供 → 停用: the counters move whatever the board shows; the icon only
// while the board shows the unit's kind.
void TspztForm::SpeedButton4Click() {
    // The mirror image of SpeedButton1Click: the same two states are refused, and a unit already
    // disabled is left as it is.
    const QString state = ShownState();
    if (state == kUnitOccupied || state == kUnitReserved) return Refuse();
    if (state == kUnitFree) {
        ChangeUnitState({.unit = ShownUnit(),
                         .kind = UnitKind,
                         .newState = kUnitDisabled,
                         .counters = BoardCounterMove::Always,
                         .countedFrom = kUnitFree,
                         .countersFirst = true});
    }
    accept();
}

void OpenUnitState(TspztForm* window, const QString& unitNumber) {
    // The labels must be filled before the window is shown, since they are all the buttons know
    // about the unit.
    window->PrepareFor(unitNumber);
    PrepareAndShow(window);
}
