#include "server/http/http_service.h"

#include <httplib.h>

#include <QFile>
#include <QScopeGuard>
#include <semaphore>

#include "platform/remote/wire.h"
#include "server/http/sessions.h"

namespace pelvar::server {
namespace {

constexpr size_t kLargestRequest = 256 << 20;
constexpr size_t kLargestAnonymousRequest = 64 << 10;
constexpr int kThreads = 128;     // an open connection holds one
constexpr int kLoginsAtOnce = 4;  // checking a password takes 64 MiB
constexpr std::chrono::seconds kSilenceLimit{30};

struct HttpFailure {
    wire::Status status;
    QString message;
};

class Service {
public:
    explicit Service(QString database) : database_(std::move(database)) {}

    void handle(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& reader) {
        const auto fail = [&](wire::Status status, const QString& message) {
            response.status = status;
            response.set_content(message.toStdString(), "text/plain; charset=utf-8");
        };
        try {
            Call call{request.path, request.get_header_value(wire::kSessionHeader)};
            call.peer = request.remote_addr;
            call.client = sessions_.find(call.token);
            readBody(call, request, reader);
            response.body = answer(call, response);
            response.set_header("Content-Type", wire::kContentType);
        } catch (const HttpFailure& failure) {
            fail(failure.status, failure.message);
        } catch (const wire::MalformedMessage& error) {
            fail(wire::kMalformed, error.message());
        } catch (const DatabaseError& error) {
            fail(wire::kRefusedByDatabase, error.message());
        } catch (const std::exception& error) {
            fail(wire::kFailed, messageOf(error));
        }
    }

private:
    struct Call {
        std::string path;
        std::string token;
        std::shared_ptr<Sessions::Client> client;
        std::string body;
        std::string peer;  // the client's address
    };

    static HttpFailure noSession() { return {wire::kNoSession, ApplicationServer::kNotLoggedIn}; }

    // What is over the limit is read and dropped, so that the sender gets to see the answer.
    static void readBody(Call& call, const httplib::Request& request,
                         const httplib::ContentReader& reader) {
        const size_t limit = call.client ? kLargestRequest : kLargestAnonymousRequest;
        size_t size = 0;
        const bool complete =
            !request.is_multipart_form_data() && reader([&](const char* bytes, size_t count) {
                if ((size += count) <= limit)
                    call.body.append(bytes, count);
                return size <= 2 * kLargestRequest;
            });
        if (size > kLargestRequest)
            throw HttpFailure{wire::kTooLarge, "Los datos enviados superan el máximo de 256 MB."};
        if (size > limit)
            throw noSession();
        if (!complete)
            throw wire::MalformedMessage();
    }

    std::string answer(const Call& call, httplib::Response& response) {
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
                return wire::encode(logIn(method, call.peer, response));
            }
        }
        if (!call.client)
            throw noSession();

        const std::lock_guard lock(call.client->busy);
        AppServer& server = call.client->server;
        if (call.path == wire::kFetchPath)
            return wire::encode(server.fetch(wire::decode<Query>(call.body)));
        if (call.path == wire::kApplyPath)
            return wire::encode(server.apply(wire::decode<std::vector<Change>>(call.body)));
        if (call.path == wire::kCallPath)
            return wire::encode(server.call(method.method, method.in));
        throw wire::MalformedMessage();
    }

    MethodResult logIn(const wire::MethodCall& login, const std::string& peer,
                       httplib::Response& response) {
        loginSlots_.acquire();
        const auto release = qScopeGuard([this] { loginSlots_.release(); });
        const auto client = std::make_shared<Sessions::Client>(database_);
        client->server.setPeerAddress(QString::fromStdString(peer));
        const MethodResult result = client->server.call(login.method, login.in);
        if (client->server.isLoggedIn())
            response.set_header(wire::kSessionHeader, sessions_.add(client));
        return result;
    }

    QString database_;
    Sessions sessions_;
    std::counting_semaphore<kLoginsAtOnce> loginSlots_{kLoginsAtOnce};
};

std::unique_ptr<httplib::Server> createServer(const ServiceOptions& options) {
    if (options.certificate.isEmpty() && options.privateKey.isEmpty()) {
        if (!options.endpoint.isLoopback())
            throw Error("Para atender en " + options.endpoint.host +
                        " se necesita TLS: indique --certificate y --key.");
        return std::make_unique<httplib::Server>();
    }
    auto server = std::make_unique<httplib::SSLServer>(QFile::encodeName(options.certificate),
                                                       QFile::encodeName(options.privateKey));
    if (!server->is_valid())
        throw Error("No fue posible leer el certificado y su llave privada.");
    SSL_CTX_set_min_proto_version(server->ssl_context(), TLS1_2_VERSION);
    return server;
}

// Returns the port.
int bind(httplib::Server& server, const Endpoint& endpoint) {
    // The library's own options would let a second server share the port unnoticed.
    const auto listener = std::make_shared<int>();
    server.set_socket_options([listener](int socket) {
        const int on = 1;
        setsockopt(*listener = socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    const std::string host = endpoint.host.toStdString();
    const int port = endpoint.port == 0                         ? server.bind_to_any_port(host)
                     : server.bind_to_port(host, endpoint.port) ? endpoint.port
                                                                : -1;
    // Its queue holds five connections, too few for an office that starts work at once.
    if (port < 0 || listen(*listener, SOMAXCONN) != 0)
        throw Error("No fue posible atender en " + endpoint.text() +
                    ": el puerto está ocupado o la dirección no es de este equipo.");
    return port;
}

}  // namespace

void serve(const ServiceOptions& options, const std::function<void(const QString&)>& onListening) {
    const std::unique_ptr<httplib::Server> server = createServer(options);
    Service service(options.database);
    server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server->set_tcp_nodelay(true)
        .set_keep_alive_max_count(std::numeric_limits<size_t>::max())
        .set_read_timeout(kSilenceLimit)
        .set_write_timeout(kSilenceLimit)
        .set_payload_max_length(2 * kLargestRequest)
        .Post(R"(/\w{1,20})", [&](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& reader) {
            service.handle(request, response, reader);
        });

    const Endpoint bound{options.endpoint.host, bind(*server, options.endpoint)};
    onListening((options.certificate.isEmpty() ? "http://" : "https://") + bound.text());
    if (!server->listen_after_bind())
        throw Error("El servidor dejó de aceptar conexiones.");
}

}  // namespace pelvar::server
