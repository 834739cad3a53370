// The connection to the application server, which is either on another computer or a component
// loaded into this process.
#pragma once

#include <QUuid>
#include <deque>
#include <future>
#include <thread>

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
    ~HxDCOMConnection();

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

    bool isConnected() const;
    void SetConnected(bool connected);
    AppServer& appServer() override;

    struct MethodCall {
        QString method;
        ValueList in;
    };
    // Connects and makes these calls on another thread while this one goes on, for a log-in whose
    // password check takes as long as building the screen. The same calls made here later, in
    // the same order, take their answers; any other use of the connection first waits for them.
    void callAhead(std::vector<MethodCall> calls);

    MethodResult call(const QString& method, const ValueList& in = {});
    DateTime BuscarFechaServidor();
    MethodResult EjecutarSQL(const QString& statement, ValueList values = {});

    // Whom the data sets of this connection ask about a refused row.
    UserPrompts& prompts() const { return prompts_; }

private:
    struct Answer {
        MethodCall call;
        MethodResult result;
        std::exception_ptr failure;
    };
    struct Ahead {
        std::unique_ptr<AppServer> server;
        std::exception_ptr failure;  // of connecting
        std::deque<Answer> answers;
    };

    static std::unique_ptr<AppServer> createServer(const QString& guid, const QString& name,
                                                   const QString& computer);
    // Takes what the calls ahead have come to, once they are over.
    void settle();

    QString name_;
    UserPrompts& prompts_;
    QUuid serverGuidNet_;
    QString serverNameNet_;
    std::unique_ptr<AppServer> server_;
    std::future<Ahead> ahead_;
    std::thread calling_;  // which makes the calls ahead, and ends on its own once they are over
    std::exception_ptr failedAhead_;
    std::deque<Answer> answers_;
};

}  // namespace pelvar
