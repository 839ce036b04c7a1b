#pragma once
#include <QString>
#include <QStringList>

class TmainForm;

// The SMS gateway: form posts answered by a small XML document whose root
// holds "message" ("操作成功" when accepted) and "overage" (messages left).

// The reply of a post that failed in any way.
inline const QString kSmsPostFailed = QStringLiteral("error");
inline const QString kSmsAccepted = QStringLiteral("操作成功");

// The network time-out of a post: key "sms_timeout_seconds" of section
// "installation" in the settings file; 15 when missing or not a positive number.
inline const QString kSmsTimeoutKey = QStringLiteral("sms_timeout_seconds");
inline constexpr int kDefaultSmsTimeoutSeconds = 15;
int SmsTimeoutSeconds(const QString& settingsFile);

// A value as the body carries it: "&", "=", "%", "+", CR and LF percent-encoded
// (they would split or change the gateway's fields), every other character as
// it is, so a plain value is sent unchanged.
QString SmsFieldValue(const QString& value);

// The one-line bodies: each field name=value followed by "&"; userid is two
// double quotes.
QString SmsBalanceBody(const QString& account, const QString& password);
QString SmsSendBody(const QString& account, const QString& password, const QString& mobile,
                    const QString& content);

// Posts the lines to the gateway (blocking) and returns its reply as text, or
// "error" when the post failed (no connection, a status of 400 or more, a
// reply longer than 64 KiB, the time-out). The whole request ends within
// `timeoutSeconds`; without it, within the time-out of the settings file.
QString PostSmsRequest(const QString& url, const QStringList& lines);
QString PostSmsRequest(const QString& url, const QStringList& lines, int timeoutSeconds);

// The gateway's reply read as XML: the texts of "message" and "overage" of
// the root element, each as it may be shown in a message (EchoedInput: its
// first 40 characters, then "…"), so a gateway's page of text never fills
// the screen; ok is false when the reply is no XML document.
struct SmsReply {
    bool ok = false;
    QString message;
    QString overage;
};
SmsReply ReadSmsReply(const QString& reply);

enum class SmsKind { Consumption, Recharge };

// "会员：" + name + "(" + number + ")于" + the time as "3月5日 09:07" +
// "消费￥" or "充值￥" + amount + "元【" + signature + "】".
QString MemberSmsText(SmsKind kind, const QString& name, const QString& number,
                      const QString& amount, const QString& signature);

// Sends the member's message with the console's SMS account, signature and
// time-out (SmsTimeoutSeconds): the till waits for the gateway no longer.
// Accepted: SmsRemaining - 1 (a remaining count that is no number counts as
// 0) and the notice "短信发送成功！"; refused: the gateway's message + "！". A
// failed post or a reply that is no XML document shows "短信发送失败！" and
// changes nothing. Returns whether the gateway accepted it.
bool SendMemberSms(TmainForm& console, SmsKind kind, const QString& name, const QString& number,
                   const QString& amount, const QString& phone);
