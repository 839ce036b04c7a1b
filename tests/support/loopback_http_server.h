#pragma once
#include <QByteArray>
#include <QList>
#include <atomic>
#include <mutex>
#include <thread>

// A small HTTP server on 127.0.0.1 (port 0, so the system picks a free one)
// that serves one scripted reply to every request, on a thread of its own, so
// a client that blocks its caller can talk to it. Keeps every request as it
// arrived (request line, headers and body, byte for byte).
class LoopbackHttpServer {
  public:
    enum class Mode {
        Reply,    // sends status, headers and body, then closes
        Silent,   // reads the request and never answers (until stopped)
        Trickle,  // sends status and headers, then the body one byte a second
        Refuse,   // no longer listens: a connect is refused
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>/smsgbk.aspx"
    QByteArray url() const;
    int port() const { return port_; }

    void reply(int status, const QByteArray& body, const QByteArray& extraHeaders = {});
    void silent() { mode_ = Mode::Silent; }
    // The scripted reply, its body sent one byte a second.
    void trickle(int status, const QByteArray& body) {
        reply(status, body);
        mode_ = Mode::Trickle;
    }
    // Stops listening; returns once a connect to the port is refused.
    void refuse();

    struct Request {
        QByteArray head;  // request line and headers, up to the blank line
        QByteArray body;
    };
    QList<Request> requests() const;

  private:
    void serve();
    void handle(int client);

    int listener_ = -1;
    std::atomic<bool> listening_{true};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<Mode> mode_{Mode::Reply};
    mutable std::mutex mutex_;
    int status_ = 200;
    QByteArray body_;
    QByteArray extraHeaders_;
    QList<Request> requests_;
    std::thread thread_;
};

// A gzip member of `data` (as a server sends with Content-Encoding: gzip).
QByteArray GzipBytes(const QByteArray& data);
