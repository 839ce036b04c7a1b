/*
 * Creates the goods, purchasing and stock windows, links them by plain pointers and installs the
 * launcher on the console. The unique_ptr members own the windows; the pointers that the windows
 * hold to each other own nothing and stay valid only while this set lives. The constructor first
 * builds all the windows, then hands each one those it works with. The settings window comes from
 * outside and is passed on separately.
 */
#include "inventory/inventory_windows.h"

#include "core/console_window.h"
#include "inventory/cost_analysis_window.h"
#include "inventory/document_query_reports.h"
#include "inventory/document_query_window.h"
#include "inventory/goods_launcher_window.h"
#include "inventory/goods_picker_window.h"
#include "inventory/line_editor_window.h"
#include "inventory/stock_alarm_window.h"
#include "inventory/stock_document_report.h"
#include "inventory/stock_document_window.h"
#include "inventory/stock_query_window.h"
#include "inventory/stock_view_reports.h"
#include "inventory/supplier_report.h"
#include "inventory/supplier_window.h"
#include "inventory/warehouse_window.h"
#include "platform/ui/modal.h"

// The constructor installs this table and CommandHandlers() reads its names from it, so a new
// console command is added here and both follow.
const ConsoleTarget<InventoryWindows> InventoryWindows::kConsoleTargets[] = {
    {"ToolButton9Click", [](InventoryWindows& i, TmainForm&) { PrepareAndShow(i.SpglForm.get()); }},
};

// The picker and the stock alarm window bind their grids to queries of the data module while they
// are constructed, so the data module must exist before this set is created. Members are built in
// the order the header declares them, whatever the order of this list.
InventoryWindows::InventoryWindows(TmainForm& console)
    : CgjhreportForm(std::make_unique<TcgjhreportForm>()),
      GhsxxreportForm(std::make_unique<TghsxxreportForm>()),
      CgjhxgspForm(std::make_unique<TcgjhxgspForm>()),
      CgjhzjspForm(std::make_unique<TcgjhzjspForm>()),
      CgjhForm(std::make_unique<TcgjhForm>()),
      CgthForm(std::make_unique<TcgthForm>()),
      KcdbForm(std::make_unique<TkcdbForm>()),
      BsbyForm(std::make_unique<TbsbyForm>()),
      GhsxxsForm(std::make_unique<TghsxxsForm>()),
      GhsxxForm(std::make_unique<TghsxxForm>()),
      CkszsForm(std::make_unique<TckszsForm>()),
      CkszForm(std::make_unique<TckszForm>()),
      DjhzreportForm(std::make_unique<TdjhzreportForm>()),
      DjmxreportForm(std::make_unique<TdjmxreportForm>()),
      YfysForm(std::make_unique<TyfysForm>()),
      DjcxForm(std::make_unique<TdjcxForm>()),
      DqkcreportForm(std::make_unique<TdqkcreportForm>()),
      DqkccxForm(std::make_unique<TdqkccxForm>()),
      KcbjreportForm(std::make_unique<TkcbjreportForm>()),
      KcbjForm(std::make_unique<TkcbjForm>()),
      CbfxreportForm(std::make_unique<TcbfxreportForm>()),
      CbfxForm(std::make_unique<TcbfxForm>()),
      SpglForm(std::make_unique<TspglForm>()),
      consoleTargets_(console, *this, kConsoleTargets) {
    // The links are set after construction because some run in a circle: the picker points to the
    // purchase window, which points back to the picker. Neither could be given to the other's
    // constructor.
    CgjhxgspForm->CgjhForm = CgjhForm.get();
    CgjhxgspForm->CgthForm = CgthForm.get();
    CgjhzjspForm->CgjhxgspForm = CgjhxgspForm.get();
    CgjhzjspForm->CgjhForm = CgjhForm.get();
    CgjhzjspForm->CgthForm = CgthForm.get();
    // The casts give the four different window types one pointer type; without them the braced
    // list has no common element type and the loop does not compile.
    for (StockDocumentWindow* window : {static_cast<StockDocumentWindow*>(CgjhForm.get()),
                                        static_cast<StockDocumentWindow*>(CgthForm.get()),
                                        static_cast<StockDocumentWindow*>(KcdbForm.get()),
                                        static_cast<StockDocumentWindow*>(BsbyForm.get())}) {
        window->CgjhzjspForm = CgjhzjspForm.get();
        window->CgjhxgspForm = CgjhxgspForm.get();
        window->CgjhreportForm = CgjhreportForm.get();
    }
    GhsxxForm->GhsxxsForm = GhsxxsForm.get();
    GhsxxForm->GhsxxreportForm = GhsxxreportForm.get();
    CkszForm->CkszsForm = CkszsForm.get();

    DjcxForm->CgjhForm = CgjhForm.get();
    DjcxForm->CgthForm = CgthForm.get();
    DjcxForm->KcdbForm = KcdbForm.get();
    DjcxForm->BsbyForm = BsbyForm.get();
    DjcxForm->YfysForm = YfysForm.get();
    DjcxForm->DjhzreportForm = DjhzreportForm.get();
    DjcxForm->DjmxreportForm = DjmxreportForm.get();

    DqkccxForm->DqkcreportForm = DqkcreportForm.get();
    KcbjForm->KcbjreportForm = KcbjreportForm.get();
    CbfxForm->CbfxreportForm = CbfxreportForm.get();

    // The launcher's pointers are filled here except XtszForm, which SetSettingsWindow supplies.
    SpglForm->DjcxForm = DjcxForm.get();
    SpglForm->DqkccxForm = DqkccxForm.get();
    SpglForm->CbfxForm = CbfxForm.get();
    SpglForm->KcbjForm = KcbjForm.get();
    SpglForm->CgjhForm = CgjhForm.get();
    SpglForm->CgthForm = CgthForm.get();
    SpglForm->KcdbForm = KcdbForm.get();
    SpglForm->BsbyForm = BsbyForm.get();
    SpglForm->GhsxxForm = GhsxxForm.get();
    SpglForm->CkszForm = CkszForm.get();
}

// Defaulted here and not in the header, where the window types are only declared and unique_ptr
// could not delete them. Members are destroyed in reverse order of declaration, so consoleTargets_
// goes first, while the launcher that its command opens still exists.
InventoryWindows::~InventoryWindows() = default;

// The list is built on the first call and kept, so the returned reference stays valid; no instance
// of the set is needed.
const QStringList& InventoryWindows::CommandHandlers() {
    static const QStringList names = ConsoleTargetHandlers(kConsoleTargets);
    return names;
}

// The set does not own this window. Call this before "商品设置" is used, and keep the window alive as
// long as the launcher can open it.
void InventoryWindows::SetSettingsWindow(TxtszForm* settings) { SpglForm->XtszForm = settings; }
