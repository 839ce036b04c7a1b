/*
 * Fills, checks and saves one member level. PrepareAdd or PrepareEdit runs before the dialog is
 * shown and sets the controls and AddMode; BitBtn1Click later chooses insert or update by that
 * flag. The level name is the key of the row, so it can be typed when adding and is locked when
 * changing. A failed check leaves the dialog open with the focus in the edit concerned, and
 * nothing is written before the last check has passed.
 */
#include "settings/member_level_dialog.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/edit_rules.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "ui_member_level_dialog.h"

ThydjForm::ThydjForm(QWidget* parent) : QDialog(parent), ui(new Ui::ThydjForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    FilterNumericKey(ui->Edit2, NumericKind::WholeNumber);
    FilterNumericKey(ui->Edit3, NumericKind::Money, kNotANumberText);
    FilterNumericKey(ui->Edit4, NumericKind::Money, kNotANumberText);
    EmptyBecomesOnLeave(ui->Edit2, QStringLiteral("0"));
    EmptyBecomesOnLeave(ui->Edit3, QStringLiteral("1"));
    EmptyBecomesOnLeave(ui->Edit4, QStringLiteral("1"));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ThydjForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ThydjForm::BitBtn2Click);
    // clicked comes from the user alone: setChecked in the Prepare methods does not raise it, so
    // they set the state of RxSpinEdit1 themselves.
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &ThydjForm::CheckBox1Click);
}

ThydjForm::~ThydjForm() { delete ui; }

void ThydjForm::PrepareAdd() {
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->setText(QStringLiteral("1"));
    ui->Edit4->setText(QStringLiteral("1"));
    ui->CheckBox1->setChecked(false);
    ui->RxSpinEdit1->setValue(0);
    ui->RxSpinEdit1->setEnabled(true);
    ui->Edit1->setEnabled(true);
    AddMode = true;
}

// Needs a current row in ADODS_hydj, which the caller checks. Name, points and rates come from
// that row; the daily limit is read through ADOQ_hydjxx, bound to the level name and closed again
// at the end.
void ThydjForm::PrepareEdit() {
    Query& levels = vexmorDMForm->ADODS_hydj;
    const QString level = levels.field(QStringLiteral("会员等级")).asString();
    ui->Edit1->setText(level);
    ui->Edit2->setText(levels.field(QStringLiteral("初始积分")).asString());
    ui->Edit3->setText(levels.field(QStringLiteral("商品打折")).asString());
    ui->Edit4->setText(levels.field(QStringLiteral("房间费打折")).asString());

    Query& row = vexmorDMForm->ADOQ_hydjxx;
    row.close();
    row.bindText(QStringLiteral("hydj"), level);
    row.open();
    const bool limited = row.field(QStringLiteral("限制使用")).asBool();
    ui->CheckBox1->setChecked(limited);
    ui->RxSpinEdit1->setValue(static_cast<int>(row.field(QStringLiteral("限制次数")).asInt()));
    // Same rule as in CheckBox1Click: the count is open for input while the limit is ticked.
    ui->RxSpinEdit1->setEnabled(limited);
    row.close();
    ui->Edit1->setEnabled(false);
    AddMode = false;
}

void ThydjForm::CheckBox1Click() {
    if (ui->CheckBox1->isChecked()) {
        ui->RxSpinEdit1->setEnabled(true);
    } else {
        ui->RxSpinEdit1->setEnabled(false);
        ui->RxSpinEdit1->setValue(0);
    }
}

void ThydjForm::BitBtn1Click() {
    const QString level = ui->Edit1->text().trimmed();
    if (level.isEmpty()) {
        ShowPrompt(QStringLiteral("会员等级不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    // Searched when adding only: in a change the name is locked, and the search would find the
    // very row being changed.
    if (AddMode) {
        Query& exists =
            ChangeQuery(QStringLiteral("select [会员等级] from [会员等级] where [会员等级]=:hydj"));
        exists.bindText(QStringLiteral("hydj"), level);
        if (OpenFindsRow(exists)) {
            ShowPrompt(QStringLiteral("该会员等级已存在！"), PromptKind::Error);
            ui->Edit1->setFocus();
            return;
        }
    }
    // The defaults are set here too, because an edit can still be empty at this point: PrepareAdd
    // clears Edit2, and "确定" may be pressed without Edit2 ever having had the focus.
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));
    if (ui->Edit3->text().isEmpty()) ui->Edit3->setText(QStringLiteral("1"));
    if (ui->Edit4->text().isEmpty()) ui->Edit4->setText(QStringLiteral("1"));
    const std::optional<double> goodsRate = NumberInEdit(ui->Edit3);
    const std::optional<double> roomRate = NumberInEdit(ui->Edit4);
    // Goods rate before room rate, so with both unreadable the prompt leads to Edit3 first. After
    // the loop both optionals hold a value and can be dereferenced below.
    for (const auto& [rate, edit] :
         {std::pair{goodsRate, ui->Edit3}, std::pair{roomRate, ui->Edit4}}) {
        if (!rate) {
            ShowPrompt(kNotANumberText, PromptKind::Warning);
            edit->setFocus();
            return;
        }
    }
    const std::optional<int> points = WholeNumberInEdit(ui->Edit2);
    if (!points) {
        ShowPrompt(kNotANumberText, PromptKind::Warning);
        ui->Edit2->setFocus();
        return;
    }
    // A limit without a count is stored as no limit: ticked with 0 is saved as 限制使用 false and 限制次数
    // 0.
    if (ui->RxSpinEdit1->value() <= 0) ui->CheckBox1->setChecked(false);

    // Both statements use the same six parameter names, so one block of binds serves either. In
    // the update :hydj only finds the row.
    Query& change = ChangeQuery(
        AddMode ? QStringLiteral("insert into [会员等级] ([会员等级],[初始积分],[商品打折],"
                                 "[房间费打折],[限制使用],[限制次数]) values (:hydj,:csjf,:spdz,"
                                 ":fjfdz,:xzsy,:xzcs)")
                : QStringLiteral("update [会员等级] set [初始积分]=:csjf,[商品打折]=:spdz,"
                                 "[房间费打折]=:fjfdz,[限制使用]=:xzsy,[限制次数]=:xzcs where "
                                 "[会员等级]=:hydj"));
    change.bindText(QStringLiteral("hydj"), level);
    change.bindInt(QStringLiteral("csjf"), *points);
    change.bindDouble(QStringLiteral("spdz"), *goodsRate);
    change.bindDouble(QStringLiteral("fjfdz"), *roomRate);
    change.bindBool(QStringLiteral("xzsy"), ui->CheckBox1->isChecked());
    change.bindInt(QStringLiteral("xzcs"), ui->RxSpinEdit1->value());
    change.exec();
    change.close();
    // Reopened before accept(), so that the page finds the saved level in the list when it reloads
    // its grid.
    Query& levels = vexmorDMForm->ADODS_hydj;
    levels.close();
    levels.open();
    accept();
}

void ThydjForm::BitBtn2Click() { reject(); }
