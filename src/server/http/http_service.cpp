#include "server/http/http_service.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include <QFile>
#include <QThread>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <thread>

#include "server/http/connection.h"
#include "server/operations_log.h"

namespace pelvar::server {
namespace {

using asio::ip::tcp;

constexpr int kNetworkThreads = 4;
// Before a busy accept is tried again, when the process has run out of files.
constexpr std::chrono::milliseconds kAcceptPause{100};

// A large result is freed as soon as it has been sent, rather than kept in the heap of the
// thread that made it: glibc would keep such memory for each thread, and the server would grow
// with every worker that ever served a large result.
void keepTheHeapSmall() {
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
}

// Each connection is a file; the soft limit is often far below what the system allows.
void allowManyConnections() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

std::unique_ptr<asio::ssl::context> createTls(const ServiceOptions& options) {
    if (options.certificate.isEmpty() && options.privateKey.isEmpty()) {
        if (!options.endpoint.isLoopback())
            throw Error("Para atender en " + options.endpoint.host +
                        " se necesita TLS: indique --certificate y --key.");
        return nullptr;
    }
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    beast::error_code error;
    tls->use_certificate_chain_file(QFile::encodeName(options.certificate).toStdString(), error);
    if (!error)
        tls->use_private_key_file(QFile::encodeName(options.privateKey).toStdString(),
                                  asio::ssl::context::pem, error);
    if (error)
        throw Error("No fue posible leer el certificado y su llave privada.");
    SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
    return tls;
}

tcp::acceptor listenAt(asio::io_context& network, const Endpoint& endpoint) {
    tcp::acceptor acceptor(network);
    beast::error_code error;
    const tcp::endpoint address(asio::ip::make_address(endpoint.host.toStdString(), error),
                                quint16(endpoint.port));
    if (!error)
        acceptor.open(address.protocol(), error);
    if (!error)  // lets a restarted server have its port again; never shares it with a live one
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error)
        acceptor.bind(address, error);
    if (!error)  // for an office that starts work at once
        acceptor.listen(SOMAXCONN, error);
    if (error)
        throw Error("No fue posible atender en " + endpoint.text() +
                    ": el puerto está ocupado o la dirección no es de este equipo.");
    return acceptor;
}

class Listener {
public:
    Listener(tcp::acceptor& acceptor, asio::ssl::context* tls, ServiceParts& parts)
        : acceptor_(acceptor), tls_(tls), parts_(parts), pause_(acceptor.get_executor()) {}

    void accept() {
        acceptor_.async_accept(asio::make_strand(acceptor_.get_executor()),
                               [this](beast::error_code error, tcp::socket socket) {
                                   if (error) {
                                       pause_.expires_after(kAcceptPause);
                                       return pause_.async_wait([this](auto) { accept(); });
                                   }
                                   welcome(std::move(socket));
                                   accept();
                               });
    }

private:
    void welcome(tcp::socket socket) {
        beast::error_code error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error)
            return;
        std::optional<AddressCap::Place> place = parts_.addresses.enter(peer.address());
        if (!place) {  // the socket closes as it goes
            operationsLog().noteRepeated(
                "connections", QString::fromStdString(peer.address().to_string()),
                QString("Límite alcanzado: %1 conexiones abiertas desde esta dirección.")
                    .arg(parts_.limits.connectionsPerAddress));
            return;
        }
        socket.set_option(tcp::no_delay(true), error);
        beast::tcp_stream stream(std::move(socket));
        if (tls_)
            std::make_shared<Connection<asio::ssl::stream<beast::tcp_stream>>>(
                asio::ssl::stream<beast::tcp_stream>(std::move(stream), *tls_), parts_,
                std::move(*place), peer.address().to_string())
                ->start();
        else
            std::make_shared<Connection<beast::tcp_stream>>(
                std::move(stream), parts_, std::move(*place), peer.address().to_string())
                ->start();
    }

    tcp::acceptor& acceptor_;
    asio::ssl::context* tls_;
    ServiceParts& parts_;
    asio::steady_timer pause_;
};

// Sessions idle past their limit end within a quarter of it.
void expireSessionsNow(asio::steady_timer& timer, ServiceParts& parts) {
    const auto period = std::max<std::chrono::milliseconds>(parts.limits.sessionIdle / 4,
                                                            std::chrono::milliseconds(100));
    timer.expires_after(std::min<std::chrono::milliseconds>(period, std::chrono::seconds(30)));
    timer.async_wait([&](beast::error_code error) {
        if (error)
            return;
        parts.calls.expireSessions();
        expireSessionsNow(timer, parts);
    });
}

}  // namespace

void serve(const ServiceOptions& options, const std::function<void(const QString&)>& onListening) {
    keepTheHeapSmall();
    allowManyConnections();
    const std::unique_ptr<asio::ssl::context> tls = createTls(options);
    const auto pool =
        std::make_shared<ConnectionPool>(options.database, ConnectionPool::configuredSize());
    pool->watch([](const Error* unreachable) {
        if (unreachable)
            operationsLog().databaseFailed({}, unreachable->message());
        else
            operationsLog().databaseServed({});
    });
    const ServiceLimits limits = ServiceLimits::configured(pool->size());
    ServiceParts parts{.limits = limits,
                       .calls = Calls(pool, limits.sessionIdle),
                       .workers = asio::thread_pool(size_t(pool->size())),
                       .greeters = asio::thread_pool(4)};

    asio::io_context network(kNetworkThreads);
    tcp::acceptor acceptor = listenAt(network, options.endpoint);
    Listener listener(acceptor, tls.get(), parts);
    listener.accept();
    asio::steady_timer expiry(network);
    expireSessionsNow(expiry, parts);

    const Endpoint bound{options.endpoint.host, acceptor.local_endpoint().port()};
    const QString url = (tls ? "https://" : "http://") + bound.text();
    // A stop asked by the system ends the process at once: the database undoes the transactions
    // that were under way, as after a kill, and a client whose save was cut off is told that its
    // outcome is unknown.
    bool stopped = false;
    asio::signal_set stop(network, SIGTERM, SIGINT);
    stop.async_wait([&](beast::error_code error, int signal) {
        if (error)
            return;
        stopped = true;
        operationsLog().note(
            bound.text(),
            QString("Servidor detenido (%1).").arg(signal == SIGTERM ? "SIGTERM" : "SIGINT"));
        network.stop();
    });
    operationsLog().note(bound.text(), QString("Servidor iniciado en %1 con %2 conexiones a la "
                                               "base de datos.")
                                           .arg(url)
                                           .arg(pool->size()));
    onListening(url);
    {
        std::vector<std::jthread> threads;
        for (int i = 1; i < kNetworkThreads; ++i)
            threads.emplace_back([&] { network.run(); });
        network.run();
    }
    if (!stopped)
        throw Error("El servidor dejó de aceptar conexiones.");
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace pelvar::server
