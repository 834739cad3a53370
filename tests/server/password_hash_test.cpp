/*
 * Checks the stored form of passwords: what hashPassword() writes, which hashes an Account
 * accepts, and which it reports as old. Hashes come from the server, from libsodium and from the
 * argon2idHash() helper, so that the server's result is verified by both libraries and theirs by
 * the server. The cases then move one cost at a time around the server's own, and finally damage a
 * hash piece by piece.
 */
#include <argon2.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <QRegularExpression>

#include "server/accounts.h"
#include "support/test_server.h"

namespace pelvar::test {
namespace {

// The cost in memory is in bytes here, unlike the KiB that argon2idHash() takes. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value. sodium_init() gives 1
// when it has run before, hence "at least 0".
QString sodiumHash(const char* password, unsigned long long passes, size_t bytes) {
    EXPECT_GE(sodium_init(), 0);
    char hash[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str(hash, password, strlen(password), passes, bytes), 0);
    return hash;
}

// What `pelvar-server user` and `demo` store: argon2id over 64 MiB in three passes and eight
// lanes, with a salt of its own each time, which both libraries take.
TEST(Passwords, NewHashesAreArgon2idAtTheServersCost) {
    const QString hash = server::hashPassword("clave-de-prueba");
    // The memory is in KiB: 65536 are 64 MiB. Base64 without padding turns a salt of 16 bytes into
    // 22 characters and a tag of 32 bytes into 43.
    EXPECT_TRUE(QRegularExpression(R"(^\$argon2id\$v=19\$m=65536,t=3,p=8\$[A-Za-z0-9+/]{22}\$)"
                                   R"([A-Za-z0-9+/]{43}$)")
                    .match(hash)
                    .hasMatch())
        << hash.toStdString();
    EXPECT_NE(server::hashPassword("clave-de-prueba"), hash);
    EXPECT_EQ(argon2id_verify(hash.toLatin1().constData(), "clave-de-prueba", 15), ARGON2_OK);
    EXPECT_NE(argon2id_verify(hash.toLatin1().constData(), "clave-de-pruebA", 15), ARGON2_OK);
    ASSERT_GE(sodium_init(), 0);
    EXPECT_EQ(crypto_pwhash_str_verify(hash.toLatin1().constData(), "clave-de-prueba", 15), 0);
    EXPECT_FALSE(server::Account{.passwordHash = hash}.hasOldHash());
}

// Every hash stored before still holds; those below the server's cost are made again.
TEST(Passwords, StoredHashesHoldAndThoseBelowTheCostAreOld) {
    struct Case {
        const char* what;
        QString hash;
        bool old;
    };
    // Passes and memory decide, and lanes do not: 1, 8 and 32 lanes at three passes and 64 MiB are
    // all current, while two passes or 32 MiB make a hash old whatever its lanes.
    const Case cases[] = {
        {"libsodium's interactive level, one lane",
         sodiumHash("clave-de-prueba", crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE),
         true},
        {"libsodium's least", sodiumHash("clave-de-prueba", 1, crypto_pwhash_MEMLIMIT_MIN), true},
        {"libsodium's argon2i",
         [] {
             char hash[crypto_pwhash_argon2i_STRBYTES];
             EXPECT_EQ(crypto_pwhash_argon2i_str(hash, "clave-de-prueba", 15, 3, 1 << 20), 0);
             return QString(hash);
         }(),
         true},
        {"eight lanes at today's cost", argon2idHash("clave-de-prueba", 3, 64 * 1024, 8), false},
        {"32 lanes at today's cost", argon2idHash("clave-de-prueba", 3, 64 * 1024, 32), false},
        {"one lane at today's cost", argon2idHash("clave-de-prueba", 3, 64 * 1024, 1), false},
        {"more passes", argon2idHash("clave-de-prueba", 4, 64 * 1024, 4), false},
        {"two passes", argon2idHash("clave-de-prueba", 2, 64 * 1024, 8), true},
        {"less memory", argon2idHash("clave-de-prueba", 3, 32 * 1024, 8), true},
        {"the tests' own", argon2idHash("clave-de-prueba"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + (": " + c.hash.toStdString()));
        const server::Account account{.passwordHash = c.hash};
        EXPECT_TRUE(account.hasPassword("clave-de-prueba"));
        // A trailing space is part of the password and is not trimmed.
        EXPECT_FALSE(account.hasPassword("clave-de-prueba "));
        EXPECT_FALSE(account.hasPassword(""));
        EXPECT_EQ(account.hasOldHash(), c.old);
    }
}

TEST(Passwords, AnythingButAWholeHashRefusesEveryPassword) {
    // The replacements below look for "p=2" and "m=64", so they must follow these costs; a
    // replacement that found nothing would leave a hash that still verifies. Argon2 needs 8 KiB
    // for each lane, so with two lanes m=15 is just below the least, 16.
    const QString hash = argon2idHash("clave", 1, 64, 2);
    const QString tag = hash.mid(hash.lastIndexOf('$'));
    for (const QString& broken :
         {QString(), QString("clave"), hash.left(hash.size() - 1),
          QString(hash).replace("p=2", "p=0"), QString(hash).replace("m=64", "m=15"),
          QString(hash).replace("v=19", "v=16"), QString(hash).replace("argon2id", "argon2d"),
          QString(hash).replace(tag, "$*")}) {
        const server::Account account{.passwordHash = broken};
        EXPECT_FALSE(account.hasPassword("clave")) << broken.toStdString();
        // A hash that cannot be read counts as old too.
        EXPECT_TRUE(account.hasOldHash()) << broken.toStdString();
    }
}

}  // namespace
}  // namespace pelvar::test
