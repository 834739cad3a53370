/*
 * Turns a whole HTTP request into its answer. answer() looks up the session and hands over to
 * result(), which picks the action by path; exceptions come back to answer(), which maps them to a
 * status and passes database faults and reached limits to the operations log. A fetch may send
 * frames through AnswerParts while it still reads, and from then on a failure travels in the body.
 * A log-in builds a client of its own, which joins the shared sessions only once logged in.
 */
#include "server/http/calls.h"

#include <QScopeGuard>

#include "platform/remote/wire.h"
#include "server/apply_changes.h"
#include "server/engine/engines.h"
#include "server/operations_log.h"

namespace pelvar::server {
namespace {

// What the administrator hears of a failed call: the faults of the database, and the limits that
// a client reached. The text of an engine's failure holds no row's data.
void tellOf(const std::exception& error, const std::string& peer) {
    OperationsLog& log = operationsLog();
    const QString address = QString::fromStdString(peer);
    if (const auto* large = dynamic_cast<const ResultTooLarge*>(&error))
        return log.noteRepeated("result", address, "Límite alcanzado: " + large->message());
    const auto* failure = dynamic_cast<const EngineFailure*>(&error);
    if (!failure)
        return;
    switch (failure->failure) {
    case Failure::Unreachable: return log.databaseFailed(address, failure->message());
    // A full disk concerns the whole server, so it is noted under no address.
    case Failure::DiskFull: return log.noteRepeated("disk", {}, failure->message());
    case Failure::TimedOut:
    case Failure::Busy:
        // The failure's number is the key, so time-outs and busy refusals are noted apart.
        return log.noteRepeated(QString::number(int(failure->failure)), address,
                                "Límite alcanzado: " + failure->message());
    // The rest, Locked among them, reach the client but not this log.
    default: return;
    }
}

// The rows go as the database reads them, in frames, and the answer is the rest of them.
std::string fetch(ApplicationServer& server, const Query& query, AnswerParts& parts) {
    const RowSet rest = server.fetch(query, [&](RowSet rows) {
        // Must be read before send(), which sets started(); the part itself is made later, on
        // another thread.
        const bool first = !parts.started();
        // std::function needs a copyable callable, so the rows sit behind a shared pointer and are
        // not copied with it.
        parts.send([first, rows = std::make_shared<const RowSet>(std::move(rows))] {
            return (first ? wire::columnsFrame(*rows) : std::string()) + wire::rowsFrame(*rows);
        });
    });
    // The columns go exactly once. With two parts sent: columns and rows, then rows, then here
    // rows and the end; with none, all three frames are here.
    std::string answer = parts.started() ? std::string() : wire::columnsFrame(rest);
    answer += wire::rowsFrame(rest);
    answer += wire::endFrame();
    return answer;
}

}  // namespace

HttpAnswer Calls::failure(int status, const QString& message) {
    return {status, message.toStdString(), "text/plain; charset=utf-8", {}};
}

HttpAnswer Calls::tooLarge(size_t limit) {
    // Shifting by 20 gives whole MiB, rounded down: 67108864 becomes 64.
    return failure(wire::kTooLarge,
                   QString("Los datos enviados superan el máximo de %1 MB.").arg(limit >> 20));
}

HttpAnswer Calls::noSession() {
    return failure(wire::kNoSession, ApplicationServer::kNotLoggedIn);
}

HttpAnswer Calls::answer(const HttpCall& call, AnswerParts& parts) {
    // Once rows have gone, a failure can only be told in the last frame.
    const auto failed = [&](int status, const QString& message) {
        // The status has already gone as kOk, so the real one rides in the end frame, and only
        // this body is still sent.
        return parts.started()
                   ? HttpAnswer{wire::kOk, wire::endFrame(status, message), wire::kContentType, {}}
                   : failure(status, message);
    };
    try {
        HttpAnswer answer{wire::kOk, {}, wire::kContentType, {}};
        answer.body = result(call, sessions_.find(call.token), answer, parts);
        return answer;
    } catch (const HttpAnswer& refusal) {
        // Thrown by result() for a missing session, before any part can have gone.
        return refusal;
    } catch (const wire::MalformedMessage& error) {
        return failed(wire::kMalformed, error.message());
    } catch (const OutcomeUnknown& error) {
        operationsLog().databaseFailed(QString::fromStdString(call.peer), error.message());
        return failed(wire::kOutcomeUnknown, error.message());
    } catch (const DatabaseError& error) {
        tellOf(error, call.peer);
        return failed(wire::kRefusedByDatabase, error.message());
    } catch (const std::exception& error) {
        tellOf(error, call.peer);
        return failed(wire::kFailed, messageOf(error));
    }
}

std::string Calls::result(const HttpCall& call, const std::shared_ptr<Sessions::Client>& client,
                          HttpAnswer& answer, AnswerParts& parts) {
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
            // Comes before the attempt, so a refused log-in also ends the session the token had.
            sessions_.remove(call.token);
            return wire::encode(logIn(method, call.peer, answer));
        }
    }
    // Greeting, log-out and log-in have returned by now; the rest needs a session.
    if (!client)
        throw noSession();

    // Held until the call ends, a fetch's parts included, so calls of one session never overlap on
    // its server.
    const std::lock_guard lock(client->busy);
    ApplicationServer& server = client->server;
    if (call.path == wire::kFetchPath)
        return fetch(server, wire::decode<Query>(call.body), parts);
    if (call.path == wire::kApplyPath)
        return wire::encode(
            server.apply(wire::decode<std::vector<Change>>(call.body),
                         {QString::fromStdString(call.applyIdentity), call.applyAgain}));
    if (call.path == wire::kCallPath)
        return wire::encode(server.call(method.method, method.in));
    // An unknown path is answered as malformed.
    throw wire::MalformedMessage();
}

MethodResult Calls::logIn(const wire::MethodCall& login, const std::string& peer,
                          HttpAnswer& answer) {
    // A fifth log-in blocks its thread here until one of four ends; the guard gives the slot back
    // on a throw too.
    loginSlots_.acquire();
    const auto release = qScopeGuard([this] { loginSlots_.release(); });
    const auto client = std::make_shared<Sessions::Client>(pool_);
    client->server.setPeerAddress(QString::fromStdString(peer));
    const MethodResult result = client->server.call(login.method, login.in);
    // Without a log-in no token is set and the client is dropped on return, but the result still
    // goes back.
    if (client->server.isLoggedIn())
        answer.token = sessions_.add(client);
    return result;
}

}  // namespace pelvar::server
