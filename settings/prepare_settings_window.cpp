/*
 * Fills the settings window from the database and opens it for two callers.
 * OpenSettingsFromConsole and OpenSettingsFromGoodsLauncher each check a right and name a start
 * page; PrepareSettingsWindow then runs PrepareForOpening before the window is shown. All pages
 * are prepared whichever one is shown first. Here the queries behind lists stay open for the
 * grids, while those that only fill controls are closed once read.
 */
#include "settings/prepare_settings_window.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/operator_rights.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/ui/modal.h"
#include "settings/settings_window.h"
#include "ui_settings_window.h"

namespace {

// The first column of a statement, in the order read, after a first entry.
void FillFilterCombo(QComboBox* combo, const QString& firstEntry, const QString& sql) {
    // Emptied first, because the combo is filled again at each opening and would otherwise collect
    // the entries twice.
    combo->clear();
    combo->addItem(firstEntry);
    AppendFirstColumn(combo, sql);
    combo->setCurrentIndex(0);
}

// Opens a list afresh, without a filter left over from an earlier opening.
void OpenUnfiltered(Query& list) {
    list.close();
    list.clearFilter();
    list.open();
}

// Finds the tab by its exact caption; when none matches, the first page is shown. A renamed tab
// therefore needs its caption constant changed as well.
void SelectPage(QTabWidget* pages, const QString& caption) {
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i) == caption) {
            pages->setCurrentIndex(i);
            return;
        }
    }
    pages->setCurrentIndex(0);
}

}  // namespace

void TxtszForm::PrepareGoodsPage() {
    TvexmorDMForm& dm = *vexmorDMForm;
    OpenUnfiltered(dm.ADODS_splb);
    LayoutGoodsCategoriesGrid();
    // The combo goes back to "所有项目" and ADODS_spxx is opened without a filter, so the choice shown
    // agrees with the goods listed.
    FillFilterCombo(ui->ComboBox3, QStringLiteral("所有项目"),
                    QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
    OpenUnfiltered(dm.ADODS_spxx);
    LayoutGoodsGrid();
}

void TxtszForm::PrepareCheckoutPage() {
    Query& settings = vexmorDMForm->ADODS_xfsz;
    settings.close();
    settings.open();
    // Both helpers read from the open query by reference, so they can be used only until
    // settings.close(). The column names are UTF-8 literals, hence fromUtf8.
    const auto flag = [&settings](const char* column) {
        return settings.field(QString::fromUtf8(column)).asBool();
    };
    const auto text = [&settings](const char* column) {
        return settings.field(QString::fromUtf8(column)).asString();
    };
    ui->CheckBox6->setChecked(flag("结帐取整"));
    ui->CheckBox7->setChecked(flag("结帐四舍五入"));
    ui->CheckBox8->setChecked(flag("启用全场打折"));
    ui->Edit4->setText(text("全场打折比率"));
    ui->CheckBox9->setChecked(flag("启用消费打折"));
    ui->Edit5->setText(text("消费打折金额"));
    ui->Edit6->setText(text("消费打折"));
    ui->CheckBox10->setChecked(flag("会员打折"));
    ui->CheckBox11->setChecked(flag("非会员打折"));
    ui->CheckBox12->setChecked(flag("启用消费优惠"));
    ui->Edit7->setText(text("消费优惠金额"));
    ui->Edit8->setText(text("优惠金额"));
    ui->CheckBox13->setChecked(flag("会员优惠"));
    ui->CheckBox14->setChecked(flag("非会员优惠"));
    ui->CheckBox15->setChecked(flag("启用消费打折方案"));
    ui->CheckBox18->setChecked(flag("任意打折"));
    ui->CheckBox17->setChecked(flag("结帐语音提示"));
    settings.close();
    // Only the edits of the mode settlement would use are open for input.
    for (QLineEdit* edit : {ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8}) {
        edit->setEnabled(false);
    }
    // The first ticked mode wins, in the order CheckBox8, CheckBox9, CheckBox12. With CheckBox8
    // and CheckBox12 both ticked only Edit4 is opened, and Edit7 and Edit8 stay locked. The boxes
    // must have been loaded before this point.
    if (ui->CheckBox8->isChecked()) {
        ui->Edit4->setEnabled(true);
    } else if (ui->CheckBox9->isChecked()) {
        ui->Edit5->setEnabled(true);
        ui->Edit6->setEnabled(true);
    } else if (ui->CheckBox12->isChecked()) {
        ui->Edit7->setEnabled(true);
        ui->Edit8->setEnabled(true);
    }
}

void TxtszForm::PrepareBillingPage() {
    TvexmorDMForm& dm = *vexmorDMForm;
    dm.ADODS_zdjf.close();
    dm.ADODS_zdjf.open();
    LayoutBillingTypesGrid();
    // One row of all-day settings, copied into the controls and closed again; ADODS_zdjf above
    // stays open for its grid.
    Query& allDay = dm.ADODS_qtjf;
    allDay.close();
    allDay.open();
    ui->MaskEdit2->setTime(allDay.field(QStringLiteral("全天计费")).asTime());
    ui->MaskEdit3->setTime(allDay.field(QStringLiteral("半天计费")).asTime());
    ui->MaskEdit4->setTime(allDay.field(QStringLiteral("一天计费")).asTime());
    ui->MaskEdit5->setTime(allDay.field(QStringLiteral("时间转全天")).asTime());
    ui->RxSpinEdit1->setValue(static_cast<int>(allDay.field(QStringLiteral("宽限时间")).asInt()));
    ui->RxSpinEdit2->setValue(static_cast<int>(allDay.field(QStringLiteral("小时转全天")).asInt()));
    ui->CheckBox20->setChecked(allDay.field(QStringLiteral("不足一天计费")).asBool());
    allDay.close();
}

void TxtszForm::PrepareForOpening(const QString& startPage) {
    PrepareUnitsPage();
    PrepareGoodsPage();
    PrepareTechniciansPage();
    PrepareMembersPage();
    PrepareCheckoutPage();
    PrepareBillingPage();
    ui->Panel21->hide();
    // Chosen after the pages are filled, so the start page already has its contents when it
    // appears.
    SelectPage(ui->PageControl1, startPage);
    ui->PageControl3->setCurrentIndex(0);
}

void PrepareSettingsWindow(TxtszForm* window, const QString& startPage) {
    // Has to precede PrepareAndShow, which shows the window modally: anything after it would run
    // when the user has finished.
    window->PrepareForOpening(startPage);
    PrepareAndShow(window);
}

void OpenSettingsFromConsole(TxtszForm* window) {
    if (!CheckSystemSettingsRight()) return;
    PrepareSettingsWindow(window, kBasePage);
}

// Asks for "商品设置" instead of "系统设置", so the window can be open for an operator without the latter.
// Handlers on the pages must therefore not take that right for granted; those of
// MemberSettingsPage check it themselves.
void OpenSettingsFromGoodsLauncher(TxtszForm* window) {
    if (!CheckOperatorRight(QStringLiteral("商品设置"))) return;
    PrepareSettingsWindow(window, kGoodsPage);
}

// The one place that names this right, shared by the console's opener and the handlers of the
// member page.
bool CheckSystemSettingsRight() { return CheckOperatorRight(QStringLiteral("系统设置")); }
