/*
 * Adds or changes one goods item through a single form. PrepareAdd or PrepareEdit must run before
 * the dialog is shown: each refills the two pick lists, sets the fields and sets AddMode, which
 * decides in BitBtn1Click between insert and update. The save checks the fields from the code down
 * to the amounts, writes one row and reopens the goods list. The exchange points depend on
 * CheckBox2, whose handler also runs when the code changes the box.
 */
#include "settings/goods_item_dialog.h"

#include "core/goods_code_exists.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/ui/edit_rules.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "ui_goods_item_dialog.h"

namespace {

// The one billing mode that does not come from a table. FillPickLists puts it first, so index 0
// exists even when no other billing type is stored.
const QString kFixedPrice = QStringLiteral("预设单价");

}  // namespace

TspszForm::TspszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TspszForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    // The alarm stock may have a fraction while the exchange points are whole numbers, matching
    // NumberInEdit and WholeNumberInEdit in BitBtn1Click.
    FilterNumericKey(ui->Edit4, NumericKind::Money, QStringLiteral("报警库存必须是有效的数字！"));
    FilterNumericKey(ui->Edit5, NumericKind::WholeNumber);
    EmptyBecomesOnLeave(ui->Edit4, QStringLiteral("0"));
    EmptyBecomesOnLeave(ui->Edit5, QStringLiteral("0"));
    // The toggled signal also fires when code changes the box, but not when the state stays the
    // same. PrepareAdd and PrepareEdit rely on neither and set Edit5 themselves afterwards.
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TspszForm::CheckBox2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TspszForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TspszForm::BitBtn2Click);
}

TspszForm::~TspszForm() { delete ui; }

// Points can be typed only while exchange is allowed; clearing the box sets them back to 0, so
// that no leftover number is saved.
void TspszForm::CheckBox2Click(bool checked) {
    ui->Edit5->setEnabled(checked);
    if (!checked) ui->Edit5->setText(QStringLiteral("0"));
}

// Runs at each opening, so billing types and categories added or deleted in between are taken into
// account.
void TspszForm::FillPickLists() {
    ui->ComboBox1->clear();
    ui->ComboBox1->addItem(kFixedPrice);
    AppendFirstColumn(ui->ComboBox1,
                      QStringLiteral("select [包厢计费类型] from [钟点计费] order by rowid"));
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->clear();
    AppendFirstColumn(ui->ComboBox2,
                      QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
    // With no category stored nothing is chosen, and BitBtn1Click then refuses the save.
    ui->ComboBox2->setCurrentIndex(ui->ComboBox2->count() > 0 ? 0 : -1);
}

void TspszForm::PrepareAdd() {
    FillPickLists();
    // The boxes come before the edits: unchecking CheckBox2 can write "0" into Edit5, which is
    // cleared again further down.
    for (QCheckBox* box :
         {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5}) {
        box->setChecked(false);
    }
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->Edit4->clear();
    ui->Edit5->clear();
    ui->CurrencyEdit1->setValue(0);
    ui->CurrencyEdit2->setValue(0);
    ui->Edit1->setEnabled(true);
    ui->Edit5->setEnabled(false);
    AddMode = true;
}

void TspszForm::PrepareEdit() {
    FillPickLists();
    Query& goods = vexmorDMForm->ADODS_spxx;
    // The boxes are loaded before the points. If CheckBox2 goes from checked to clear, its handler
    // writes "0" into Edit5, and the stored points must come after that to be shown.
    ui->CheckBox1->setChecked(goods.field(QStringLiteral("进货标记")).asBool());
    ui->CheckBox2->setChecked(goods.field(QStringLiteral("允许兑换")).asBool());
    ui->CheckBox3->setChecked(goods.field(QStringLiteral("免门票")).asBool());
    ui->CheckBox4->setChecked(goods.field(QStringLiteral("不打折")).asBool());
    ui->CheckBox5->setChecked(goods.field(QStringLiteral("不最低消费")).asBool());
    ui->Edit1->setText(goods.field(QStringLiteral("项目编码")).asString());
    ui->Edit2->setText(goods.field(QStringLiteral("项目名称")).asString());
    ui->Edit3->setText(goods.field(QStringLiteral("单位")).asString());
    ui->Edit4->setText(goods.field(QStringLiteral("报警库存")).asString());
    ui->Edit5->setText(goods.field(QStringLiteral("兑换积分")).asString());
    // A stored text that is not in the list (a billing type deleted since)
    // leaves nothing chosen.
    ui->ComboBox1->setCurrentIndex(
        ui->ComboBox1->findText(goods.field(QStringLiteral("计费方式")).asString()));
    // A category missing from the list gives index -1, so the user has to choose one before the
    // item can be saved.
    ui->ComboBox2->setCurrentIndex(
        ui->ComboBox2->findText(goods.field(QStringLiteral("项目类别")).asString()));
    ui->CurrencyEdit1->setValue(goods.field(QStringLiteral("单位成本")).asDouble());
    ui->CurrencyEdit2->setValue(goods.field(QStringLiteral("预设单价")).asDouble());
    // The code is the key in the update's where clause; a changed one would match no row or
    // another item.
    ui->Edit1->setEnabled(false);
    ui->Edit5->setEnabled(ui->CheckBox2->isChecked());
    AddMode = false;
}

void TspszForm::BitBtn1Click() {
    const QString code = ui->Edit1->text().trimmed();
    if (code.isEmpty()) {
        ShowPrompt(QStringLiteral("项目编码不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    const QString name = ui->Edit2->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("项目名称不能为空！"), PromptKind::Error);
        ui->Edit2->setFocus();
        return;
    }
    const QString category =
        ui->ComboBox2->currentIndex() < 0 ? QString() : ui->ComboBox2->currentText();
    if (category.isEmpty()) {
        ShowPrompt(QStringLiteral("项目类别不能为空！"), PromptKind::Error);
        ui->ComboBox2->setFocus();
        return;
    }
    // Asked only for a new item, since in edit mode the code is already in the table.
    if (AddMode && GoodsCodeExists(code)) {
        ShowPrompt(QStringLiteral("该项目编码已存在！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    // Covers a box that was never entered: PrepareAdd leaves both empty, and the rule set in the
    // constructor acts only on leaving them.
    if (ui->Edit4->text().isEmpty()) ui->Edit4->setText(QStringLiteral("0"));
    if (ui->Edit5->text().isEmpty()) ui->Edit5->setText(QStringLiteral("0"));
    // The parsed numbers are kept for the binds below, where they are dereferenced without another
    // test; the two returns here make that valid.
    const std::optional<double> alarm = NumberInEdit(ui->Edit4);
    if (!alarm) {
        ShowPrompt(QStringLiteral("报警库存必须是有效的数字！"), PromptKind::Warning);
        ui->Edit4->setFocus();
        return;
    }
    const std::optional<int> points = WholeNumberInEdit(ui->Edit5);
    if (!points) {
        ShowPrompt(kNotANumberText, PromptKind::Warning);
        ui->Edit5->setFocus();
        return;
    }
    if (!AmountsAreValid({{ui->CurrencyEdit1, AmountSign::NotNegative},
                          {ui->CurrencyEdit2, AmountSign::NotNegative}})) {
        return;
    }
    // Unlike the category, the billing mode may be missing; an empty text is then stored.
    const QString billing =
        ui->ComboBox1->currentIndex() < 0 ? QString() : ui->ComboBox1->currentText();

    // An insert starts the current stock and the quantity sold at a literal 0. The update names
    // neither column, so editing an item keeps its counts. Both statements use the same parameter
    // names, which lets one set of binds serve both; :xmbm is a stored value in the insert and the
    // row key in the update.
    Query& change = ChangeQuery(
        AddMode
            ? QStringLiteral(
                  "insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],"
                  "[计费方式],[预设单价],[当前库存],[进货标记],[允许兑换],[兑换积分],[销售总数],"
                  "[报警库存],[免门票],[不打折],[不最低消费]) values (:xmbm,:xmlb,:xmmc,:dw,:dwcb,"
                  ":jffs,:ysdj,0,:jhbj,:yxdh,:dhjf,0,:bjkc,:mmp,:bdz,:bzdxf)")
            : QStringLiteral(
                  "update [商品信息] set [项目类别]=:xmlb,[项目名称]=:xmmc,[单位]=:dw,"
                  "[单位成本]=:dwcb,[计费方式]=:jffs,[预设单价]=:ysdj,[进货标记]=:jhbj,"
                  "[允许兑换]=:yxdh,[兑换积分]=:dhjf,[报警库存]=:bjkc,[免门票]=:mmp,[不打折]=:bdz,"
                  "[不最低消费]=:bzdxf where [项目编码]=:xmbm"));
    change.bindText(QStringLiteral("xmbm"), code);
    change.bindText(QStringLiteral("xmlb"), category);
    change.bindText(QStringLiteral("xmmc"), name);
    change.bindText(QStringLiteral("dw"), ui->Edit3->text().trimmed());
    change.bindDouble(QStringLiteral("dwcb"), ui->CurrencyEdit1->value());
    change.bindText(QStringLiteral("jffs"), billing);
    change.bindDouble(QStringLiteral("ysdj"), ui->CurrencyEdit2->value());
    change.bindBool(QStringLiteral("jhbj"), ui->CheckBox1->isChecked());
    change.bindBool(QStringLiteral("yxdh"), ui->CheckBox2->isChecked());
    change.bindInt(QStringLiteral("dhjf"), *points);
    change.bindDouble(QStringLiteral("bjkc"), *alarm);
    change.bindBool(QStringLiteral("mmp"), ui->CheckBox3->isChecked());
    change.bindBool(QStringLiteral("bdz"), ui->CheckBox4->isChecked());
    change.bindBool(QStringLiteral("bzdxf"), ui->CheckBox5->isChecked());
    change.exec();
    change.close();

    Query& goods = vexmorDMForm->ADODS_spxx;
    goods.close();
    goods.open();
    accept();
}

void TspszForm::BitBtn2Click() { reject(); }
