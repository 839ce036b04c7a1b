/*
 * Runs the dialog that gives a service its technician, on top of one shared query of the
 * technicians on shift. An opener fills the public fields and calls PrepareForItem, which opens
 * the list for the present time of day; typing in the search box then filters it. Confirming
 * checks the current row, books a new line or finds the existing one, and writes reminder,
 * commission and busy state in one transaction. The list is closed when the dialog ends, so it has
 * to be prepared again before each showing.
 */
#include "frontdesk/technician_choice.h"

#include <QCloseEvent>
#include <QTableView>

#include "core/money.h"
#include "core/open_bill.h"
#include "core/room_line.h"
#include "core/unit_row.h"
#include "db/data_module.h"
#include "frontdesk/consumption_booking.h"
#include "frontdesk/technician_service.h"
#include "platform/data/query.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_technician_choice.h"

namespace {

const QList<int> kListWidths{80, 80, 60, 80, 100};
const QString kTimeOfDay = QStringLiteral("hh:mm:ss");

Query& OnShiftList() { return vexmorDMForm->ADOQ_xzfws; }

// The grid is reloaded after the close, so that it stops showing rows the query no longer holds.
void CloseList(QTableView* grid) {
    OnShiftList().clearFilter();
    OnShiftList().close();
    ReloadQueryGrid(grid, kListWidths);
}

}  // namespace

TxzjsForm::TxzjsForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxzjsForm) {
    ui->setupUi(this);
    FilterNumericKey(ui->Edit2, NumericKind::WholeNumber);
    BindQueryGrid(ui->DBGrid1, &OnShiftList());
    GridLook look;
    look.rowTextColor = [](int row) {
        Query& list = OnShiftList();
        const int state = list.fieldIndex(QStringLiteral("当前状态"));
        // A missing column or a row past the end yields an invalid color instead of a read outside
        // the list.
        if (state < 0 || row >= list.recordCount()) return QColor();
        const QString value = list.fieldAt(row, state).asString();
        if (value == kTechnicianOffDuty) return QColor(128, 128, 128);
        if (value == kTechnicianBusy) return QColor(Qt::red);
        return QColor(Qt::black);
    };
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(look);
    }
    EnterMovesFocus(this);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TxzjsForm::Edit1Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxzjsForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TxzjsForm::BitBtn2Click);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TxzjsForm::DBGrid1DblClick);
    // Escape and the title bar's button end the dialog too.
    connect(this, &QDialog::finished, this, [this] { CloseList(ui->DBGrid1); });
}

TxzjsForm::~TxzjsForm() { delete ui; }

// Resets the controls and the list only. Confirmed, ChangeMode and the booking fields keep their
// old values, so the opener has to set them itself.
void TxzjsForm::PrepareForItem(const QString& itemName) {
    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("0"));
    ui->RadioButton1->setChecked(true);
    ui->CheckBox1->setChecked(false);
    ui->Label5->setText(itemName);

    Query& list = OnShiftList();
    list.close();
    list.clearFilter();
    // One reading of the clock serves both parameters; two readings could differ by a second.
    const QString now = Now().toString(kTimeOfDay);
    list.bindText(QStringLiteral("time1"), now);
    list.bindText(QStringLiteral("time2"), now);
    list.open();
    ReloadQueryGrid(ui->DBGrid1, kListWidths);
}

void TxzjsForm::Edit1Change(const QString& text) {
    Query& list = OnShiftList();
    // Clearing the search box in PrepareForItem also lands here, possibly while the list is closed
    // and there is nothing to filter.
    if (!list.isOpen()) return;
    list.setFilter(CodeOrNameFilter(QStringLiteral("编号"), QStringLiteral("姓名"), text));
    ReloadQueryGrid(ui->DBGrid1, kListWidths);
}

// Works on the query's current row and the public fields. Everything that can turn the choice down
// comes before the transaction starts, so a refusal leaves the dialog open and nothing written.
void TxzjsForm::BitBtn1Click() {
    Query& list = OnShiftList();
    if (!HasCurrentRow(list)) return;
    const TechnicianSettings settings = ReadTechnicianSettings();
    const QString number = list.field(QStringLiteral("编号")).asString();
    const QString listedState = list.field(QStringLiteral("当前状态")).asString();
    // Only a busy technician's serving text is read again: it may have
    // changed since the list was opened.
    const Technician technician = ReadTechnician(number);
    const QString serving = listedState == kTechnicianBusy ? technician.serving : QString();
    if (!TechnicianChoosable(listedState, serving, settings.continuousService, WristbandNumber)) {
        ShowPrompt(QStringLiteral("此技师处于非服务状态，不能选择此技师！"), PromptKind::Warning);
        return;
    }
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));
    // Text that is no number converts to 0, which counts as no timer below.
    const qint64 minutes = ui->Edit2->text().toLongLong();
    const QString item = ui->Label5->text();
    const QString commissionType = ui->RadioButton2->isChecked() ? kGuestRequest : kRotationTurn;

    TransactionGuard guard(vexmorDMForm->mainADOC);
    qint64 lineId = 0;
    std::optional<QString> oldTechnician;
    if (ChangeMode) {
        // The change keeps the line already booked. The old technician is freed before the new one
        // is marked busy: if the same person is picked again under continuous service, the later
        // busy mark is the one that stays.
        lineId = FindNewestLineNamed(item).id;
        oldTechnician = CommissionTechnician(item, lineId);
        if (oldTechnician) FreeTechnician(*oldTechnician);
    } else {
        // A package's contents are booked in addition to the package's own line. The reminder and
        // the commission row below carry the id of that own line.
        if (ItemCategory == kPackageCategory)
            BookPackageContents(BillNumber, WristbandNumber, ItemCode, Quantity);
        ConsumptionLine line;
        line.bill = BillNumber;
        line.wristband = WristbandNumber;
        line.code = ItemCode;
        line.item = item;
        line.price = UnitPrice;
        line.quantity = Quantity;
        // The amount is rounded once, after multiplying: 2 units at 88.50 give 177.00.
        line.amount = RoundToCents(UnitPrice * Quantity);
        line.waiter = technician.name;
        line.billingMode = BillingMethod;
        lineId = InsertConsumptionLine(line);
    }

    // Both the box and a nonzero time are needed; ticking the box with "0" minutes sets no
    // reminder.
    if (ui->CheckBox1->isChecked() && minutes != 0) {
        TechnicianReminder reminder;
        reminder.due = ReminderDue(Now(), minutes);
        reminder.text = ReminderText(WristbandNumber, item, minutes, number);
        reminder.technicianNumber = number;
        reminder.unitNumber = ReminderUnitNumber(item);
        reminder.lineId = lineId;
        InsertTechnicianReminder(reminder);
    }

    // The rule depends on the type of the technician chosen now, so a change can bring another
    // rate and kind for the same item.
    const CommissionRule rule = ReadCommissionRule(ItemCategory, ItemCode, technician.type);
    CommissionRow row;
    row.technicianNumber = number;
    row.technicianName = technician.name;
    row.item = item;
    row.rate = rule.rateFor(commissionType);
    row.quantity = Quantity;
    row.unitPrice = UnitPrice;
    row.type = commissionType;
    row.kind = rule.kind;
    row.wristband = WristbandNumber;
    row.bill = BillNumber;
    row.lineId = lineId;
    // A line that had no commission row gets one here even in change mode, since an update would
    // find nothing to alter.
    if (ChangeMode && oldTechnician) {
        UpdateCommissionTechnician(lineId, row);
    } else {
        InsertCommissionRow(row);
    }

    if (settings.markBusy)
        SetTechnicianState(number, kTechnicianBusy, ServingText(WristbandNumber, item));
    guard.commit();

    CloseList(ui->DBGrid1);
    // Set before accept(), because accept() emits finished and whoever reacts to it may read
    // Confirmed.
    Confirmed = 1;
    accept();
}

void TxzjsForm::BitBtn2Click() {
    CloseList(ui->DBGrid1);
    Confirmed = 0;
    reject();
}

// The index is only checked for validity; the row booked is the query's current one, as with the
// button.
void TxzjsForm::DBGrid1DblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    BitBtn1Click();
}

void TxzjsForm::closeEvent(QCloseEvent* event) {
    CloseList(ui->DBGrid1);
    QDialog::closeEvent(event);
}

void OpenTechnicianChange(TxzjsForm* dialog, const QString& roomNumber) {
    // PrepareForItem gets the room's line name, and confirming later searches for the line and its
    // commission row by that same text.
    dialog->PrepareForItem(RoomLineName(roomNumber));
    const RoomLine line = FindRoomLine(roomNumber);
    dialog->WristbandNumber = line.wristband;
    dialog->BillNumber = line.bill;
    dialog->Quantity = line.quantity;
    dialog->UnitPrice = line.price;
    dialog->ItemCategory = ReadUnitRow(roomNumber).name;
    dialog->ItemCode = roomNumber;
    dialog->Confirmed = 0;
    // Nothing in this class clears the flag again, so an opener that books a new service must set
    // it to false.
    dialog->ChangeMode = true;
    PrepareAndShow(dialog);
}
