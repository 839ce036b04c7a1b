/*
 * Manages warehouses in a list window and an entry dialog that share one query of the data module.
 * The list calls PrepareAdd or PrepareEdit, shows the dialog and reloads its grid. On saving, the
 * dialog checks the entry, closes the query, inserts or updates by a separate statement and opens
 * the query again. The warehouse with the reserved code can be neither changed nor deleted from
 * the list.
 */
#include "inventory/warehouse_window.h"

#include <QCloseEvent>

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_warehouse_dialog.h"
#include "ui_warehouse_window.h"

namespace {

// One width for each column of the warehouse query, in its order: code, then name.
const QList<int> kWidths = {75, 100};
const QString kReservedCode = QStringLiteral("000");

}  // namespace

TckszForm::TckszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TckszForm) {
    ui->setupUi(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_ckxx);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TckszForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TckszForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TckszForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TckszForm::BitBtn4Click);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TckszForm::DBGrid1DblClick);
}

TckszForm::~TckszForm() { delete ui; }

// Closing first makes the query read the table again, even if it was still open.
void TckszForm::Prepare() {
    Query& list = vexmorDMForm->ADODS_ckxx;
    list.close();
    list.open();
    ReloadList();
}

void TckszForm::ReloadList() { ReloadQueryGrid(ui->DBGrid1, kWidths); }

void TckszForm::BitBtn1Click() {
    CkszsForm->PrepareAdd();
    PrepareAndShow(CkszsForm);
    // The dialog's result is not looked at: after a save the query has been reopened and the grid
    // must follow, and after a cancel the reload shows the same rows.
    ReloadList();
}

void TckszForm::BitBtn2Click() {
    const Query& list = vexmorDMForm->ADODS_ckxx;
    if (!HasCurrentRow(list)) return;
    // Without this check the reserved warehouse could be renamed; it precedes PrepareEdit, so the
    // dialog is not even filled.
    if (list.field(QStringLiteral("仓库编号")).asString() == kReservedCode) {
        ShowPrompt(QStringLiteral("主仓库是系统保留名称，不能被修改！"), PromptKind::Warning,
                   kPromptCaption, this);
        return;
    }
    CkszsForm->PrepareEdit();
    PrepareAndShow(CkszsForm);
    ReloadList();
}

// Goes through the button's handler, so the checks for a current row and the reserved code hold
// here too.
void TckszForm::DBGrid1DblClick() { BitBtn2Click(); }

void TckszForm::BitBtn3Click() {
    Query& list = vexmorDMForm->ADODS_ckxx;
    if (!HasCurrentRow(list)) return;
    if (list.field(QStringLiteral("仓库编号")).asString() == kReservedCode) {
        ShowPrompt(QStringLiteral("主仓库是系统保留名称，不能被删除！"), PromptKind::Warning,
                   kPromptCaption, this);
        return;
    }
    // The question comes after the reserved-code check, so the user is not asked to confirm a
    // deletion that would be refused.
    if (!ShowPrompt(QStringLiteral("删除后将不能恢复，真的要删除？"), PromptKind::Question,
                    kPromptCaption, this)) {
        return;
    }
    list.deleteCurrent();
    ReloadList();
}

// QDialog::reject does not pass through closeEvent, so the query is closed here as well.
void TckszForm::BitBtn4Click() {
    vexmorDMForm->ADODS_ckxx.close();
    ReloadList();
    reject();
}

// Handles closing by the window frame; the grid is reloaded after the query is closed so that it
// drops its rows.
void TckszForm::closeEvent(QCloseEvent* event) {
    vexmorDMForm->ADODS_ckxx.close();
    ReloadList();
    QDialog::closeEvent(event);
}

TckszsForm::TckszsForm(QWidget* parent) : QDialog(parent), ui(new Ui::TckszsForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TckszsForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TckszsForm::BitBtn2Click);
}

TckszsForm::~TckszsForm() { delete ui; }

// Enabling the code field undoes PrepareEdit, since the same dialog object serves both uses.
void TckszsForm::PrepareAdd() {
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit1->setEnabled(true);
    AddMode = true;
}

// Reads the current row, so the caller must have made sure there is one. The code stays disabled
// because it is the key of the update.
void TckszsForm::PrepareEdit() {
    const Query& row = vexmorDMForm->ADODS_ckxx;
    ui->Edit1->setText(row.field(QStringLiteral("仓库编号")).asString());
    ui->Edit2->setText(row.field(QStringLiteral("仓库名称")).asString());
    ui->Edit1->setEnabled(false);
    AddMode = false;
}

// Each failed check puts the focus on the field at fault and returns with the dialog still open
// and nothing written.
void TckszsForm::BitBtn1Click() {
    const QString code = ui->Edit1->text().trimmed();
    const QString name = ui->Edit2->text().trimmed();
    if (code.isEmpty()) {
        ShowPrompt(QStringLiteral("仓库编号不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("仓库名称不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit2->setFocus();
        return;
    }
    // Runs for a new warehouse; a changed one would always find its own code.
    if (AddMode) {
        Query& find =
            ChangeQuery(QStringLiteral("select * from [仓库信息] where [仓库编号]=:ckbh"));
        find.bindText(QStringLiteral("ckbh"), code);
        if (OpenFindsRow(find)) {
            ShowPrompt(QStringLiteral("重复的仓库编号！"), PromptKind::Error, kPromptCaption, this);
            ui->Edit1->setFocus();
            return;
        }
    }
    Query& list = vexmorDMForm->ADODS_ckxx;
    // All checks are behind us here, so a refused entry cannot leave the list closed. Opening it
    // after the write brings in the new or changed row.
    list.close();
    Query& write = ChangeQuery(
        AddMode
            ? QStringLiteral("insert into [仓库信息] ([仓库编号],[仓库名称]) values(:ckbh,:ckmc)")
            : QStringLiteral("update [仓库信息] set [仓库名称]=:ckmc where [仓库编号]=:ckbh"));
    // Both statements name the same two parameters: in the insert the code is a value, in the
    // update it selects the row.
    write.bindText(QStringLiteral("ckbh"), code);
    write.bindText(QStringLiteral("ckmc"), name);
    write.exec();
    list.open();
    accept();
}

// Leaves the table and the open list as they were, since nothing is written before saving.
void TckszsForm::BitBtn2Click() { reject(); }
