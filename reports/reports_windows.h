#pragma once
#include <QStringList>
#include <memory>

#include "core/console_targets.h"

class TmainForm;
class TbkxfmxForm;
class TcwzhglForm;
class TfwstccxForm;
class TfyszForm;
class TfyxmForm;
class TjzdcxForm;
class TlbxxcxForm;
class TspxftjForm;
class TsrszForm;
class TsymxcxForm;
class TyybbForm;
class TyycxForm;

// The windows of the business queries, reports and finance: created once,
// each given the windows it opens; installs the console's "营业查询" and
// "财务管理".
class ReportsWindows {
  public:
    explicit ReportsWindows(TmainForm& console);
    ~ReportsWindows();
    ReportsWindows(const ReportsWindows&) = delete;
    ReportsWindows& operator=(const ReportsWindows&) = delete;

    // The console handlers this set installs.
    static const QStringList& CommandHandlers();

    // "营业查询": the launcher, modally, nothing prepared.
    void ShowBusinessQueries();
    // "财务管理" (its right checked by the console): the finance window
    // prepared for today under the hourglass, then shown.
    void ShowFinance();

    std::unique_ptr<TlbxxcxForm> LbxxcxForm;
    std::unique_ptr<TsymxcxForm> SymxcxForm;
    std::unique_ptr<TbkxfmxForm> BkxfmxForm;
    std::unique_ptr<TjzdcxForm> JzdcxForm;
    std::unique_ptr<TfwstccxForm> FwstccxForm;
    std::unique_ptr<TspxftjForm> SpxftjForm;
    std::unique_ptr<TyybbForm> YybbForm;
    std::unique_ptr<TyycxForm> YycxForm;
    std::unique_ptr<TsrszForm> SrszForm;
    std::unique_ptr<TfyszForm> FyszForm;
    std::unique_ptr<TfyxmForm> FyxmForm;
    std::unique_ptr<TcwzhglForm> CwzhglForm;

  private:
    // The console commands the set opens: the one list it installs and
    // removes, and CommandHandlers().
    static const ConsoleTarget<ReportsWindows> kConsoleTargets[];
    InstalledConsoleTargets consoleTargets_;
};
