/*
 * Edits one row of [房间类型] and keeps the goods data of room types in step with it. PrepareAdd or
 * PrepareEdit must run before the dialog is shown, since they fill the boxes and set AddMode and
 * RowId, which BitBtn1Click relies on. The kind chosen in ComboBox1 governs the natures on offer
 * and the ticket option. Confirming checks the input, writes the type and its goods data in one
 * transaction, then reopens the lists that changed.
 */
#include "settings/unit_type_dialog.h"

#include "core/board_link.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/data/reopen_after_write.h"
#include "platform/ui/edit_rules.h"
#include "platform/ui/enter_moves_focus.h"
#include "platform/ui/money_edit.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "ui_unit_type_dialog.h"

namespace {

const QStringList kWristbandNatures{QStringLiteral("男"), QStringLiteral("女"),
                                    QStringLiteral("其它")};
const QStringList kRoomNatures{QStringLiteral("房间"), QStringLiteral("床位"),
                               QStringLiteral("台位")};

// A null nature makes the name alone decide. Wristband types are tested with their nature, so one
// name may serve for both '男' and '女'; room types are tested without it, so their name must be new
// among all types.
bool TypeExists(const QString& name, const QString* nature) {
    Query& change = ChangeQuery(
        nature ? QStringLiteral("select [编号] from [房间类型] where [项目名称]=:xmmc "
                                "and [项目性质]=:xmxz")
               : QStringLiteral("select [编号] from [房间类型] where [项目名称]=:xmmc"));
    change.bindText(QStringLiteral("xmmc"), name);
    if (nature) change.bindText(QStringLiteral("xmxz"), *nature);
    return OpenFindsRow(change);
}

bool GoodsCategoryExists(const QString& name) {
    Query& change =
        ChangeQuery(QStringLiteral("select [商品类别] from [商品类别] where [商品类别]=:splb"));
    change.bindText(QStringLiteral("splb"), name);
    return OpenFindsRow(change);
}

// A text that is not in the box gives -1 and leaves nothing selected.
void SelectByText(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text));
}

}  // namespace

TfjlxForm::TfjlxForm(QWidget* parent) : QDialog(parent), ui(new Ui::TfjlxForm) {
    ui->setupUi(this);
    EnterMovesFocus(this);
    FilterNumericKey(ui->Edit2, NumericKind::WholeNumber);
    EmptyBecomesOnLeave(ui->Edit2, QStringLiteral("0"));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfjlxForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfjlxForm::BitBtn2Click);
    // Only the operator's choices run these, not the preparation's settings.
    connect(ui->ComboBox1, &QComboBox::activated, this, &TfjlxForm::ComboBox1Change);
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TfjlxForm::CheckBox1Click);
}

TfjlxForm::~TfjlxForm() { delete ui; }

// Any kind other than the wristband kind gets the room natures. The previous choice is lost, so
// the callers select a nature afterwards.
void TfjlxForm::FillNatures(const QString& kind) {
    ui->ComboBox3->clear();
    ui->ComboBox3->addItems(kind == kWristbandKind ? kWristbandNatures : kRoomNatures);
}

void TfjlxForm::PrepareAdd() {
    ui->ComboBox2->clear();
    AppendFirstColumn(ui->ComboBox2,
                      QStringLiteral("select [包厢计费类型] from [钟点计费] order by rowid"));

    FillNatures(kWristbandKind);
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(kWristbandKind));
    ui->ComboBox3->setCurrentIndex(0);
    // A box filled from empty selects its first entry by itself, so the choice is taken back here.
    // BitBtn1Click saves index -1 as an empty billing method.
    ui->ComboBox2->setCurrentIndex(-1);
    ui->CurrencyEdit1->setValue(0);
    ui->CurrencyEdit2->setValue(0);
    ui->CurrencyEdit3->setValue(0);
    ui->CheckBox1->setChecked(false);
    ui->ComboBox2->setEnabled(false);
    ui->CheckBox2->setChecked(false);
    ui->CheckBox2->setEnabled(false);
    ui->Edit1->setEnabled(true);
    ui->ComboBox1->setEnabled(true);
    ui->ComboBox3->setEnabled(true);
    AddMode = true;
    RowId = 0;
}

void TfjlxForm::PrepareEdit(qint64 id) {
    // This fills the billing methods and gives every field a starting value. It also sets AddMode
    // and RowId for adding, which is why both are set again at the end.
    PrepareAdd();
    Query& change = ChangeQuery(QStringLiteral("select * from [房间类型] where [编号]=:bh"));
    change.bindInt(QStringLiteral("bh"), id);
    change.open();
    const QString kind = change.field(QStringLiteral("项目类型")).asString();
    const QString billing = change.field(QStringLiteral("计费方式")).asString();
    // PrepareAdd left the wristband natures in ComboBox3. They must be replaced before the nature
    // is selected, or a room's '床位' would not be found.
    FillNatures(kind);
    ui->Edit1->setText(change.field(QStringLiteral("项目名称")).asString());
    ui->Edit2->setText(change.field(QStringLiteral("容纳人数")).asString());
    ui->CurrencyEdit1->setValue(change.field(QStringLiteral("最低消费")).asDouble());
    ui->CurrencyEdit2->setValue(change.field(QStringLiteral("全天房价")).asDouble());
    ui->CurrencyEdit3->setValue(change.field(QStringLiteral("超员费")).asDouble());
    SelectByText(ui->ComboBox1, kind);
    SelectByText(ui->ComboBox2, billing);
    SelectByText(ui->ComboBox3, change.field(QStringLiteral("项目性质")).asString());
    // The tick is not stored on its own; it follows from whether the type has a billing method.
    ui->CheckBox1->setChecked(!billing.isEmpty());
    ui->ComboBox2->setEnabled(!billing.isEmpty());
    if (kind == kWristbandKind) {
        ui->CheckBox2->setChecked(false);
        ui->CheckBox2->setEnabled(false);
    } else {
        ui->CheckBox2->setChecked(change.field(QStringLiteral("免门票")).asBool());
        ui->CheckBox2->setEnabled(true);
    }
    change.close();
    ui->Edit1->setEnabled(false);
    ui->ComboBox1->setEnabled(false);
    ui->ComboBox3->setEnabled(false);
    AddMode = false;
    RowId = id;
}

// A change of kind makes the old nature meaningless, so the list is refilled and starts at its
// first entry. The ticket option is open to rooms only and starts unticked.
void TfjlxForm::ComboBox1Change() {
    const bool room = ui->ComboBox1->currentText() == kRoomKind;
    FillNatures(room ? kRoomKind : kWristbandKind);
    ui->CheckBox2->setEnabled(room);
    ui->CheckBox2->setChecked(false);
    ui->ComboBox3->setCurrentIndex(0);
}

// Ticking preselects the first billing method; unticking clears the choice, so that an empty
// method is saved.
void TfjlxForm::CheckBox1Click() {
    if (ui->CheckBox1->isChecked()) {
        ui->ComboBox2->setEnabled(true);
        ui->ComboBox2->setCurrentIndex(0);
    } else {
        ui->ComboBox2->setEnabled(false);
        ui->ComboBox2->setCurrentIndex(-1);
    }
}

void TfjlxForm::BitBtn1Click() {
    const QString name = ui->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(QStringLiteral("项目名称不能为空！"), PromptKind::Error);
        ui->Edit1->setFocus();
        return;
    }
    const QString nature = ui->ComboBox3->currentText().trimmed();
    if (nature.isEmpty()) {
        ShowPrompt(QStringLiteral("项目性质不能为空！"), PromptKind::Error);
        ui->ComboBox3->setFocus();
        return;
    }
    const QString kind = ui->ComboBox1->currentText();
    // Name, kind and nature are locked while editing, so clashes can arise only when a type is
    // added.
    if (AddMode) {
        if (kind == kWristbandKind) {
            if (TypeExists(name, &nature)) {
                ShowPrompt(QStringLiteral("重复的项目名称和性质！"), PromptKind::Error);
                ui->ComboBox3->setFocus();
                return;
            }
        } else if (TypeExists(name, nullptr)) {
            ShowPrompt(QStringLiteral("重复的项目名称！"), PromptKind::Error);
            ui->Edit1->setFocus();
            return;
        }
        // A room type's category carries its name and goes with it when the
        // type is deleted, so a room type may not take the name of a category
        // that exists for other goods. Wristband types touch no goods.
        if (kind == kRoomKind && GoodsCategoryExists(name)) {
            ShowPrompt(QStringLiteral("已有同名的商品类别，请使用其它项目名称！"),
                       PromptKind::Error);
            ui->Edit1->setFocus();
            return;
        }
    }
    // An empty head count is stored as 0 instead of failing the number check below.
    if (ui->Edit2->text().isEmpty()) ui->Edit2->setText(QStringLiteral("0"));

    const bool room = kind == kRoomKind;
    const QString billing =
        ui->ComboBox2->currentIndex() >= 0 ? ui->ComboBox2->currentText().trimmed() : QString();
    const std::optional<int> capacity = WholeNumberInEdit(ui->Edit2);
    if (!capacity) {
        ShowPrompt(kNotANumberText, PromptKind::Warning);
        ui->Edit2->setFocus();
        return;
    }
    // The minimum spend and the extra person fee may be negative. The all-day price may not; for a
    // room type it also becomes the unit price of the goods items when the type is changed.
    if (!AmountsAreValid({{ui->CurrencyEdit1, AmountSign::MayBeNegative},
                          {ui->CurrencyEdit2, AmountSign::NotNegative},
                          {ui->CurrencyEdit3, AmountSign::MayBeNegative}})) {
        return;
    }
    const double allDayPrice = ui->CurrencyEdit2->value();

    Query& types = vexmorDMForm->ADODS_fjlx;
    ReopenAfterWrite list{&types};
    {
        // The type row and the goods rows that depend on it are written together, so a room type
        // is not committed without its category.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        Query& change = ChangeQuery(
            AddMode
                ? QStringLiteral(
                      "insert into [房间类型] ([项目名称],[项目类型],[计费方式],[项目性质],"
                      "[容纳人数],[最低消费],[全天房价],[超员费],[免门票]) values (:xmmc,:xmlx,"
                      ":jffs,:xmxz,:rnrs,:zdxf,:qtfj,:cyf,:mmp)")
                : QStringLiteral(
                      "update [房间类型] set [项目名称]=:xmmc,[项目类型]=:xmlx,[计费方式]=:jffs,"
                      "[项目性质]=:xmxz,[容纳人数]=:rnrs,[最低消费]=:zdxf,[全天房价]=:qtfj,"
                      "[超员费]=:cyf,[免门票]=:mmp where [编号]=:bh"));
        change.bindText(QStringLiteral("xmmc"), name);
        change.bindText(QStringLiteral("xmlx"), kind);
        change.bindText(QStringLiteral("jffs"), billing);
        change.bindText(QStringLiteral("xmxz"), nature);
        change.bindInt(QStringLiteral("rnrs"), *capacity);
        change.bindDouble(QStringLiteral("zdxf"), ui->CurrencyEdit1->value());
        change.bindDouble(QStringLiteral("qtfj"), allDayPrice);
        change.bindDouble(QStringLiteral("cyf"), ui->CurrencyEdit3->value());
        // A wristband type is stored with false whatever the box shows.
        change.bindBool(QStringLiteral("mmp"), room && ui->CheckBox2->isChecked());
        if (!AddMode) change.bindInt(QStringLiteral("bh"), RowId);
        change.exec();
        change.close();

        if (AddMode && room) {
            Query& category = ChangeQuery(
                QStringLiteral("insert into [商品类别] ([商品类别],[是否需要服务生提供服务]) "
                               "values (:splb,'不需要')"));
            category.bindText(QStringLiteral("splb"), name);
            category.exec();
            category.close();
        }
        // The items are found by the category that carries the type's name, which an edit cannot
        // change. Raising the all-day price from 100 to 120 sets [预设单价] to 120 on every item in
        // that category, whatever price it had before.
        if (!AddMode && room) {
            Query& goods = ChangeQuery(QStringLiteral(
                "update [商品信息] set [计费方式]=:jffs,[预设单价]=:ysdj where [项目类别]=:xmlb"));
            goods.bindText(QStringLiteral("jffs"), billing);
            goods.bindDouble(QStringLiteral("ysdj"), allDayPrice);
            goods.bindText(QStringLiteral("xmlb"), name);
            goods.exec();
            goods.close();
        }
        if (AddMode) {
            // The key is built from the values just saved, because the callback runs after the
            // commit and should not depend on the form's fields.
            guard.afterCommit([key = UnitTypeKey{name, nature, kind}] { AddBoardTabIfShown(key); });
        }
        guard.commit();
    }
    list.reopen();
    if (room) {
        Query& categories = vexmorDMForm->ADODS_splb;
        // Adding a room type touches only the categories and changing one only the goods items, so
        // just that list is read again. Wristband types change neither.
        if (AddMode) {
            categories.close();
            categories.open();
        } else {
            Query& goodsList = vexmorDMForm->ADODS_spxx;
            goodsList.close();
            goodsList.open();
        }
    }
    accept();
}

void TfjlxForm::BitBtn2Click() { reject(); }
