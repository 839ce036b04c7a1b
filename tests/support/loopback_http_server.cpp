/*
 * Serves scripted HTTP replies from one background thread while the test's own thread sets the
 * script and reads what arrived. The constructor binds and starts the thread; serve takes one
 * client at a time and passes it to handle, which reads the request, records it and answers in the
 * current mode. The mutex guards the script's contents and the recorded requests, while the flags
 * both threads use are atomics polled between short waits. GzipBytes stands apart and builds a
 * compressed body from qCompress output.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtEndian>

namespace {

// False once the client has gone (it stopped reading and closed).
bool SendAll(int client, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed client
        // into an error return; without it SIGPIPE would end the test program.
        const ssize_t n = ::send(client, bytes.constData() + sent,
                                 static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since serve uses the listener at once.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The flag ends the thread's loops, and the join comes before the close so that serve cannot
    // poll a closed descriptor.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

QByteArray LoopbackHttpServer::url() const {
    return "http://127.0.0.1:" + QByteArray::number(port_) + "/smsgbk.aspx";
}

void LoopbackHttpServer::reply(int status, const QByteArray& body, const QByteArray& extraHeaders) {
    std::lock_guard lock(mutex_);
    mode_ = Mode::Reply;
    status_ = status;
    body_ = body;
    extraHeaders_ = extraHeaders;
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::refuse() {
    // The serving thread does the shutdown, so this waits for it; a request still being handled
    // delays the return.
    mode_ = Mode::Refuse;
    while (listening_) ::usleep(5000);
}

void LoopbackHttpServer::serve() {
    while (!stopping_) {
        if (mode_ == Mode::Refuse) {
            // A listener that was never accepted from is shut: the system
            // answers a connect with a refusal.
            if (listening_) {
                ::shutdown(listener_, SHUT_RDWR);
                listening_ = false;
            }
            ::usleep(20000);
            continue;
        }
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        handle(client);
        ::close(client);
    }
}

void LoopbackHttpServer::handle(int client) {
    QByteArray data;
    qsizetype headEnd = -1;
    qsizetype contentLength = 0;
    char buffer[4096];
    while (!stopping_) {
        // Four bytes of blank-line separator lie between head and body: with headEnd 100 and a
        // length of 20, the request is complete at 124 bytes. Without a Content-Length header the
        // length stays 0.
        if (headEnd >= 0 && data.size() >= headEnd + 4 + contentLength) break;
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, n);
        if (headEnd < 0) {
            // Searches all the data so far, because the separator may be split between two reads.
            headEnd = data.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                for (const QByteArray& line : data.left(headEnd).split('\n')) {
                    const QByteArray l = line.trimmed();
                    if (l.toLower().startsWith("content-length:"))
                        contentLength = l.mid(15).trimmed().toLongLong();
                }
            }
        }
    }
    Request request;
    request.head = headEnd >= 0 ? data.left(headEnd + 2) : data;
    request.body = headEnd >= 0 ? data.mid(headEnd + 4) : QByteArray();
    int status;
    QByteArray body, extra;
    {
        // Copied under the lock and sent after it is released, so a slow trickle does not block
        // requests() or reply().
        std::lock_guard lock(mutex_);
        requests_.append(request);
        status = status_;
        body = body_;
        extra = extraHeaders_;
    }
    if (mode_ == Mode::Silent) {
        while (!stopping_) ::usleep(20000);
        return;
    }
    QByteArray response = "HTTP/1.0 " + QByteArray::number(status) + " Status\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += extra;
    response += "\r\n";
    if (mode_ == Mode::Trickle) {
        if (!SendAll(client, response)) return;
        for (qsizetype i = 0; i < body.size() && !stopping_; ++i) {
            if (!SendAll(client, body.mid(i, 1))) return;
            // 50 pauses of 20 ms make the second between bytes, cut up so that the destructor's
            // join need not wait it out.
            for (int pause = 0; pause < 50 && !stopping_; ++pause) ::usleep(20000);
        }
        return;
    }
    SendAll(client, response + body);
}

namespace {

quint32 Crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<quint8>(ch);
        // The bracket is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace

QByteArray GzipBytes(const QByteArray& data) {
    // qCompress gives a 4-byte length, a 2-byte zlib header, the raw deflate
    // stream and a 4-byte Adler-32; gzip wants its own header and trailer.
    const QByteArray zlib = qCompress(data);
    // Drops 6 bytes in front and 4 behind: 30 bytes from qCompress leave 20 of deflate.
    const QByteArray deflate = zlib.mid(6, zlib.size() - 6 - 4);
    // The explicit length 10 is needed because the header contains zero bytes, which would end a
    // plain C string.
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    gzip += deflate;
    char trailer[8];
    qToLittleEndian<quint32>(Crc32(data), trailer);
    qToLittleEndian<quint32>(static_cast<quint32>(data.size()), trailer + 4);
    gzip.append(trailer, 8);
    return gzip;
}
