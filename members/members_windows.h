#pragma once
#include <QStringList>
#include <memory>

class TmainForm;
class TmrtxForm;
class ThymmForm;
class TfsdxForm;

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

    std::unique_ptr<TmrtxForm> MrtxForm;  // "会员生日提醒"
    std::unique_ptr<ThymmForm> HymmForm;  // "会员密码输入窗口", for the till
    std::unique_ptr<TfsdxForm> FsdxForm;  // "发送短信"

  private:
    // The birthday window over the rebuilt list, laid out and shown modally.
    void ShowBirthdayList();
    // The SMS window as every opener fills it, with these numbers, on this page.
    void ShowSmsWindow(const QStringList& numbers, int page);
};
