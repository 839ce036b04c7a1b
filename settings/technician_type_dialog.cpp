/*
 * Adds or renames a technician type. PrepareAdd or PrepareEdit must run before the dialog is
 * shown, as they fill the fields and set AddMode, which picks the insert or the update when
 * BitBtn1Click saves. A save reopens the shared type list, and the caller then lays out its grid.
 */
#include "settings/technician_type_dialog.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "ui_technician_type_dialog.h"

TfwsdjForm::TfwsdjForm(QWidget* parent) : QDialog(parent), ui(new Ui::TfwsdjForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfwsdjForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfwsdjForm::BitBtn2Click);
}

TfwsdjForm::~TfwsdjForm() { delete ui; }

void TfwsdjForm::PrepareAdd() {
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit1->setEnabled(true);
    AddMode = true;
}

void TfwsdjForm::PrepareEdit() {
    Query& types = vexmorDMForm->ADODS_jslx;
    ui->Edit1->setText(types.field(QStringLiteral("类型编号")).asString());
    ui->Edit2->setText(types.field(QStringLiteral("技师类型")).asString());
    // The code is the key in the update's where clause; if it could be changed here, the rename
    // would miss its row.
    ui->Edit1->setEnabled(false);
    AddMode = false;
}

void TfwsdjForm::BitBtn1Click() {
    const QString code = ui->Edit1->text().trimmed();
    const QString name = ui->Edit2->text().trimmed();
    if (code.isEmpty()) {
        ShowPrompt(QStringLiteral("类型编号不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("技师类型不能为空！"), PromptKind::Error);
        ui->Edit2->setFocus();
        return;
    }
    // Only a new type is checked: an edited one would always find its own code.
    if (AddMode) {
        Query& exists =
            ChangeQuery(QStringLiteral("select [类型编号] from [技师类型] where [类型编号]=:lxbh"));
        exists.bindText(QStringLiteral("lxbh"), code);
        if (OpenFindsRow(exists)) {
            ShowPrompt(QStringLiteral("重复的类型编号！"), PromptKind::Error);
            ui->Edit1->setFocus();
            return;
        }
    }
    // Both statements use the same two parameter names, so the bindings below serve either one.
    Query& change = ChangeQuery(
        AddMode
            ? QStringLiteral("insert into [技师类型] ([类型编号],[技师类型]) values (:lxbh,:jslx)")
            : QStringLiteral("update [技师类型] set [技师类型]=:jslx where [类型编号]=:lxbh"));
    change.bindText(QStringLiteral("lxbh"), code);
    change.bindText(QStringLiteral("jslx"), name);
    change.exec();
    change.close();
    Query& types = vexmorDMForm->ADODS_jslx;
    types.close();
    types.open();
    accept();
}

void TfwsdjForm::BitBtn2Click() { reject(); }
