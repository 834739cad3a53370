// The module-wide values of one load of the module, and its connection.
#pragma once

#include "data/hx_connection.h"

namespace pelvar {

// Whether a right of the session is granted. One that was never applied is not.
inline bool granted(const QString& right) {
    return right == "S";
}

struct Session {
    explicit Session(UserPrompts& prompts) : prompts(prompts) {}

    UserPrompts& prompts;
    HxDCOMConnection DCOMCnction{"DCOMCnction", prompts};

    // As the host gave them.
    QString gStProtocolo;
    QString gStIdSesion;
    QString gStServidor;
    QString gStUsuaHost;
    QString gStClaveHost;
    QString gStPermisos;  // after the log-in, the server's rights text
    QString gStFiltroHost;
    QString gStVersionCliente;
    QString gStFechaCliente;

    QString gStGuidDcom = QString::fromUtf16(kRemoteServerClass.guid);
    QString gStProgIdDcom = QString::fromUtf16(kRemoteServerClass.name);
    QString gStGuidNet = QString::fromUtf16(kLocalServerClass.guid);
    QString gStProgIdNet = QString::fromUtf16(kLocalServerClass.name);
    QString gStPublicKeyToken;

    // Derived at start-up.
    QString gStCodProg;
    QString gStUsuario;
    QString gStClave;
    QString gStUsuarioWindows;
    QString gStCodEmpr;  // the last company chosen other than 0
    QString gStCodEmprHost;
    QString gStTipoUsuario;
    QString gStMotor;
    QString gStIPLocal;

    QString gStPermBorrar;
    QString gStPermEditar;
    QString gStPermInsertar;
    QString gStPermConsultar;
    QString gStPermImprimir;
    bool gBoAuditor = false;

    int gSmEmpresaActual = 0;  // 0 stands for all companies

    // Points the connection at the server that gStProtocolo and gStServidor name, and connects.
    void connect();
    // The first half of that: the server's identity, without connecting.
    void pointConnection();
    // What connecting calls on the server once it is reached.
    std::vector<HxDCOMConnection::MethodCall> connectingCalls() const;
    bool isRemote() const;
};

}  // namespace pelvar
