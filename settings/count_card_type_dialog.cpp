/*
 * Edits one count-card type together with its item list. PrepareAdd or PrepareEdit has to run
 * before the dialog is shown: they fill the fields, set AddMode and load the grids. Picking goods
 * then adds to the staged list, and BitBtn2Click checks the input, writes the type with its items
 * and leaves through done. The goods, staged and type datasets belong to vexmorDMForm, not to the
 * form, so their state outlives the dialog.
 */
#include "settings/count_card_type_dialog.h"

#include "core/money.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/goods_picker.h"
#include "ui_count_card_type_dialog.h"

namespace {

// This text and kEveryItem are what the save stores in [扣除类型]. PrepareEdit compares the stored
// text with this one, so after a change of wording, types saved earlier as this kind would load as
// the other.
const QString kActualUse = QStringLiteral("按实际消费");
const QString kEveryItem = QStringLiteral("所有项目");

// [项目编码], [项目名称], [单价], [当前库存], [计费方式].
const QList<int> kGoodsWidths{80, 130, 60, 60, 80};
// [项目编号], [项目名称], [单价].
const QList<int> kItemWidths{80, 130, 70};

// The column argument just picks one of two fixed statements: 卡编号 looks up the code, any other
// text looks up the name. The value itself is bound, so quotes in it cannot alter the statement.
bool CardTypeExists(const QString& column, const QString& value) {
    Query& change =
        ChangeQuery(column == QStringLiteral("卡编号")
                        ? QStringLiteral("select [卡编号] from [计次卡类型] where [卡编号]=:v")
                        : QStringLiteral("select [卡编号] from [计次卡类型] where [卡名称]=:v"));
    change.bindText(QStringLiteral("v"), value);
    return OpenFindsRow(change);
}

}  // namespace

TjckszForm::TjckszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TjckszForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_jcksp);
    BindQueryGrid(ui->DBGrid2, &vexmorDMForm->ADODS_tmpjckxx);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TjckszForm::BitBtn1Click);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &TjckszForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TjckszForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TjckszForm::BitBtn3Click);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TjckszForm::Edit1Change);
}

TjckszForm::~TjckszForm() { delete ui; }

void TjckszForm::OpenLists() { OpenGoodsPicker(ui->DBGrid1, kGoodsWidths); }

void TjckszForm::PrepareAdd() {
    ClearSearchQuietly(ui->Edit1);
    ui->Edit2->clear();
    ui->Edit3->clear();
    ui->RadioButton1->setChecked(true);
    ui->CurrencyEdit1->setValue(0);
    OpenLists();
    ReloadQueryGrid(ui->DBGrid2, kItemWidths);
    // The code is the key that the save uses in its where clauses, so it can be typed for a new
    // type and is locked in PrepareEdit.
    ui->Edit2->setEnabled(true);
    AddMode = true;
}

void TjckszForm::PrepareEdit() {
    Query& types = vexmorDMForm->ADODS_jcklx;
    const QString code = types.field(QStringLiteral("卡编号")).asString();
    ClearSearchQuietly(ui->Edit1);
    ui->Edit2->setText(code);
    ui->Edit3->setText(types.field(QStringLiteral("卡名称")).asString());
    ui->CurrencyEdit1->setValue(types.field(QStringLiteral("单次刷卡对应的储值金额")).asDouble());
    // Any stored text other than kActualUse selects the second button, and saving then writes
    // kEveryItem in its place.
    if (types.field(QStringLiteral("扣除类型")).asString() == kActualUse) {
        ui->RadioButton1->setChecked(true);
    } else {
        ui->RadioButton2->setChecked(true);
    }
    OpenLists();

    // The saved items are staged under the type's code before the grid is reloaded; the other way
    // round the grid would show the list as it stood before.
    StageSavedItems(vexmorDMForm->ADOQ_jckxx, QStringLiteral("kbh"), code);
    ReloadQueryGrid(ui->DBGrid2, kItemWidths);
    ui->Edit2->setEnabled(false);
    AddMode = false;
}

void TjckszForm::BitBtn1Click() {
    Query& goods = vexmorDMForm->ADODS_jcksp;
    if (!HasCurrentRow(goods)) return;
    const QString code = goods.field(QStringLiteral("项目编码")).asString();
    // Case is ignored, so with A01 already staged a picked a01 is refused and the list stays as it
    // is.
    if (HoldsStagedCode(vexmorDMForm->ADODS_tmpjckxx, code, Qt::CaseInsensitive)) {
        ShowPrompt(QStringLiteral("此商品项目已添加！"), PromptKind::Warning);
        return;
    }
    StagePickedGoods(code);
    ReloadQueryGrid(ui->DBGrid2, kItemWidths);
}

void TjckszForm::Edit1Change() { ShowGoodsMatching(ui->DBGrid1, ui->Edit1->text(), kGoodsWidths); }

void TjckszForm::BitBtn2Click() {
    const QString code = ui->Edit2->text().trimmed();
    const QString name = ui->Edit3->text().trimmed();
    // The editor is checked before its value is read. A negative amount is allowed here, while
    // zero is refused further down.
    if (!AmountsAreValid({{ui->CurrencyEdit1, AmountSign::MayBeNegative}})) return;
    const double amount = ui->CurrencyEdit1->value();
    Query& staged = vexmorDMForm->ADODS_tmpjckxx;
    if (code.isEmpty()) {
        ShowPrompt(QStringLiteral("计次卡编号不能为空！"), PromptKind::Error);
        ui->Edit2->setFocus();
        return;
    }
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("计次卡名称不能为空！"), PromptKind::Error);
        ui->Edit3->setFocus();
        return;
    }
    if (MoneyEquals(amount, 0)) {
        ShowPrompt(QStringLiteral("充值金额不能为零！"), PromptKind::Error);
        ui->CurrencyEdit1->setFocus();
        return;
    }
    if (staged.recordCount() == 0) {
        ShowPrompt(QStringLiteral("请添加计次卡所包含的项目！"), PromptKind::Warning);
        return;
    }
    // Only a new type is checked for duplicates. When editing, the type's own row would match its
    // code and every save would be refused.
    if (AddMode) {
        if (CardTypeExists(QStringLiteral("卡编号"), code)) {
            ShowPrompt(QStringLiteral("重复的计次卡编号！"), PromptKind::Warning);
            ui->Edit2->setFocus();
            return;
        }
        if (CardTypeExists(QStringLiteral("卡名称"), name)) {
            ShowPrompt(QStringLiteral("重复的计次卡名称！"), PromptKind::Warning);
            ui->Edit3->setFocus();
            return;
        }
    }
    const QString deduction = ui->RadioButton1->isChecked() ? kActualUse : kEveryItem;
    {
        // The type and its items are one thing: a type without its items
        // would deduct nothing at the till.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // When editing, the old item rows are deleted and the whole staged list is inserted again,
        // so no row by row comparison is needed: with three saved and four staged items, three
        // rows go and four come. Edit2 is disabled in this mode, so the code still names the type
        // that was loaded.
        if (!AddMode) {
            Query& clear =
                ChangeQuery(QStringLiteral("delete from [计次卡信息] where [卡编号]=:kbh"));
            clear.bindText(QStringLiteral("kbh"), code);
            clear.exec();
            clear.close();
        }
        Query& change = ChangeQuery(
            AddMode ? QStringLiteral("insert into [计次卡类型] ([卡编号],[卡名称],[扣除类型],"
                                     "[单次刷卡对应的储值金额]) values (:kbh,:kmc,:kclx,:czje)")
                    : QStringLiteral("update [计次卡类型] set [卡名称]=:kmc,[扣除类型]=:kclx,"
                                     "[单次刷卡对应的储值金额]=:czje where [卡编号]=:kbh"));
        change.bindText(QStringLiteral("kbh"), code);
        change.bindText(QStringLiteral("kmc"), name);
        change.bindText(QStringLiteral("kclx"), deduction);
        change.bindDouble(QStringLiteral("czje"), amount);
        change.exec();
        change.close();
        // The staged columns are read by position: 0 is the item's code, 1 its name, 2 its unit
        // price. Their order in the staged query has to stay in step with this loop and with
        // kItemWidths.
        for (int row = 0; row < staged.recordCount(); ++row) {
            Query& item = ChangeQuery(QStringLiteral(
                "insert into [计次卡信息] ([卡编号],[项目编号],[项目名称],[单价]) values "
                "(:kbh,:xmbh,:xmmc,:dj)"));
            item.bindText(QStringLiteral("kbh"), code);
            item.bindText(QStringLiteral("xmbh"), staged.fieldAt(row, 0).asString());
            item.bindText(QStringLiteral("xmmc"), staged.fieldAt(row, 1).asString());
            item.bindDouble(QStringLiteral("dj"), staged.fieldAt(row, 2).asDouble());
            item.exec();
            item.close();
        }
        guard.commit();
    }
    // Reached only after the commit. An error thrown in the block above skips the closing, the
    // reopened type list and accept().
    staged.close();
    Query& types = vexmorDMForm->ADODS_jcklx;
    types.close();
    types.open();
    accept();
}

void TjckszForm::BitBtn3Click() { reject(); }

// QDialog's accept and reject both end in done, which makes this the one place for the clean-up.
// The grids are reloaded after CloseGoodsPicker, while the form's widgets still exist.
void TjckszForm::done(int result) {
    CloseGoodsPicker();
    ReloadQueryGrid(ui->DBGrid1);
    ReloadQueryGrid(ui->DBGrid2);
    QDialog::done(result);
}
