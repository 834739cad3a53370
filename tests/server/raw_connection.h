// A bare TCP connection to the server, for clients that misbehave as no real client would:
// silent, slow, or claiming more than they send.
#pragma once

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>
#include <chrono>
#include <string>

#include "platform/core/error.h"

namespace pelvar::test {

class RawConnection {
public:
    // From another loopback address, a client may stand for another computer.
    explicit RawConnection(const QString& address, const char* from = "127.0.0.1")
        : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in source{.sin_family = AF_INET};
        inet_pton(AF_INET, from, &source.sin_addr);
        sockaddr_in target{.sin_family = AF_INET,
                           .sin_port = htons(address.section(':', 1).toUShort())};
        inet_pton(AF_INET, address.section(':', 0, 0).toLatin1().constData(), &target.sin_addr);
        if (bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            connect(socket_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0)
            throw Error(QString("Cannot connect from %1 to %2").arg(from, address));
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { ::close(socket_); }

    // False once the server has closed the connection.
    bool send(std::string_view bytes) {
        return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }

    // What arrives before the server closes the connection, or the time is up.
    std::string receive(std::chrono::milliseconds patience) {
        std::string received;
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!closed_ && waitForData(end)) {
            char bytes[4096];
            const ssize_t count = recv(socket_, bytes, sizeof bytes, 0);
            closed_ = count <= 0;
            received.append(bytes, std::max<ssize_t>(count, 0));
        }
        return received;
    }

    // Whether something arrives within that time, which stays to be received.
    bool hasDataWithin(std::chrono::milliseconds patience) const {
        return waitForData(std::chrono::steady_clock::now() + patience);
    }

    // Whether the server closes it within that time.
    bool closesWithin(std::chrono::milliseconds patience) {
        receive(patience);
        return closed_;
    }

private:
    bool waitForData(std::chrono::steady_clock::time_point end) const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd watched{.fd = socket_, .events = POLLIN};
        return left.count() > 0 && poll(&watched, 1, int(left.count())) > 0;
    }

    int socket_;
    bool closed_ = false;
};

// The start of a POST, up to the end of its header. The server closes the connection after its
// answer.
inline std::string postHeader(const std::string& path, const std::string& token,
                              const std::string& length = "0") {
    return "POST " + path +
           " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nPelvar-Session: " + token +
           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + length + "\r\n\r\n";
}

// "413" of "HTTP/1.1 413 Payload Too Large…"; empty when no answer came.
inline std::string statusOf(const std::string& answer) {
    return answer.substr(0, 12).substr(std::min<size_t>(9, answer.size()), 3);
}

inline std::string bodyOf(const std::string& answer) {
    const size_t start = answer.find("\r\n\r\n");
    return start == std::string::npos ? std::string() : answer.substr(start + 4);
}

// The chunks of a body sent in parts, joined; as far as they came whole.
inline std::string unchunked(std::string_view body) {
    std::string joined;
    for (size_t at = 0;;) {
        const size_t line = body.find("\r\n", at);
        if (line == std::string_view::npos)
            return joined;
        const size_t size = std::stoul(std::string(body.substr(at, line - at)), nullptr, 16);
        if (size == 0 || line + 2 + size > body.size())
            return joined;
        joined.append(body.substr(line + 2, size));
        at = line + 2 + size + 2;
    }
}

}  // namespace pelvar::test
