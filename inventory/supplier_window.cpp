/*
 * Manages suppliers in two dialogs: a list with the documents of one supplier below it, and an
 * entry dialog that adds or changes one. They share the supplier query of the data module: the
 * list filters and deletes through it, while the entry dialog reads its current row, closes it,
 * writes by a separate statement and opens it again. The list calls PrepareAdd or PrepareEdit
 * before showing the dialog, and after a save reloads its grid and shows the documents of
 * SavedName. Documents are tied to a supplier by name, not by code.
 */
#include "inventory/supplier_window.h"

#include <QCloseEvent>

#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "inventory/stock_document_kinds.h"
#include "inventory/supplier_report.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_supplier_dialog.h"
#include "ui_supplier_window.h"

namespace {

// Both width lists go by column position and must follow the column order of the queries behind
// the two grids.
const QList<int> kSupplierWidths = {80, 120, 80, 100, 120, 160};
const QList<int> kDocumentWidths = {70, 90, 50, 90, 70, 70, 70, 70, 70, 70, 120, 150};
// Codes are compared as text, so the leading zeros count: "0" is not the reserved code.
const QString kReservedCode = QStringLiteral("000");

}  // namespace

// Case is ignored, so a spelling that differs from a reserved name just in upper and lower case is
// refused as well.
bool IsReservedSupplierName(const QString& name) {
    return name.compare(kDefaultSupplier, Qt::CaseInsensitive) == 0 ||
           name.compare(kOwnCounterparty, Qt::CaseInsensitive) == 0;
}

TghsxxForm::TghsxxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TghsxxForm) {
    ui->setupUi(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_ghs);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADOQ_djhzxx);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TghsxxForm::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TghsxxForm::SpeedButton2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TghsxxForm::SpeedButton3Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TghsxxForm::BitBtn1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TghsxxForm::BitBtn3Click);
    connect(ui->DBGrid1, &QTableView::clicked, this, &TghsxxForm::DBGrid1CellClick);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TghsxxForm::DBGrid1DblClick);
}

TghsxxForm::~TghsxxForm() { delete ui; }

void TghsxxForm::Prepare() {
    Query& suppliers = vexmorDMForm->ADODS_ghs;
    // The query outlives the window, so an earlier filter is removed before the full list is read.
    suppliers.clearFilter();
    suppliers.close();
    suppliers.open();
    ReloadSuppliers();
    ShowCurrentDocuments();
    ui->Edit1->clear();
}

void TghsxxForm::ReloadSuppliers() { ReloadQueryGrid(ui->DBGrid1, kSupplierWidths); }

// The query is closed before the name is bound, so that opening it runs it for the new supplier.
void TghsxxForm::ShowDocumentsOf(const QString& name) {
    Query& documents = vexmorDMForm->ADOQ_djhzxx;
    documents.close();
    documents.bindText(QStringLiteral("dwmc"), name);
    documents.open();
    ReloadQueryGrid(ui->DBGrid2, kDocumentWidths);
}

// When the filter leaves no supplier, NoMatchKey is bound instead of a name, which empties the
// lower grid rather than leaving the previous supplier's documents there.
void TghsxxForm::ShowCurrentDocuments() {
    const Query& suppliers = vexmorDMForm->ADODS_ghs;
    ShowDocumentsOf(HasCurrentRow(suppliers)
                        ? suppliers.field(QStringLiteral("单位名称")).asString()
                        : NoMatchKey);
}

void TghsxxForm::DBGrid1CellClick() { ShowCurrentDocuments(); }

// Filters the open list without reading the table again; the documents follow because the current
// row may have changed.
void TghsxxForm::BitBtn1Click() {
    Query& suppliers = vexmorDMForm->ADODS_ghs;
    suppliers.clearFilter();
    suppliers.setFilter(CodeOrNameFilter(QStringLiteral("单位编号"), QStringLiteral("单位名称"),
                                         ui->Edit1->text()));
    ReloadSuppliers();
    ShowCurrentDocuments();
}

void TghsxxForm::SpeedButton1Click() {
    GhsxxsForm->PrepareAdd();
    // A cancelled dialog has not touched the query, so a reload is needed just after Accepted.
    // SavedName is used because the reopened query need not stand on the saved supplier.
    if (PrepareAndShow(GhsxxsForm) == QDialog::Accepted) {
        ReloadSuppliers();
        ShowDocumentsOf(GhsxxsForm->SavedName);
    }
}

void TghsxxForm::SpeedButton2Click() {
    const Query& suppliers = vexmorDMForm->ADODS_ghs;
    if (!HasCurrentRow(suppliers)) return;
    // The check comes before PrepareEdit, so the reserved supplier cannot reach the dialog from
    // here or by a double click, which takes the same path.
    if (suppliers.field(QStringLiteral("单位编号")).asString() == kReservedCode) {
        ShowPrompt(QStringLiteral("普通供货商是系统保留名称，不能被修改！"), PromptKind::Warning,
                   kPromptCaption, this);
        return;
    }
    GhsxxsForm->PrepareEdit();
    if (PrepareAndShow(GhsxxsForm) == QDialog::Accepted) {
        ReloadSuppliers();
        ShowDocumentsOf(GhsxxsForm->SavedName);
    }
}

void TghsxxForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TghsxxForm::SpeedButton3Click() {
    Query& suppliers = vexmorDMForm->ADODS_ghs;
    if (!HasCurrentRow(suppliers)) return;
    if (suppliers.field(QStringLiteral("单位编号")).asString() == kReservedCode) {
        ShowPrompt(QStringLiteral("普通供货商是系统保留名称，不能被删除！"), PromptKind::Warning,
                   kPromptCaption, this);
        return;
    }
    if (!ShowPrompt(QStringLiteral("删除该供货商其往来业务明细将一并删除，确定删除吗？"),
                    PromptKind::Question, kPromptCaption, this)) {
        return;
    }
    // The name is copied before the row is deleted, since both document statements need it and the
    // current row is gone afterwards.
    const QString name = suppliers.field(QStringLiteral("单位名称")).asString();
    {
        // Only the purchases and returns under its name go with it, all at once.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // Lines go before headers: they carry just the document number, and the subselect finds
        // the supplier's numbers through the headers. With the headers gone first it would match
        // nothing and the lines would stay behind.
        Query& lines = ChangeQuery(QStringLiteral(
            "delete from [单据明细] where [货单编号] in (select [单号] from [单据汇总] "
            "where [单位名称]=:dwmc and ([类型]=:jh or [类型]=:th))"));
        lines.bindText(QStringLiteral("dwmc"), name);
        lines.bindText(QStringLiteral("jh"),
                       StockDocumentKindOf(StockDocumentType::Purchase).typeName);
        lines.bindText(QStringLiteral("th"),
                       StockDocumentKindOf(StockDocumentType::PurchaseReturn).typeName);
        lines.exec();
        // The conditions are the same as in the subselect above and must stay so, or headers and
        // lines of different documents would be deleted.
        Query& headers = ChangeQuery(QStringLiteral(
            "delete from [单据汇总] where [单位名称]=:dwmc and ([类型]=:jh or [类型]=:th)"));
        headers.bindText(QStringLiteral("dwmc"), name);
        headers.bindText(QStringLiteral("jh"),
                         StockDocumentKindOf(StockDocumentType::Purchase).typeName);
        headers.bindText(QStringLiteral("th"),
                         StockDocumentKindOf(StockDocumentType::PurchaseReturn).typeName);
        headers.exec();
        // The supplier's row is deleted inside the same transaction, before the commit, so that it
        // and its documents go together.
        suppliers.deleteCurrent();
        guard.commit();
    }
    ReloadSuppliers();
    // The deleted supplier was the current one, so the lower grid is filled anew for the row that
    // is current now, or emptied if none is left.
    ShowCurrentDocuments();
}

void TghsxxForm::BitBtn3Click() {
    const Query& suppliers = vexmorDMForm->ADODS_ghs;
    GhsxxreportForm->Preview(suppliers);
}

// Both grids are reloaded once their queries are closed, so no old rows remain in them; Prepare
// reads everything again.
void TghsxxForm::closeEvent(QCloseEvent* event) {
    vexmorDMForm->ADODS_ghs.clearFilter();
    vexmorDMForm->ADODS_ghs.close();
    vexmorDMForm->ADOQ_djhzxx.close();
    ReloadQueryGrid(ui->DBGrid1);
    ReloadQueryGrid(ui->DBGrid2);
    QDialog::closeEvent(event);
}

TghsxxsForm::TghsxxsForm(QWidget* parent) : QDialog(parent), ui(new Ui::TghsxxsForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TghsxxsForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TghsxxsForm::BitBtn2Click);
}

TghsxxsForm::~TghsxxsForm() { delete ui; }

// The dialog object is reused, so the fields are emptied and the code field, which PrepareEdit
// disables, is enabled again.
void TghsxxsForm::PrepareAdd() {
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5}) e->clear();
    ui->Memo1->clear();
    AddMode = true;
    ui->Edit1->setEnabled(true);
}

// Needs a current row, which SpeedButton2Click checks first. The code is locked because the update
// finds its row by it.
void TghsxxsForm::PrepareEdit() {
    const Query& row = vexmorDMForm->ADODS_ghs;
    ui->Edit1->setText(row.field(QStringLiteral("单位编号")).asString());
    ui->Edit2->setText(row.field(QStringLiteral("单位名称")).asString());
    ui->Edit3->setText(row.field(QStringLiteral("联系人")).asString());
    ui->Edit4->setText(row.field(QStringLiteral("联系电话")).asString());
    ui->Edit5->setText(row.field(QStringLiteral("联系地址")).asString());
    ui->Memo1->setPlainText(row.field(QStringLiteral("备注")).asString());
    AddMode = false;
    ui->Edit1->setEnabled(false);
}

void TghsxxsForm::BitBtn1Click() {
    // Trimming comes before the checks, so an entry of spaces counts as empty and the stored
    // values have no outer blanks.
    const QString code = ui->Edit1->text().trimmed();
    const QString name = ui->Edit2->text().trimmed();
    if (code.isEmpty()) {
        ShowPrompt(QStringLiteral("单位编号不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("单位名称不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit2->setFocus();
        return;
    }
    // Documents name their counterparty; a second "普通供货商" or a supplier
    // called "本单位" would share, and on delete lose, documents not its own.
    if (code != kReservedCode && IsReservedSupplierName(name)) {
        ShowPrompt(QStringLiteral("该名称是系统保留名称，不能作为供货商名称！"), PromptKind::Error,
                   kPromptCaption, this);
        ui->Edit2->setFocus();
        return;
    }
    // The duplicate check is for adding; when changing, the code would find the supplier's own
    // row.
    if (AddMode) {
        Query& find = ChangeQuery(QStringLiteral("select * from [供货商] where [单位编号]=:dwbh"));
        find.bindText(QStringLiteral("dwbh"), code);
        if (OpenFindsRow(find)) {
            ShowPrompt(QStringLiteral("重复的单位编号！"), PromptKind::Error, kPromptCaption, this);
            ui->Edit1->setFocus();
            return;
        }
    }
    Query& suppliers = vexmorDMForm->ADODS_ghs;
    // The list is closed after the last check, so a refused entry leaves it open and on its row.
    // It is opened again after the write to take in the change.
    suppliers.close();
    // Both statements use the same six parameter names, so one set of bindings serves either,
    // although their order differs.
    Query& write = ChangeQuery(
        AddMode
            ? QStringLiteral("insert into [供货商] ([单位编号],[单位名称],[联系人],[联系电话],"
                             "[联系地址],[备注]) values(:dwbh,:dwmc,:lxr,:lxdh,:lxdz,:bz)")
            : QStringLiteral("update [供货商] set [单位名称]=:dwmc,[联系人]=:lxr,[联系电话]=:lxdh,"
                             "[联系地址]=:lxdz,[备注]=:bz where [单位编号]=:dwbh"));
    write.bindText(QStringLiteral("dwbh"), code);
    write.bindText(QStringLiteral("dwmc"), name);
    write.bindText(QStringLiteral("lxr"), ui->Edit3->text().trimmed());
    write.bindText(QStringLiteral("lxdh"), ui->Edit4->text().trimmed());
    write.bindText(QStringLiteral("lxdz"), ui->Edit5->text().trimmed());
    write.bindText(QStringLiteral("bz"), ui->Memo1->toPlainText().trimmed());
    write.exec();
    suppliers.open();
    // Set before accept, because the list window reads it as soon as the dialog returns.
    SavedName = name;
    accept();
}

void TghsxxsForm::BitBtn2Click() { reject(); }
