/*
 * Ties two lists together: the current row of ADODS_gzry decides whose rights ADOQ_czqx loads.
 * Ticks go into the batch of rights_ and not straight to the database, so the batch has to be
 * written before ADOQ_czqx is opened for someone else. A click on an operator, a deletion and the
 * add dialog all keep to that order: WritePendingRights, then ShowRightsOfCurrentOperator.
 * PrepareForOpening opens the lists, and done() writes what is left and closes them.
 */
#include "settings/operator_rights_window.h"

#include <QHeaderView>

#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/operator_dialog.h"
#include "settings/rights_batch_model.h"
#include "ui_operator_rights_window.h"

namespace {

const QList<int> kOperatorWidths{80};
// [操作人员] hidden, [系统功能类别], [系统功能名称], [操作权限].
const QList<int> kRightsWidths{kHiddenColumn, 122, 150, 80};

GridLook BlueText() {
    GridLook look;
    look.rowTextColor = [](int) { return QColor(Qt::blue); };
    return look;
}

}  // namespace

TczszForm::TczszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TczszForm) {
    ui->setupUi(this);
    GzrysingleForm = new TgzrysingleForm(this);
    // Lets the add dialog save the pending ticks and reload both lists after an operator is added.
    GzrysingleForm->CzszForm = this;

    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_gzry);
    // The cast gives null for a delegate of another type, and the grid then keeps the look it has.
    if (auto* delegate = qobject_cast<GridLookDelegate*>(ui->DBGrid1->itemDelegate())) {
        delegate->setLook(BlueText());
    }

    rights_ = new RightsBatchModel(&vexmorDMForm->ADOQ_czqx, this);
    ui->DBGrid2->setModel(rights_);
    GridLook look = BlueText();
    look.checkColumns = {RightsBatchModel::kRightColumn};
    ApplyGridLook(ui->DBGrid2, look);
    CenterTitles(ui->DBGrid2);
    ui->DBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
    ui->DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // A right changes only by a click on its box, never by the grid's editing.
    ui->DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->DBGrid2->horizontalHeader()->setHighlightSections(false);
    ui->DBGrid2->verticalHeader()->setDefaultSectionSize(ui->DBGrid2->fontMetrics().height() + 6);

    connect(ui->DBGrid1, &QTableView::clicked, this, &TczszForm::DBGrid1CellClick);
    connect(ui->DBGrid2, &QTableView::clicked, this, &TczszForm::DBGrid2CellClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TczszForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TczszForm::BitBtn2Click);
}

TczszForm::~TczszForm() { delete ui; }

void TczszForm::PrepareForOpening() {
    Query& operators = vexmorDMForm->ADODS_gzry;
    operators.close();
    operators.open();
    // Makes the first operator current, since the call below takes the operator from the current
    // row.
    operators.first();
    ShowRightsOfCurrentOperator();
}

void TczszForm::ShowRightsOfCurrentOperator() {
    Query& operators = vexmorDMForm->ADODS_gzry;
    ReloadQueryGrid(ui->DBGrid1, kOperatorWidths);
    Query& rights = vexmorDMForm->ADOQ_czqx;
    rights.close();
    // The parameter takes effect on opening, hence close, bind, open. With no operator the query
    // is still opened, with a key that matches nothing, so the model has an empty result to show.
    rights.bindText(QStringLiteral("czry"),
                    HasCurrentRow(operators)
                        ? operators.field(QStringLiteral("操作人员")).asString()
                        : NoMatchKey);
    rights.open();
    rights_->reload();
    // Titles and widths are set after the reload, when the columns of the new result are in place.
    CenterTitles(ui->DBGrid2);
    SetColumnWidths(ui->DBGrid2, kRightsWidths);
}

void TczszForm::WritePendingRights() { rights_->writePending(); }

// The order matters: reopening ADOQ_czqx replaces the rows that the pending ticks refer to.
void TczszForm::DBGrid1CellClick() {
    if (!HasCurrentRow(vexmorDMForm->ADODS_gzry)) return;
    WritePendingRights();
    ShowRightsOfCurrentOperator();
}

void TczszForm::DBGrid2CellClick(const QModelIndex& cell) {
    if (!HasCurrentRow(vexmorDMForm->ADOQ_czqx)) return;
    // A click on the category or function name changes nothing; the tick flips only in the column
    // of the right itself.
    if (!cell.isValid() || cell.column() != RightsBatchModel::kRightColumn) return;
    rights_->flip(cell.row());
}

void TczszForm::BitBtn1Click() {
    GzrysingleForm->PrepareAdd();
    PrepareAndShow(GzrysingleForm);
    // Runs after a cancel too, where it merely lays out the unchanged list again.
    ReloadQueryGrid(ui->DBGrid1, kOperatorWidths);
}

void TczszForm::BitBtn2Click() {
    Query& operators = vexmorDMForm->ADODS_gzry;
    if (!HasCurrentRow(operators)) return;
    if (!ShowPrompt(QStringLiteral("确定删除该操作人员吗？"), PromptKind::Question,
                    kDeleteCaption)) {
        return;
    }
    // Ticks made for another operator are not lost with the list reopened.
    WritePendingRights();
    // Kept before the delete, since afterwards the current row is another operator's or there is
    // none.
    const QString name = operators.field(QStringLiteral("操作人员")).asString();
    {
        // Rights and operator are removed under one commit, so that neither an operator without
        // rights nor rights without an operator can remain.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        Query& change =
            ChangeQuery(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"));
        change.bindText(QStringLiteral("czry"), name);
        change.exec();
        change.close();
        operators.deleteCurrent();
        guard.commit();
    }
    // Loads the rights of whichever operator is current now, or none after the last one was
    // deleted.
    ShowRightsOfCurrentOperator();
}

// QDialog leads accept, reject and the closing of the window through done(), so this one place
// covers them all. The batch is written while ADOQ_czqx is still open; then the queries close, and
// grid and model are reloaded to let go of the old rows.
void TczszForm::done(int result) {
    if (vexmorDMForm->ADOQ_czqx.isOpen()) WritePendingRights();
    vexmorDMForm->ADODS_gzry.close();
    vexmorDMForm->ADOQ_czqx.close();
    ReloadQueryGrid(ui->DBGrid1);
    rights_->reload();
    QDialog::done(result);
}
