/*
 * Runs a dialog that either inserts a technician together with a rota row or updates the details
 * of an existing one. PrepareAdd or PrepareEdit has to run before each showing: they fill the type
 * list and the fields and set AddMode, from which BitBtn1Click picks its checks and its SQL. A
 * save validates the number, writes in one transaction, reopens the technician list and accepts. A
 * refused number leaves the dialog open with the focus on the number field.
 */
#include "settings/technician_dialog.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/data/reopen_after_write.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "platform/ui/time_mask_edit.h"
#include "ui_technician_dialog.h"

TjsszForm::TjsszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjsszForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    ui->ComboBox1->addItems({QStringLiteral("男"), QStringLiteral("女")});
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjsszForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TjsszForm::BitBtn2Click);
}

TjsszForm::~TjsszForm() { delete ui; }

// Both Prepare methods call this each time, so the box is emptied first; otherwise the types would
// pile up, and types added since the last showing are picked up.
void TjsszForm::FillTypes() {
    ui->ComboBox2->clear();
    AppendFirstColumn(ui->ComboBox2,
                      QStringLiteral("select [技师类型] from [技师类型] order by rowid"));
}

void TjsszForm::PrepareAdd() {
    FillTypes();
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit4->clear();
    ui->Memo1->clear();
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    ui->Edit1->setEnabled(true);
    AddMode = true;
}

void TjsszForm::PrepareEdit() {
    FillTypes();
    Query& technicians = vexmorDMForm->ADODS_js;
    ui->Edit1->setText(technicians.field(QStringLiteral("编号")).asString());
    ui->Edit2->setText(technicians.field(QStringLiteral("姓名")).asString());
    ui->Edit3->setText(technicians.field(QStringLiteral("联系方式")).asString());
    ui->Edit4->setText(technicians.field(QStringLiteral("身份证号")).asString());
    ui->Memo1->setPlainText(technicians.field(QStringLiteral("描述")).asString());
    // findText gives -1 for a value that is not in the list, which leaves the box without a
    // selection. The type box below behaves the same way.
    ui->ComboBox1->setCurrentIndex(
        ui->ComboBox1->findText(technicians.field(QStringLiteral("性别")).asString()));
    ui->ComboBox2->setCurrentIndex(
        ui->ComboBox2->findText(technicians.field(QStringLiteral("技师类型")).asString()));
    // The number is the key in the update's where clause, so it must stay as loaded.
    ui->Edit1->setEnabled(false);
    AddMode = false;
}

void TjsszForm::BitBtn1Click() {
    // A number of spaces alone counts as empty, and the trimmed form is the one looked up and
    // stored.
    const QString number = ui->Edit1->text().trimmed();
    if (number.isEmpty()) {
        ShowPrompt(QStringLiteral("技师编号不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    // Only an insert can clash; in edit mode the lookup would find the technician being edited.
    if (AddMode) {
        Query& exists = ChangeQuery(QStringLiteral("select [编号] from [技师] where [编号]=:bh"));
        exists.bindText(QStringLiteral("bh"), number);
        if (OpenFindsRow(exists)) {
            ShowPrompt(QStringLiteral("该技师编号已存在！"), PromptKind::Error);
            ui->Edit1->setFocus();
            return;
        }
    }
    Query& technicians = vexmorDMForm->ADODS_js;
    ReopenAfterWrite list{&technicians};
    {
        // The technician and the rota row that the daily rotation moves.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // Both statements share the seven parameters bound right after this. The insert also has
        // :qssj and :zzsj and starts the technician as '闲', while the update leaves state, shift
        // and times alone.
        Query& change = ChangeQuery(
            AddMode
                ? QStringLiteral(
                      "insert into [技师] ([编号],[姓名],[性别],[技师类型],[联系方式],[身份证号],"
                      "[描述],[当前状态],[服务班次],[起始时间],[终止时间],[当前服务对象]) values "
                      "(:bh,:xm,:xb,:jslx,:lxfs,:sfzh,:ms,'闲','',:qssj,:zzsj,'')")
                : QStringLiteral(
                      "update [技师] set [姓名]=:xm,[性别]=:xb,[技师类型]=:jslx,[联系方式]=:lxfs,"
                      "[身份证号]=:sfzh,[描述]=:ms where [编号]=:bh"));
        change.bindText(QStringLiteral("bh"), number);
        change.bindText(QStringLiteral("xm"), ui->Edit2->text());
        change.bindText(QStringLiteral("xb"), ui->ComboBox1->currentText());
        change.bindText(QStringLiteral("jslx"), ui->ComboBox2->currentText());
        change.bindText(QStringLiteral("lxfs"), ui->Edit3->text());
        change.bindText(QStringLiteral("sfzh"), ui->Edit4->text());
        change.bindText(QStringLiteral("ms"), ui->Memo1->toPlainText());
        // These two parameters exist in the insert only.
        if (AddMode) {
            change.bindText(QStringLiteral("qssj"), TimeMaskEdit::kStartOfDay);
            change.bindText(QStringLiteral("zzsj"), TimeMaskEdit::kEndOfDay);
        }
        change.exec();
        change.close();
        if (AddMode) {
            Query& rota = ChangeQuery(QStringLiteral(
                "insert into [技师排班] ([排班时间],[技师编号],[服务班次],[起始时间],[终止时间]) "
                "values (:pbsj,:jsbh,'',:qssj,:zzsj)"));
            // Dated today, the row is passed over by RotateShifts for the rest of the day and
            // first moves on a later one.
            rota.bindDate(QStringLiteral("pbsj"), Today());
            rota.bindText(QStringLiteral("jsbh"), number);
            rota.bindText(QStringLiteral("qssj"), TimeMaskEdit::kStartOfDay);
            rota.bindText(QStringLiteral("zzsj"), TimeMaskEdit::kEndOfDay);
            rota.exec();
            rota.close();
        }
        guard.commit();
    }
    // Comes after the guard's block, so that the list is read again once the commit is done.
    list.reopen();
    accept();
}

void TjsszForm::BitBtn2Click() { reject(); }
