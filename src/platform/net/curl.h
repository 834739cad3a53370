// One libcurl handle, for a client of any protocol. It keeps its connection between transfers,
// verifies certificates, and never waits for ever.
#pragma once

#include <curl/curl.h>

#include <QStringList>
#include <chrono>
#include <memory>

#include "platform/core/error.h"

namespace pelvar {

class NetworkError : public Error {
public:
    NetworkError(QString message, CURLcode code) : Error(std::move(message)), code_(code) {}

    CURLcode code() const { return code_; }

private:
    CURLcode code_;
};

class Curl {
public:
    Curl();

    // Forgets the options of the last transfer. Only the protocols named ("http,https") are
    // spoken, and the transfer fails when nothing moves for as long as the patience.
    void prepare(const QString& url, const char* protocols, std::chrono::seconds patience);

    // Numbers must be given as long or curl_off_t, as the option asks.
    template <class Argument>
    void set(CURLoption option, Argument argument) {
        check(curl_easy_setopt(handle_.get(), option, argument));
    }
    void set(CURLoption option, const QString& text) { set(option, text.toUtf8().constData()); }
    void set(CURLoption option, const QStringList& lines);
    // Trusts the certificates in that file in place of the system's, unless its name is empty.
    void trustOnly(const QString& certificates);

    // Returns what was received, unless a write function of the caller's took it. Throws
    // NetworkError, whose Spanish text never holds a password.
    QByteArray perform();

    long number(CURLINFO info) const;
    CURL* handle() const { return handle_.get(); }

    // Throws NetworkError for anything but CURLE_OK, with the given explanation or else libcurl's.
    void check(CURLcode code, const QString& explanation = {}) const;

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_;
    std::vector<std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>> lists_;
    QString url_;
    QString host_;  // of url_
    QByteArray received_;
};

}  // namespace pelvar
