// The application server on another computer, or in another process of this one.
#include <QUuid>

#include "platform/net/endpoint.h"
#include "platform/net/http.h"
#include "platform/remote/wire.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

using std::chrono::seconds;

// A little longer than the server lets a statement run.
constexpr seconds kDefaultPatience{150};
constexpr seconds kShortPatience{5};

enum class Effect { Reads, MayWrite };

// A request that went, whose answer did not come, or said that the server does not know either.
class OutcomeUnknown : public Error {
    using Error::Error;
};

class HttpAppServer : public AppServer {
public:
    explicit HttpAppServer(const Endpoint& endpoint) : http_(setting("ServerCertificate")) {
        if (const int configured = setting("ServerTimeout").toInt(); configured > 0)
            patience_ = seconds(configured);
        // Nothing leaves this machine in the clear. On it, the server may speak either way.
        if (endpoint.isLoopback()) {
            try {
                greet("http://" + endpoint.text());
                return;
            } catch (const NetworkError& error) {
                if (error.code() == CURLE_OPERATION_TIMEDOUT)
                    throw;
            }
        }
        greet("https://" + endpoint.text());
    }

    // A server that has just let a request time out would let the farewell time out as well.
    ~HttpAppServer() override {
        try {
            if (!token_.isEmpty() && !stalled_)
                send(wire::kLogOutPath, {}, Effect::Reads, std::min(patience_, kShortPatience));
        } catch (const Error&) {  // the server forgets an idle session by itself
        }
    }

    // Decoded as the rows arrive, so that only the columns are ever held whole.
    RowSet fetch(const Query& query) override {
        wire::RowReceiver rows;
        requireSuccess(exchange(wire::kFetchPath, wire::encode(query), Effect::Reads,
                                [&](std::string_view bytes) { rows.receive(bytes); }));
        return rows.finish();
    }

    // Changes whose outcome is unknown keep their identity: sent again as they were, they are
    // stored at most once.
    ApplyResult apply(const std::vector<Change>& changes) override {
        std::string request = wire::encode(changes);
        const bool again = request == unsettled_.request;
        if (!again)
            unsettled_ = {std::move(request), QUuid::createUuid().toString(QUuid::Id128)};
        QStringList headers{wire::kApplyHeader + (": " + unsettled_.identity)};
        if (again)
            headers << wire::kApplyAgainHeader + QString(": 1");
        try {
            const HttpResponse response =
                exchange(wire::kApplyPath, unsettled_.request, Effect::MayWrite, {}, headers);
            if (response.status != wire::kOutcomeUnknown)
                unsettled_ = {};
            return answerOf<ApplyResult>(response);
        } catch (const OutcomeUnknown&) {
            throw;
        } catch (const Error&) {
            unsettled_ = {};
            throw;
        }
    }

    MethodResult call(const QString& method, const ValueList& in) override {
        const std::string request = wire::encode(wire::MethodCall{method, in});
        if (!sameName(method, QString(wire::kLoginMethod)))
            return answerOf<MethodResult>(exchange(wire::kCallPath, request, Effect::MayWrite));
        const MethodResult result = logIn(request);
        login_ = token_.isEmpty() ? std::string() : request;
        return result;
    }

    seconds setPatience(seconds patience) override { return std::exchange(patience_, patience); }
    QString address() const override { return base_; }

private:
    void greet(const QString& base) {
        base_ = base;
        if (send(wire::kHelloPath, {}, Effect::Reads, std::min(patience_, 2 * kShortPatience))
                .body != wire::kGreeting)
            throw Error("En " + base + " no responde un servidor de aplicaciones de esta versión.");
    }

    MethodResult logIn(const std::string& request) {
        const HttpResponse response = send(wire::kCallPath, request, Effect::Reads, patience_);
        token_ = http_.header(wire::kSessionHeader);
        return answerOf<MethodResult>(response);
    }

    // A server that was restarted no longer knows the session. It says so before doing anything,
    // which makes it safe to log in and ask again.
    HttpResponse exchange(const char* path, const std::string& request, Effect effect,
                          const std::function<void(std::string_view)>& takeAnswer = {},
                          const QStringList& headers = {}) {
        HttpResponse response = send(path, request, effect, patience_, takeAnswer, headers);
        if (response.status == wire::kNoSession && !login_.empty()) {
            if (const MethodResult login = logIn(login_); login.failed())
                throw Error("No fue posible reanudar la sesión: " + login.error);
            response = send(path, request, effect, patience_, takeAnswer, headers);
        }
        return response;
    }

    HttpResponse send(const char* path, const std::string& body, Effect effect, seconds patience,
                      const std::function<void(std::string_view)>& takeAnswer = {},
                      const QStringList& headers = {}) {
        stalled_ = false;
        try {
            return http_.post(
                {.url = base_ + path,
                 .headers = QStringList{QString("Content-Type: ") + wire::kContentType,
                                        wire::kSessionHeader + (": " + token_)} +
                            headers,
                 .body = QByteArray::fromRawData(body.data(), std::ssize(body)),
                 .patience = patience,
                 .repeatable = effect == Effect::Reads,
                 .takeBody = takeAnswer});
        } catch (const NetworkError& error) {
            stalled_ = error.code() == CURLE_OPERATION_TIMEDOUT;
            if (effect == Effect::Reads || !http_.hasSent())
                throw;
            throw OutcomeUnknown(error.message() + ' ' + wire::kOutcomeUnknownText);
        }
    }

    template <class Answer>
    static Answer answerOf(const HttpResponse& response) {
        requireSuccess(response);
        return wire::decode<Answer>({response.body.constData(), size_t(response.body.size())});
    }

    static void requireSuccess(const HttpResponse& response) {
        if (response.status == wire::kOk)
            return;
        if (response.status == wire::kOutcomeUnknown)
            throw OutcomeUnknown(QString::fromUtf8(response.body));
        if (response.status == wire::kRefusedByDatabase)
            throw DatabaseError(QString::fromUtf8(response.body));
        throw Error(response.body.isEmpty()
                        ? QString("El servidor respondió con el error %1.").arg(response.status)
                        : QString::fromUtf8(response.body));
    }

    // Changes sent whose outcome is not known.
    struct Unsettled {
        std::string request;
        QString identity;
    };

    HttpClient http_;
    Unsettled unsettled_;
    seconds patience_ = kDefaultPatience;
    QString base_;
    QString token_;
    std::string login_;     // the call that opened the session
    bool stalled_ = false;  // the last request timed out
};

}  // namespace

std::unique_ptr<AppServer> connectRemoteServer(const QString& address) {
    return std::make_unique<HttpAppServer>(Endpoint::parse(address, wire::kDefaultPort));
}

}  // namespace pelvar
