/*
 * Feeds translate() with statements built at run time instead of written by hand: random runs of
 * tokens for both engines, then three very long statements for PostgreSQL. The first test takes
 * either a translation or a DatabaseError and inspects the text that comes out. The second bounds
 * only the time, whatever the outcome.
 */
#include <QElapsedTimer>
#include <random>

#include "server/statements/dialect.h"
#include "support/testing.h"

namespace pelvar::server {
namespace {

TEST(Statements, AnyJumbleOfTokensIsTranslatedOrRefused) {
    const QStringList starts{"SELECT", "UPDATE NM_ZELVO", "DELETE NM_ZELVO",
                             "INSERT INTO NM_ZELVO"};
    const QStringList pieces =
        QString(
            "( ) ( ) , . * = - / FROM NM_ZELVO PR COD_EMPL FEC_DIS1 NRO_CONT SET VALUES IN NOT "
            "LIKE "
            "BETWEEN AND UPPER MAX ORDER BY AS E :P 1 '1/2/2024' {IF ORA} {FI}")
            .split(' ');
    // Default-constructed, so it starts from the standard's fixed seed: each run draws the same
    // numbers, and a failure can be met again.
    std::mt19937 random;
    int translated = 0;
    for (int round = 0; round < 30'000; ++round) {
        QString text = starts[random() % starts.size()];
        for (int left = int(random() % 12); left > 0; --left)
            text += ' ' + pieces[random() % pieces.size()];
        try {
            const Dialect dialect{round % 2 ? Engine::SQLite : Engine::PostgreSQL, "dd/MM/yyyy"};
            const QString native = translate(ClientStatement(text), {{"P", 1}}, dialect).text;
            // The pieces hold -, /, * and E apart by spaces. Written out with no space, - - would
            // open a comment and E '1/2/2024' would become an escape string.
            ASSERT_FALSE(native.contains("--") || native.contains("/*") || native.contains("E'"))
                << text.toStdString();
            ++translated;
        } catch (const DatabaseError&) {
        }
    }
    // Keeps the loop from passing by refusing nearly everything, which would leave the check above
    // with few texts to look at.
    EXPECT_GT(translated, 3000);
}

// Checking and writing out must stay linear in the statement's length: a quadratic step takes
// minutes over these, long before any database limit applies.
TEST(Statements, LongListsAreAnsweredAtOnce) {
    QStringList values, numbers;
    for (int i = 0; i < 8'000; ++i)
        values << QString::number(i % 10);
    for (int i = 0; i < 320'000; ++i)
        numbers << QString::number(i);
    const Dialect dialect{Engine::PostgreSQL, "dd/MM/yyyy"};
    for (const QString& text :
         {"INSERT INTO NM_ZELVO VALUES (" + values.join(", ") + ")",
          "SELECT RMT_VACA FROM NM_ZELVO WHERE RMT_VACA IN (" + numbers.join(",") + ")",
          "SELECT RMT_VACA FROM NM_ZELVO WHERE " + QString("(").repeated(30'000) + "1" +
              QString(")").repeated(30'000) + " = 1"}) {
        QElapsedTimer timer;
        timer.start();
        // The message is dropped, since a refusal within the time is as good as a translation.
        test::errorOf([&] { translate(ClientStatement(text), {}, dialect); });
        EXPECT_LT(timer.elapsed(), 5'000) << text.left(40).toStdString();
    }
}

}  // namespace
}  // namespace pelvar::server
