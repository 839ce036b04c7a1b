/*
 * Edits the commission rules of one item on a staged copy. PrepareForCurrentItem loads the stored
 * rules into the scratch query ADODS_tmptcsz, which the grid shows; adding and deleting change
 * only that copy, and BitBtn3Click writes it back in one transaction. ItemCode and ItemCategory,
 * kept from the preparation, tell the save which item it belongs to. The preparation must
 * therefore have returned true before the dialog is shown.
 */
#include "settings/commission_rules_dialog.h"

#include "core/discount_rate.h"
#include "core/money.h"
#include "core/scratch_table.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/data/connection.h"
#include "platform/ui/edit_rules.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "ui_commission_rules_dialog.h"

namespace {

// [技师类型], [轮单提成], [点单提成], [提成类别] hidden.
const QList<int> kRuleWidths{100, 90, 90, kHiddenColumn};

}  // namespace

TtcszForm::TtcszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TtcszForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_tmptcsz);
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2}) {
        FilterNumericKey(edit, NumericKind::Money, QStringLiteral("提成数值必须是有效的数字！"));
        // An edit left empty turns into "0" when the focus leaves it; BitBtn1Click does the same
        // for a call that comes without such a change of focus.
        EmptyBecomesOnLeave(edit, QStringLiteral("0"));
    }
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TtcszForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TtcszForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TtcszForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TtcszForm::BitBtn4Click);
}

TtcszForm::~TtcszForm() { delete ui; }

// Makes its refusals before it touches the controls or the staged rows. ItemCode and ItemCategory
// are set at the very end, so a call that returns false leaves the previous item in them.
bool TtcszForm::PrepareForCurrentItem() {
    Query& goods = vexmorDMForm->ADODS_spxx;
    if (!HasCurrentRow(goods)) return false;
    const QString code = goods.field(QStringLiteral("项目编码")).asString();
    const QString category = goods.field(QStringLiteral("项目类别")).asString();
    Query& change = ChangeQuery(QStringLiteral(
        "select [是否需要服务生提供服务] from [商品类别] where [商品类别]=:lb order by rowid"));
    change.bindText(QStringLiteral("lb"), category);
    change.open();
    if (change.recordCount() == 0) {
        change.close();
        return false;
    }
    // If the category has several rows, the first by rowid decides. Only the exact text "不需要"
    // refuses; any other value lets the editor open.
    const QString need = change.field(0).asString();
    change.close();
    if (need == QStringLiteral("不需要")) {
        ShowPrompt(QStringLiteral("当前的消费项目不能设置项目提成！"), PromptKind::Warning);
        return false;
    }

    ui->ComboBox1->clear();
    AppendFirstColumn(ui->ComboBox1,
                      QStringLiteral("select [技师类型] from [技师类型] order by rowid"));
    // Without technician types the index is -1, which BitBtn1Click treats as an empty type and
    // refuses.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
    ui->Edit1->setText(QStringLiteral("0.00"));
    ui->Edit2->setText(QStringLiteral("0.00"));
    ui->RadioButton1->setChecked(true);
    ui->Label2->setText(goods.field(QStringLiteral("项目名称")).asString());
    ui->Label4->setText(FormatMoney(goods.field(QStringLiteral("预设单价")).asDouble()) +
                        QStringLiteral("元"));

    Query& staged = vexmorDMForm->ADODS_tmptcsz;
    ResetScratchTable(QStringLiteral("临时提成设置"), staged);
    change.close();
    change.setSql(
        QStringLiteral("select [技师类型],[轮单提成],[点单提成],[提成类别] from [提成设置] "
                       "where [项目编码]=:xmbm order by rowid"));
    change.bindText(QStringLiteral("xmbm"), code);
    change.open();
    int lastKind = 0;
    {
        // One transaction spans all the appended rows, so they are committed together and not one
        // by one.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        for (change.first(); !change.eof(); change.next()) {
            staged.appendRow({change.field(0).value(), change.field(1).value(),
                              change.field(2).value(), change.field(3).value()});
            // Each rule has its own kind, but the dialog has a single pair of radio buttons, so
            // the last row wins: stored kinds 1, 1, 2 select RadioButton2. Without rules the fixed
            // amount chosen above remains.
            lastKind = static_cast<int>(change.field(3).asInt());
        }
        guard.commit();
    }
    const bool loaded = change.recordCount() > 0;
    change.close();
    if (loaded) {
        if (lastKind == kFixedAmountCommission) {
            ui->RadioButton1->setChecked(true);
        } else {
            ui->RadioButton2->setChecked(true);
        }
    }
    staged.first();
    ReloadQueryGrid(ui->DBGrid1, kRuleWidths);
    ItemCode = code;
    ItemCategory = category;
    return true;
}

// Adds a staged rule or, when the technician type is already listed, overwrites its row, which
// keeps the list at one row per type. Nothing reaches [提成设置] before BitBtn3Click.
void TtcszForm::BitBtn1Click() {
    const QString type =
        ui->ComboBox1->currentIndex() < 0 ? QString() : ui->ComboBox1->currentText();
    if (type.isEmpty()) {
        ShowPrompt(QStringLiteral("技师类型不能为空！"), PromptKind::Error);
        return;
    }
    if (ui->Edit1->text().isEmpty()) ui->Edit1->setText(QStringLiteral("0"));
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));
    double values[2] = {0, 0};
    QLineEdit* edits[2] = {ui->Edit1, ui->Edit2};
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> value = NumberInEdit(edits[i]);
        if (!value) {
            ShowPrompt(QStringLiteral("提成数值必须是有效的数字！"), PromptKind::Warning);
            edits[i]->setFocus();
            return;
        }
        values[i] = *value;
    }
    const bool ratio = ui->RadioButton2->isChecked();
    // The upper limit applies to ratios only; a fixed amount may be of any size that the edit
    // accepts.
    if (ratio) {
        for (int i = 0; i < 2; ++i) {
            if (ExceedsFullRate(values[i])) {
                ShowPrompt(kInvalidDiscountRateText, PromptKind::Warning);
                edits[i]->setFocus();
                return;
            }
        }
    }
    // One kind is stored for both values of the row, so a type cannot mix a fixed amount with a
    // ratio.
    const int kind = ratio ? kRatioCommission : kFixedAmountCommission;
    Query& staged = vexmorDMForm->ADODS_tmptcsz;
    for (int row = 0; row < staged.recordCount(); ++row) {
        if (staged.fieldAt(row, 0).asString() == type) {
            // fieldAt counts rows from 0 and moveTo from 1: a match at row 2 is reached with
            // moveTo(3). Without the + 1 the wrong rule would be overwritten.
            staged.moveTo(row + 1);
            staged.edit();
            staged.setField(QStringLiteral("轮单提成"), values[0]);
            staged.setField(QStringLiteral("点单提成"), values[1]);
            staged.setField(QStringLiteral("提成类别"), kind);
            staged.post();
            ReloadQueryGrid(ui->DBGrid1, kRuleWidths);
            return;
        }
    }
    staged.appendRow({type, values[0], values[1], kind});
    ReloadQueryGrid(ui->DBGrid1, kRuleWidths);
}

void TtcszForm::BitBtn2Click() {
    Query& staged = vexmorDMForm->ADODS_tmptcsz;
    if (!HasCurrentRow(staged)) return;
    // Removes the staged row only; the stored rule stays until the whole set is saved, and
    // cancelling keeps it.
    staged.deleteCurrent();
    ReloadQueryGrid(ui->DBGrid1, kRuleWidths);
}

void TtcszForm::BitBtn3Click() {
    Query& staged = vexmorDMForm->ADODS_tmptcsz;
    // The item's rules are replaced as a whole: a failure on the way keeps the
    // rules it had.
    TransactionGuard guard(vexmorDMForm->mainADOC);
    Query& change = ChangeQuery(QStringLiteral("delete from [提成设置] where [项目编码]=:xmbm"));
    // The item comes from the preparation and not from the current row of ADODS_spxx, so a move in
    // that list cannot redirect the save.
    change.bindText(QStringLiteral("xmbm"), ItemCode);
    change.exec();
    change.close();
    change.setSql(QStringLiteral(
        "insert into [提成设置] ([项目类别],[项目编码],[技师类型],[轮单提成],[点单提成],"
        "[提成类别]) values (:xmlb,:xmbm,:jslx,:lotc,:dotc,:tclb)"));
    // With an empty staged list the loop does not run and only the delete takes effect, which is
    // how all rules of an item are removed.
    for (int row = 0; row < staged.recordCount(); ++row) {
        change.bindText(QStringLiteral("xmlb"), ItemCategory);
        change.bindText(QStringLiteral("xmbm"), ItemCode);
        // The staged values are passed on as they are, without a detour through text or a number
        // type.
        change.bind(QStringLiteral("jslx"), staged.fieldAt(row, 0).value());
        change.bind(QStringLiteral("lotc"), staged.fieldAt(row, 1).value());
        change.bind(QStringLiteral("dotc"), staged.fieldAt(row, 2).value());
        change.bind(QStringLiteral("tclb"), staged.fieldAt(row, 3).value());
        change.exec();
    }
    change.close();
    // The commit comes before accept, because accept runs done, which closes the staged query, and
    // nothing may still need its rows then.
    guard.commit();
    accept();
}

void TtcszForm::BitBtn4Click() { reject(); }

// QDialog sends accept, reject and the window's close button through done, so the staged query is
// closed however the dialog ends.
void TtcszForm::done(int result) {
    vexmorDMForm->ADODS_tmptcsz.close();
    QDialog::done(result);
}
