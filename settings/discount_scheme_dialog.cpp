/*
 * Builds a discount scheme from two lists, the goods on offer and the items staged so far, and
 * stores the scheme row and its item rows in one transaction. PrepareAdd must run before the
 * dialog is shown, because the constructor only binds the grids and opens nothing. A search
 * narrows the goods list, BitBtn1Click copies its current row with a rate into the staged list,
 * and BitBtn2Click turns the staged rows into inserts. The lists are queries of vexmorDMForm, not
 * of the dialog, so done has to close them.
 */
#include "settings/discount_scheme_dialog.h"

#include "core/discount_rate.h"
#include "core/scratch_table.h"
#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/data/reopen_after_write.h"
#include "platform/ui/edit_rules.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/goods_picker.h"
#include "ui_discount_scheme_dialog.h"

namespace {

// [项目编码], [项目名称], [单价].
const QList<int> kGoodsWidths{80, 90, 60};
// [项目编码], [项目名称], [打折比例].
const QList<int> kStagedWidths{90, 90, 80};

}  // namespace

// The name comes from the scheme list's current row, so after a write that list has to be open
// again before this is called. Binding between close and open makes the items query run with the
// new name.
void ReopenSchemeItems() {
    Query& schemes = vexmorDMForm->ADODS_yhfa;
    Query& items = vexmorDMForm->ADOQ_yhmx;
    items.close();
    items.bindText(
        QStringLiteral("famc"),
        HasCurrentRow(schemes) ? schemes.field(QStringLiteral("方案名称")).asString() : NoMatchKey);
    items.open();
}

TyhfaForm::TyhfaForm(QWidget* parent) : QDialog(parent), ui(new Ui::TyhfaForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_xfyhsp);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADODS_tmpyhmx);
    FilterNumericKey(ui->Edit3, NumericKind::Money, kNotANumberText);
    EmptyBecomesOnLeave(ui->Edit3, QStringLiteral("0"));
    // One call for each direction makes the two boxes exclude each other. Both may still be clear,
    // as PrepareAdd leaves them, and BitBtn2Click then stores false for both.
    UncheckOthersOnPress(ui->CheckBox1, {ui->CheckBox2});
    UncheckOthersOnPress(ui->CheckBox2, {ui->CheckBox1});
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TyhfaForm::BitBtn1Click);
    // The clicked index is dropped by the slot, which works from the current row of the goods
    // query.
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &TyhfaForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TyhfaForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TyhfaForm::BitBtn3Click);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TyhfaForm::Edit2Change);
}

TyhfaForm::~TyhfaForm() { delete ui; }

void TyhfaForm::PrepareAdd() {
    ui->Edit1->clear();
    ClearSearchQuietly(ui->Edit2);
    ui->Edit3->clear();
    ui->CurrencyEdit1->setValue(0);
    ui->CheckBox1->setChecked(false);
    ui->CheckBox2->setChecked(false);
    Query& goods = vexmorDMForm->ADODS_xfyhsp;
    goods.close();
    goods.clearFilter();
    goods.open();
    ReloadQueryGrid(ui->DBGrid1, kGoodsWidths);
    ResetScratchTable(QStringLiteral("临时优惠明细"), vexmorDMForm->ADODS_tmpyhmx);
    ReloadQueryGrid(ui->DBGrid2, kStagedWidths);
}

void TyhfaForm::Edit2Change() {
    vexmorDMForm->ADODS_xfyhsp.setFilter(CodeOrNameFilter(
        QStringLiteral("项目编码"), QStringLiteral("项目名称"), ui->Edit2->text()));
    ReloadQueryGrid(ui->DBGrid1, kGoodsWidths);
}

void TyhfaForm::BitBtn1Click() {
    Query& goods = vexmorDMForm->ADODS_xfyhsp;
    if (!HasCurrentRow(goods)) return;
    // PrepareAdd leaves the box empty, and a double click on the goods can come before the box was
    // ever entered and left. The 0 is written back so that the user sees the rate that gets
    // staged.
    if (ui->Edit3->text().isEmpty()) ui->Edit3->setText(QStringLiteral("0"));
    const double rate = DecimalFromEdit(ui->Edit3);
    if (ExceedsFullRate(rate)) {
        ShowPrompt(kInvalidDiscountRateText, PromptKind::Warning);
        ui->Edit3->setFocus();
        return;
    }
    const QString code = goods.field(QStringLiteral("项目编码")).asString();
    Query& staged = vexmorDMForm->ADODS_tmpyhmx;
    // Case counts here: "a1" and "A1" are two different codes and can both be staged.
    if (HoldsStagedCode(staged, code, Qt::CaseSensitive)) {
        ShowPrompt(QStringLiteral("此商品项目已添加！"), PromptKind::Warning);
        return;
    }
    // BitBtn2Click reads these values back by position (0 code, 1 name, 2 rate), and
    // HoldsStagedCode expects the code first, so the order must stay in step with both.
    staged.appendRow({code, goods.field(QStringLiteral("项目名称")).value(), rate});
    ReloadQueryGrid(ui->DBGrid2, kStagedWidths);
}

// Runs all checks before the first write; a failed one returns with the dialog open and the
// entries kept.
void TyhfaForm::BitBtn2Click() {
    const QString name = ui->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("方案名称不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    // A count gives one row even when nothing matches, so field 0 can be read without a row test.
    // The same query object later carries both inserts, hence the close before its text is
    // replaced.
    Query& change =
        ChangeQuery(QStringLiteral("select count(*) from [优惠方案] where [方案名称]=:famc"));
    change.bindText(QStringLiteral("famc"), name);
    change.open();
    const bool exists = change.field(0).asInt() > 0;
    change.close();
    if (exists) {
        ShowPrompt(QStringLiteral("此方案名称已存在！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    Query& staged = vexmorDMForm->ADODS_tmpyhmx;
    if (staged.recordCount() == 0) {
        ShowPrompt(QStringLiteral("请添加相应优惠项目！"), PromptKind::Warning);
        return;
    }

    Query& schemes = vexmorDMForm->ADODS_yhfa;
    if (!AmountsAreValid({{ui->CurrencyEdit1, AmountSign::MayBeNegative}})) return;
    ReopenAfterWrite list{&schemes};
    vexmorDMForm->ADOQ_yhmx.close();
    {
        // The scheme and its items are written together: a failure on the way
        // leaves no scheme without its items.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        change.setSql(QStringLiteral(
            "insert into [优惠方案] ([方案名称],[消费金额],[会员方案],[非会员方案]) values "
            "(:famc,:xfje,:hyfa,:fhyfa)"));
        change.bindText(QStringLiteral("famc"), name);
        change.bindDouble(QStringLiteral("xfje"), ui->CurrencyEdit1->value());
        change.bindBool(QStringLiteral("hyfa"), ui->CheckBox1->isChecked());
        change.bindBool(QStringLiteral("fhyfa"), ui->CheckBox2->isChecked());
        change.exec();
        change.close();
        // The scheme name is the link between the tables, so every item row repeats it. One
        // statement is run again for each staged row with fresh values: three staged goods give
        // three item inserts after the one scheme insert.
        change.setSql(QStringLiteral(
            "insert into [优惠明细] ([方案名称],[项目编码],[项目名称],[打折比例]) values "
            "(:famc,:xmbm,:xmmc,:dzbl)"));
        for (int row = 0; row < staged.recordCount(); ++row) {
            change.bindText(QStringLiteral("famc"), name);
            change.bind(QStringLiteral("xmbm"), staged.fieldAt(row, 0).value());
            change.bind(QStringLiteral("xmmc"), staged.fieldAt(row, 1).value());
            change.bind(QStringLiteral("dzbl"), staged.fieldAt(row, 2).value());
            change.exec();
        }
        change.close();
        guard.commit();
    }
    // The order matters: ReopenSchemeItems reads the current row of the scheme list, and with that
    // list still closed it would bind NoMatchKey and show no items.
    list.reopen();
    ReopenSchemeItems();
    accept();
}

void TyhfaForm::BitBtn3Click() { reject(); }

// QDialog routes both accept and reject through done, so the clean-up is needed only here.
void TyhfaForm::done(int result) {
    Query& goods = vexmorDMForm->ADODS_xfyhsp;
    goods.clearFilter();
    goods.close();
    vexmorDMForm->ADODS_tmpyhmx.close();
    QDialog::done(result);
}
