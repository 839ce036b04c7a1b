/*
 * Adds a goods category or changes the service setting of an existing one. PrepareAdd or
 * PrepareEdit must run before the dialog is shown: they fill the fields and set AddMode, by which
 * BitBtn1Click chooses between insert and update. In edit mode the name is locked because the
 * update finds its row by it.
 */
#include "settings/goods_category_dialog.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "ui_goods_category_dialog.h"

namespace {

// The table stores these words as text. PrepareEdit compares with kNeeded only, so an empty or
// different text selects the second button.
const QString kNeeded = QStringLiteral("需要");
const QString kNotNeeded = QStringLiteral("不需要");

}  // namespace

TsplbForm::TsplbForm(QWidget* parent) : QDialog(parent), ui(new Ui::TsplbForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TsplbForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TsplbForm::BitBtn2Click);
}

TsplbForm::~TsplbForm() { delete ui; }

void TsplbForm::PrepareAdd() {
    ui->Edit1->clear();
    ui->RadioButton2->setChecked(true);
    ui->Edit1->setEnabled(true);
    AddMode = true;
}

void TsplbForm::PrepareEdit() {
    Query& list = vexmorDMForm->ADODS_splb;
    ui->Edit1->setText(list.field(QStringLiteral("商品类别")).asString());
    if (list.field(QStringLiteral("是否需要服务生提供服务")).asString() == kNeeded) {
        ui->RadioButton1->setChecked(true);
    } else {
        ui->RadioButton2->setChecked(true);
    }
    ui->Edit1->setEnabled(false);
    AddMode = false;
}

void TsplbForm::BitBtn1Click() {
    const QString name = ui->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("商品类别名称不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    // Only a new name is tested for a duplicate; in edit mode the row being changed would itself
    // be found.
    if (AddMode) {
        Query& same =
            ChangeQuery(QStringLiteral("select [商品类别] from [商品类别] where [商品类别]=:lb"));
        same.bindText(QStringLiteral("lb"), name);
        if (OpenFindsRow(same)) {
            ShowPrompt(QStringLiteral("该商品类别名称已存在！"), PromptKind::Error);
            ui->Edit1->setFocus();
            return;
        }
    }
    const QString need = ui->RadioButton1->isChecked() ? kNeeded : kNotNeeded;
    // Both statements use the parameters :lb and :fw, so one pair of binds serves either of them.
    Query& change = ChangeQuery(
        AddMode
            ? QStringLiteral(
                  "insert into [商品类别] ([商品类别],[是否需要服务生提供服务]) values (:lb,:fw)")
            : QStringLiteral(
                  "update [商品类别] set [是否需要服务生提供服务]=:fw where [商品类别]=:lb"));
    change.bindText(QStringLiteral("lb"), name);
    change.bindText(QStringLiteral("fw"), need);
    change.exec();
    change.close();

    // The list is reopened so that it shows the saved row.
    Query& list = vexmorDMForm->ADODS_splb;
    list.close();
    list.open();
    accept();
}

void TsplbForm::BitBtn2Click() { reject(); }
