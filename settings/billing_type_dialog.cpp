/*
 * Edits one row of [钟点计费], either as a new type or as a change of an existing one. PrepareAdd or
 * PrepareEdit must run before the dialog is shown: they fill the edits and set AddMode, which
 * later decides in BitBtn1Click between insert and update. Handlers connected in the constructor
 * keep the minute edits filled and the group caption in step with the two tiers. A save checks the
 * entries first, then writes the row, reopens the list and accepts.
 */
#include "settings/billing_type_dialog.h"

#include <QLineEdit>

#include "core/billing_tiers.h"
#include "core/money.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/reopen_after_write.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/prompt.h"
#include "ui_billing_type_dialog.h"

namespace {

// These two texts are stored in the table and compared again by PrepareEdit, so changing one would
// make rows saved earlier select the wrong radio button or lose their match.
const QString kByMinimumSlice = QStringLiteral("按最小计费单位计费");
const QString kByWholeUnit = QStringLiteral("按一个计费单位计费");
constexpr int kMinuteDigits = 6;

// toInt gives 0 for text that is not a number; the digit limit and the handler in the constructor
// are there to keep such text out of the edits.
int Minutes(const QLineEdit* edit) { return edit->text().toInt(); }

}  // namespace

TjflxForm::TjflxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjflxForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    // The four minute edits never hold less than one minute: the unit and
    // the slice divide the minutes when a line is priced. Six digits (almost
    // two years) keep every entry a whole number that converts, never a 0
    // from an overflow.
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit4, ui->Edit5}) {
        FilterNumericKey(edit, NumericKind::WholeNumber);
        edit->setMaxLength(kMinuteDigits);
        // The setText inside the handler raises textChanged once more, this time with "1", which
        // meets neither condition, so the recursion stops after one step.
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            if (text.isEmpty() || text == QStringLiteral("0")) edit->setText(QStringLiteral("1"));
        });
    }
    // TierMinutesChange reads the edits instead of the signal's text. When Edit1 is emptied, the
    // handler above has already put "1" there, so the caption is built from 1 and not from the
    // empty text.
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TjflxForm::TierMinutesChange);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TjflxForm::TierMinutesChange);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjflxForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TjflxForm::BitBtn2Click);
}

TjflxForm::~TjflxForm() { delete ui; }

void TjflxForm::TierMinutesChange() {
    ui->GroupBox1->setTitle(UnitBillingCaption(Minutes(ui->Edit1), Minutes(ui->Edit2)));
}

void TjflxForm::PrepareAdd() {
    ui->Edit1->setText(QStringLiteral("1"));
    ui->Edit2->setText(QStringLiteral("1"));
    ui->CurrencyEdit1->setValue(0);
    ui->CurrencyEdit2->setValue(0);
    ui->Edit3->clear();
    ui->Edit3->setEnabled(true);
    ui->Edit4->setText(QStringLiteral("1"));
    ui->Edit5->setText(QStringLiteral("1"));
    ui->CurrencyEdit3->setValue(0);
    ui->CurrencyEdit4->setValue(0);
    ui->RadioButton2->setChecked(true);
    // textChanged is raised only when a text really changes, so the caption is set explicitly for
    // the case that both edits already held "1".
    TierMinutesChange();
    AddMode = true;
}

// Takes part of the values from the current list row and the second tier with both fees from the
// table itself, looked up by the type's name. The name is therefore read first and serves as the
// key for that query and later for the update.
void TjflxForm::PrepareEdit() {
    Query& list = vexmorDMForm->ADODS_zdjf;
    const QString name = list.field(QStringLiteral("包厢计费类型")).asString();
    ui->Edit3->setText(name);
    ui->Edit4->setText(list.field(QStringLiteral("计费单位(分钟)")).asString());
    ui->CurrencyEdit3->setValue(list.field(QStringLiteral("单位价格(元)")).asDouble());
    ui->Edit5->setText(list.field(QStringLiteral("计费时间片(分钟)")).asString());
    ui->CurrencyEdit4->setValue(list.field(QStringLiteral("最高消费")).asDouble());
    // Any stored text other than kByMinimumSlice, an empty one included, selects RadioButton2.
    if (list.field(QStringLiteral("不足计费单位的计费方法")).asString() == kByMinimumSlice) {
        ui->RadioButton1->setChecked(true);
    } else {
        ui->RadioButton2->setChecked(true);
    }
    // The constructor's handler also runs for values set from code, so a stored 0 becomes 1 on its
    // way into the edit.
    ui->Edit1->setText(list.field(QStringLiteral("进店后多久开始计费(分钟)")).asString());

    Query& change =
        ChangeQuery(QStringLiteral("select * from [钟点计费] where [包厢计费类型]=:lx"));
    change.bindText(QStringLiteral("lx"), name);
    change.open();
    ui->Edit2->setText(change.field(QStringLiteral("开单时间2")).asString());
    ui->CurrencyEdit1->setValue(change.field(QStringLiteral("费用1")).asDouble());
    ui->CurrencyEdit2->setValue(change.field(QStringLiteral("费用2")).asDouble());
    change.close();

    TierMinutesChange();
    // The update finds its row by this name, so it must not change while an existing type is
    // edited; a different name would match no row or another type's row.
    ui->Edit3->setEnabled(false);
    AddMode = false;
}

void TjflxForm::BitBtn1Click() {
    const QString name = ui->Edit3->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("计费类型名称不能为空！"), PromptKind::Error);
        ui->Edit3->setFocus();
        return;
    }
    const int unit = Minutes(ui->Edit4);
    const int slice = Minutes(ui->Edit5);
    if (!SliceFitsUnit(slice, unit)) {
        ShowPrompt(QStringLiteral("最小计费单位不能大于基本计费单位！"), PromptKind::Warning);
        ui->Edit5->setFocus();
        return;
    }
    // Only a new type is tested for a duplicate name; when editing, the name is bound to exist
    // already.
    if (AddMode) {
        Query& same = ChangeQuery(
            QStringLiteral("select [包厢计费类型] from [钟点计费] where [包厢计费类型]=:lx"));
        same.bindText(QStringLiteral("lx"), name);
        if (OpenFindsRow(same)) {
            ShowPrompt(QStringLiteral("该计费类型名称已存在！"), PromptKind::Error);
            ui->Edit3->setFocus();
            return;
        }
    }

    // The unit price is the one amount that may not be negative; both fees and the maximum accept
    // a negative value.
    if (!AmountsAreValid({{ui->CurrencyEdit1, AmountSign::MayBeNegative},
                          {ui->CurrencyEdit2, AmountSign::MayBeNegative},
                          {ui->CurrencyEdit3, AmountSign::NotNegative},
                          {ui->CurrencyEdit4, AmountSign::MayBeNegative}})) {
        return;
    }
    // Created after the last check, so a refused entry returns without involving the list; reopen
    // is called once the write is done.
    ReopenAfterWrite list{&vexmorDMForm->ADODS_zdjf};
    // Each minute count goes in together with its own fee, and the sorted result is what gets
    // saved, so the stored order of the tiers can differ from the order on the screen.
    const StoredBillingTiers tiers =
        SortBillingTiers({Minutes(ui->Edit1), ui->CurrencyEdit1->value()},
                         {Minutes(ui->Edit2), ui->CurrencyEdit2->value()});
    // Both statements use the same ten parameter names, so one set of binds serves either. In the
    // insert :lx is a column value, in the update it is the key. A new column needs its parameter
    // in both texts.
    Query& change = ChangeQuery(
        AddMode ? QStringLiteral(
                      "insert into [钟点计费] ([包厢计费类型],[计费单位(分钟)],[单位价格(元)],"
                      "[计费时间片(分钟)],[进店后多久开始计费(分钟)],[最高消费],["
                      "不足计费单位的计费方法],"
                      "[费用1],[开单时间2],[费用2]) values "
                      "(:lx,:dw,:jg,:sjp,:kssj,:zgxf,:ff,:fy1,:sj2,:fy2)")
                : QStringLiteral(
                      "update [钟点计费] set [计费单位(分钟)]=:dw,[单位价格(元)]=:jg,"
                      "[计费时间片(分钟)]=:sjp,[进店后多久开始计费(分钟)]=:kssj,[最高消费]=:zgxf,"
                      "[不足计费单位的计费方法]=:ff,[费用1]=:fy1,[开单时间2]=:sj2,[费用2]=:fy2 "
                      "where [包厢计费类型]=:lx"));
    change.bindText(QStringLiteral("lx"), name);
    change.bindInt(QStringLiteral("dw"), unit);
    change.bindDouble(QStringLiteral("jg"), ui->CurrencyEdit3->value());
    change.bindInt(QStringLiteral("sjp"), slice);
    change.bindInt(QStringLiteral("kssj"), tiers.startMinutes);
    change.bindDouble(QStringLiteral("zgxf"), ui->CurrencyEdit4->value());
    change.bindText(QStringLiteral("ff"),
                    ui->RadioButton1->isChecked() ? kByMinimumSlice : kByWholeUnit);
    change.bindDouble(QStringLiteral("fy1"), tiers.fee1);
    change.bindInt(QStringLiteral("sj2"), tiers.openMinutes2);
    change.bindDouble(QStringLiteral("fy2"), tiers.fee2);
    change.exec();
    change.close();

    list.reopen();
    accept();
}

void TjflxForm::BitBtn2Click() { reject(); }
