#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

#include "core/sms_gateway.h"

class QLabel;
class QMenu;
class TmainForm;
class TgjcxForm;
namespace Ui {
class TfsdxForm;
}

// "发送短信": texts to members or to typed numbers through the SMS gateway,
// the gateway log-in and log-out, and the two automatic-text switches. The
// log-in state is the console's (TmainForm::Sms*), so every window that texts
// a member sees it; this window only shows and changes it.
//
// Pages of PageControl1, in order: "给会员发送短信" (the member list over
// ADODS_hyxx, keyword search, the pop-up filters, "发送短信" that copies the
// phones), "自定义号码发送短信" (the numbers memo, the content memo, the
// signature, "发送短信") and "用户管理" (log-in, log-out, the switches).
class TfsdxForm : public QDialog {
    Q_OBJECT
  public:
    enum Page { kMemberPage = 0, kNumbersPage = 1, kUserPage = 2 };

    // The data module must exist.
    explicit TfsdxForm(TmainForm& console, QWidget* parent = nullptr);
    ~TfsdxForm() override;

    TgjcxForm* GjcxForm;  // "高级查询", owned by the window
    // Where the closing writes the signature (key "sign"); the program's
    // settings file unless a test says otherwise.
    QString SettingsFile;
    QMenu* PopupMenu1;  // "高级查询": N1, N2, a separator, N4

    // What every opener fills: account, password and signature from the
    // console, the keyword emptied, the content "【" + signature + "】", the
    // switches, the result label emptied, the three status panels, and the
    // members in state "可用" listed and laid out. The numbers memo and the
    // page are the opener's.
    void PrepareForOpening();
    // The numbers memo emptied and given one number a line.
    void SetNumbers(const QStringList& numbers);
    void ShowPage(Page page);

    // Status-bar panels 0 to 3 (widths 130, 200, 130 and 50).
    QString StatusPanelText(int panel) const;

    // FormClose, for every way of closing: the member list's filter off and
    // the list closed; the signature edit, trimmed, written to the settings
    // file and made the console's signature.
    void done(int result) override;

  public slots:
    void BitBtn19Click();  // "登录"
    void BitBtn20Click();  // "注销"
    void BitBtn1Click();   // "保存" the switches
    void BitBtn3Click();   // "查询" by number or name
    void BitBtn4Click();   // "高级查询": the pop-up at the mouse
    void N1Click();        // "显示所有有手机号的会员"
    void N2Click();        // "显示当天生日的会员"
    void N4Click();        // "综合查询"
    void BitBtn5Click();   // "发送短信" on the member page: the phones into the numbers memo
    void Label2Click();    // "检查手机号"
    void BitBtn2Click();   // "发送短信" on the numbers page

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowLoginPanels();
    void ShowRemainingPanel();
    void ReloadMembers();

    TmainForm& console_;
    Ui::TfsdxForm* ui;
    std::array<QLabel*, 4> panels_{};
};

// The lines of a memo as its line list holds them: split at the line breaks,
// a break at the very end starting no further line ("a\nb\n" is two lines,
// "" none, "\n" one empty line).
QStringList MemoLines(const QString& text);

// A memo's text as it goes to the gateway: every line break as CR LF.
QString MemoTextWithCrLf(const QString& text);

// A number the gateway takes: exactly 11 characters, each a digit 0 to 9.
bool IsMobileNumber(const QString& line);

// The gateway's reply read as XML. A reply that is no XML document (a failed
// post gives "error") throws std::runtime_error, which ends the handler in
// the default error report with nothing further changed.
SmsReply ReadGatewayReply(const QString& reply);
