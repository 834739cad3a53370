#include "platform/system/machine.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <QSysInfo>
#include <cstdio>
#include <fstream>

namespace pelvar::machine {
namespace {

QStringList resolveHostName() {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answer = nullptr;
    if (getaddrinfo(QSysInfo::machineHostName().toUtf8(), nullptr, &hints, &answer) != 0)
        return {"127.0.0.1"};
    QStringList found;
    for (const addrinfo* entry = answer; entry; entry = entry->ai_next)
        found << inet_ntoa(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr);
    freeaddrinfo(answer);
    return found;
}

}  // namespace

QString name() {
    return qEnvironmentVariable("COMPUTERNAME", QSysInfo::machineHostName());
}

QStringList addresses() {
    static const QStringList resolved = resolveHostName();  // a slow resolver is asked only once
    return resolved;
}

QString userName() {
    const passwd* user = getpwuid(getuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

Memory memory() {
    qint64 total = 0;
    qint64 available = 0;
    std::ifstream figures("/proc/meminfo");
    for (std::string line; std::getline(figures, line);) {
        std::sscanf(line.c_str(), "MemTotal: %lld", &total);
        std::sscanf(line.c_str(), "MemAvailable: %lld", &available);
    }
    return {total, total > 0 ? int(100 * (total - available) / total) : 0};
}

}  // namespace pelvar::machine
