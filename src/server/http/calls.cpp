#include "server/http/calls.h"

#include <QScopeGuard>

#include "platform/remote/wire.h"

namespace pelvar::server {

HttpAnswer Calls::failure(int status, const QString& message) {
    return {status, message.toStdString(), "text/plain; charset=utf-8", {}};
}

HttpAnswer Calls::tooLarge(size_t limit) {
    return failure(wire::kTooLarge,
                   QString("Los datos enviados superan el máximo de %1 MB.").arg(limit >> 20));
}

HttpAnswer Calls::noSession() {
    return failure(wire::kNoSession, ApplicationServer::kNotLoggedIn);
}

HttpAnswer Calls::answer(const HttpCall& call) {
    try {
        HttpAnswer answer{wire::kOk, {}, wire::kContentType, {}};
        answer.body = result(call, sessions_.find(call.token), answer);
        return answer;
    } catch (const HttpAnswer& refusal) {
        return refusal;
    } catch (const wire::MalformedMessage& error) {
        return failure(wire::kMalformed, error.message());
    } catch (const DatabaseError& error) {
        return failure(wire::kRefusedByDatabase, error.message());
    } catch (const std::exception& error) {
        return failure(wire::kFailed, messageOf(error));
    }
}

std::string Calls::result(const HttpCall& call, const std::shared_ptr<Sessions::Client>& client,
                          HttpAnswer& answer) {
    if (call.path == wire::kHelloPath)
        return wire::kGreeting;
    if (call.path == wire::kLogOutPath) {
        sessions_.remove(call.token);
        return {};
    }

    wire::MethodCall method;
    if (call.path == wire::kCallPath) {
        method = wire::decode<wire::MethodCall>(call.body);
        if (sameName(method.method, QString(wire::kLoginMethod))) {
            sessions_.remove(call.token);
            return wire::encode(logIn(method, call.peer, answer));
        }
    }
    if (!client)
        throw noSession();

    const std::lock_guard lock(client->busy);
    AppServer& server = client->server;
    if (call.path == wire::kFetchPath)
        return wire::encode(server.fetch(wire::decode<Query>(call.body)));
    if (call.path == wire::kApplyPath)
        return wire::encode(server.apply(wire::decode<std::vector<Change>>(call.body)));
    if (call.path == wire::kCallPath)
        return wire::encode(server.call(method.method, method.in));
    throw wire::MalformedMessage();
}

MethodResult Calls::logIn(const wire::MethodCall& login, const std::string& peer,
                          HttpAnswer& answer) {
    loginSlots_.acquire();
    const auto release = qScopeGuard([this] { loginSlots_.release(); });
    const auto client = std::make_shared<Sessions::Client>(pool_);
    client->server.setPeerAddress(QString::fromStdString(peer));
    const MethodResult result = client->server.call(login.method, login.in);
    if (client->server.isLoggedIn())
        answer.token = sessions_.add(client);
    return result;
}

}  // namespace pelvar::server
