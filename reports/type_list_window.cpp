/*
 * Maintains one of two type tables, adding and deleting rows under a grid. PrepareList picks the
 * table and must run before the buttons are used, since the duplicate check, the insert and the
 * refill at exit go by TypeListKind. The window reads through its own query, types_, on the shared
 * connection, so the data module's datasets are not opened or closed here.
 */
#include "reports/type_list_window.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "reports/income_expense_entry.h"
#include "reports/report_grids.h"
#include "ui_type_list_window.h"

namespace {

// The key hidden, [类型名称] 100, [附加说明] 150.
const QList<int> kTypeWidths{kHiddenColumn, 100, 150};

}  // namespace

TfyxmForm::TfyxmForm(QWidget* parent)
    : QDialog(parent), ui(new Ui::TfyxmForm), types_(vexmorDMForm->mainADOC) {
    ui->setupUi(this);
    BindReportGrid(ui->DBGrid1, &types_, GridLook{});
    connect(ui->ToolButton1, &QPushButton::clicked, this, &TfyxmForm::ToolButton1Click);
    connect(ui->ToolButton2, &QPushButton::clicked, this, &TfyxmForm::ToolButton2Click);
    connect(ui->ToolButton3, &QPushButton::clicked, this, &TfyxmForm::ToolButton3Click);
}

TfyxmForm::~TfyxmForm() { delete ui; }

// A kind other than 1 gives the income table.
QString TfyxmForm::TypeTable() const {
    return TypeListKind == 1 ? QStringLiteral("费用项目") : QStringLiteral("收入项目");
}

void TfyxmForm::ReloadTypes() {
    types_.close();
    types_.open();
    ReloadQueryGrid(ui->DBGrid1, kTypeWidths);
}

void TfyxmForm::PrepareList(int typeListKind) {
    TypeListKind = typeListKind;
    const TvexmorDMForm& dm = *vexmorDMForm;
    types_.setSql(typeListKind == 1 ? dm.ADODS_fyxm.sql() : dm.ADODS_srxm.sql());
    ReloadTypes();
    ui->Edit1->clear();
    ui->Edit2->clear();
}

void TfyxmForm::ToolButton1Click() {
    const QString name = ui->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("类型名称不能为空！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    // A table name cannot be a bound parameter, so it goes into the text from TypeTable's two
    // fixed names; what the operator typed is bound.
    Query& same =
        ChangeQuery(QStringLiteral("select 1 from [%1] where [类型名称]=:lxmc").arg(TypeTable()));
    same.bindText(QStringLiteral("lxmc"), name);
    if (OpenFindsRow(same)) {
        ShowPrompt(QStringLiteral("该类型名称已存在！"), PromptKind::Error, kPromptCaption, this);
        ui->Edit1->setFocus();
        return;
    }
    Query& insert =
        ChangeQuery(QStringLiteral("insert into [%1] ([类型名称],[附加说明]) values (:lxmc,:fjsm)")
                        .arg(TypeTable()));
    insert.bindText(QStringLiteral("lxmc"), name);
    insert.bindText(QStringLiteral("fjsm"), ui->Edit2->text().trimmed());
    insert.exec();
    // The insert ran through another query, so types_ has to be reopened to show the new row.
    ReloadTypes();
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit1->setFocus();
}

void TfyxmForm::ToolButton2Click() {
    if (!HasCurrentRow(types_)) return;
    if (!ShowPrompt(QStringLiteral("是否要删除该类型信息？"), PromptKind::Question, kPromptCaption,
                    this)) {
        return;
    }
    // The row is deleted through types_ itself, so reloading the grid is enough.
    types_.deleteCurrent();
    ReloadQueryGrid(ui->DBGrid1, kTypeWidths);
}

void TfyxmForm::ToolButton3Click() {
    // Both entry windows are handled through JournalEntryDialog: kind 1 refills FyszForm, kind 2
    // SrszForm, and a window that was not set is passed over.
    JournalEntryDialog* owner = nullptr;
    if (TypeListKind == 1) owner = FyszForm;
    if (TypeListKind == 2) owner = SrszForm;
    if (owner) owner->FillTypeBox();
    // accept does not pass through reject, so the table is closed here as well.
    types_.close();
    ReloadQueryGrid(ui->DBGrid1);
    accept();
}

void TfyxmForm::reject() {
    types_.close();
    ReloadQueryGrid(ui->DBGrid1);
    QDialog::reject();
}
