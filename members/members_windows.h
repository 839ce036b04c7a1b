#pragma once
#include <QStringList>
#include <memory>

class TmainForm;
class TmrtxForm;
class ThymmForm;
class ThyczForm;
class TyzkczForm;
class TjckczForm;
class ThyzzForm;
class TxzdhspForm;
class ThyczreportForm;

// The members' windows: created once with the console, for the run.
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
    std::unique_ptr<ThyczreportForm> HyczreportForm;  // the recharge receipt
    std::unique_ptr<ThyczForm> HyczForm;              // "会员储值卡充值", also for the till
    std::unique_ptr<TyzkczForm> YzkczForm;            // "浴资卡储值"
    std::unique_ptr<TjckczForm> JckczForm;            // "计次卡充值"
    std::unique_ptr<ThyzzForm> HyzzForm;              // "储值卡转帐"
    std::unique_ptr<TxzdhspForm> XzdhspForm;          // "选择兑换商品"

  private:
    // The birthday window over the rebuilt list, laid out and shown modally.
    void ShowBirthdayList();
};
