#include "members/members_windows.h"

#include <QCheckBox>
#include <QTableView>

#include "core/console_window.h"
#include "db/data_module.h"
#include "members/bath_fee_recharge_window.h"
#include "members/birthday_list_window.h"
#include "members/birthday_reminders.h"
#include "members/card_password_window.h"
#include "members/count_card_recharge_window.h"
#include "members/points_redemption_window.h"
#include "members/recharge_receipt.h"
#include "members/recharge_window.h"
#include "members/transfer_window.h"
#include "platform/data/query_table_model.h"
#include "platform/ui/clock.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/modal.h"

MembersWindows::MembersWindows(TmainForm& console)
    : MrtxForm(std::make_unique<TmrtxForm>()),
      HymmForm(std::make_unique<ThymmForm>()),
      HyczreportForm(std::make_unique<ThyczreportForm>()),
      HyczForm(std::make_unique<ThyczForm>()),
      YzkczForm(std::make_unique<TyzkczForm>()),
      JckczForm(std::make_unique<TjckczForm>()),
      HyzzForm(std::make_unique<ThyzzForm>()),
      XzdhspForm(std::make_unique<TxzdhspForm>()) {
    // The recharges read the console's SMS state and print the venue's name.
    HyczForm->MainForm = YzkczForm->MainForm = JckczForm->MainForm = &console;
    HyczForm->HyczreportForm = YzkczForm->HyczreportForm = JckczForm->HyczreportForm =
        HyczreportForm.get();
    QObject::connect(&console, &TmainForm::CompanyNameShown, HyczForm.get(),
                     [this](const QString& name) { HyczreportForm->CompanyName = name; });
    QObject::connect(&console, &TmainForm::OperatorLoggedIn, MrtxForm.get(), [this] {
        if (RebuildBirthdayReminders(*vexmorDMForm, Today()) &&
            vexmorDMForm->ADODS_srtx.recordCount() > 0) {
            ShowBirthdayList();
        }
    });
}

MembersWindows::~MembersWindows() = default;

const QStringList& MembersWindows::CommandHandlers() {
    // The member windows that the console opens are still to come.
    static const QStringList handlers;
    return handlers;
}

void MembersWindows::ShowBirthdayList() {
    QWidget* window = MrtxForm.get();
    if (auto* grid = window->findChild<QTableView*>(QStringLiteral("DBGrid1"))) {
        if (auto* model = qobject_cast<QueryTableModel*>(grid->model())) model->reload();
        CenterTitles(grid);
        SetColumnWidths(grid, {70, 60, 60, 80, 60});
    }
    if (auto* box = window->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))) {
        box->setChecked(true);
    }
    PrepareAndShow(window);
}
