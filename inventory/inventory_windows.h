#pragma once
#include <QStringList>
#include <memory>

#include "core/console_targets.h"

class TmainForm;
class TxtszForm;
class TspglForm;
class TcgjhForm;
class TcgthForm;
class TkcdbForm;
class TbsbyForm;
class TcgjhzjspForm;
class TcgjhxgspForm;
class TcgjhreportForm;
class TghsxxForm;
class TghsxxsForm;
class TghsxxreportForm;
class TckszForm;
class TckszsForm;
class TdjcxForm;
class TyfysForm;
class TdjhzreportForm;
class TdjmxreportForm;
class TdqkccxForm;
class TdqkcreportForm;
class TkcbjForm;
class TkcbjreportForm;
class TcbfxForm;
class TcbfxreportForm;

// The goods, purchasing and stock windows: created once, given the windows
// they open, and the console's "商品管理" installed on the launcher.
class InventoryWindows {
  public:
    explicit InventoryWindows(TmainForm& console);
    ~InventoryWindows();
    InventoryWindows(const InventoryWindows&) = delete;
    InventoryWindows& operator=(const InventoryWindows&) = delete;

    // The console handlers whose targets this set installs.
    static const QStringList& CommandHandlers();

    // The settings window that the launcher's "商品设置" opens.
    void SetSettingsWindow(TxtszForm* settings);

    std::unique_ptr<TcgjhreportForm> CgjhreportForm;
    std::unique_ptr<TghsxxreportForm> GhsxxreportForm;
    std::unique_ptr<TcgjhxgspForm> CgjhxgspForm;
    std::unique_ptr<TcgjhzjspForm> CgjhzjspForm;
    std::unique_ptr<TcgjhForm> CgjhForm;
    std::unique_ptr<TcgthForm> CgthForm;
    std::unique_ptr<TkcdbForm> KcdbForm;
    std::unique_ptr<TbsbyForm> BsbyForm;
    std::unique_ptr<TghsxxsForm> GhsxxsForm;
    std::unique_ptr<TghsxxForm> GhsxxForm;
    std::unique_ptr<TckszsForm> CkszsForm;
    std::unique_ptr<TckszForm> CkszForm;
    std::unique_ptr<TdjhzreportForm> DjhzreportForm;
    std::unique_ptr<TdjmxreportForm> DjmxreportForm;
    std::unique_ptr<TyfysForm> YfysForm;
    std::unique_ptr<TdjcxForm> DjcxForm;
    std::unique_ptr<TdqkcreportForm> DqkcreportForm;
    std::unique_ptr<TdqkccxForm> DqkccxForm;
    std::unique_ptr<TkcbjreportForm> KcbjreportForm;
    std::unique_ptr<TkcbjForm> KcbjForm;
    std::unique_ptr<TcbfxreportForm> CbfxreportForm;
    std::unique_ptr<TcbfxForm> CbfxForm;
    std::unique_ptr<TspglForm> SpglForm;

  private:
    // The console commands the set opens: the one list it installs and
    // removes, and CommandHandlers().
    static const ConsoleTarget<InventoryWindows> kConsoleTargets[];
    InstalledConsoleTargets consoleTargets_;
};
