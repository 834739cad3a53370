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

// Writes a self-signed certificate for 127.0.0.1, and returns the path of its key.
inline QString makeCertificate(const QString& certificate) {
    const QString key = certificate + ".key";
    runProgram("openssl",
               {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=prueba", "-addext",
                "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    return key;
}

inline QString serverProgram() {
    return moduleDirectory() + "/pelvar-server";
}

inline Outcome pelvarServer(const QString& arguments) {
    return runProgram(serverProgram(), QProcess::splitCommand(arguments));
}

}  // namespace pelvar::test
