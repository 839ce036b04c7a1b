/*
 * Builds the settings window once and clears up after each opening. The constructor binds the
 * grids to datasets of the data module, creates the editors and then wires the pages. The datasets
 * are shared and outlive an opening, so done() passes through FormClose to release them.
 */
#include "settings/settings_window.h"

#include "db/data_module.h"
#include "platform/ui/query_grid.h"
#include "settings/billing_type_dialog.h"
#include "settings/commission_rules_dialog.h"
#include "settings/discount_scheme_dialog.h"
#include "settings/goods_category_dialog.h"
#include "settings/goods_item_dialog.h"
#include "settings/settings_grid_widths.h"
#include "settings/ticket_package_dialog.h"
#include "ui_settings_window.h"

TxtszForm::TxtszForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxtszForm) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Fits a 1024 x 768 screen with its frame and a task bar.
    setFixedSize(1000, 700);

    TvexmorDMForm& dm = *vexmorDMForm;
    BindQueryGrid(ui->DBGrid3, &dm.ADODS_splb);
    BindQueryGrid(ui->DBGrid4, &dm.ADODS_spxx);
    BindQueryGrid(ui->DBGrid10, &dm.ADODS_zdjf);
    BindQueryGrid(ui->DBGrid9, &dm.ADODS_yhfa);
    BindQueryGrid(ui->DBGrid11, &dm.ADOQ_yhmx);

    // The editors are children of this window, so Qt deletes them with it; they exist before the
    // Connect calls wire the slots that use them.
    JflxForm = new TjflxForm(this);
    YhfaForm = new TyhfaForm(this);
    SplbForm = new TsplbForm(this);
    SpszForm = new TspszForm(this);
    TpszForm = new TtpszForm(this);
    TcszForm = new TtcszForm(this);

    ConnectUnitsPage();
    ConnectGoodsPage();
    ConnectTechniciansPage();
    ConnectMembersPage();
    ConnectCheckoutPage();
    ConnectBillingPage();
}

TxtszForm::~TxtszForm() { delete ui; }

void TxtszForm::LayoutGoodsCategoriesGrid() {
    ReloadQueryGrid(ui->DBGrid3, settings_grid::kGoodsCategories);
}
// Widths go by position, so a changed column order in the query needs the same change in kGoods;
// position 4 is hidden there.
void TxtszForm::LayoutGoodsGrid() { ReloadQueryGrid(ui->DBGrid4, settings_grid::kGoods); }
void TxtszForm::LayoutBillingTypesGrid() {
    ReloadQueryGrid(ui->DBGrid10, settings_grid::kBillingTypes);
}
void TxtszForm::LayoutSchemeGrids() {
    ReloadQueryGrid(ui->DBGrid9, settings_grid::kSchemes);
    ReloadQueryGrid(ui->DBGrid11, settings_grid::kSchemeItems);
}

void TxtszForm::done(int result) {
    FormClose();
    // Comes after FormClose and emits finished, so a hosted page connected to that signal closes
    // its own lists last.
    QDialog::done(result);
}

// For every page. Rows of the technician types are written as they are
// edited, so nothing is pending there.
void TxtszForm::FormClose() {
    TvexmorDMForm& dm = *vexmorDMForm;
    dm.ADODS_jslx.close();
    dm.ADODS_fjlx.close();
    // The filter is cleared before closing so that this opening's choice does not stay on the
    // shared dataset.
    dm.ADODS_spfj.clearFilter();
    dm.ADODS_spfj.close();
    dm.ADODS_hydj.close();
    dm.ADODS_jcklx.close();
    dm.ADODS_bc.close();
    dm.ADODS_js.clearFilter();
    dm.ADODS_js.close();
    dm.ADODS_zdjf.close();
    dm.ADODS_splb.close();
    dm.ADODS_spxx.clearFilter();
    dm.ADODS_spxx.close();
    dm.ADODS_yhfa.close();
    dm.ADOQ_yhmx.close();
    // Closing a dataset does not by itself refresh its grid here; each reload leaves the grid
    // without rows.
    for (QTableView* grid : {ui->DBGrid3, ui->DBGrid4, ui->DBGrid9, ui->DBGrid10, ui->DBGrid11}) {
        ReloadQueryGrid(grid);
    }
}
