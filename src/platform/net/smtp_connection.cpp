/*
 * Sends SMTP commands and puts their replies together over libcurl's raw send and receive. A
 * command goes out through the write loop, then its reply is read line by line from a buffer that
 * outlives the call, so bytes received past one line serve the next. When libcurl reports that it
 * would block, either direction waits on the socket and tries again.
 */
#include "platform/net/smtp_connection.h"

#include <poll.h>

namespace pelvar {
namespace {

// A server that talks on and on is not a mail server.
constexpr qsizetype kLongestLine = 64 * 1024;
constexpr int kMostLines = 1000;

}  // namespace

SmtpReply SmtpConnection::command(const QByteArray& line) {
    write(line + "\r\n");
    return read();
}

void SmtpConnection::write(const QByteArray& bytes) {
    for (qsizetype sent = 0; sent < bytes.size();) {
        size_t now = 0;
        const CURLcode code = curl_easy_send(curl_.handle(), bytes.constData() + sent,
                                             size_t(bytes.size() - sent), &now);
        if (code == CURLE_AGAIN)
            waitFor(false);
        else
            curl_.check(code);
        // After CURLE_AGAIN this adds zero, so the same bytes are offered again; a partial send
        // advances by what was taken.
        sent += qsizetype(now);
    }
}

SmtpReply SmtpConnection::read() {
    SmtpReply reply;
    for (int count = 0; count < kMostLines; ++count) {
        const QByteArray line = readLine();
        bool isNumber = false;
        const int code = line.left(3).toInt(&isNumber);
        // The lines of one reply repeat its code: "250-SIZE" and "250 OK" belong together, while
        // "250-SIZE" and "354 Go" are an error.
        if (!isNumber || (line.size() > 3 && line[3] != ' ' && line[3] != '-') ||
            (reply.code != 0 && code != reply.code))
            curl_.check(CURLE_WEIRD_SERVER_REPLY, "respondió algo que no es SMTP");
        reply.code = code;
        reply.lines << line.mid(4);
        // A hyphen announces more lines; a space or a bare code ends the reply.
        if (line.size() <= 3 || line[3] == ' ')
            return reply;
    }
    curl_.check(CURLE_WEIRD_SERVER_REPLY, "respondió algo que no es SMTP");
    return reply;
}

QByteArray SmtpConnection::readLine() {
    for (;;) {
        if (const qsizetype end = received_.indexOf("\r\n"); end >= 0) {
            QByteArray line = received_.left(end);
            received_.remove(0, end + 2);
            return line;
        }
        if (received_.size() > kLongestLine)
            curl_.check(CURLE_WEIRD_SERVER_REPLY, "respondió algo que no es SMTP");
        char bytes[4096];
        size_t count = 0;
        // Success with zero bytes means that the server closed the connection.
        const CURLcode code = curl_easy_recv(curl_.handle(), bytes, sizeof bytes, &count);
        if (code == CURLE_AGAIN)
            waitFor(true);
        else if (code != CURLE_OK || count == 0)
            curl_.check(code == CURLE_OK ? CURLE_RECV_ERROR : code);
        received_.append(bytes, qsizetype(count));
    }
}

void SmtpConnection::waitFor(bool reading) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    curl_.check(curl_easy_getinfo(curl_.handle(), CURLINFO_ACTIVESOCKET, &socket));
    pollfd watched{.fd = socket, .events = short(reading ? POLLIN : POLLOUT), .revents = 0};
    // The patience covers one wait, not the whole reply. An interrupted poll returns as if ready,
    // and the caller's loop tries again.
    const int ready = poll(&watched, 1, int(std::chrono::milliseconds(patience_).count()));
    if (ready == 0)
        curl_.check(CURLE_OPERATION_TIMEDOUT);
    if (ready < 0 && errno != EINTR)
        curl_.check(reading ? CURLE_RECV_ERROR : CURLE_SEND_ERROR);
}

}  // namespace pelvar
