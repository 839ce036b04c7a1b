/*
 * Loads the company row into five edits, shows the dialog and writes the trimmed texts back.
 * FillAndShow is the entry point, because showing the dialog by other means would leave the edits
 * unfilled. A save updates the table first, then CompanyName and the console, so the name in use
 * changes only after the update has run.
 */
#include "settings/company_info_window.h"

#include "core/console_window.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/query.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "ui_company_info_window.h"

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent), ui(new Ui::TuserinfoForm) {
    ui->setupUi(this);
    setFixedSize(size());
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TuserinfoForm::BitBtn2Click);
}

TuserinfoForm::~TuserinfoForm() { delete ui; }

void TuserinfoForm::FillAndShow() {
    Query& list = vexmorDMForm->ADODS_list;
    list.close();
    list.setSql(QStringLiteral("select * from [用户信息] order by rowid"));
    list.open();
    // The two arrays are matched by index, so a new field needs its edit and its column at the
    // same position, and the loop's bound raised.
    QLineEdit* edits[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5};
    const char* columns[] = {"用户名称", "联系电话", "电子邮箱", "公司网址", "联系地址"};
    for (int i = 0; i < 5; ++i)
        edits[i]->setText(list.field(QString::fromUtf8(columns[i])).asString());
    // Closed before the modal dialog starts, so ADODS_list is not kept open while the operator
    // types.
    list.close();
    PrepareAndShow(this);
}

void TuserinfoForm::BitBtn1Click() {
    const QString name = ui->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("公司名称不能为空！"), PromptKind::Warning);
        ui->Edit1->setFocus();
        return;
    }
    // There is no where clause, since the table is taken to hold one row: with more rows all would
    // get these values, and with none nothing would be saved.
    Query& change = ChangeQuery(
        QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,"
                       "[公司网址]=:gswz,[联系地址]=:lxdz"));
    change.bindText("yhmc", name);
    change.bindText("lxdh", ui->Edit2->text().trimmed());
    change.bindText("dzyx", ui->Edit3->text().trimmed());
    change.bindText("gswz", ui->Edit4->text().trimmed());
    change.bindText("lxdz", ui->Edit5->text().trimmed());
    change.exec();
    CompanyName = name;
    // The console is optional; without it the name is still saved and kept in CompanyName.
    if (MainForm) MainForm->ShowCompanyName(name);
    accept();
}

void TuserinfoForm::BitBtn2Click() { reject(); }
