/*
 * Sets up the reminder window and ties its grid to the data module's reminder list.
 */
#include "core/reminder_window.h"

#include "db/data_module.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/query_grid.h"
#include "ui_reminder_window.h"

TtxckForm::TtxckForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(new Ui::TtxckForm) {
    ui->setupUi(this);
    setFixedSize(382, 146);
    // Without a data module the grid stays unbound, but the window can still be built.
    if (vexmorDMForm) BindQueryGrid(ui->DBGrid1, &vexmorDMForm->ADODS_jstx);
    ApplyGridLook(ui->DBGrid1, GridLook::reminder());
}

// Deletes just the holder of pointers; the widgets are children of the window and go with it.
TtxckForm::~TtxckForm() { delete ui; }

QTableView* TtxckForm::DBGrid1() const { return ui->DBGrid1; }
