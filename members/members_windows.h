#pragma once
#include <QStringList>
#include <functional>
#include <memory>

#include "core/console_targets.h"

class Query;
class TmainForm;
class ThyglForm;
class ThyhkForm;
class ThyxxForm;
class TphotoForm;
class TxgmmForm;
class TmrtxForm;
class ThymmForm;
class ThyczForm;
class TyzkczForm;
class TjckczForm;
class ThyzzForm;
class TxzdhspForm;
class ThyczreportForm;
class TfsdxForm;

// The members' windows: created once, for the run.
// After every login the birthday list is rebuilt and shown when it has rows.
class MembersWindows {
  public:
    explicit MembersWindows(TmainForm& console);
    ~MembersWindows();
    MembersWindows(const MembersWindows&) = delete;
    MembersWindows& operator=(const MembersWindows&) = delete;

    // The console commands whose targets this set installs.
    static const QStringList& CommandHandlers();

    std::unique_ptr<TmrtxForm> MrtxForm;              // "会员生日提醒"
    std::unique_ptr<ThymmForm> HymmForm;              // "会员密码输入窗口", for the till
    std::unique_ptr<ThyglForm> HyglForm;              // "会员管理"
    std::unique_ptr<ThyxxForm> HyxxForm;              // "会员信息"
    std::unique_ptr<TphotoForm> PhotoForm;            // "会员照片"
    std::unique_ptr<TxgmmForm> XgmmForm;              // "修改密码"
    std::unique_ptr<ThyhkForm> HyhkForm;              // "会员换卡"
    std::unique_ptr<ThyczreportForm> HyczreportForm;  // the recharge receipt
    std::unique_ptr<ThyczForm> HyczForm;              // "会员储值卡充值", also for the till
    std::unique_ptr<TyzkczForm> YzkczForm;            // "浴资卡储值"
    std::unique_ptr<TjckczForm> JckczForm;            // "计次卡充值"
    std::unique_ptr<ThyzzForm> HyzzForm;              // "储值卡转帐"
    std::unique_ptr<TxzdhspForm> XzdhspForm;          // "选择兑换商品"
    std::unique_ptr<TfsdxForm> FsdxForm;              // "发送短信"

    // "会员管理" (no right): the member window prepared and shown modally.
    void ShowMemberManagement();

    // The print of one bill's lines ("个人消费明细") for the business queries'
    // "列清单", which app/ installs there.
    std::function<void(const Query& lines)> BillLinesPrinter() const;

  private:
    // The birthday window over the rebuilt list, laid out and shown modally.
    void ShowBirthdayList();
    // The recharge, transfer and redemption windows on the member window's
    // buttons, and the lists they read again after their commits.
    void InstallMemberOperations(TmainForm& console);
    // The SMS window as every opener fills it, with these numbers, on this page.
    void ShowSmsWindow(const QStringList& numbers, int page);

    // The console commands the set opens: the one list it installs and
    // removes, and CommandHandlers().
    static const ConsoleTarget<MembersWindows> kConsoleTargets[];
    InstalledConsoleTargets consoleTargets_;
};
