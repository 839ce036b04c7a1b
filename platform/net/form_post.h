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
// No reply (no connection, a bad address, the time-out) or a status of 400 or
// more gives no value.
std::optional<QByteArray> PostForm(const QString& url, const QStringList& lines,
                                   int timeoutSeconds);

// The body PostForm sends for `lines`.
QByteArray FormPostBody(const QStringList& lines);
