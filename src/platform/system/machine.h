// Who and where the program is running.
#pragma once

#include <QStringList>

namespace pelvar::machine {

// COMPUTERNAME when it is set, or else the host name.
QString name();

// The IPv4 addresses that the host name resolves to; 127.0.0.1 when there is none.
QStringList addresses();

// The login name of the desktop user; empty when it cannot be read.
QString userName();

struct Memory {
    qint64 kilobytes = 0;
    int percentInUse = 0;
};
Memory memory();

}  // namespace pelvar::machine
