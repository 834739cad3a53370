// The connection to the application server, which is either on another computer or a component
// loaded into this process.
#pragma once

#include <QUuid>

#include "data/user_prompts.h"
#include "platform/dataset/client_data_set.h"

namespace pelvar {

struct ServerClass {
    const char16_t* guid;
    const char16_t* name;
};

inline constexpr ServerClass kRemoteServerClass{u"{6B4D1806-4BA2-4911-96FF-78A5BD33D86F}",
                                                u"VxNmZelvo.VxNmZelvoDmr"};
inline constexpr ServerClass kLocalServerClass{u"{A6975C13-8FAA-46F3-AEAB-2ECBE233D8E0}",
                                               u"VxNmZelvoBD.VxNmZelvo"};

class HxDCOMConnection : public RemoteServer {
public:
    HxDCOMConnection(QString name, UserPrompts& prompts)
        : name_(std::move(name)), prompts_(prompts) {}

    const QString& name() const { return name_; }

    // What connecting uses.
    QString ComputerName;
    QString ServerGUID;
    QString ServerName;

    // The identity of the local component, for whoever reads the connection.
    QString ServerGUIDNet() const;
    void setServerGUIDNet(const QString& guid);
    const QString& ServerNameNet() const { return serverNameNet_; }
    void setServerNameNet(const QString& name);
    QString PublicKeyToken;

    bool isConnected() const { return server_ != nullptr; }
    void SetConnected(bool connected);
    AppServer& appServer() override;

    MethodResult call(const QString& method, const ValueList& in = {});
    DateTime BuscarFechaServidor();
    MethodResult EjecutarSQL(const QString& statement, ValueList values = {});

    // Whom the data sets of this connection ask about a refused row.
    UserPrompts& prompts() const { return prompts_; }

private:
    std::unique_ptr<AppServer> createServer() const;

    QString name_;
    UserPrompts& prompts_;
    QUuid serverGuidNet_;
    QString serverNameNet_;
    std::unique_ptr<AppServer> server_;
};

}  // namespace pelvar
