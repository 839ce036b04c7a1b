/*
 * Builds the form bodies for the gateway, posts them and reads the XML that comes back. For a
 * member's message the path is text, body, post, reply, then a notice to the operator and a new
 * remaining count. A failed post travels as the plain text kSmsPostFailed, so callers compare
 * against it before they read the reply as XML.
 */
#include "core/sms_gateway.h"

#include <QDomDocument>

#include "core/console_window.h"
#include "core/settings_file.h"
#include "platform/net/form_post.h"
#include "platform/net/gbk_text.h"
#include "platform/ui/clock.h"
#include "platform/ui/error_report.h"
#include "platform/ui/prompt.h"

// toInt clears ok for an empty text, for words, for "2.5" and for a number too large for int; 0
// and negative numbers parse but are turned down by the second test. " 30 " gives 30, "-5" gives
// 15.
int SmsTimeoutSeconds(const QString& settingsFile) {
    bool ok = false;
    const int seconds =
        ReadSetting(settingsFile, kInstallationSection, kSmsTimeoutKey).trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : kDefaultSmsTimeoutSeconds;
}

// The percent sign is encoded too, or a typed "%26" could not be told from an encoded "&". The
// text is walked once, so the percent signs added here are not encoded again: "a&b=5%" becomes
// "a%26b%3D5%25".
QString SmsFieldValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar ch : value) {
        switch (ch.unicode()) {
            case '&':
                out += QStringLiteral("%26");
                break;
            case '=':
                out += QStringLiteral("%3D");
                break;
            case '%':
                out += QStringLiteral("%25");
                break;
            case '+':
                out += QStringLiteral("%2B");
                break;
            case '\r':
                out += QStringLiteral("%0D");
                break;
            case '\n':
                out += QStringLiteral("%0A");
                break;
            default:
                out += ch;
        }
    }
    return out;
}

namespace {

// Only the value is encoded; the name goes in as it stands and must hold none of the separators.
// The closing "&" lets the bodies join fields by simple concatenation.
QString Field(const QString& name, const QString& value) {
    return name + QLatin1Char('=') + SmsFieldValue(value) + QLatin1Char('&');
}

const QString kUserId = QStringLiteral("userid=\"\"&");

}  // namespace

QString SmsBalanceBody(const QString& account, const QString& password) {
    return QStringLiteral("action=overage&") + kUserId + Field(QStringLiteral("account"), account) +
           Field(QStringLiteral("password"), password);
}

QString SmsSendBody(const QString& account, const QString& password, const QString& mobile,
                    const QString& content) {
    return QStringLiteral("action=send&") + kUserId + Field(QStringLiteral("account"), account) +
           Field(QStringLiteral("password"), password) + Field(QStringLiteral("mobile"), mobile) +
           Field(QStringLiteral("content"), content);
}

QString PostSmsRequest(const QString& url, const QStringList& lines) {
    // The time-out is looked up at each call here, while SendMemberSms passes the one the console
    // holds.
    return PostSmsRequest(url, lines, SmsTimeoutSeconds(SettingsFilePath()));
}

QString PostSmsRequest(const QString& url, const QStringList& lines, int timeoutSeconds) {
    const auto reply = PostForm(url, lines, timeoutSeconds);
    if (!reply) return kSmsPostFailed;
    return ReplyBodyText(*reply);
}

// ok means only that the reply parsed as XML, not that the gateway accepted the message. The
// root's name is not checked, and a missing child element gives an empty text.
SmsReply ReadSmsReply(const QString& reply) {
    SmsReply result;
    QDomDocument document;
    if (!document.setContent(reply)) return result;
    const QDomElement root = document.documentElement();
    if (root.isNull()) return result;
    result.ok = true;
    result.message = EchoedInput(root.firstChildElement(QStringLiteral("message")).text());
    result.overage = EchoedInput(root.firstChildElement(QStringLiteral("overage")).text());
    return result;
}

// The amount is inserted as the caller formatted it. Every kind other than Consumption is worded
// as a recharge, so a new SmsKind needs a branch of its own.
QString MemberSmsText(SmsKind kind, const QString& name, const QString& number,
                      const QString& amount, const QString& signature) {
    return QStringLiteral("会员：") + name + QLatin1Char('(') + number + QStringLiteral(")于") +
           Now().toString(QStringLiteral("M月d日 hh:mm")) +
           (kind == SmsKind::Consumption ? QStringLiteral("消费￥") : QStringLiteral("充值￥")) +
           amount + QStringLiteral("元【") + signature + QStringLiteral("】");
}

bool SendMemberSms(TmainForm& console, SmsKind kind, const QString& name, const QString& number,
                   const QString& amount, const QString& phone) {
    const QString text = MemberSmsText(kind, name, number, amount, console.SmsSignature);
    const QString reply = PostSmsRequest(
        console.SmsGatewayUrl, {SmsSendBody(console.SmsAccount, console.SmsPassword, phone, text)},
        console.SmsTimeoutSeconds);
    const SmsReply read = reply == kSmsPostFailed ? SmsReply{} : ReadSmsReply(reply);
    if (!read.ok) {
        ShowPrompt(QStringLiteral("短信发送失败！"), PromptKind::Warning);
        return false;
    }
    // The message has passed through EchoedInput, but the accepted text has four characters, well
    // under the 40 that are kept, so shortening cannot spoil this comparison.
    if (read.message != kSmsAccepted) {
        ShowPrompt(read.message + QStringLiteral("！"), PromptKind::Warning);
        return false;
    }
    bool ok = false;
    // The count is kept as text and lowered locally; the reply's overage is not used. "120"
    // becomes "119", and an empty text becomes "-1".
    const qint64 remaining = console.SmsRemaining.trimmed().toLongLong(&ok);
    console.SmsRemaining = QString::number((ok ? remaining : 0) - 1);
    ShowPrompt(QStringLiteral("短信发送成功！"), PromptKind::Warning);
    return true;
}
