/*
 * Lets the operator tick rows of an already opened query and hands the ticked keys to the caller.
 * A click in the first column writes the tick into the row itself, and the confirm button gathers
 * the keys by scanning the rows. Both buttons end in done, which closes the query, so the keys
 * have to be gathered before that.
 */
#include "frontdesk/reservation_pick.h"

#include <QTableView>

#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/query_grid.h"
#include "ui_reservation_pick.h"

namespace {

const QString kTickColumn = QStringLiteral("选中要开单的宾客");
const QList<int> kPickWidths{110, 70, 120, 100, kHiddenColumn};

Query& PickList() { return vexmorDMForm->ADODS_xzydbk; }

}  // namespace

TxzydbkForm::TxzydbkForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxzydbkForm) {
    ui->setupUi(this);
    BindQueryGrid(ui->DBGrid1, &PickList());
    GridLook look = GridLook::striped();
    look.checkColumns = {0};
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(look);
    }
    connect(ui->DBGrid1, &QTableView::clicked, this, &TxzydbkForm::DBGrid1CellClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxzydbkForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TxzydbkForm::BitBtn2Click);
}

TxzydbkForm::~TxzydbkForm() { delete ui; }

void TxzydbkForm::LayoutList() {
    PickList().first();
    ReloadQueryGrid(ui->DBGrid1, kPickWidths);
}

void TxzydbkForm::DBGrid1CellClick(const QModelIndex& index) {
    Query& list = PickList();
    if (!index.isValid() || index.column() != 0 || !HasCurrentRow(list)) return;
    // Grid rows count from 0 and moveTo from 1: a click on grid row 2 moves to record 3.
    list.moveTo(index.row() + 1);
    list.edit();
    list.setField(kTickColumn, !list.field(kTickColumn).asBool());
    list.post();
    ReloadQueryGrid(ui->DBGrid1, kPickWidths);
}

void TxzydbkForm::BitBtn1Click() {
    Query& list = PickList();
    PickedReservations.clear();
    if (list.isOpen()) {
        const int tick = list.fieldIndex(kTickColumn);
        const int key = list.fieldIndex(QStringLiteral("编号"));
        for (int row = 0; row < list.recordCount(); ++row) {
            if (list.fieldAt(row, tick).asBool())
                PickedReservations.append(list.fieldAt(row, key).asInt());
        }
    }
    // accept leads to done, which closes the list, so the scan above must be finished by now.
    accept();
}

void TxzydbkForm::BitBtn2Click() { reject(); }

void TxzydbkForm::done(int result) {
    // Escape and the close button also arrive here through reject, with a result other than
    // Accepted.
    if (result != QDialog::Accepted) PickedReservations.clear();
    PickList().close();
    ReloadQueryGrid(ui->DBGrid1, kPickWidths);
    QDialog::done(result);
}
