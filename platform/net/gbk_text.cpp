#include "platform/net/gbk_text.h"

#include <iconv.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <cerrno>

namespace {

// Converts all of `input`; a sequence the target cannot hold (or the source
// does not form) is replaced by `replacement` and skipped.
QByteArray Convert(const char* to, const char* from, const QByteArray& input,
                   const QByteArray& replacement, int unitSize) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out;
    QByteArray buffer(4 * input.size() + 16, '\0');
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = static_cast<size_t>(buffer.size());
        const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(outLeft));
        if (done != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: one unit cannot be converted.
        out.append(replacement);
        const size_t skip = std::min(inLeft, static_cast<size_t>(unitSize));
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray TextToGbk(const QString& text) {
    // UTF-32 input lets an unconvertible character be skipped as one unit.
    QByteArray utf32(reinterpret_cast<const char*>(text.toUcs4().constData()),
                     text.toUcs4().size() * 4);
    return Convert("GBK", "UTF-32LE", utf32, QByteArrayLiteral("?"), 4);
}

QString GbkToText(const QByteArray& bytes) {
    const QByteArray utf8 = Convert("UTF-8", "GBK", bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1);
    return QString::fromUtf8(utf8);
}

QString ReplyBodyText(const QByteArray& body) {
    static const QRegularExpression declaredGb(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']?gb"),
        QRegularExpression::CaseInsensitiveOption);
    if (declaredGb.match(QString::fromLatin1(body.left(200))).hasMatch()) return GbkToText(body);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError()) return text;
    return GbkToText(body);
}
