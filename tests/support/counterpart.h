// Servers that a test starts on loopback. Each prints its URL on its first line once it listens,
// and is killed with its object.
#pragma once

#include <QProcess>

#include "support/testing.h"

namespace pelvar::test {

class Listener {
public:
    Listener(const QString& program, const QStringList& arguments) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, arguments);
        while (!process_.canReadLine() && process_.waitForReadyRead()) {
        }
        url = QString::fromUtf8(process_.readLine()).trimmed();
        address = url.section("://", 1);
    }
    ~Listener() { stop(); }

    void stop() {
        process_.kill();
        process_.waitForFinished();
    }

    QString url;
    QString address;  // the URL without its scheme

private:
    QProcess process_;
};

// A Python script under tests/, which may import the modules in tests/support. It keeps the
// machine's own clock, even where the suite runs with the clock moved (LD_PRELOAD).
class Counterpart : public Listener {
public:
    explicit Counterpart(const QString& script, const QStringList& arguments = {})
        : Listener("env", QStringList{"-u", "LD_PRELOAD", "PYTHONPATH=" + sourcePath("support"),
                                      kPython, "-B", sourcePath(script)} +
                              arguments) {
        EXPECT_FALSE(url.isEmpty()) << script.toStdString() << " did not start";
    }
};

}  // namespace pelvar::test
