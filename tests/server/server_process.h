// pelvar-server serving on its own, for tests that read what it tells the administrator on its
// standard error, or that start it before its database.
#pragma once

#include <sys/prctl.h>

#include <QProcess>
#include <csignal>

#include "server/program.h"

namespace pelvar::test {

class ServerProcess {
public:
    // With PELVAR_DATABASE and any further settings, by the names of their variables. `launcher`
    // is a command that runs the server, given as its last arguments.
    explicit ServerProcess(const QString& database,
                           std::initializer_list<std::pair<QString, QString>> settings = {},
                           QStringList launcher = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELVAR_DATABASE", database);
        for (const auto& [name, value] : settings)
            environment.insert(name, value);
        process_.setProcessEnvironment(environment);
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        launcher << serverProgram() << "serve"
                 << "--listen"
                 << "127.0.0.1:0";
        process_.start(launcher.takeFirst(), launcher);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        process_.kill();
        process_.waitForFinished();
    }

    // Where it serves, once it says so; empty when it ends or the time is up first.
    QString address(std::chrono::milliseconds patience = std::chrono::seconds(30)) {
        process_.setReadChannel(QProcess::StandardOutput);
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!process_.canReadLine() && process_.waitForReadyRead(left(end))) {
        }
        return QString::fromUtf8(process_.readLine()).trimmed().section("://", 1);
    }

    // The next line of its log that holds the text, after those found before; empty when none
    // comes in time.
    QString logLine(const QString& text,
                    std::chrono::milliseconds patience = std::chrono::seconds(30)) {
        process_.setReadChannel(QProcess::StandardError);
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                log_ << line;
                if (line.contains(text))
                    return line;
            }
            if (!process_.waitForReadyRead(left(end)))
                return {};
        }
    }

    // Every line read so far, whatever it holds.
    const QStringList& log() const { return log_; }

    // Asks it to stop as the system would, and returns its exit status.
    int stop() {
        ::kill(pid_t(process_.processId()), SIGTERM);
        process_.waitForFinished(30'000);
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    int processId() const { return int(process_.processId()); }

private:
    static int left(std::chrono::steady_clock::time_point end) {
        return int(std::max<qint64>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                           end - std::chrono::steady_clock::now())
                                           .count()));
    }

    QProcess process_;
    QStringList log_;
};

}  // namespace pelvar::test
