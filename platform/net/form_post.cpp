#include "platform/net/form_post.h"

#include <curl/curl.h>

#include <memory>

#include "platform/net/gbk_text.h"

namespace {

const char* const kUserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1";

// Keeps the reply as it arrives, decoded; a reply that would pass the
// largest one taken stops the transfer (returning less than was given makes
// libcurl fail it), so no more of it is read or held.
size_t AppendReply(char* data, size_t size, size_t count, void* target) {
    auto* reply = static_cast<QByteArray*>(target);
    const size_t bytes = size * count;
    if (static_cast<size_t>(reply->size()) + bytes > static_cast<size_t>(kLargestFormReply)) {
        return 0;
    }
    reply->append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

// libcurl's global set-up, once per process before the first client.
void EnsureCurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

QByteArray FormPostBody(const QStringList& lines) {
    QByteArray body;
    for (const QString& line : lines) body += TextToGbk(line) + "\r\n";
    return body;
}

std::optional<QByteArray> PostForm(const QString& url, const QStringList& lines,
                                   int timeoutSeconds) {
    EnsureCurlReady();
    std::unique_ptr<CURL, CurlDeleter> client(curl_easy_init());
    if (!client) return std::nullopt;
    CURL* c = client.get();

    const QByteArray address = url.toUtf8();
    const QByteArray body = FormPostBody(lines);
    QByteArray reply;

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(
        headers, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    headers = curl_slist_append(headers, "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7");
    headers = curl_slist_append(headers, "Connection: keep-alive");
    headers = curl_slist_append(headers, "Expect:");  // no header of curl's own beyond the set
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList(headers);

    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    // The gateway is a web page: an address of another scheme (a local file)
    // is no gateway and gives no reply.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // One deadline for the whole request, from the name look-up and the
    // connect to the last byte of the reply, however slowly it comes.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(timeoutSeconds > 0 ? timeoutSeconds : 15) * 1000L);
    // A reply announced as larger than the largest taken fails at its headers.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kLargestFormReply));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendReply);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);

    if (curl_easy_perform(c) != CURLE_OK) return std::nullopt;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) return std::nullopt;
    return reply;
}
