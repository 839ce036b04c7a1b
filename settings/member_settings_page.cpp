/*
 * Loads and saves the member settings and keeps the lists of member levels and count card types.
 * Prepare fills the controls and opens both lists, which stay open until CloseLists because the
 * handlers work on their current rows. Adding, changing and deleting first ask LevelPageShown
 * which list is meant, then use that list's dialog or delete its current row. Handlers that write
 * or open a dialog check the system settings right themselves, and a grid is reloaded after its
 * list may have changed.
 */
#include "settings/member_settings_page.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/ui/edit_rules.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/count_card_type_dialog.h"
#include "settings/member_level_dialog.h"
#include "settings/prepare_settings_window.h"
#include "settings/settings_grid_widths.h"
#include "ui_member_settings_page.h"

MemberSettingsPage::MemberSettingsPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::MemberSettingsPage) {
    ui->setupUi(this);
    // Both dialogs are created once and reused, so each opening has to be preceded by PrepareAdd
    // or PrepareEdit; otherwise the entries of the previous opening would still be there.
    HydjForm = new ThydjForm(this);
    JckszForm = new TjckszForm(this);
    BindQueryGrid(ui->DBGrid8, &vexmorDMForm->ADODS_hydj);
    BindQueryGrid(ui->DBGrid12, &vexmorDMForm->ADODS_jcklx);
    FilterNumericKey(ui->Edit2, NumericKind::WholeNumber);
    FilterNumericKey(ui->Edit3, NumericKind::Money, kNotANumberText);
    FilterNumericKey(ui->Edit9, NumericKind::WholeNumber);
    EmptyBecomesOnLeave(ui->Edit3, QStringLiteral("1"));
    EmptyBecomesOnLeave(ui->Edit9, QStringLiteral("0"));
    // toggled also fires when code changes the box, so each edit follows its box whether the user
    // or Prepare switches it.
    connect(ui->CheckBox3, &QCheckBox::toggled, ui->Edit2, &QWidget::setEnabled);
    connect(ui->CheckBox4, &QCheckBox::toggled, ui->Edit3, &QWidget::setEnabled);
    connect(ui->CheckBox5, &QCheckBox::toggled, ui->Edit9, &QWidget::setEnabled);
    connect(ui->BitBtn9, &QPushButton::clicked, this, &MemberSettingsPage::BitBtn9Click);
    connect(ui->BitBtn28, &QPushButton::clicked, this, &MemberSettingsPage::BitBtn28Click);
    connect(ui->BitBtn29, &QPushButton::clicked, this, &MemberSettingsPage::BitBtn29Click);
    connect(ui->BitBtn30, &QPushButton::clicked, this, &MemberSettingsPage::BitBtn30Click);
    connect(ui->DBGrid8, &QTableView::doubleClicked, this, &MemberSettingsPage::EditLevel);
    connect(ui->DBGrid12, &QTableView::doubleClicked, this, &MemberSettingsPage::EditCountCardType);
}

MemberSettingsPage::~MemberSettingsPage() { delete ui; }

void MemberSettingsPage::Prepare() {
    TvexmorDMForm& dm = *vexmorDMForm;
    Query& settings = dm.ADODS_hysz;
    settings.close();
    settings.open();
    ui->CheckBox3->setChecked(settings.field(QStringLiteral("启用积分")).asBool());
    ui->CheckBox4->setChecked(settings.field(QStringLiteral("启用比例")).asBool());
    ui->CheckBox5->setChecked(settings.field(QStringLiteral("启用提醒")).asBool());
    ui->Edit2->setText(settings.field(QStringLiteral("消费积分")).asString());
    ui->Edit3->setText(settings.field(QStringLiteral("折对比例")).asString());
    ui->Edit9->setText(QString::number(settings.field(QStringLiteral("生日提醒")).asInt()));
    // Set directly as well, because toggled stays silent when setChecked leaves a box as it was; a
    // box that is off from the start would otherwise not lock its edit.
    ui->Edit2->setEnabled(ui->CheckBox3->isChecked());
    ui->Edit3->setEnabled(ui->CheckBox4->isChecked());
    ui->Edit9->setEnabled(ui->CheckBox5->isChecked());
    // The settings are copied into the controls and not needed open any longer; the two lists
    // below remain open for the handlers.
    settings.close();

    dm.ADODS_hydj.close();
    dm.ADODS_hydj.open();
    ReloadQueryGrid(ui->DBGrid8, settings_grid::kMemberLevels);
    dm.ADODS_jcklx.close();
    dm.ADODS_jcklx.open();
    ReloadQueryGrid(ui->DBGrid12, settings_grid::kCountCardTypes);
    // Selects by position, while LevelPageShown compares the page itself; the level page therefore
    // has to stay the first tab.
    ui->PageControl2->setCurrentIndex(0);
}

// The queries are closed first and the grids reloaded afterwards, so that the grids take over the
// closed state instead of keeping the old rows.
void MemberSettingsPage::CloseLists() {
    vexmorDMForm->ADODS_hydj.close();
    vexmorDMForm->ADODS_jcklx.close();
    ReloadQueryGrid(ui->DBGrid8);
    ReloadQueryGrid(ui->DBGrid12);
}

bool MemberSettingsPage::LevelPageShown() const {
    return ui->PageControl2->currentWidget() == ui->TabSheet6;
}

// Checks everything before the update is built: points amount, ratio, then reminder days. The
// first failure prompts, moves the focus to its edit and leaves the stored settings untouched.
void MemberSettingsPage::BitBtn9Click() {
    if (!CheckSystemSettingsRight()) return;
    const bool points = ui->CheckBox3->isChecked();
    const QString perPoint = ui->Edit2->text();
    const std::optional<double> perPointValue = NumberInEdit(ui->Edit2);
    // The amount has to be a number other than zero only while points are switched on. With points
    // off an unreadable amount passes and is bound as NULL below.
    if (points && (perPoint.isEmpty() || !perPointValue || *perPointValue == 0)) {
        ShowPrompt(QStringLiteral("如果启用会员积分制，则消费基数不能为空或零！"),
                   PromptKind::Warning);
        ui->Edit2->setFocus();
        return;
    }
    if (ui->Edit3->text().isEmpty()) ui->Edit3->setText(QStringLiteral("1"));
    if (ui->Edit9->text().isEmpty()) ui->Edit9->setText(QStringLiteral("0"));
    // Ratio and days are checked even when their boxes are off, since both are written on every
    // save.
    const std::optional<double> ratio = NumberInEdit(ui->Edit3);
    if (!ratio) {
        ShowPrompt(kNotANumberText, PromptKind::Warning);
        ui->Edit3->setFocus();
        return;
    }
    bool daysOk = false;
    // toInt accepts whole numbers within the range of int: "7" passes, while "1.5" or
    // "99999999999" leaves daysOk false and is refused.
    const int days = ui->Edit9->text().toInt(&daysOk);
    if (!daysOk) {
        ShowPrompt(kNotANumberText, PromptKind::Warning);
        ui->Edit9->setFocus();
        return;
    }

    // With points off an emptied amount keeps the amount stored, so switching
    // points on later starts from a value that earns points.
    Query& change = ChangeQuery(QStringLiteral(
        "update [会员设置] set [启用积分]=:qyjf,[消费积分]=coalesce(:xfjf,[消费积分]),"
        "[启用比例]=:qybl,[折对比例]=:zdbl,[启用提醒]=:qytx,[生日提醒]=:srtx"));
    // The statement has no where clause, so it applies to the table as a whole; no key has to be
    // bound.
    change.bindBool(QStringLiteral("qyjf"), points);
    if (perPointValue) {
        change.bindDouble(QStringLiteral("xfjf"), *perPointValue);
    } else {
        // NULL makes coalesce fall back to the column itself: with 10 stored and no number in
        // Edit2, 消费积分 stays 10.
        change.bindNull(QStringLiteral("xfjf"));
    }
    change.bindBool(QStringLiteral("qybl"), ui->CheckBox4->isChecked());
    change.bindDouble(QStringLiteral("zdbl"), *ratio);
    change.bindBool(QStringLiteral("qytx"), ui->CheckBox5->isChecked());
    change.bindInt(QStringLiteral("srtx"), days);
    change.exec();
    change.close();
    ShowPrompt(QStringLiteral("设置保存成功！"), PromptKind::Warning);
}

void MemberSettingsPage::BitBtn28Click() {
    if (!CheckSystemSettingsRight()) return;
    if (LevelPageShown()) {
        HydjForm->PrepareAdd();
        PrepareAndShow(HydjForm);
        ReloadQueryGrid(ui->DBGrid8, settings_grid::kMemberLevels);
    } else {
        JckszForm->PrepareAdd();
        PrepareAndShow(JckszForm);
        ReloadQueryGrid(ui->DBGrid12, settings_grid::kCountCardTypes);
    }
}

// Has no check of the right here because both methods it calls make it; they are also reached
// directly by a double click.
void MemberSettingsPage::BitBtn29Click() {
    if (LevelPageShown()) {
        EditLevel();
    } else {
        EditCountCardType();
    }
}

void MemberSettingsPage::EditLevel() {
    if (!CheckSystemSettingsRight()) return;
    // PrepareEdit reads the fields of the current row, so an empty list has to be turned away
    // first.
    if (!HasCurrentRow(vexmorDMForm->ADODS_hydj)) return;
    HydjForm->PrepareEdit();
    PrepareAndShow(HydjForm);
    ReloadQueryGrid(ui->DBGrid8, settings_grid::kMemberLevels);
}

void MemberSettingsPage::EditCountCardType() {
    if (!CheckSystemSettingsRight()) return;
    if (!HasCurrentRow(vexmorDMForm->ADODS_jcklx)) return;
    JckszForm->PrepareEdit();
    PrepareAndShow(JckszForm);
    ReloadQueryGrid(ui->DBGrid12, settings_grid::kCountCardTypes);
}

void MemberSettingsPage::BitBtn30Click() {
    if (!CheckSystemSettingsRight()) return;
    if (LevelPageShown()) {
        Query& levels = vexmorDMForm->ADODS_hydj;
        if (!HasCurrentRow(levels)) return;
        if (!ShowPrompt(QStringLiteral("确定删除该等级信息吗？"), PromptKind::Question,
                        kDeleteCaption)) {
            return;
        }
        levels.deleteCurrent();
        ReloadQueryGrid(ui->DBGrid8, settings_grid::kMemberLevels);
        // Ends the level branch; what follows deals with count card types only.
        return;
    }
    Query& types = vexmorDMForm->ADODS_jcklx;
    if (!HasCurrentRow(types)) return;
    if (!ShowPrompt(QStringLiteral("确定删除该计次卡类型吗？"), PromptKind::Question,
                    kDeleteCaption)) {
        return;
    }
    // Read before the delete, because after deleteCurrent the row that holds the number is gone.
    const QString code = types.field(QStringLiteral("卡编号")).asString();
    {
        // A card type and its rows in [计次卡信息] belong together. Both deletes run in one
        // transaction, committed after the second has succeeded, so that no rows remain for a type
        // that no longer exists.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        Query& items = ChangeQuery(QStringLiteral("delete from [计次卡信息] where [卡编号]=:kbh"));
        items.bindText(QStringLiteral("kbh"), code);
        items.exec();
        items.close();
        types.deleteCurrent();
        guard.commit();
    }
    ReloadQueryGrid(ui->DBGrid12, settings_grid::kCountCardTypes);
}
