// The calls of AppServer as they arrive over HTTP, whole, and their answers: the service without
// its transport.
#pragma once

#include <functional>
#include <semaphore>
#include <string>

#include "platform/remote/wire.h"
#include "server/http/sessions.h"

namespace pelvar::server {

struct HttpCall {
    std::string path;
    std::string token;
    std::string body;
    std::string peer;           // the client's address
    std::string applyIdentity;  // of the changes of an apply, when the client gives one
    bool applyAgain = false;    // which it sends once more
};

struct HttpAnswer {
    int status;
    std::string body;
    std::string contentType;
    std::string token;  // of a session that the call opened
};

// Where the body of an answer goes in parts while the rest is still being made. Once a part has
// gone, the answer's status is kOk, and what the call returns is the rest of its body.
class AnswerParts {
public:
    virtual ~AnswerParts() = default;

    bool started() const { return started_; }
    // The part is made where it is sent, so that making it holds up nothing else. Throws when the
    // client no longer takes the answer.
    void send(std::function<std::string()> part) {
        started_ = true;
        deliver(std::move(part));
    }

private:
    virtual void deliver(std::function<std::string()> part) = 0;

    bool started_ = false;
};

class Calls {
public:
    Calls(std::shared_ptr<ConnectionPool> pool, std::chrono::seconds sessionIdle)
        : pool_(std::move(pool)), sessions_(sessionIdle) {}

    // Whether the token is that of a session.
    bool knows(const std::string& token) { return sessions_.find(token) != nullptr; }
    // The code of the session's user; empty when the token is none.
    QString userOf(const std::string& token) {
        const auto client = sessions_.find(token);
        return client ? client->server.userCode() : QString();
    }
    // The rows of a fetch go in parts as the database reads them.
    HttpAnswer answer(const HttpCall& call, AnswerParts& parts);
    void expireSessions() { sessions_.expire(); }

    static HttpAnswer failure(int status, const QString& message);
    static HttpAnswer tooLarge(size_t limit);
    static HttpAnswer noSession();

private:
    std::string result(const HttpCall& call, const std::shared_ptr<Sessions::Client>& client,
                       HttpAnswer& answer, AnswerParts& parts);
    MethodResult logIn(const wire::MethodCall& login, const std::string& peer, HttpAnswer& answer);

    static constexpr int kLoginsAtOnce = 4;  // checking a password takes 64 MiB

    std::shared_ptr<ConnectionPool> pool_;
    Sessions sessions_;
    std::counting_semaphore<kLoginsAtOnce> loginSlots_{kLoginsAtOnce};
};

}  // namespace pelvar::server
