// The mechanisms' steps against the examples and test vectors that their RFCs publish.
#include "platform/net/sasl.h"

#include <gmock/gmock.h>

#include "platform/net/one_time_password.h"
#include "support/testing.h"

namespace pelvar::test {
namespace {

TEST(Sasl, Md4GivesTheDigestsOfItsRfc) {  // RFC 1320, appendix A.5
    // The last two messages reach past one 64-byte block: 62 letters and digits leave no room for
    // the padding and length, and the 80 digits overflow it by themselves.
    const std::pair<QByteArray, const char*> suite[] = {
        {"", "31d6cfe0d16ae931b73c59d7e0c089c0"},
        {"a", "bde52cb31de33e46245e05fbdbd6fb24"},
        {"abc", "a448017aaf21d8525fc10ae87aa6729d"},
        {"message digest", "d9130a8164549fe818874806e1c7014b"},
        {"abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "043f8582f241db351ce627e153e7f0e4"},
        {QByteArray("1234567890").repeated(8), "e33b4ddc9c38f2199c3e7b164fcc0536"},
    };
    for (const auto& [message, digest] : suite)
        EXPECT_EQ(QCryptographicHash::hash(message, QCryptographicHash::Md4).toHex(), digest)
            << message.constData();
}

TEST(Sasl, OneTimePasswordsAreThoseOfTheRfc) {  // RFC 2289, appendix C
    // The count says how many further times the first hash is applied, so 0 is the seed and
    // passphrase hashed once. The seed's case does not matter: MD4 with "TeSt" at 99 gives the
    // same eight bytes as the S/KEY check below gets from "test".
    const struct {
        const char *algorithm, *passphrase, *seed;
        int count;
        const char* password;
    } vectors[] = {
        {"md4", "This is a test.", "TeSt", 0, "hex:d1854218ebbb0b51"},
        {"md4", "This is a test.", "TeSt", 1, "hex:63473ef01cd0b444"},
        {"md4", "This is a test.", "TeSt", 99, "hex:c5e612776e6c237a"},
        {"md4", "AbCdEfGhIjK", "alpha1", 0, "hex:50076f47eb1ade4e"},
        {"md5", "This is a test.", "TeSt", 0, "hex:9e876134d90499dd"},
        {"md5", "This is a test.", "TeSt", 1, "hex:7965e05436f5029f"},
        {"md5", "This is a test.", "TeSt", 99, "hex:50fe1962c4965880"},
        {"md5", "AbCdEfGhIjK", "alpha1", 0, "hex:87066dd9644bf206"},
        {"sha1", "This is a test.", "TeSt", 0, "hex:bb9e6ae1979d8ff4"},
        {"sha1", "This is a test.", "TeSt", 1, "hex:63d936639734385b"},
        {"sha1", "This is a test.", "TeSt", 99, "hex:87fec7768b73ccf9"},
        {"sha1", "AbCdEfGhIjK", "alpha1", 0, "hex:ad85f658ebe383c9"},
    };
    for (const auto& [algorithm, passphrase, seed, count, password] : vectors) {
        // Each arg() fills the lowest-numbered marker left, so the order of the calls matters. The
        // result reads like "otp-md5 99 TeSt ext".
        const QByteArray challenge =
            QString("otp-%1 %2 %3 ext").arg(algorithm).arg(count).arg(seed).toLatin1();
        EXPECT_EQ(otpResponse(challenge, passphrase), password) << challenge.constData();
    }
    // S/KEY is OTP's MD4, with the password as eight bytes.
    EXPECT_EQ(skeyResponse("99 test", "This is a test.").toHex(), "c5e612776e6c237a");

    // In turn: an unknown algorithm, a count that is no number, a missing seed and a negative
    // count. All must end in the same error, and no response is computed.
    for (const char* nonsense : {"otp-md2 5 seed", "otp-md5 x seed", "otp-md5 7", "otp-md5 -1 s"})
        EXPECT_EQ(errorOf([&] { otpResponse(nonsense, "clave"); }),
                  "El servidor envió un desafío de OTP que no se entiende.");
}

TEST(Sasl, CramMd5AnswersTheRfcExample) {  // RFC 2195, section 2
    // The answer is the user name, a blank and the HMAC-MD5 of the challenge in hexadecimal, keyed
    // with the password. The angle brackets are part of the challenge and go into the digest.
    EXPECT_EQ(cramResponse("CRAM-MD5", {"tim", "tanstaaftanstaaf"},
                           "<1896.697170952@postoffice.reston.mci.net>"),
              "tim b913a602c7eda7a495b4e6e7334d3890");
}

TEST(Sasl, DigestMd5AnswersTheRfcExample) {  // RFC 2831, section 4
    // The client's nonce is passed in, so the result can be compared with a fixed text. The call
    // returns both the response to send and the proof to expect from the server, since both derive
    // from the same nonces and password.
    const auto [response, proof] = digestMd5Response(
        "realm=\"elwood.innosoft.com\",nonce=\"OA6MG9tEQGm2hh\",qop=\"auth\",algorithm=md5-sess,"
        "charset=utf-8",
        {"chris", "secret"}, "imap/elwood.innosoft.com", "OA6MHXh6VqTrRk");
    EXPECT_EQ(response,
              "charset=utf-8,username=\"chris\",realm=\"elwood.innosoft.com\","
              "nonce=\"OA6MG9tEQGm2hh\",nc=00000001,cnonce=\"OA6MHXh6VqTrRk\","
              "digest-uri=\"imap/elwood.innosoft.com\",response=d388dad90d4bbd760a152321f2143af7,"
              "qop=auth");
    // This is the value a server must send back as rspauth.
    EXPECT_EQ(proof, "ea40f60335c427b5527b84dbabcdfffd");

    // The server proves that it knows the password too, or the log-in stops.
    const SaslMechanism digest = saslMechanism("DIGEST-MD5", {"chris", "secret"}, "smtp/h");
    // The server speaks first in this mechanism, so there is nothing to send along with the
    // command that opens it.
    EXPECT_FALSE(digest.initialResponse);
    // The first call answers the challenge and the next one checks the server's proof, so the
    // object carries state and the order counts. A challenge without realm or qop is accepted.
    EXPECT_THAT(digest.respond("nonce=\"n\",algorithm=md5-sess").toStdString(),
                testing::HasSubstr("digest-uri=\"smtp/h\""));
    // The proof is the one from the example above. It belongs to other nonces and another address,
    // so it cannot match this exchange.
    EXPECT_EQ(errorOf([&] { digest.respond("rspauth=ea40f60335c427b5527b84dbabcdfffd"); }),
              "El servidor de correo no demostró conocer la clave del buzón.");

    // In turn: an algorithm other than md5-sess, no nonce, a qop list without plain auth, and a
    // quote that is never closed. Naming the challenge in the failure tells which of them got
    // through.
    for (const char* nonsense : {"nonce=\"n\",algorithm=md5", "realm=\"r\",algorithm=md5-sess",
                                 "nonce=\"n\",qop=\"auth-int\",algorithm=md5-sess", "nonce=\"n"})
        EXPECT_EQ(errorOf([&] {
                      digestMd5Response(nonsense, {"chris", "secret"}, "smtp/h", "c");
                  }),
                  "El servidor envió un desafío de DIGEST-MD5 que no se entiende.")
            << nonsense;
}

}  // namespace
}  // namespace pelvar::test
