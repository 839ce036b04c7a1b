/*
 * Checks how operator passwords are turned into their stored text and how typed text is compared
 * with it. StoreOperatorPassword makes a salted hash, except that an empty password stays empty.
 * IsHashedPassword goes by the beginning of the stored text, and MatchOperatorPassword then either
 * verifies a hash or compares legacy clear text exactly.
 */
#include "db/password_form.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <QString>

namespace {

TEST(PasswordForm, StoresASaltedArgon2idHash) {
    const QString plain = QStringLiteral("geheim-密码-9");
    const QString first = StoreOperatorPassword(plain);
    const QString second = StoreOperatorPassword(plain);

    EXPECT_TRUE(first.startsWith(QLatin1String("$argon2id$"))) << first.toStdString();
    EXPECT_TRUE(IsHashedPassword(first));
    EXPECT_FALSE(first.contains(plain));
    // Because the results differ, hashing the typed text again and comparing strings could not
    // work; matching has to use the salt inside the stored text.
    EXPECT_NE(first, second) << "two hashes of one text must differ by their salt";
    EXPECT_TRUE(MatchOperatorPassword(plain, first));
    EXPECT_TRUE(MatchOperatorPassword(plain, second));
}

TEST(PasswordForm, HashedValueMatchesOnlyTheExactText) {
    const QString stored = StoreOperatorPassword(QStringLiteral("Admin密码"));
    struct Case {
        const char* typed;
        bool matches;
    };
    // The misses differ by case, by a space at either end, by a missing part or by repetition, so
    // trimming, case folding or cutting off would show.
    const Case cases[] = {
        {"Admin密码", true},           {"admin密码", false}, {"Admin密码 ", false},
        {" Admin密码", false},         {"Admin", false},     {"", false},
        {"Admin密码Admin密码", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchOperatorPassword(QString::fromUtf8(c.typed), stored), c.matches)
            << "typed: \"" << c.typed << "\"";
    }
}

TEST(PasswordForm, LegacyClearTextMatchesOnlyItself) {
    struct Case {
        const char* stored;
        const char* typed;
        bool matches;
    };
    // Clear text is compared as strictly as a hash. An empty stored value matches empty text and
    // not even a single space.
    const Case cases[] = {
        {"abc", "abc", true}, {"abc", "ABC", false},  {"abc", "abc ", false}, {"abc", "ab", false},
        {"abc", "", false},   {"密码", "密码", true}, {"密码", "密", false},  {"", "", true},
        {"", "x", false},     {"", " ", false},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_FALSE(IsHashedPassword(stored)) << c.stored;
        EXPECT_EQ(MatchOperatorPassword(QString::fromUtf8(c.typed), stored), c.matches)
            << "stored: \"" << c.stored << "\", typed: \"" << c.typed << "\"";
    }
}

TEST(PasswordForm, EmptyPasswordStaysEmptyAndMatchesOnlyEmptyText) {
    // An empty card password means "no password".
    const QString stored = StoreOperatorPassword(QString());
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_FALSE(IsHashedPassword(stored));
    EXPECT_TRUE(MatchOperatorPassword(QString(), stored));
    EXPECT_FALSE(MatchOperatorPassword(QStringLiteral("0"), stored));
}

TEST(PasswordForm, OnlyTheArgon2idFormCountsAsHashed) {
    // A sibling algorithm, a missing dollar sign and a leading space each keep a text from
    // counting as hashed.
    EXPECT_FALSE(IsHashedPassword(QStringLiteral("$argon2i$v=19$m=4096,t=3,p=1$abc$def")));
    EXPECT_FALSE(IsHashedPassword(QStringLiteral("argon2id$v=19")));
    EXPECT_FALSE(IsHashedPassword(QStringLiteral(" $argon2id$v=19")));
    // A damaged hash matches nothing, not even its own text.
    const QString damaged = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$broken");
    // The prefix alone decides, so a damaged hash is not treated as clear text, where typing the
    // stored string itself would match.
    EXPECT_TRUE(IsHashedPassword(damaged));
    EXPECT_FALSE(MatchOperatorPassword(damaged, damaged));
    EXPECT_FALSE(MatchOperatorPassword(QString(), damaged));
}

TEST(PasswordForm, VerifiesHashesMadeByLibsodiumItself) {
    // The stored form is libsodium's standard string, so a value written by any
    // other program using crypto_pwhash_str is verified the same way.
    ASSERT_GE(sodium_init(), 0);
    // The hash is taken over the UTF-8 bytes, so the characters outside ASCII show that matching
    // encodes typed text the same way.
    const QByteArray plain = QStringLiteral("über-密码").toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The cost limits are written into the string and read from there when verifying, so they need
    // not equal those StoreOperatorPassword uses.
    ASSERT_EQ(crypto_pwhash_str_alg(
                  out, plain.constData(), plain.size(), crypto_pwhash_argon2id_OPSLIMIT_MIN,
                  crypto_pwhash_argon2id_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13),
              0);
    const QString stored = QString::fromLatin1(out);
    EXPECT_TRUE(MatchOperatorPassword(QStringLiteral("über-密码"), stored));
    // Differs only in the umlaut, which must not be folded away.
    EXPECT_FALSE(MatchOperatorPassword(QStringLiteral("uber-密码"), stored));
}

}  // namespace
