/*
 * Runs the technician page of the settings: three switches saved by a button, and three lists
 * whose rows are added, edited and deleted one at a time. Prepare reads everything afresh and must
 * run before the page is used; CloseLists releases the lists again. The lists are queries shared
 * through the data module, and the dialogs work on their current row, so an edit handler first
 * makes sure there is a row, then prepares the dialog, shows it and lays the grid out again. Each
 * button handler starts with the check of the settings right.
 */
#include "settings/technician_settings_page.h"

#include "db/change_query.h"
#include "db/data_module.h"
#include "db/pick_list_fill.h"
#include "platform/ui/list_filters.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "platform/ui/query_grid.h"
#include "settings/prepare_settings_window.h"
#include "settings/settings_grid_widths.h"
#include "settings/shift_dialog.h"
#include "settings/technician_dialog.h"
#include "settings/technician_type_dialog.h"
#include "ui_technician_settings_page.h"

TechnicianSettingsPage::TechnicianSettingsPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::TechnicianSettingsPage) {
    ui->setupUi(this);
    FwbcForm = new TfwbcForm(this);
    FwsdjForm = new TfwsdjForm(this);
    JsszForm = new TjsszForm(this);
    TvexmorDMForm& dm = *vexmorDMForm;
    BindQueryGrid(ui->DBGrid5, &dm.ADODS_bc);
    BindQueryGrid(ui->DBGrid6, &dm.ADODS_jslx);
    BindQueryGrid(ui->DBGrid7, &dm.ADODS_js);
    // clicked is not emitted by setChecked, so Prepare does not trigger this handler and has to
    // set the enabled state of CheckBox16 itself.
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TechnicianSettingsPage::CheckBox1Click);
    connect(ui->BitBtn18, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn18Click);
    connect(ui->BitBtn19, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn19Click);
    connect(ui->BitBtn20, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn20Click);
    connect(ui->DBGrid5, &QTableView::doubleClicked, this, &TechnicianSettingsPage::BitBtn20Click);
    connect(ui->BitBtn21, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn21Click);
    connect(ui->BitBtn22, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn22Click);
    connect(ui->BitBtn23, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn23Click);
    connect(ui->DBGrid6, &QTableView::doubleClicked, this, &TechnicianSettingsPage::BitBtn23Click);
    connect(ui->BitBtn24, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn24Click);
    connect(ui->BitBtn25, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn25Click);
    connect(ui->BitBtn26, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn26Click);
    connect(ui->DBGrid7, &QTableView::doubleClicked, this, &TechnicianSettingsPage::BitBtn26Click);
    connect(ui->BitBtn27, &QPushButton::clicked, this, &TechnicianSettingsPage::BitBtn27Click);
    connect(ui->ComboBox4, &QComboBox::activated, this, &TechnicianSettingsPage::ComboBox4Change);
}

TechnicianSettingsPage::~TechnicianSettingsPage() { delete ui; }

void TechnicianSettingsPage::Prepare() {
    TvexmorDMForm& dm = *vexmorDMForm;
    Query& state = dm.ADODS_jszt;
    state.close();
    state.open();
    const bool tracked = state.field(QStringLiteral("启用状态")).asBool();
    ui->CheckBox1->setChecked(tracked);
    ui->CheckBox2->setChecked(state.field(QStringLiteral("自动排班")).asBool());
    // Continuous service counts only while states are tracked: a stored true with tracking off is
    // shown unchecked and disabled, and the next save then writes it back as false.
    ui->CheckBox16->setChecked(tracked && state.field(QStringLiteral("连续服务")).asBool());
    ui->CheckBox16->setEnabled(tracked);
    state.close();

    dm.ADODS_bc.close();
    dm.ADODS_bc.open();
    ReloadQueryGrid(ui->DBGrid5, settings_grid::kShifts);
    dm.ADODS_jslx.close();
    dm.ADODS_jslx.open();
    ReloadQueryGrid(ui->DBGrid6, settings_grid::kTechnicianTypes);

    ui->ComboBox4->clear();
    ui->ComboBox4->addItem(QStringLiteral("所有技师"));
    AppendFirstColumn(ui->ComboBox4,
                      QStringLiteral("select [技师类型] from [技师类型] order by rowid"));
    // Setting the index by code does not emit activated, so ComboBox4Change does not run here and
    // the filter is cleared separately below.
    ui->ComboBox4->setCurrentIndex(0);

    dm.ADODS_js.close();
    // A filter left from an earlier choice would narrow the list while the box already shows
    // "所有技师".
    dm.ADODS_js.clearFilter();
    dm.ADODS_js.open();
    ReloadQueryGrid(ui->DBGrid7, settings_grid::kTechnicians);
}

void TechnicianSettingsPage::CloseLists() {
    TvexmorDMForm& dm = *vexmorDMForm;
    dm.ADODS_jslx.close();
    dm.ADODS_bc.close();
    dm.ADODS_js.clearFilter();
    dm.ADODS_js.close();
    // Reloaded after the queries are closed, so that the grids follow the closed lists instead of
    // keeping the old rows on show.
    for (QTableView* grid : {ui->DBGrid5, ui->DBGrid6, ui->DBGrid7}) ReloadQueryGrid(grid);
}

void TechnicianSettingsPage::CheckBox1Click() {
    if (ui->CheckBox1->isChecked()) {
        ui->CheckBox16->setEnabled(true);
    } else {
        // Unchecked as well as disabled, because the save reads the check mark and not the enabled
        // state.
        ui->CheckBox16->setChecked(false);
        ui->CheckBox16->setEnabled(false);
    }
}

void TechnicianSettingsPage::BitBtn18Click() {
    if (!CheckSystemSettingsRight()) return;
    const bool tracked = ui->CheckBox1->isChecked();
    {
        // The switches and the freeing of the technicians belong together: a failure in the second
        // update must not leave tracking switched off with technicians still marked busy.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        // There is no where clause: the switches apply to the whole shop, and the update writes
        // the same values to every row of [技师状态].
        Query& change = ChangeQuery(QStringLiteral(
            "update [技师状态] set [启用状态]=:qyzt,[自动排班]=:zdpb,[连续服务]=:lxfw"));
        change.bindBool(QStringLiteral("qyzt"), tracked);
        change.bindBool(QStringLiteral("zdpb"), ui->CheckBox2->isChecked());
        change.bindBool(QStringLiteral("lxfw"), ui->CheckBox16->isChecked());
        change.exec();
        change.close();
        // Without tracked states nobody would ever free a technician again.
        if (!tracked) {
            Query& free =
                ChangeQuery(QStringLiteral("update [技师] set [当前状态]='闲',[当前服务对象]=''"));
            free.exec();
            free.close();
        }
        // Registered before the commit, so the success message appears only once the data is
        // really stored, and not when a statement above fails.
        guard.afterCommit(
            [] { ShowPrompt(QStringLiteral("设置保存成功！"), PromptKind::Warning); });
        guard.commit();
    }
}

void TechnicianSettingsPage::BitBtn19Click() {
    if (!CheckSystemSettingsRight()) return;
    FwbcForm->PrepareAdd();
    PrepareAndShow(FwbcForm);
    // Runs after a cancel too, which does no harm; after a save it shows the list that the dialog
    // has changed and applies the column widths again.
    ReloadQueryGrid(ui->DBGrid5, settings_grid::kShifts);
}

void TechnicianSettingsPage::BitBtn20Click() {
    if (!CheckSystemSettingsRight()) return;
    // A double click on the grid also ends up here. Without a current row PrepareEdit would have
    // no record to fill its fields from.
    if (!HasCurrentRow(vexmorDMForm->ADODS_bc)) return;
    FwbcForm->PrepareEdit();
    PrepareAndShow(FwbcForm);
    ReloadQueryGrid(ui->DBGrid5, settings_grid::kShifts);
}

void TechnicianSettingsPage::BitBtn21Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& shifts = vexmorDMForm->ADODS_bc;
    if (!HasCurrentRow(shifts)) return;
    if (!ShowPrompt(QStringLiteral("确定删除该班次信息吗？"), PromptKind::Question,
                    kDeleteCaption)) {
        return;
    }
    // Deletes through the open list itself, so the row removed is the one the user has selected,
    // and the list needs no reopening before the grid is laid out.
    shifts.deleteCurrent();
    ReloadQueryGrid(ui->DBGrid5, settings_grid::kShifts);
}

void TechnicianSettingsPage::BitBtn22Click() {
    if (!CheckSystemSettingsRight()) return;
    FwsdjForm->PrepareAdd();
    PrepareAndShow(FwsdjForm);
    ReloadQueryGrid(ui->DBGrid6, settings_grid::kTechnicianTypes);
}

void TechnicianSettingsPage::BitBtn23Click() {
    if (!CheckSystemSettingsRight()) return;
    if (!HasCurrentRow(vexmorDMForm->ADODS_jslx)) return;
    FwsdjForm->PrepareEdit();
    PrepareAndShow(FwsdjForm);
    ReloadQueryGrid(ui->DBGrid6, settings_grid::kTechnicianTypes);
}

void TechnicianSettingsPage::BitBtn24Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& types = vexmorDMForm->ADODS_jslx;
    if (!HasCurrentRow(types)) return;
    if (!ShowPrompt(QStringLiteral("确定删除该类型信息吗？"), PromptKind::Question,
                    kDeleteCaption)) {
        return;
    }
    types.deleteCurrent();
    ReloadQueryGrid(ui->DBGrid6, settings_grid::kTechnicianTypes);
}

void TechnicianSettingsPage::BitBtn25Click() {
    if (!CheckSystemSettingsRight()) return;
    JsszForm->PrepareAdd();
    PrepareAndShow(JsszForm);
    ReloadQueryGrid(ui->DBGrid7, settings_grid::kTechnicians);
}

void TechnicianSettingsPage::BitBtn26Click() {
    if (!CheckSystemSettingsRight()) return;
    if (!HasCurrentRow(vexmorDMForm->ADODS_js)) return;
    JsszForm->PrepareEdit();
    PrepareAndShow(JsszForm);
    ReloadQueryGrid(ui->DBGrid7, settings_grid::kTechnicians);
}

void TechnicianSettingsPage::BitBtn27Click() {
    if (!CheckSystemSettingsRight()) return;
    Query& technicians = vexmorDMForm->ADODS_js;
    if (!HasCurrentRow(technicians)) return;
    if (!ShowPrompt(QStringLiteral("确定删除该技师信息吗？"), PromptKind::Question,
                    kDeleteCaption)) {
        return;
    }
    // Taken before anything is deleted, since the current row is the only source of the number and
    // is gone after deleteCurrent.
    const QString number = technicians.field(QStringLiteral("编号")).asString();
    {
        // The rota rows and the technician go in one transaction, so a failure cannot leave a
        // technician without a rota row or a rota row without its technician.
        TransactionGuard guard(vexmorDMForm->mainADOC);
        Query& rota = ChangeQuery(QStringLiteral("delete from [技师排班] where [技师编号]=:jsbh"));
        rota.bindText(QStringLiteral("jsbh"), number);
        rota.exec();
        rota.close();
        technicians.deleteCurrent();
        guard.commit();
    }
    ReloadQueryGrid(ui->DBGrid7, settings_grid::kTechnicians);
}

void TechnicianSettingsPage::ComboBox4Change() {
    // The filter is set on the open list, which is not closed and reopened for it; the handlers
    // for adding, editing and deleting leave it in place.
    vexmorDMForm->ADODS_js.setFilter(ComboFilter(QStringLiteral("技师类型"), ui->ComboBox4));
    ReloadQueryGrid(ui->DBGrid7, settings_grid::kTechnicians);
}
