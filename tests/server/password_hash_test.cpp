#include <argon2.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <QRegularExpression>

#include "server/accounts.h"
#include "server/argon2id.h"

namespace pelvar::test {
namespace {

using server::argon2id::Cost;

// The reference library's tag, the one to agree with.
QByteArray referenceTag(const QByteArray& password, const QByteArray& salt, const Cost& cost,
                        int bytes) {
    QByteArray tag(bytes, '\0');
    EXPECT_EQ(
        argon2id_hash_raw(cost.passes, cost.kibibytes, cost.lanes, password.constData(),
                          password.size(), salt.constData(), salt.size(), tag.data(), tag.size()),
        ARGON2_OK);
    return tag;
}

// Both forms of the permutation, whichever this processor would choose.
TEST(Argon2id, AgreesWithTheReferenceLibrary) {
    struct Case {
        const char* password;
        const char* salt;
        Cost cost;
        int tagBytes;
    };
    const Case cases[] = {
        {"clave", "sal de 16 bytes.", {1, 8, 1}, 32},   // the least there is
        {"clave", "sal de 16 bytes.", {3, 64, 4}, 32},  // four lanes, three passes
        {"", "sal corta", {2, 100, 3}, 16},             // 100 KiB gives 96 in 3 lanes
        {"ñandú", "sal de 16 bytes.", {1, 16, 2}, 64},  // the least for two lanes
        {"clave larga de prueba", "otra sal", {2, 4 * 4 * 300, 4}, 100},  // 300 blocks a segment
        {"clave", "sal de 16 bytes.", {2, 1024, 12}, 32},  // more lanes than cores, maybe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.password << " t=" << c.cost.passes
                                        << " m=" << c.cost.kibibytes << " p=" << c.cost.lanes);
        const QByteArray password = QByteArray(c.password), salt = QByteArray(c.salt);
        const QByteArray expected = referenceTag(password, salt, c.cost, c.tagBytes).toHex();
        for (const auto form :
             {server::argon2id::Permutation::Widest, server::argon2id::Permutation::Portable})
            EXPECT_EQ(server::argon2id::tag(password, salt, c.cost, c.tagBytes, form).toHex(),
                      expected)
                << int(form);
    }
}

TEST(Argon2id, ReadsAndWritesTheStandardEncodedForm) {
    const Cost cost{2, 256, 4};
    const QByteArray ours = server::argon2id::encode("clave", cost);
    EXPECT_TRUE(QRegularExpression(
                    R"(^\$argon2id\$v=19\$m=256,t=2,p=4\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43}$)")
                    .match(QString(ours))
                    .hasMatch())
        << ours.constData();
    EXPECT_EQ(server::argon2id::costOf(ours), cost);
    EXPECT_EQ(argon2id_verify(ours.constData(), "clave", 5), ARGON2_OK);
    EXPECT_NE(argon2id_verify(ours.constData(), "clavE", 5), ARGON2_OK);

    char theirs[128];
    ASSERT_EQ(argon2id_hash_encoded(3, 128, 2, "clave", 5, "sal de 16 bytes.", 16, 24, theirs,
                                    sizeof theirs),
              ARGON2_OK);
    EXPECT_TRUE(server::argon2id::verify(theirs, "clave"));
    EXPECT_FALSE(server::argon2id::verify(theirs, "clave "));

    const QByteArray tag = ours.mid(ours.lastIndexOf('$'));
    for (const QByteArray& broken :
         {QByteArray(), ours.left(ours.size() - 1), QByteArray(ours).replace("p=4", "p=0"),
          QByteArray(ours).replace("m=256", "m=31"), QByteArray(ours).replace("v=19", "v=16"),
          QByteArray(ours).replace("argon2id", "argon2i"), QByteArray(ours).replace(tag, "$*")})
        EXPECT_FALSE(server::argon2id::verify(broken, "clave")) << broken.constData();
}

// What `pelvar-server user` and `demo` store, and every hash stored before: libsodium's of one
// lane, at its interactive level and at its least, and ours of eight lanes.
TEST(Passwords, NewHashesHave32LanesAndOldOnesStillHold) {
    const QString hash = server::hashPassword("clave-de-prueba");
    EXPECT_EQ(server::argon2id::costOf(hash.toLatin1()), (Cost{3, 64 * 1024, 32}))
        << hash.toStdString();

    ASSERT_GE(sodium_init(), 0);
    char interactive[crypto_pwhash_STRBYTES], least[crypto_pwhash_STRBYTES];
    ASSERT_EQ(
        crypto_pwhash_str(interactive, "clave-de-prueba", 15, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE),
        0);
    ASSERT_EQ(crypto_pwhash_str(least, "clave-de-prueba", 15, crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    EXPECT_EQ(QByteArray(interactive).left(31), "$argon2id$v=19$m=65536,t=2,p=1$");
    // libsodium, which checks the lanes one after another, takes the new hash too.
    EXPECT_EQ(crypto_pwhash_str_verify(hash.toLatin1().constData(), "clave-de-prueba", 15), 0);
    const auto ours = [](Cost cost) {
        return QString(server::argon2id::encode("clave-de-prueba", cost));
    };
    // Any hash below the cost of new ones is made again at the next log-in; a dearer one stays.
    for (const auto& [stored, old] :
         std::initializer_list<std::pair<QString, bool>>{{hash, false},
                                                         {ours({4, 64 * 1024, 32}), false},
                                                         {interactive, true},
                                                         {least, true},
                                                         {ours({3, 64 * 1024, 8}), true},
                                                         {ours({2, 64 * 1024, 32}), true},
                                                         {ours({3, 32 * 1024, 32}), true},
                                                         {ours({1, 32, 4}), true}}) {
        const server::Account account{.passwordHash = stored};
        EXPECT_TRUE(account.hasPassword("clave-de-prueba")) << stored.toStdString();
        EXPECT_FALSE(account.hasPassword("clave-de-prueba ")) << stored.toStdString();
        EXPECT_EQ(account.hasOldHash(), old) << stored.toStdString();
    }
}

}  // namespace
}  // namespace pelvar::test
