/*
 * Text messages to members are sent through a gateway, here a local HTTP server with canned
 * replies. Field values are escaped, joined into a form body and posted as GBK; the XML reply is
 * parsed and decides between a success prompt, the gateway's own message and a general failure
 * notice. Only an accepted message lowers the console's count of remaining messages. A fixed clock
 * makes the message text predictable, and gateways that stall must not block the caller beyond the
 * time-out.
 */
#include "core/sms_gateway.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/console_window.h"
#include "core/settings_file.h"
#include "platform/net/gbk_text.h"
#include "support/database_fixture.h"
#include "support/loopback_http_server.h"
#include "support/misbehaving_gateways.h"
#include "support/window_seams.h"

namespace {

// Characters that would break up a form body are percent-encoded, including "%" itself and "+",
// which form decoding reads as a blank. Blanks, quotes and Chinese text pass unchanged.
TEST(SmsFieldValue, EncodesOnlyTheSeparators) {
    const struct {
        const char* value;
        const char* sent;
    } cases[] = {
        {"plain 文本 (M001)", "plain 文本 (M001)"},
        {"a&b", "a%26b"},
        {"k=v", "k%3Dv"},
        {"50%", "50%25"},
        {"1+1", "1%2B1"},
        {"x\r\ny", "x%0D%0Ay"},
        {"\"quoted\"'", "\"quoted\"'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmsFieldValue(QString::fromUtf8(c.value)), QString::fromUtf8(c.sent)) << c.value;
    }
    EXPECT_EQ(SmsSendBody("acc", "pw", "138", "hi"),
              "action=send&userid=\"\"&account=acc&password=pw&mobile=138&content=hi&");
    // The "&" within the password becomes %26, so it cannot end the field early.
    EXPECT_EQ(SmsBalanceBody("acc", "p&w"),
              "action=overage&userid=\"\"&account=acc&password=p%26w&");
}

TEST(SmsReply, ReadsMessageAndOverage) {
    const SmsReply r = ReadSmsReply(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><returnsms><message>操作成功</message>"
        "<overage>41</overage></returnsms>");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "操作成功");
    EXPECT_EQ(r.overage, "41");
    // A bare word and unfinished markup are both not ok; "error" is also what PostSmsRequest
    // returns when it fails, so that case ends here too.
    EXPECT_FALSE(ReadSmsReply("error").ok);
    EXPECT_FALSE(ReadSmsReply("<html><body>oops").ok);
}

class SendMemberSmsTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        console = std::make_unique<TmainForm>();
        console->SmsGatewayUrl = QString::fromLatin1(server.url());
        console->SmsAccount = "acc";
        console->SmsPassword = "pw";
        console->SmsSignature = "蔚川软件";
        console->SmsRemaining = "0";
    }
    void TearDown() override {
        // The console goes before the database it was created over is torn down.
        console.reset();
        DatabaseFixture::TearDown();
    }
    bool send() {
        return SendMemberSms(*console, SmsKind::Consumption, "张三(储值卡)", "M001", "120.00",
                             "13800000000");
    }

    LoopbackHttpServer server;
    // Appears in messages as "3月5日 09:07": no leading zero for month and day, two digits for hour
    // and minute, seconds left out.
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30))};
    RecordingPrompts prompts;
    std::unique_ptr<TmainForm> console;
};

TEST_F(SendMemberSmsTest, AcceptedMessageCountsDownAndSaysSo) {
    server.reply(200, "<r><message>操作成功</message><overage>9</overage></r>");
    EXPECT_TRUE(send());
    // Counted down locally from the "0" of SetUp to -1; the gateway's overage of 9 is not taken
    // over, and the count may go below zero.
    EXPECT_EQ(console->SmsRemaining, "-1");
    EXPECT_EQ(prompts.texts(), QStringList{"短信发送成功！"});
    ASSERT_EQ(server.requests().size(), 1);
    // The body is decoded from GBK before comparing. The trailing \r\n comes from posting, since
    // SmsSendBody itself ends with "&".
    EXPECT_EQ(GbkToText(server.requests().first().body),
              "action=send&userid=\"\"&account=acc&password=pw&mobile=13800000000&content="
              "会员：张三(储值卡)(M001)于3月5日 09:07消费￥120.00元【蔚川软件】&\r\n");
    EXPECT_EQ(MemberSmsText(SmsKind::Recharge, "李四", "M2", "50.00", "S"),
              "会员：李四(M2)于3月5日 09:07充值￥50.00元【S】");
}

TEST_F(SendMemberSmsTest, RefusalsAndFailuresLeaveTheCountAlone) {
    // A readable refusal is shown in the gateway's words with "！" added. The HTTP 500 and the
    // reply that is not XML have no usable words and give the general failure text.
    server.reply(200, "<r><message>余额不足</message></r>");
    console->SmsRemaining = "5";
    EXPECT_FALSE(send());
    EXPECT_EQ(console->SmsRemaining, "5");
    server.reply(500, "");
    EXPECT_FALSE(send());
    server.reply(200, "not xml at all");
    EXPECT_FALSE(send());
    EXPECT_EQ(console->SmsRemaining, "5");
    EXPECT_EQ(prompts.texts(), (QStringList{"余额不足！", "短信发送失败！", "短信发送失败！"}));

    server.reply(200, "<r><message>操作成功</message></r>");
    // A count that is not a number is taken as 0, so the accepted message leaves -1.
    console->SmsRemaining = "abc";
    EXPECT_TRUE(send());
    EXPECT_EQ(console->SmsRemaining, "-1");
}

TEST_F(SendMemberSmsTest, AGatewaysTextIsShownCutToFortyCharacters) {
    // 60 characters, of which 40 are kept: all 30 of the first kind and 10 of the second. The "…"
    // marks the cut and the prompt adds its "！" after it.
    const QString longText = QString(30, QChar(0x957F)) + QString(30, QChar(0x6587));
    server.reply(200, "<r><message>" + longText.toUtf8() + "</message><overage>" +
                          QByteArray(100, '9') + "</overage></r>");
    console->SmsRemaining = "5";
    EXPECT_FALSE(send());
    EXPECT_EQ(prompts.texts(), QStringList{longText.left(40) + "…！"});
    EXPECT_EQ(console->SmsRemaining, "5");
    const SmsReply read = ReadSmsReply("<r><message>" + longText + "</message><overage>" +
                                       QString(100, '9') + "</overage></r>");
    EXPECT_EQ(read.message, longText.left(40) + "…");
    // The overage is cut by the same rule: 100 digits become 40 and the "…".
    EXPECT_EQ(read.overage, QString(40, '9') + "…");
}

// Each way of holding the till ends in the console's time-out plus a second
// with the failure notice, the count left alone.
TEST_F(SendMemberSmsTest, AGatewayThatHoldsTheTillFailsWithinTheConsolesTimeOut) {
    console->SmsTimeoutSeconds = 1;
    for (const MisbehavingGateway& gateway : MisbehavingGateways()) {
        SCOPED_TRACE(gateway.title);
        // A new server for each gateway, so that a connection held open by one cannot affect the
        // next.
        LoopbackHttpServer misbehaving;
        gateway.behave(misbehaving);
        console->SmsGatewayUrl = QString::fromLatin1(misbehaving.url());
        console->SmsRemaining = "5";
        prompts.clear();
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(send());
        // One second of time-out plus one second of slack, in milliseconds.
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(prompts.texts(), QStringList{"短信发送失败！"});
        EXPECT_EQ(console->SmsRemaining, "5");
    }
}

TEST_F(SendMemberSmsTest, PostReportsErrorForABadAddressAndTakesTheTimeOutSetting) {
    // A refused connection gives the word "error" instead of an exception, which the reply reader
    // then treats as not ok.
    EXPECT_EQ(PostSmsRequest("http://127.0.0.1:1/none", {"a=1&"}), "error");
    const QString ini = folder().file("club.INI");
    // 15 seconds apply when the setting is missing and again when it is not a number, as with "x"
    // below.
    EXPECT_EQ(SmsTimeoutSeconds(ini), 15);
    WriteSetting(ini, "installation", "sms_timeout_seconds", "3");
    EXPECT_EQ(SmsTimeoutSeconds(ini), 3);
    WriteSetting(ini, "installation", "sms_timeout_seconds", "x");
    EXPECT_EQ(SmsTimeoutSeconds(ini), 15);
}

}  // namespace
