/*
 * Creates an operator together with one refused right for each function in the catalogue
 * ADODS_gzqx. BitBtn1Click checks name, password, repetition and duplicates in this order, then
 * writes all rows in one transaction. After the commit it reopens the operator list and, if a
 * rights window is attached through CzszForm, lets it save its pending ticks and load the rights
 * anew. PrepareAdd has to run before each showing, since the dialog is reused.
 */
#include "settings/operator_dialog.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/password_form.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/prompt.h"
#include "settings/operator_rights_window.h"
#include "ui_operator_dialog.h"

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent), ui(new Ui::TgzrysingleForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn2Click);
}

TgzrysingleForm::~TgzrysingleForm() { delete ui; }

void TgzrysingleForm::PrepareAdd() {
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
}

void TgzrysingleForm::BitBtn1Click() {
    // Trimmed once here, so " 01" and "01" are the same name in the duplicate search and in the
    // inserts.
    const QString name = ui->Edit1->text().trimmed();
    // The password is kept as typed: the login compares what is typed there
    // without trimming it. Blanks alone count as no password.
    const QString password = ui->Edit2->text();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("操作人员不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    if (password.trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("操作密码不能为空！"), PromptKind::Error);
        ui->Edit2->setFocus();
        return;
    }
    if (password != ui->Edit3->text()) {
        ShowPrompt(QStringLiteral("两次密码不同，请重新输入！"), PromptKind::Warning);
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui->Edit2->setFocus();
        return;
    }
    // Closed before the new name is bound, since the query may still be open from the last
    // attempt.
    Query& same = vexmorDMForm->ADOQ_findsamery;
    same.close();
    same.bindText(QStringLiteral("czry"), name);
    if (OpenFindsRow(same)) {
        ShowPrompt(QStringLiteral("请输入不同的操作人员！"), PromptKind::Error);
        ui->Edit1->clear();
        ui->Edit2->clear();
        ui->Edit3->clear();
        ui->Edit1->setFocus();
        return;
    }

    // Derived before the transaction begins, which then holds database work only.
    const QString stored = StoreOperatorPassword(password);
    {
        // An operator without the full set of right rows would be refused
        // functions that can never be ticked for it.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        Query& change = ChangeQuery(
            QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values (:czry,:czmm)"));
        change.bindText(QStringLiteral("czry"), name);
        change.bindText(QStringLiteral("czmm"), stored);
        change.exec();
        change.close();

        Query& catalogue = vexmorDMForm->ADODS_gzqx;
        catalogue.close();
        catalogue.open();
        // The catalogue has its own query, so the inserts do not disturb its position. With 30
        // functions the transaction writes 31 rows: the operator and 30 rights with 操作权限 0.
        for (catalogue.first(); !catalogue.eof(); catalogue.next()) {
            Query& right = ChangeQuery(QStringLiteral(
                "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],"
                "[操作权限]) values (:czry,:gnlb,:gnmc,0)"));
            right.bindText(QStringLiteral("czry"), name);
            right.bindText(QStringLiteral("gnlb"),
                           catalogue.field(QStringLiteral("系统功能类别")).asString());
            right.bindText(QStringLiteral("gnmc"),
                           catalogue.field(QStringLiteral("系统功能名称")).asString());
            right.exec();
            right.close();
        }
        catalogue.close();
        // Reached only when every insert has succeeded; an exception on the way leaves the block
        // without a commit.
        guard.commit();
    }

    Query& operators = vexmorDMForm->ADODS_gzry;
    operators.close();
    operators.open();
    // The first operator becomes current, not the one just added; the rights shown below are that
    // operator's.
    operators.first();
    if (CzszForm) {
        // Has to come before the rights are reloaded: the ticks still pending belong to the
        // operator shown until now.
        CzszForm->WritePendingRights();
        CzszForm->ShowRightsOfCurrentOperator();
    }
    accept();
}

void TgzrysingleForm::BitBtn2Click() { reject(); }
