#pragma once
#include <QStringList>
#include <memory>

#include "core/console_targets.h"

class MaintenanceWindows;
class TbqxxForm;
class TchangemmForm;
class ThbdlForm;
class TjbxxhzreportForm;
class TjbxxreportForm;
class TczszForm;
class TjsglForm;
class TmainForm;
class TreloginForm;
class TsrfForm;
class TuserinfoForm;
class TxtjsForm;
class TxtszForm;

// The settings and administration windows: the system settings, the
// technician management, the operator rights, the company window, the About
// windows, the input-method window, the password change and the shift
// handover. Created once, for the
// run; the set installs the console commands that open them, follows the
// console's company name and gives the console the voice setting.
class SettingsWindows {
  public:
    explicit SettingsWindows(TmainForm& console);
    ~SettingsWindows();
    SettingsWindows(const SettingsWindows&) = delete;
    SettingsWindows& operator=(const SettingsWindows&) = delete;

    // The console commands whose targets this set installs.
    static const QStringList& CommandHandlers();

    std::unique_ptr<TxtszForm> XtszForm;                  // "系统设置"
    std::unique_ptr<TjsglForm> JsglForm;                  // "技师管理"
    std::unique_ptr<TczszForm> CzszForm;                  // "操作权限"
    std::unique_ptr<TuserinfoForm> UserinfoForm;          // "公司信息设置"
    std::unique_ptr<TbqxxForm> BqxxForm;                  // "版权信息"
    std::unique_ptr<TxtjsForm> XtjsForm;                  // "系统介绍"
    std::unique_ptr<TsrfForm> SrfForm;                    // "设置输入法"
    std::unique_ptr<TchangemmForm> ChangemmForm;          // "更改密码"
    std::unique_ptr<TjbxxreportForm> JbxxreportForm;      // the handover record
    std::unique_ptr<TjbxxhzreportForm> JbxxhzreportForm;  // the handover list
    std::unique_ptr<TreloginForm> ReloginForm;            // the shift-change login
    std::unique_ptr<ThbdlForm> HbdlForm;                  // "换班登录"
    std::unique_ptr<MaintenanceWindows> Maintenance;      // backup, restore, compaction, clean-up

  private:
    // The console commands the set opens: the one list it installs and
    // removes, and CommandHandlers().
    static const ConsoleTarget<SettingsWindows> kConsoleTargets[];
    InstalledConsoleTargets consoleTargets_;
};
