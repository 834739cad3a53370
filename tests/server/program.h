// Running pelvar-server and other programs from a test.
#pragma once

#include <QProcess>

#include "platform/system/library.h"
#include "support/counterpart.h"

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

}  // namespace pelvar::test
