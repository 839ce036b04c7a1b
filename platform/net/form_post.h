#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// A blocking HTTP form post, in place of the gateway's HTTP client: one
// client per call, released after it. The request line is HTTP/1.0 and the
// headers are exactly Host, Content-Type "application/x-www-form-urlencoded",
// Content-Length, User-Agent, Accept, Accept-Encoding "gzip", Accept-Charset
// and Connection "keep-alive". The body is each line in GBK followed by CR LF.
// A gzip reply is decoded.
//
// The whole request, from the connect to the last byte of the reply, ends
// within `timeoutSeconds` (one deadline, not a time per read; 15 when it is
// not positive), and at most kLargestFormReply bytes of the (decoded) reply
// are read: a gateway that answers slowly, endlessly or with megabytes cannot
// hold the caller for longer.
//
// No reply (no connection, a bad address or one that is not http or https,
// the time-out, a reply larger than kLargestFormReply) or a status of 400 or
// more gives no value.
inline constexpr qsizetype kLargestFormReply = 64 * 1024;
std::optional<QByteArray> PostForm(const QString& url, const QStringList& lines,
                                   int timeoutSeconds);

// The body PostForm sends for `lines`.
QByteArray FormPostBody(const QStringList& lines);
