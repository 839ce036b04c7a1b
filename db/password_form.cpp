#include "db/password_form.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace {

constexpr char kHashedPrefix[] = "$argon2id$";

void EnsureSodium() {
    // sodium_init is idempotent and thread-safe; the static only saves the call.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// Overwrites the bytes of a password copy before its memory is released.
class WipedBytes {
  public:
    explicit WipedBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~WipedBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    WipedBytes(const WipedBytes&) = delete;
    WipedBytes& operator=(const WipedBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

  private:
    QByteArray bytes_;
};

}  // namespace

QString StoreOperatorPassword(const QString& plain) {
    // An empty password stays empty: for a member card that means "no password",
    // and it matches only an empty typed text.
    if (plain.isEmpty()) return {};
    EnsureSodium();
    const WipedBytes bytes(plain);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(
            out, bytes.data(), bytes.size(), crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("not enough memory to hash a password");
    }
    return QString::fromLatin1(out);
}

bool IsHashedPassword(const QString& stored) {
    return stored.startsWith(QLatin1String(kHashedPrefix));
}

bool MatchOperatorPassword(const QString& typed, const QString& stored) {
    if (IsHashedPassword(stored)) {
        EnsureSodium();
        const QByteArray hash = stored.toLatin1();
        const WipedBytes bytes(typed);
        return crypto_pwhash_str_verify(hash.constData(), bytes.data(), bytes.size()) == 0;
    }
    // A value written before passwords were hashed: the exact same text only.
    const WipedBytes typedBytes(typed);
    const WipedBytes storedBytes(stored);
    return typedBytes.size() == storedBytes.size() &&
           sodium_memcmp(typedBytes.data(), storedBytes.data(),
                         static_cast<size_t>(typedBytes.size())) == 0;
}
