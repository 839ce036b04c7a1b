#pragma once
// The ways an SMS gateway can hold a till: far too long a reply, a reply
// that trickles, no answer at all and a refused connect. Each case sets up a
// loopback server; a send through it must fail ("短信发送失败！") within the
// time-out plus a second and leave what was committed before it as it was.
#include <QByteArray>
#include <vector>

#include "support/loopback_http_server.h"

struct MisbehavingGateway {
    const char* title;
    void (*behave)(LoopbackHttpServer& server);
};

inline const std::vector<MisbehavingGateway>& MisbehavingGateways() {
    static const std::vector<MisbehavingGateway> cases = {
        {"a reply of 2 MB",
         [](LoopbackHttpServer& s) {
             s.reply(200, "<r><message>" + QByteArray(2 << 20, 'x') + "</message></r>");
         }},
        {"a reply of one byte a second",
         [](LoopbackHttpServer& s) {
             s.trickle(200, "<r><message>操作成功</message><overage>9</overage></r>");
         }},
        {"no answer", [](LoopbackHttpServer& s) { s.silent(); }},
        {"a refused connect", [](LoopbackHttpServer& s) { s.refuse(); }},
    };
    return cases;
}
