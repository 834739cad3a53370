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
    SetConnected(false);
    const QUuid parsed = QUuid::fromString(guid);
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
    serverGuidNet_ = {};
    for (const ServerClass& known : kKnownClasses)
        if (sameName(known.name, name))
            serverGuidNet_ = guidOf(known);
}

std::unique_ptr<AppServer> HxDCOMConnection::createServer() const {
    const QUuid guid = QUuid::fromString(ServerGUID);
    if (guid == guidOf(kLocalServerClass))
        return loadLocalServer(ServerName.section('.', 0, 0) + ".dll");
    if (guid == guidOf(kRemoteServerClass))
        return connectRemoteServer(ComputerName.trimmed().isEmpty() ? "127.0.0.1"
                                                                    : ComputerName.trimmed());
    throw Error("Clase de servidor no registrada");
}

void HxDCOMConnection::SetConnected(bool connected) {
    if (connected == isConnected())
        return;
    try {
        server_ = connected ? createServer() : nullptr;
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
    return appServer().call(method, in);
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
