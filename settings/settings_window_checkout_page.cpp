// The upper part of the page "消费、计费设置": the checkout settings
// ([消费设置]) and the discount-scheme panel.
#include "core/discount_rate.h"
#include "core/money.h"
#include "core/sentinels.h"
#include "db/change_query.h"
#include "db/data_module.h"
#include "platform/data/connection.h"
#include "platform/ui/edit_rules.h"
#include "platform/ui/modal.h"
#include "platform/ui/numeric_key_filter.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/discount_scheme_dialog.h"
#include "settings/prepare_settings_window.h"
#include "settings/settings_grid_widths.h"
#include "settings/settings_window.h"
#include "ui_settings_window.h"

// Wires the checkout settings and the discount-scheme panel, and carries out their saves and
// deletions. BitBtn16Click turns the edits and boxes into one update of [消费设置] and then emits
// VoicePromptChanged, which SettingsWindows passes on to the console. The panel works on two
// queries of vexmorDMForm: ADODS_yhfa for the schemes and ADOQ_yhmx for the items, opened when it
// is shown and closed when it is hidden. Saving, adding and deleting each begin with
// CheckSystemSettingsRight and stop if it refuses.
void TxtszForm::ConnectCheckoutPage() {
    for (QLineEdit* edit : {ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8}) {
        // Edit4 and Edit6 hold rates and the other three hold amounts. The key filter is the same
        // for all five; only its refusal text differs.
        const bool rate = edit == ui->Edit4 || edit == ui->Edit6;
        FilterNumericKey(edit, NumericKind::Money, rate ? kNotANumberText : kNotAnAmountText);
        EmptyBecomesOnLeave(edit, QStringLiteral("0"));
    }
    // One discount mode, one rounding rule and at most one scope per mode, as
    // settlement reads them. Only a press of the mouse excludes; the
    // keyboard toggles a box alone.
    const QList<QCheckBox*> modes{ui->CheckBox8, ui->CheckBox9, ui->CheckBox12, ui->CheckBox15};
    // Each box is wired against the list without itself: for CheckBox9 the others are CheckBox8,
    // CheckBox12 and CheckBox15.
    for (QCheckBox* mode : modes) {
        QList<QCheckBox*> others = modes;
        others.removeOne(mode);
        UncheckOthersOnPress(mode, others);
    }
    // A call covers presses of its first box only, so each exclusive pair needs two calls, one per
    // direction.
    UncheckOthersOnPress(ui->CheckBox6, {ui->CheckBox7});
    UncheckOthersOnPress(ui->CheckBox7, {ui->CheckBox6});
    UncheckOthersOnPress(ui->CheckBox10, {ui->CheckBox11});
    UncheckOthersOnPress(ui->CheckBox11, {ui->CheckBox10});
    UncheckOthersOnPress(ui->CheckBox13, {ui->CheckBox14});
    UncheckOthersOnPress(ui->CheckBox14, {ui->CheckBox13});
    // The signal is toggled, not clicked, so the edits also follow when a box changes by keyboard,
    // by code or because another box excluded it. It does not fire while the state stays the same,
    // so connecting sets no initial enabled state.
    connect(ui->CheckBox8, &QCheckBox::toggled, this, &TxtszForm::CheckBox8Click);
    connect(ui->CheckBox9, &QCheckBox::toggled, this, &TxtszForm::CheckBox9Click);
    connect(ui->CheckBox12, &QCheckBox::toggled, this, &TxtszForm::CheckBox12Click);
    connect(ui->BitBtn16, &QPushButton::clicked, this, &TxtszForm::BitBtn16Click);

    // linkActivated fires for a link inside the label's text, so the text has to keep its anchor
    // for the panel to open.
    connect(ui->Label50, &QLabel::linkActivated, this, &TxtszForm::Label50Click);
    connect(ui->DBGrid9, &QAbstractItemView::clicked, this, &TxtszForm::DBGrid9CellClick);
    connect(ui->BitBtn31, &QPushButton::clicked, this, &TxtszForm::BitBtn31Click);
    connect(ui->BitBtn32, &QPushButton::clicked, this, &TxtszForm::BitBtn32Click);
    connect(ui->BitBtn33, &QPushButton::clicked, this, &TxtszForm::BitBtn33Click);
}

void TxtszForm::CheckBox8Click(bool checked) { ui->Edit4->setEnabled(checked); }

// The amount and the rate of this mode are enabled together. Disabling only blocks typing: the
// values stay in the edits, and BitBtn16Click still stores them with the mode off.
void TxtszForm::CheckBox9Click(bool checked) {
    ui->Edit5->setEnabled(checked);
    ui->Edit6->setEnabled(checked);
}

void TxtszForm::CheckBox12Click(bool checked) {
    ui->Edit7->setEnabled(checked);
    ui->Edit8->setEnabled(checked);
}

// Saves in stages: the right, empty edits to zero, rates, amounts, then the update. Each refusal
// returns before ChangeQuery is reached, so the stored settings are either replaced as a set or
// left as they were.
void TxtszForm::BitBtn16Click() {
    if (!CheckSystemSettingsRight()) return;
    // The zero set on leaving an edit does not help when the save runs while the edit still has
    // the focus, so empty text is replaced here before it is read as a number.
    for (QLineEdit* edit : {ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8}) {
        if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
    }
    // A rate is read for its check only while its mode is on; then every
    // amount is read before anything is written, and text that is no number
    // stops the save there.
    if (ui->CheckBox8->isChecked() && ExceedsFullRate(DecimalFromEdit(ui->Edit4))) {
        ShowPrompt(kInvalidDiscountRateText, PromptKind::Warning);
        ui->Edit4->setFocus();
        return;
    }
    if (ui->CheckBox9->isChecked() && ExceedsFullRate(DecimalFromEdit(ui->Edit6))) {
        ShowPrompt(kInvalidDiscountRateText, PromptKind::Warning);
        ui->Edit6->setFocus();
        return;
    }
    // Amounts are rounded to cents before they are checked and stored; the two rates are kept as
    // typed.
    const double wholeBillRate = DecimalFromEdit(ui->Edit4);
    const double thresholdAmount = RoundToCents(DecimalFromEdit(ui->Edit5));
    const double thresholdRate = DecimalFromEdit(ui->Edit6);
    const double reductionThreshold = RoundToCents(DecimalFromEdit(ui->Edit7));
    const double reduction = RoundToCents(DecimalFromEdit(ui->Edit8));
    // Each amount travels with its edit, so that a refusal can put the focus where the value came
    // from. The first failing one in the order Edit5, Edit7, Edit8 is reported. MayBeNegative
    // means that the sign alone is no reason to refuse.
    for (const auto& [amount, edit] :
         {std::pair{thresholdAmount, ui->Edit5}, std::pair{reductionThreshold, ui->Edit7},
          std::pair{reduction, ui->Edit8}}) {
        if (!IsValidAmount(amount, AmountSign::MayBeNegative)) {
            ShowPrompt(kNotAnAmountText, PromptKind::Warning);
            edit->setFocus();
            return;
        }
    }
    // There is no where clause, so the values go to every row of [消费设置]. Each placeholder needs
    // its bind below; a new column has to be added in both places.
    Query& change = ChangeQuery(QStringLiteral(
        "update [消费设置] set [结帐取整]=:jzqz,[结帐四舍五入]=:jzsswr,[启用全场打折]=:qyqcdz,"
        "[全场打折比率]=:qcdzbl,[启用消费打折]=:qyxfdz,[消费打折金额]=:xfdzje,[消费打折]=:xfdz,"
        "[会员打折]=:hydz,[非会员打折]=:fhydz,[启用消费优惠]=:qyxfyh,[消费优惠金额]=:xfyhje,"
        "[优惠金额]=:yhje,[会员优惠]=:hyyh,[非会员优惠]=:fhyyh,[启用消费打折方案]=:qydzfa,"
        "[任意打折]=:rydz,[结帐语音提示]=:jzyyts"));
    change.bindBool(QStringLiteral("jzqz"), ui->CheckBox6->isChecked());
    change.bindBool(QStringLiteral("jzsswr"), ui->CheckBox7->isChecked());
    change.bindBool(QStringLiteral("qyqcdz"), ui->CheckBox8->isChecked());
    change.bindDouble(QStringLiteral("qcdzbl"), wholeBillRate);
    change.bindBool(QStringLiteral("qyxfdz"), ui->CheckBox9->isChecked());
    change.bindDouble(QStringLiteral("xfdzje"), thresholdAmount);
    change.bindDouble(QStringLiteral("xfdz"), thresholdRate);
    change.bindBool(QStringLiteral("hydz"), ui->CheckBox10->isChecked());
    change.bindBool(QStringLiteral("fhydz"), ui->CheckBox11->isChecked());
    change.bindBool(QStringLiteral("qyxfyh"), ui->CheckBox12->isChecked());
    change.bindDouble(QStringLiteral("xfyhje"), reductionThreshold);
    change.bindDouble(QStringLiteral("yhje"), reduction);
    change.bindBool(QStringLiteral("hyyh"), ui->CheckBox13->isChecked());
    change.bindBool(QStringLiteral("fhyyh"), ui->CheckBox14->isChecked());
    change.bindBool(QStringLiteral("qydzfa"), ui->CheckBox15->isChecked());
    change.bindBool(QStringLiteral("rydz"), ui->CheckBox18->isChecked());
    change.bindBool(QStringLiteral("jzyyts"), ui->CheckBox17->isChecked());
    change.exec();
    change.close();
    // Sent after the update has run, and on every save, whether or not the switch changed.
    emit VoicePromptChanged(ui->CheckBox17->isChecked());
    ShowPrompt(QStringLiteral("设置保存成功！"), PromptKind::Warning);
}

// Reopens the schemes first and the items second, because the items shown belong to the scheme at
// the current row. raise() brings the panel in front of its sibling widgets, which could otherwise
// cover it.
void TxtszForm::ShowSchemePanel() {
    Query& schemes = vexmorDMForm->ADODS_yhfa;
    schemes.close();
    schemes.open();
    ReopenSchemeItems();
    LayoutSchemeGrids();
    ui->Panel21->show();
    ui->Panel21->raise();
}

// Undoes ShowSchemePanel: the grids are laid out after both queries are closed, so that they
// follow the closed state.
void TxtszForm::HideSchemePanel() {
    vexmorDMForm->ADODS_yhfa.close();
    vexmorDMForm->ADOQ_yhmx.close();
    LayoutSchemeGrids();
    ui->Panel21->hide();
}

// isHidden() asks for the panel's own state. isVisible() would also be false while a parent is not
// shown, and the toggle would then go the wrong way.
void TxtszForm::Label50Click() {
    if (!ui->Panel21->isHidden()) {
        HideSchemePanel();
    } else {
        ShowSchemePanel();
    }
}

// The click has moved the current scheme, so only the items are read again; the scheme list is
// left open and keeps its row.
void TxtszForm::DBGrid9CellClick() {
    ReopenSchemeItems();
    ReloadQueryGrid(ui->DBGrid11, settings_grid::kSchemeItems);
}

void TxtszForm::BitBtn33Click() { HideSchemePanel(); }

// The layout is renewed however the dialog ended, cancelled or saved.
void TxtszForm::BitBtn31Click() {
    if (!CheckSystemSettingsRight()) return;
    YhfaForm->PrepareAdd();
    PrepareAndShow(YhfaForm);
    LayoutSchemeGrids();
}

void TxtszForm::BitBtn32Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& schemes = vexmorDMForm->ADODS_yhfa;
    if (!HasCurrentRow(schemes)) return;
    if (!ShowPrompt(QStringLiteral("确定删除该方案信息吗？"), PromptKind::Question, kDeleteCaption,
                    this)) {
        return;
    }
    {
        // A scheme and its items go together or not at all.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // The items are tied to the scheme by its name, which is read from the current row. They
        // therefore go first: after deleteCurrent that row no longer gives the name.
        Query& change =
            ChangeQuery(QStringLiteral("delete from [优惠明细] where [方案名称]=:famc"));
        change.bindText(QStringLiteral("famc"),
                        schemes.field(QStringLiteral("方案名称")).asString());
        change.exec();
        change.close();
        schemes.deleteCurrent();
        guard.commit();
    }
    // The deleted scheme is no longer current, so the items on show have to be read again for
    // whatever row is current now.
    ReopenSchemeItems();
    LayoutSchemeGrids();
}
