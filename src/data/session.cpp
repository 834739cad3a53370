#include "data/session.h"

namespace pelvar {

void Session::connect() {
    const bool remote = gStProtocolo == "DCOM";
    DCOMCnction.ComputerName = remote ? gStServidor : QString();
    DCOMCnction.ServerGUID = remote ? gStGuidDcom : gStGuidNet;
    DCOMCnction.ServerName = remote ? gStProgIdDcom : gStProgIdNet;
    DCOMCnction.setServerGUIDNet(remote ? QString() : gStGuidNet);
    DCOMCnction.setServerNameNet(remote ? QString() : gStProgIdNet);
    DCOMCnction.PublicKeyToken = remote ? QString() : gStPublicKeyToken;
    DCOMCnction.SetConnected(true);
    if (!remote)
        DCOMCnction.call("Set_Appserver", {gStProtocolo, gStServidor});
}

}  // namespace pelvar
