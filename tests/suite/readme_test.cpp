// The README's commands for several users, run as they are written, from the clone: only what is
// the reader's own (the database, the address, the certificate) is the test's.
#include <sys/prctl.h>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "platform/system/files.h"
#include "platform/system/settings.h"
#include "server/program.h"
#include "support/test_server.h"

namespace pelvar::test {
namespace {

// The lines of the shell blocks of the README's section, without their comments.
std::vector<QStringList> blocksOf(const QString& section) {
    const QString readme = QString::fromUtf8(readFile(QT_TESTCASE_SOURCEDIR "/../../README.md"));
    const QString text = readme.section("## " + section + '\n', 1).section("\n## ", 0, 0);
    std::vector<QStringList> blocks;
    static const QRegularExpression block("```sh\n(.*?)```",
                                          QRegularExpression::DotMatchesEverythingOption);
    for (const auto& match : block.globalMatch(text)) {
        QStringList lines;
        for (const QString& line : match.captured(1).split('\n', Qt::SkipEmptyParts))
            lines << line.section(" #", 0, 0).trimmed();
        blocks.push_back(lines);
    }
    return blocks;
}

struct Command {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};

// The words of a line of the README, with the values that the reader would put in his own, and
// with the NAME=value words at its front taken into the environment.
QStringList wordsOf(QString line, const std::map<QString, QString>& own,
                    QProcessEnvironment& environment) {
    for (const auto& [written, replaced] : own)
        line.replace(written, replaced);
    QStringList words = QProcess::splitCommand(line);
    while (!words.isEmpty() && words.front().contains('=')) {
        const QString assignment = words.takeFirst();
        environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
    }
    return words;
}

// As the clone lays the programs out: in the build folder of the tests' own preset.
Command commandOf(const QString& line, QProcessEnvironment environment,
                  const std::map<QString, QString>& own) {
    QStringList words = wordsOf(line, own, environment);
    const QString clone = QDir(QT_TESTCASE_SOURCEDIR "/../..").canonicalPath();
    const QString built = QDir(clone).relativeFilePath(moduleDirectory());
    EXPECT_TRUE(words.value(0).startsWith("build/release/bin/")) << line.toStdString();
    const QString program = clone + '/' + words.takeFirst().replace("build/release/bin", built);
    return {program, words, environment};
}

// Its output with its errors, unless they are a log of their own.
void start(QProcess& process, const Command& command,
           QProcess::ProcessChannelMode channels = QProcess::MergedChannels) {
    process.setProcessEnvironment(command.environment);
    process.setProcessChannelMode(channels);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.setWorkingDirectory(QDir(QT_TESTCASE_SOURCEDIR "/../..").canonicalPath());
    process.start(command.program, command.arguments);
}

TEST(Readme, TheCommandsForSeveralUsersRunAsWritten) {
    const std::vector<QStringList> blocks = blocksOf("Several users");
    ASSERT_EQ(blocks.size(), 2u);
    const QString certificate = scratchPath("cert.pem");
    std::map<QString, QString> own = {
        {"postgresql:///pelvar", scratchPath("varios.db")},
        {"0.0.0.0:8211", "127.0.0.1:0"},
        {"cert.pem", certificate},
        {"key.pem", makeCertificate(certificate)},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PELVAR_PASSWORD", TestServer::kPassword);
    environment.insert("PELVAR_HOME", scratchPath("casa"));

    QProcess server;
    for (const QString& line : blocks[0]) {
        if (line.startsWith("export ")) {
            wordsOf(line.mid(7), own, environment);
            continue;
        }
        const Command command = commandOf(line, environment, own);
        if (command.arguments.value(0) == "serve")
            break;
        QProcess finished;
        start(finished, command);
        ASSERT_TRUE(finished.waitForFinished(60'000));
        EXPECT_EQ(finished.exitCode(), 0)
            << line.toStdString() << ": " << finished.readAll().toStdString();
    }
    start(server, commandOf(blocks[0].last(), environment, own), QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine(); }, 60'000));
    const QString listening = QString::fromUtf8(server.readLine()).trimmed();
    ASSERT_TRUE(listening.startsWith("Atendiendo en https://")) << listening.toStdString();
    own["host:8211"] = listening.section("://", 1);

    // The desk logs ANA in, who empties the session's hand-off.
    setRegistryValue("CoSymUndoAsq", "HqdPmlU", "sin leer");
    Command desk = commandOf(blocks[1].value(0), environment, own);
    desk.arguments << "--user"
                   << "ANA";
    desk.environment.remove("PELVAR_DATABASE");
    desk.environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess menu;
    start(menu, desk);
    EXPECT_TRUE(
        QTest::qWaitFor([] { return registryValue("CoSymUndoAsq", "HqdPmlU").isEmpty(); }, 60'000))
        << menu.readAll().toStdString();
    EXPECT_EQ(menu.state(), QProcess::Running);
    menu.kill();
    menu.waitForFinished();
    server.kill();
    server.waitForFinished();
}

}  // namespace
}  // namespace pelvar::test
