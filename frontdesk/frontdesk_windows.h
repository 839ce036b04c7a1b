#pragma once
#include <QStringList>
#include <functional>
#include <memory>

#include "core/console_targets.h"
#include "frontdesk/board_double_click.h"

class TmainForm;
class TbtjsForm;
class TgktcForm;
class TkdxxreportForm;
class TkfjForm;
class TlbdjForm;
class TsjcxForm;
class TthspForm;
class TspztForm;
class TxfdjreportForm;
class TxfzdForm;
class TxfzdreportForm;
class TxfmxForm;
class TxgdjForm;
class TxfmxreportForm;
class TxzjsForm;
class TxzydbkForm;
class TydbjreportForm;
class TyddjlrForm;
class TydglForm;
class TyzhyForm;
class TzjxfForm;

// The front desk's windows: created once for the run, given the
// windows they open, and the console's targets of the check-in and
// reservation commands installed. The board's double click runs one
// dispatcher (DoubleClick), to which each front-desk window adds its rows.
class FrontdeskWindows {
  public:
    explicit FrontdeskWindows(TmainForm& console);
    ~FrontdeskWindows();
    FrontdeskWindows(const FrontdeskWindows&) = delete;
    FrontdeskWindows& operator=(const FrontdeskWindows&) = delete;

    // The console handlers this set installs targets for.
    static const QStringList& CommandHandlers();

    std::unique_ptr<TyzhyForm> YzhyForm;
    std::unique_ptr<TkdxxreportForm> KdxxreportForm;
    std::unique_ptr<TlbdjForm> LbdjForm;
    std::unique_ptr<TxzydbkForm> XzydbkForm;
    std::unique_ptr<TsjcxForm> SjcxForm;
    std::unique_ptr<TydbjreportForm> YdbjreportForm;
    std::unique_ptr<TydglForm> YdglForm;
    std::unique_ptr<TyddjlrForm> YddjlrForm;
    std::unique_ptr<TxzjsForm> XzjsForm;
    std::unique_ptr<TxfdjreportForm> XfdjreportForm;
    std::unique_ptr<TgktcForm> GktcForm;
    std::unique_ptr<TxfzdreportForm> XfzdreportForm;
    std::unique_ptr<TxfzdForm> XfzdForm;
    std::unique_ptr<TzjxfForm> ZjxfForm;
    std::unique_ptr<TxfmxreportForm> XfmxreportForm;
    std::unique_ptr<TxfmxForm> XfmxForm;
    std::unique_ptr<TxgdjForm> XgdjForm;
    std::unique_ptr<TbtjsForm> BtjsForm;
    std::unique_ptr<TthspForm> ThspForm;
    std::unique_ptr<TspztForm> SpztForm;
    std::unique_ptr<TkfjForm> KfjForm;

    BoardDoubleClick DoubleClick;

    // Room opening of one room (its arrival pick included), given once that
    // window exists: the state window's "变为占用" on a free or reserved room
    // and the room board's double click on any room not disabled (right
    // "顾客开单") then open it.
    void SetRoomOpening(std::function<void(const QString& roomNumber)> open);

  private:
    TmainForm& console_;
    std::function<void(const QString& roomNumber)> roomOpening_;
    // The console commands the set opens and the board's double click: the
    // one list it installs and removes, and CommandHandlers().
    static const ConsoleTarget<FrontdeskWindows> kConsoleTargets[];
    InstalledConsoleTargets consoleTargets_;
};
