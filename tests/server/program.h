// Running pelvar-server and other programs from a test.
#pragma once

#include <QProcess>

#include "platform/system/library.h"

namespace pelvar::test {

struct Outcome {
    int status;
    QString output;  // both streams
};

inline Outcome runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(120'000);
    return {process.exitCode(), QString::fromUtf8(process.readAll()).trimmed()};
}

inline QString serverProgram() {
    return moduleDirectory() + "/pelvar-server";
}

inline Outcome pelvarServer(const QString& arguments) {
    return runProgram(serverProgram(), QProcess::splitCommand(arguments));
}

// A program that prints its URL on its first line, and is killed with this object.
class Listener {
public:
    Listener(const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        while (!process_.canReadLine() && process_.waitForReadyRead()) {
        }
        address = QString::fromUtf8(process_.readLine()).trimmed().section("://", 1);
    }
    ~Listener() {
        process_.kill();
        process_.waitForFinished();
    }

    QString address;

private:
    QProcess process_;
};

}  // namespace pelvar::test
