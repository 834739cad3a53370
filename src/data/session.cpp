/*
 * Turns the host's values into the connection's settings, for a remote server when the protocol is
 * exactly "DCOM" and for the local component otherwise, and then connects.
 */
#include "data/session.h"

namespace pelvar {

bool Session::isRemote() const {
    return gStProtocolo == "DCOM";
}

void Session::pointConnection() {
    const bool remote = isRemote();
    DCOMCnction.ComputerName = remote ? gStServidor : QString();
    DCOMCnction.ServerGUID = remote ? gStGuidDcom : gStGuidNet;
    DCOMCnction.ServerName = remote ? gStProgIdDcom : gStProgIdNet;
    // Setting the class drops the connection, even to the same one: one made ahead must stay.
    if (const QString guid = remote ? QString() : gStGuidNet;
        QUuid::fromString(guid) != QUuid::fromString(DCOMCnction.ServerGUIDNet()))
        DCOMCnction.setServerGUIDNet(guid);
    // This needs no check like the one above, since the setter returns early for an unchanged
    // name.
    DCOMCnction.setServerNameNet(remote ? QString() : gStProgIdNet);
    DCOMCnction.PublicKeyToken = remote ? QString() : gStPublicKeyToken;
}

std::vector<HxDCOMConnection::MethodCall> Session::connectingCalls() const {
    if (isRemote())
        return {};
    // connect makes its calls from this same list, so calls made ahead from it match in order and
    // their answers are used.
    return {{"Set_Appserver", {gStProtocolo, gStServidor}}};
}

void Session::connect() {
    pointConnection();
    DCOMCnction.SetConnected(true);
    for (const auto& [method, in] : connectingCalls())
        DCOMCnction.call(method, in);
}

}  // namespace pelvar
