/*
 * Runs PostForm against an HTTP server on the loopback address and checks both ends: the bytes the
 * gateway receives and the reply the caller gets. A test first sets the server's behaviour, then
 * posts with a time-out in seconds and looks at the optional result. It holds the body on success
 * and is empty for an error status, an unusable address, an oversized body or a gateway that is
 * too slow. The last test covers how the bytes of a reply are turned into text.
 */
#include "platform/net/form_post.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>

#include "platform/net/gbk_text.h"
#include "support/loopback_http_server.h"

namespace {

// Starts at 1 to skip the request line. Repeated headers are kept, so one sent twice would show up
// in the comparison.
QList<QByteArray> HeaderNames(const QByteArray& head) {
    QList<QByteArray> names;
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (!line.isEmpty()) names << line.left(line.indexOf(':'));
    }
    return names;
}

// The colon is part of the match, so "Accept" doesn't find "Accept-Charset". The marker returned
// at the end tells an absent header from one with an empty value.
QByteArray Header(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith(name + ":")) return l.mid(name.size() + 1).trimmed();
    }
    return "<missing>";
}

}  // namespace

TEST(FormPost, SendsHttp10WithExactlyTheGatewayHeadersAndAGbkBody) {
    LoopbackHttpServer server;
    server.reply(200, "<xml><message>ok</message></xml>");
    const QString line = QStringLiteral(
        "action=send&userid=\"\"&account=acc&password=pw&mobile=13800000000&content="
        "会员：张三(M001)于3月5日 09:07消费￥120.00元【蔚川软件】&");

    const auto reply = PostForm(QString::fromLatin1(server.url()), {line}, 5);

    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, QByteArray("<xml><message>ok</message></xml>"));
    ASSERT_EQ(server.requests().size(), 1);
    const auto request = server.requests().first();
    EXPECT_TRUE(request.head.startsWith("POST /smsgbk.aspx HTTP/1.0\r\n")) << request.head.data();
    QList<QByteArray> names = HeaderNames(request.head);
    // Sorted because the order of the headers doesn't matter here. The comparison is of the whole
    // list, so a header added by the HTTP library fails the test too.
    std::sort(names.begin(), names.end());
    const QList<QByteArray> expected = {"Accept",     "Accept-Charset", "Accept-Encoding",
                                        "Connection", "Content-Length", "Content-Type",
                                        "Host",       "User-Agent"};
    EXPECT_EQ(names, expected) << request.head.data();
    EXPECT_EQ(Header(request.head, "Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(Header(request.head, "User-Agent"),
              "Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 "
              "Firefox/3.0.1");
    EXPECT_EQ(Header(request.head, "Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(Header(request.head, "Accept-Encoding"), "gzip");
    EXPECT_EQ(Header(request.head, "Accept-Charset"), "gb2312,utf-8;q=0.7,*;q=0.7");
    EXPECT_EQ(Header(request.head, "Connection"), "keep-alive");
    EXPECT_EQ(Header(request.head, "Host"), "127.0.0.1:" + QByteArray::number(server.port()));

    // The line goes out as plain GBK bytes, without percent-encoding, followed by CR LF. Those two
    // bytes count towards Content-Length.
    const QByteArray gbkBody = TextToGbk(line) + "\r\n";
    EXPECT_EQ(request.body, gbkBody);
    EXPECT_EQ(Header(request.head, "Content-Length"), QByteArray::number(gbkBody.size()));
    // GBK holds each Chinese character in two bytes: "会员" is BB E1 D4 B1.
    EXPECT_TRUE(request.body.contains(QByteArray("\xBB\xE1\xD4\xB1", 4)));
    // The round trip shows that GBK can hold the whole line; otherwise the body check could pass
    // with characters already lost on both sides.
    EXPECT_EQ(GbkToText(TextToGbk(line)), line);
}

TEST(FormPost, DecodesAGzipReply) {
    LoopbackHttpServer server;
    const QByteArray xml = "<?xml version=\"1.0\"?><r><message>x</message></r>";
    // Requests offer gzip in Accept-Encoding, so the gateway may answer packed; the caller has to
    // get the unpacked body.
    server.reply(200, GzipBytes(xml), "Content-Encoding: gzip\r\n");
    const auto reply = PostForm(QString::fromLatin1(server.url()), {"a=1&"}, 5);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, xml);
}

TEST(FormPost, FailuresGiveNoReply) {
    {
        LoopbackHttpServer server;
        // The body that comes with an error status must not reach the caller.
        server.reply(500, "boom");
        EXPECT_FALSE(PostForm(QString::fromLatin1(server.url()), {"a=1&"}, 5).has_value());
        server.reply(404, "gone");
        EXPECT_FALSE(PostForm(QString::fromLatin1(server.url()), {"a=1&"}, 5).has_value());
    }
    int closedPort;
    {
        // The probe lives only for this block. It yields a port number on which nothing should be
        // listening afterwards.
        LoopbackHttpServer probe;
        closedPort = probe.port();
    }
    EXPECT_FALSE(
        PostForm(QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(closedPort), {"a=1&"}, 5)
            .has_value());
    EXPECT_FALSE(PostForm(QStringLiteral("not a url"), {"a=1&"}, 5).has_value());
    // Only a web address is a gateway: a local file is never read as a reply.
    EXPECT_FALSE(PostForm(QStringLiteral("file:///etc/hostname"), {"a=1&"}, 5).has_value());

    LoopbackHttpServer silent;
    silent.silent();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(PostForm(QString::fromLatin1(silent.url()), {"a=1&"}, 1).has_value());
    // The time-out is 1 second; the other 3 are slack for a busy machine.
    EXPECT_LT(timer.elapsed(), 4000);
}

TEST(FormPost, TakesAReplyOfUpTo64KiB) {
    LoopbackHttpServer server;
    // Exactly the limit, which still passes; the next test sends one byte more and gets nothing.
    const QByteArray largest(kLargestFormReply, 'x');
    server.reply(200, largest);
    const auto reply = PostForm(QString::fromLatin1(server.url()), {"a=1&"}, 5);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->size(), kLargestFormReply);
}

// However the gateway misbehaves, the post gives no reply and returns
// within its time-out plus a second.
TEST(FormPost, AGatewayThatAnswersTooMuchTooSlowlyOrNotAtAllFailsWithinTheTimeOut) {
    constexpr int kTimeOut = 1;
    // The trickle case keeps data arriving, so a time-out that started again with new data would
    // not end it in time; the limit has to cover the whole exchange.
    const struct {
        const char* title;
        std::function<void(LoopbackHttpServer&)> behave;
    } cases[] = {
        {"one byte past 64 KiB",
         [](LoopbackHttpServer& s) { s.reply(200, QByteArray(kLargestFormReply + 1, 'x')); }},
        {"10 MB", [](LoopbackHttpServer& s) { s.reply(200, QByteArray(10 << 20, 'x')); }},
        {"10 MB unpacked from a small gzip",
         [](LoopbackHttpServer& s) {
             // 10 << 20 is 10485760 bytes, but a run of one character packs into a small fraction
             // of that. The size limit therefore has to hold for the unpacked data, not just for
             // what is received.
             s.reply(200, GzipBytes(QByteArray(10 << 20, 'x')), "Content-Encoding: gzip\r\n");
         }},
        {"one byte a second",
         [](LoopbackHttpServer& s) { s.trickle(200, "<r><message>操作成功</message></r>"); }},
        {"a hang", [](LoopbackHttpServer& s) { s.silent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new server for each case, so that a reply still under way or a hung connection can't
        // affect the next one.
        LoopbackHttpServer server;
        c.behave(server);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(PostForm(QString::fromLatin1(server.url()), {"a=1&"}, kTimeOut).has_value());
        // With a time-out of 1 this is (1 + 1) * 1000 = 2000 ms.
        EXPECT_LT(timer.elapsed(), (kTimeOut + 1) * 1000);
    }
    int closedPort;
    {
        LoopbackHttpServer probe;
        closedPort = probe.port();
    }
    // Started after the probe is gone, so its set-up time isn't counted.
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(PostForm(QStringLiteral("http://127.0.0.1:%1/smsgbk.aspx").arg(closedPort),
                          {"a=1&"}, kTimeOut)
                     .has_value());
    EXPECT_LT(timer.elapsed(), (kTimeOut + 1) * 1000);
}

TEST(GbkText, ReplyTextFollowsTheDeclaredOrDetectedEncoding) {
    const QString text = QStringLiteral("<r><message>操作成功</message></r>");
    // The declaration is plain ASCII, which has the same bytes in GBK. GB2312 is a subset of GBK,
    // so TextToGbk gives bytes that fit the declared name.
    const QByteArray declared = "<?xml version=\"1.0\" encoding=\"gb2312\"?>" + TextToGbk(text);
    EXPECT_TRUE(ReplyBodyText(declared).contains(QStringLiteral("操作成功")));
    EXPECT_EQ(ReplyBodyText(TextToGbk(text)), text);  // not UTF-8: taken as GBK
    // Without a declaration, valid UTF-8 is taken as such, and GBK is what remains for other
    // bytes.
    EXPECT_EQ(ReplyBodyText(text.toUtf8()), text);
}
