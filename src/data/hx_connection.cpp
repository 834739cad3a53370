/*
 * The class GUID decides whether the server is a local DLL or a remote one, and method calls then
 * go through call. With callAhead, a second thread connects and makes the first calls, and hands
 * everything over through a future. No lock is needed, because that thread works only on its own
 * copies and settle moves the result into the members on the caller's side. After that, call gives
 * out the stored answers in order for as long as the calls match.
 */
#include "data/hx_connection.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar {
namespace {

constexpr ServerClass kKnownClasses[] = {kRemoteServerClass, kLocalServerClass};

QUuid guidOf(const ServerClass& serverClass) {
    return QUuid::fromString(QStringView(serverClass.guid));
}

}  // namespace

QString HxDCOMConnection::ServerGUIDNet() const {
    return serverGuidNet_.isNull() ? QString() : serverGuidNet_.toString().toUpper();
}

void HxDCOMConnection::setServerGUIDNet(const QString& guid) {
    // The connection is dropped before the text is checked, so an invalid GUID leaves it
    // disconnected as well.
    SetConnected(false);
    const QUuid parsed = QUuid::fromString(guid);
    // Empty text and the null GUID are accepted and mean no class; other text that parses to null
    // is an error.
    if (parsed.isNull() && !guid.isEmpty() && guid != QUuid().toString())
        throw ConversionError('\'' + guid + "' no es un GUID válido");
    serverGuidNet_ = parsed;
    for (const ServerClass& known : kKnownClasses)
        if (guidOf(known) == parsed)
            serverNameNet_ = QString::fromUtf16(known.name);
}

void HxDCOMConnection::setServerNameNet(const QString& name) {
    if (name == serverNameNet_)
        return;
    SetConnected(false);
    serverNameNet_ = name;
    // Cleared first, so that an unknown name does not keep the GUID of the former class.
    serverGuidNet_ = {};
    for (const ServerClass& known : kKnownClasses)
        if (sameName(known.name, name))
            serverGuidNet_ = guidOf(known);
}

std::unique_ptr<AppServer> HxDCOMConnection::createServer(const QString& guid, const QString& name,
                                                          const QString& computer) {
    const QUuid serverClass = QUuid::fromString(guid);
    // The file name is the part before the first dot: "VxNmZelvoBD.VxNmZelvo" loads
    // VxNmZelvoBD.dll.
    if (serverClass == guidOf(kLocalServerClass))
        return loadLocalServer(name.section('.', 0, 0) + ".dll");
    if (serverClass == guidOf(kRemoteServerClass))
        return connectRemoteServer(computer.trimmed().isEmpty() ? "127.0.0.1" : computer.trimmed());
    throw Error("Clase de servidor no registrada");
}

HxDCOMConnection::~HxDCOMConnection() {
    // Destroying a joinable std::thread ends the program, so this waits for calls still under way.
    if (calling_.joinable())
        calling_.join();
}

void HxDCOMConnection::callAhead(std::vector<MethodCall> calls) {
    // Waits for an earlier batch; the disconnect below then discards its server and answers. The
    // old thread must be joined before calling_ is assigned, because assigning over a joinable
    // std::thread ends the program.
    settle();
    SetConnected(false);
    if (calling_.joinable())
        calling_.join();
    // The answers are there for the taking as soon as the calls are over, not once the thread has
    // also given back its memory.
    std::promise<Ahead> promise;
    ahead_ = promise.get_future();
    calling_ =
        std::thread([promise = std::move(promise), calls = std::move(calls), guid = ServerGUID,
                     name = ServerName, computer = ComputerName]() mutable {
            Ahead ahead;
            try {
                ahead.server = createServer(guid, name, computer);
            } catch (...) {
                // An exception must not leave the thread function, which would end the program, so
                // it travels in the result.
                ahead.failure = std::current_exception();
                return promise.set_value(std::move(ahead));
            }
            for (const MethodCall& call : calls) {
                Answer& answer = ahead.answers.emplace_back(Answer{call, {}, {}});
                try {
                    answer.result = ahead.server->call(call.method, call.in);
                } catch (...) {
                    answer.failure = std::current_exception();
                    break;  // what followed it would not have been called
                }
            }
            promise.set_value(std::move(ahead));
        });
}

void HxDCOMConnection::settle() {
    if (!ahead_.valid())
        return;
    // Blocks until the thread has set its promise. It also makes the future invalid, so a result
    // is taken only once.
    Ahead ahead = ahead_.get();
    server_ = std::move(ahead.server);
    failedAhead_ = ahead.failure;
    answers_ = std::move(ahead.answers);
}

// Calls ahead count as connected while they are pending, although connecting may still fail.
bool HxDCOMConnection::isConnected() const {
    return server_ != nullptr || ahead_.valid();
}

void HxDCOMConnection::SetConnected(bool connected) {
    settle();
    // A failure kept from callAhead prevents the early return: it is thrown below when connecting
    // and dropped when disconnecting.
    if (connected == isConnected() && !failedAhead_)
        return;
    answers_.clear();
    try {
        // The exchange clears the failure as it is thrown, so the next attempt connects afresh.
        if (connected && failedAhead_)
            std::rethrow_exception(std::exchange(failedAhead_, nullptr));
        failedAhead_ = nullptr;
        server_ = connected ? createServer(ServerGUID, ServerName, ComputerName) : nullptr;
    } catch (const std::exception& error) {
        throw Error("HxDCOM " + name_ + ". Non successful connection Server!\r\rComputerName: " +
                    (ComputerName.trimmed().isEmpty() ? "LocalMachine" : ComputerName) +
                    "\rServer Name: " + ServerName + "\r\rError message:\r" + messageOf(error));
    }
}

AppServer& HxDCOMConnection::appServer() {
    SetConnected(true);
    return *server_;
}

MethodResult HxDCOMConnection::call(const QString& method, const ValueList& in) {
    AppServer& server = appServer();
    if (answers_.empty())
        return server.call(method, in);
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    // Answers fit only the same calls in the same order. After calling ahead A and B, a first call
    // of B drops both answers and goes to the server, as A will later.
    if (answer.call.method != method || answer.call.in != in) {
        answers_.clear();  // the calls went otherwise, and those answers belong to none of them
        return server.call(method, in);
    }
    if (answer.failure)
        std::rethrow_exception(answer.failure);
    return answer.result;
}

DateTime HxDCOMConnection::BuscarFechaServidor() {
    const MethodResult result = call("BuscarFechaServidor");
    if (result.failed() || result.out.empty())
        throw Error("No fue posible obtener la fecha del servidor: " + result.error);
    return result.out.front().toDateTime();
}

MethodResult HxDCOMConnection::EjecutarSQL(const QString& statement, ValueList values) {
    values.insert(values.begin(), statement);
    return call("EjecutarSQL", values);
}

}  // namespace pelvar
