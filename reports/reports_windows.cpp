/*
 * Creates the report windows once, owns them for its whole lifetime and links them to each other.
 * The console reaches two of them through a table of handler names: the business query launcher,
 * which opens further windows itself, and the finance window. The links are plain pointers that
 * own nothing, and are set only after all the windows exist.
 */
#include "reports/reports_windows.h"

#include "core/console_window.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/modal.h"
#include "reports/business_query_launcher.h"
#include "reports/cashier_takings.h"
#include "reports/commission_query.h"
#include "reports/consumption_details.h"
#include "reports/finance_window.h"
#include "reports/goods_consumption.h"
#include "reports/guest_info_query.h"
#include "reports/income_expense_entry.h"
#include "reports/revenue_reports.h"
#include "reports/settled_bill_query.h"
#include "reports/type_list_window.h"

// Pairs a console handler name with the call it triggers. The names are matched as text, so they
// must stay equal to the console's own.
const ConsoleTarget<ReportsWindows> ReportsWindows::kConsoleTargets[] = {
    {"ToolButton6Click", [](ReportsWindows& r, TmainForm&) { r.ShowBusinessQueries(); }},
    {"ToolButton10Click", [](ReportsWindows& r, TmainForm&) { r.ShowFinance(); }},
};

// The list is built from the same table on the first call and then kept, so a new table row needs
// no second entry here.
const QStringList& ReportsWindows::CommandHandlers() {
    static const QStringList handlers = ConsoleTargetHandlers(kConsoleTargets);
    return handlers;
}

ReportsWindows::ReportsWindows(TmainForm& console)
    : LbxxcxForm(std::make_unique<TlbxxcxForm>()),
      SymxcxForm(std::make_unique<TsymxcxForm>()),
      BkxfmxForm(std::make_unique<TbkxfmxForm>()),
      JzdcxForm(std::make_unique<TjzdcxForm>()),
      FwstccxForm(std::make_unique<TfwstccxForm>()),
      SpxftjForm(std::make_unique<TspxftjForm>()),
      YybbForm(std::make_unique<TyybbForm>()),
      YycxForm(std::make_unique<TyycxForm>()),
      SrszForm(std::make_unique<TsrszForm>()),
      FyszForm(std::make_unique<TfyszForm>()),
      FyxmForm(std::make_unique<TfyxmForm>()),
      CwzhglForm(std::make_unique<TcwzhglForm>()),
      consoleTargets_(console, *this, kConsoleTargets) {
    // The launcher gets the addresses of windows owned here, so it must not delete them.
    YycxForm->LbxxcxForm = LbxxcxForm.get();
    YycxForm->SymxcxForm = SymxcxForm.get();
    YycxForm->BkxfmxForm = BkxfmxForm.get();
    YycxForm->JzdcxForm = JzdcxForm.get();
    YycxForm->FwstccxForm = FwstccxForm.get();
    YycxForm->SpxftjForm = SpxftjForm.get();
    YycxForm->YybbForm = YybbForm.get();

    CwzhglForm->SrszForm = SrszForm.get();
    CwzhglForm->FyszForm = FyszForm.get();
    // The casts give both elements one pointer type, without which the braced list would not
    // compile. Each entry window then gets the finance window to refresh and the type list to
    // open.
    for (JournalEntryDialog* entry : {static_cast<JournalEntryDialog*>(SrszForm.get()),
                                      static_cast<JournalEntryDialog*>(FyszForm.get())}) {
        entry->CwzhglForm = CwzhglForm.get();
        entry->FyxmForm = FyxmForm.get();
    }
    // The type list also points back to both entry windows, so the links run in both directions.
    FyxmForm->SrszForm = SrszForm.get();
    FyxmForm->FyszForm = FyszForm.get();
}

// Defined here, where the window classes are complete, as unique_ptr needs to delete them.
ReportsWindows::~ReportsWindows() = default;

void ReportsWindows::ShowBusinessQueries() { PrepareAndShow(YycxForm.get()); }

void ReportsWindows::ShowFinance() {
    ScopedHourglass hourglass;
    CwzhglForm->PrepareForToday();
    // Ended by hand because the scope closes only after PrepareAndShow returns; the busy cursor
    // should cover the loading, not the time the window is in use.
    hourglass.end();
    PrepareAndShow(CwzhglForm.get());
}
