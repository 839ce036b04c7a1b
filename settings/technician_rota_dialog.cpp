/*
 * Edits the shift and working window of the technician at the current row of ADODS_jsgl. Prepare
 * loads them from that row, ComboBox1Change replaces the two times with those of the shift picked,
 * and BitBtn1Click writes the result to the technician and the rota in one transaction. Both
 * Prepare and the save read the current row, so that list must stay open and on the same
 * technician while the dialog is up.
 */
#include "settings/technician_rota_dialog.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/ui/clock.h"
#include "platform/ui/enter_moves_focus.h"
#include "ui_technician_rota_dialog.h"

TjspbForm::TjspbForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjspbForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjspbForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TjspbForm::BitBtn2Click);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex in Prepare
    // does not replace a technician's own times with the standard times of the shift.
    connect(ui->ComboBox1, &QComboBox::activated, this, &TjspbForm::ComboBox1Change);
}

TjspbForm::~TjspbForm() { delete ui; }

void TjspbForm::Prepare() {
    ui->ComboBox1->clear();
    AppendFirstColumn(ui->ComboBox1, QStringLiteral("select [班次] from [班次] order by rowid"));
    Query& technicians = vexmorDMForm->ADODS_jsgl;
    const QString shift = technicians.field(QStringLiteral("服务班次")).asString();
    // findText gives -1 for a shift name that is not in [班次], which leaves nothing selected, just
    // as for a technician without a shift.
    ui->ComboBox1->setCurrentIndex(shift.isEmpty() ? -1 : ui->ComboBox1->findText(shift));
    ui->MaskEdit1->setTimeText(technicians.field(QStringLiteral("起始时间")).asString());
    ui->MaskEdit2->setTimeText(technicians.field(QStringLiteral("终止时间")).asString());
}

void TjspbForm::ComboBox1Change() {
    const QString shift = ui->ComboBox1->currentText();
    if (shift.isEmpty()) return;
    Query& change = ChangeQuery(QStringLiteral("select * from [班次] where [班次]=:bc"));
    change.bindText(QStringLiteral("bc"), shift);
    change.open();
    if (change.recordCount() > 0) {
        ui->MaskEdit1->setTimeText(change.field(QStringLiteral("上班时间")).asString());
        ui->MaskEdit2->setTimeText(change.field(QStringLiteral("下班时间")).asString());
    }
    change.close();
}

void TjspbForm::BitBtn1Click() {
    // With nothing selected the shift is saved empty, while the two times are still taken from the
    // masks.
    const QString shift =
        ui->ComboBox1->currentIndex() >= 0 ? ui->ComboBox1->currentText().trimmed() : QString();
    const QString start = ui->MaskEdit1->text();
    const QString end = ui->MaskEdit2->text();
    Query& technicians = vexmorDMForm->ADODS_jsgl;
    const QString number = technicians.field(QStringLiteral("编号")).asString();
    {
        TransactionGuard guard(vexmorDMForm->mainADOC);
        technicians.edit();
        technicians.setField(QStringLiteral("服务班次"), shift);
        technicians.setField(QStringLiteral("起始时间"), start);
        technicians.setField(QStringLiteral("终止时间"), end);
        technicians.post();

        Query& rota = vexmorDMForm->ADODS_jspb;
        rota.close();
        rota.open();
        const QDate today = Today();
        for (rota.first(); !rota.eof(); rota.next()) {
            rota.edit();
            rota.setField(QStringLiteral("排班时间"), today);
            // Every row gets the new date, but only this technician's rows get the shift and
            // times; the match ignores case, so number "a01" also finds a rota row "A01".
            if (rota.field(QStringLiteral("技师编号"))
                    .asString()
                    .compare(number, Qt::CaseInsensitive) == 0) {
                rota.setField(QStringLiteral("服务班次"), shift);
                rota.setField(QStringLiteral("起始时间"), start);
                rota.setField(QStringLiteral("终止时间"), end);
            }
            rota.post();
        }
        rota.close();
        guard.commit();
    }
    accept();
}

void TjspbForm::BitBtn2Click() { reject(); }
