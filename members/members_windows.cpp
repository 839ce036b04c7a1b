/*
 * Creates the member windows, holds them for the life of the set and connects them through
 * pointers and callbacks, so that the windows need not know each other's owners. The constructor
 * first builds the windows, then hands out the pointers, then installs the operations that run
 * across windows. Console buttons and the login signal enter here and end in one of the Show
 * methods. Writes report back through the Booked and MemberListChanged callbacks, which bring the
 * management window's lists up to date.
 */
#include "members/members_windows.h"

#include <QCheckBox>
#include <QTableView>

#include "core/console_window.h"
#include "db/data_module.h"
#include "members/bath_fee_recharge_window.h"
#include "members/birthday_list_window.h"
#include "members/birthday_reminders.h"
#include "members/card_password_change_window.h"
#include "members/card_password_window.h"
#include "members/card_replacement_window.h"
#include "members/count_card_recharge_window.h"
#include "members/member_editor_window.h"
#include "members/member_management_window.h"
#include "members/member_recharge.h"
#include "members/member_report_layouts.h"
#include "members/photo_window.h"
#include "members/points_redemption_window.h"
#include "members/recharge_receipt.h"
#include "members/recharge_window.h"
#include "members/sms_window.h"
#include "members/transfer_window.h"
#include "platform/data/query_table_model.h"
#include "platform/data/run_after_commit.h"
#include "platform/ui/clock.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/modal.h"

// Binds console handler names to actions; CommandHandlers derives its list from the same table, so
// a new entry appears in both. The SMS entry passes no numbers and opens on the user page.
const ConsoleTarget<MembersWindows> MembersWindows::kConsoleTargets[] = {
    {"ToolButton5Click", [](MembersWindows& m, TmainForm&) { m.ShowMemberManagement(); }},
    {"ToolButton8Click",
     [](MembersWindows& m, TmainForm&) { m.ShowSmsWindow({}, TfsdxForm::kUserPage); }},
};

MembersWindows::MembersWindows(TmainForm& console)
    : MrtxForm(std::make_unique<TmrtxForm>()),
      HymmForm(std::make_unique<ThymmForm>()),
      HyglForm(std::make_unique<ThyglForm>()),
      HyxxForm(std::make_unique<ThyxxForm>()),
      PhotoForm(std::make_unique<TphotoForm>()),
      XgmmForm(std::make_unique<TxgmmForm>()),
      HyhkForm(std::make_unique<ThyhkForm>()),
      HyczreportForm(std::make_unique<ThyczreportForm>()),
      HyczForm(std::make_unique<ThyczForm>()),
      YzkczForm(std::make_unique<TyzkczForm>()),
      JckczForm(std::make_unique<TjckczForm>()),
      HyzzForm(std::make_unique<ThyzzForm>()),
      XzdhspForm(std::make_unique<TxzdhspForm>()),
      FsdxForm(std::make_unique<TfsdxForm>(console)),
      consoleTargets_(console, *this, kConsoleTargets) {
    // These are plain pointers into windows this object owns, so the receivers must not delete
    // them.
    HyglForm->HyxxForm = HyxxForm.get();
    HyglForm->XgmmForm = XgmmForm.get();
    HyglForm->HyhkForm = HyhkForm.get();
    HyxxForm->PhotoForm = PhotoForm.get();
    HyxxForm->Console = &console;
    HyxxForm->MemberListChanged = [this] { HyglForm->ReopenMemberList(); };
    HyhkForm->MemberListChanged = [this] { HyglForm->ReopenMemberList(); };
    MrtxForm->OpenSmsWindow = [this](const QStringList& numbers) {
        ShowSmsWindow(numbers, TfsdxForm::kNumbersPage);
    };
    InstallMemberOperations(console);
    // The birthday window is the connection's context object, so Qt drops the connection when that
    // window is destroyed.
    QObject::connect(&console, &TmainForm::OperatorLoggedIn, MrtxForm.get(), [this] {
        // The order matters: the reminders are rebuilt first, and their rows are counted only if
        // that returned true. With no rows the login goes on without a window.
        if (RebuildBirthdayReminders(*vexmorDMForm, Today()) &&
            vexmorDMForm->ADODS_srtx.recordCount() > 0) {
            ShowBirthdayList();
        }
    });
}

// Destroying a unique_ptr needs the complete type, which the includes of this file supply for the
// windows.
MembersWindows::~MembersWindows() = default;

const QStringList& MembersWindows::CommandHandlers() {
    static const QStringList handlers = ConsoleTargetHandlers(kConsoleTargets);
    return handlers;
}

void MembersWindows::ShowBirthdayList() {
    QWidget* window = MrtxForm.get();
    if (auto* grid = window->findChild<QTableView*>(QStringLiteral("DBGrid1"))) {
        // The window is kept between openings, so its model is reloaded to show the rebuilt
        // reminders. The title and width settings follow the reload.
        if (auto* model = qobject_cast<QueryTableModel*>(grid->model())) model->reload();
        CenterTitles(grid);
        SetColumnWidths(grid, {70, 60, 60, 80, 60});
    }
    if (auto* box = window->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))) {
        box->setChecked(true);
    }
    PrepareAndShow(window);
}

void MembersWindows::ShowMemberManagement() {
    // Preparation resets the lists and pages, so it comes before the window is shown; otherwise
    // the previous state would appear first.
    HyglForm->PrepareForOpening();
    PrepareAndShow(HyglForm.get());
}

std::function<void(const Query& lines)> MembersWindows::BillLinesPrinter() const {
    // The returned function keeps a bare pointer to the layout owned by HyglForm, so it may be
    // called only while this object lives.
    TgrxfmxreportForm* layout = HyglForm->GrxfmxreportForm.get();
    return [layout](const Query& lines) { layout->PreviewLines(lines); };
}

void MembersWindows::InstallMemberOperations(TmainForm& console) {
    // The recharges read the console's SMS state and print the venue's name.
    HyczForm->MainForm = YzkczForm->MainForm = JckczForm->MainForm = &console;
    // The three recharge windows share one receipt layout, so the venue name set on it below holds
    // for whichever of them prints.
    HyczForm->HyczreportForm = YzkczForm->HyczreportForm = JckczForm->HyczreportForm =
        HyczreportForm.get();
    QObject::connect(&console, &TmainForm::CompanyNameShown, HyczForm.get(),
                     [this](const QString& name) { HyczreportForm->CompanyName = name; });

    ThyglForm* hygl = HyglForm.get();
    // A write by member number: the member list brought up to date where it
    // stood, and the period lists the write adds to; after the commit, each
    // list on its own.
    auto rechargeBooked = [hygl] {
        // All three recharge windows use this callback, so pages 4 and 5 are both reloaded
        // whatever the card type. RefreshMemberList keeps the operator on the member just
        // recharged.
        RunAfterCommit([hygl] { hygl->RefreshMemberList(); });
        RunAfterCommit([hygl] { hygl->ReloadPeriodList(4); });
        RunAfterCommit([hygl] { hygl->ReloadPeriodList(5); });
    };
    HyczForm->RechargeBooked = YzkczForm->RechargeBooked = JckczForm->RechargeBooked =
        rechargeBooked;
    HyzzForm->TransferBooked = [hygl] {
        RunAfterCommit([hygl] { hygl->ReloadPeriodList(3); });
        // Unlike a recharge, a transfer reopens the list, which puts it back on its first member.
        RunAfterCommit([hygl] { hygl->ReopenMemberList(); });
    };
    XzdhspForm->RedemptionBooked = [hygl] {
        RunAfterCommit([hygl] { hygl->ReloadPeriodList(6); });
        RunAfterCommit([hygl] { hygl->RefreshMemberList(); });
    };
    // The leading :: selects the free function rather than the hook of the same name. The member
    // number is read when the button is pressed, not when the hook is installed, so it follows the
    // current row.
    hygl->RechargeMember = [this, hygl] {
        ::RechargeMember({HyczForm.get(), YzkczForm.get(), JckczForm.get()},
                         hygl->CurrentMemberNumber());
    };
    hygl->TransferFromMember = [this, hygl] {
        HyzzForm->ShowForMember(hygl->CurrentMemberNumber());
    };
    hygl->RedeemPoints = [this, hygl] { XzdhspForm->ShowForMember(hygl->CurrentMemberNumber()); };
    // The row to undo is the current one of the redemption list. The reloads are passed in as a
    // callback, since that list must not be requeried while UndoRedemption still works from its
    // row.
    hygl->DeleteRedemption = [hygl] {
        UndoRedemption(hygl->RedemptionList(), [hygl] {
            RunAfterCommit([hygl] { hygl->ReloadPeriodList(6); });
            RunAfterCommit([hygl] { hygl->ReopenMemberList(); });
        });
    };
}

// The numbers are set before the window prepares itself, and the page is chosen after that, so the
// requested page is the one on view when the window appears.
void MembersWindows::ShowSmsWindow(const QStringList& numbers, int page) {
    FsdxForm->SetNumbers(numbers);
    FsdxForm->PrepareForOpening();
    FsdxForm->ShowPage(static_cast<TfsdxForm::Page>(page));
    PrepareAndShow(FsdxForm.get());
}
