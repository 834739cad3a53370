// One client's connection: it reads requests with time limits and hands each, whole, to a
// worker, so that a slow or silent client holds a socket and a little memory, but no thread; a
// body takes its room in the server's memory budget before it is read. An answer that comes in
// parts is sent in chunks as they come; the worker makes no more than a few parts ahead of what
// the client has taken, so that an answer not being read stops being made.
#pragma once

#include <malloc.h>

#include <atomic>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "server/http/address_cap.h"
#include "server/http/calls.h"
#include "server/http/fair_share.h"
#include "server/http/memory_budget.h"
#include "server/http/service_limits.h"
#include "server/operations_log.h"

namespace pelvar::server {

namespace beast = boost::beast;
namespace asio = boost::asio;

// What all connections share.
struct ServiceParts {
    const ServiceLimits limits;
    Calls calls;
    AddressCap addresses{limits.connectionsPerAddress};
    asio::thread_pool workers;   // for the calls of sessions, one per database connection
    asio::thread_pool greeters;  // for log-ins and whatever comes without a session
    FairShare shares{workers, limits.connectionsPerUser};
    MemoryBudget memory{limits.memory};
};

// The parts of an answer that a worker makes ahead of what the client has taken.
inline constexpr int kPartsAhead = 2;

// After an answer that ends the connection, what the client still sends is read for so long, so
// that closing does not reset the connection before the client has read the answer.
inline constexpr std::chrono::seconds kLinger{1};

template <class Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(Stream stream, ServiceParts& parts, AddressCap::Place place, std::string peer)
        : stream_(std::move(stream)),
          parts_(parts),
          place_(std::move(place)),
          peer_(std::move(peer)) {}

    void start() {
        if constexpr (kSecure) {
            tcp().expires_after(parts_.limits.headerTime);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (error)
                                            return self->close();
                                        self->readHeader();
                                    });
        } else {
            beast::error_code error;
            tcp().socket().non_blocking(true, error);  // a write from a worker never waits
            writesFromWorker_ = !error;
            readHeader();
        }
    }

private:
    static constexpr bool kSecure = !std::is_same_v<Stream, beast::tcp_stream>;
    using Parser = beast::http::request_parser<beast::http::string_body>;

    beast::tcp_stream& tcp() { return beast::get_lowest_layer(stream_); }

    // Until the first byte of a request arrives, the connection idles and may give way to another.
    void readHeader() {
        parser_.emplace();
        parser_->header_limit(ServiceLimits::kHeader);
        // The header is read whole whatever it claims, so that the answer can say what is wrong.
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        tcp().expires_after(parts_.limits.headerTime);
        if (buffer_.size() > 0)
            return readRestOfHeader();
        idleness_ = place_.idle([weak = this->weak_from_this()] {
            if (auto self = weak.lock())
                asio::post(self->stream_.get_executor(), [self] { self->close(); });
        });
        stream_.async_read_some(
            buffer_.prepare(ServiceLimits::kHeader),
            [self = this->shared_from_this()](beast::error_code error, size_t count) {
                self->idleness_.reset();
                if (error)
                    return self->close();
                self->buffer_.commit(count);
                self->readRestOfHeader();
            });
    }

    void readRestOfHeader() {
        beast::http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code error, size_t) {
                self->onHeader(error);
            });
    }

    // What can be told from the header alone is answered at once, before any body is read.
    void onHeader(beast::error_code error) {
        if (error)
            return close();
        const auto& request = parser_->get();
        call_.path = std::string(request.target());
        if (request.method() != beast::http::verb::post || !isCallPath(call_.path))
            return answerAndClose(Calls::failure(404, "No existe."));
        if (beast::iequals(request[beast::http::field::content_type].substr(0, 10), "multipart/"))
            return answerAndClose(
                Calls::failure(wire::kMalformed, wire::MalformedMessage().message()));

        call_.token = std::string(request[wire::kSessionHeader]);
        call_.applyIdentity = std::string(request[wire::kApplyHeader]);
        call_.applyAgain = !request[wire::kApplyAgainHeader].empty();
        if (!isApplyIdentity(call_.applyIdentity))
            return answerAndClose(
                Calls::failure(wire::kMalformed, wire::MalformedMessage().message()));
        known_ = parts_.calls.knows(call_.token);
        const size_t limit = known_ ? parts_.limits.body : ServiceLimits::kAnonymousBody;
        const auto length = parser_->content_length();
        if (length && *length > limit)
            return answerAndClose(refusal());
        // A body of no stated length may grow to the limit.
        bodyMemory_ = parts_.memory.take(length ? size_t(*length) : limit);
        if (!bodyMemory_) {
            operationsLog().noteRepeated(
                "memory", QString::fromStdString(peer_),
                QString("Límite alcanzado: los envíos en curso ocupan los %1 MB de memoria del "
                        "servidor.")
                    .arg(parts_.limits.memory >> 20));
            return answerAndClose(
                Calls::failure(wire::kBusy,
                               "El servidor no tiene memoria libre para recibir estos datos. "
                               "Intente de nuevo en un momento."));
        }
        parser_->body_limit(limit);
        tcp().expires_after(parts_.limits.bodyTime);
        beast::http::async_read(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](beast::error_code error, size_t) {
                                    self->onBody(error);
                                });
    }

    // For a body over the limit.
    HttpAnswer refusal() const {
        operationsLog().noteRepeated(
            "body", QString::fromStdString(peer_),
            known_ ? QString("Límite alcanzado: un envío de más de %1 MB.")
                         .arg(parts_.limits.body >> 20)
                   : QString("Límite alcanzado: un envío de más de %1 KB sin sesión.")
                         .arg(ServiceLimits::kAnonymousBody >> 10));
        return known_ ? Calls::tooLarge(parts_.limits.body) : Calls::noSession();
    }

    static bool isApplyIdentity(const std::string& identity) {
        return identity.size() <= wire::kLongestApplyIdentity &&
               std::all_of(identity.begin(), identity.end(),
                           [](char c) { return std::isalnum((unsigned char)c) || c == '-'; });
    }

    static bool isCallPath(const std::string& path) {
        return path.size() >= 2 && path.size() <= 21 && path[0] == '/' &&
               std::all_of(path.begin() + 1, path.end(),
                           [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
    }

    void onBody(beast::error_code error) {
        if (error == beast::http::error::body_limit)
            return answerAndClose(refusal());
        if (error)
            return close();
        call_.body = std::move(parser_->get().body());
        call_.peer = peer_;
        const bool keepAlive = parser_->get().keep_alive();
        parser_.reset();
        tcp().expires_never();  // the client waits as long as it pleases
        auto work = [self = this->shared_from_this(), keepAlive] {
            Parts parts(self, keepAlive);
            HttpAnswer answer = self->parts_.calls.answer(self->call_, parts);
            self->call_ = {};
            self->bodyMemory_.reset();
            if (!parts.started())
                return self->answerFromWorker(std::move(answer), keepAlive);
            asio::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
                self->lastPart(std::move(answer.body));
            });
        };
        // One that comes without a session, or whose session ended meanwhile, is answered apart.
        if (const QString user = known_ ? parts_.calls.userOf(call_.token) : QString();
            !user.isEmpty())
            return parts_.shares.run(call_.token, user, std::move(work));
        asio::post(known_ ? parts_.workers : parts_.greeters, std::move(work));
    }

    // On the worker, while nothing else of the connection runs. As much of a whole answer as the
    // socket takes at once goes from here, so that the client need not wait for the connection's
    // strand to be scheduled; the rest goes from the strand, so that a client that reads slowly
    // holds no worker. A TLS stream cannot be written in part without waiting, so its answers go
    // from the strand whole. The next request is awaited on the strand, where an idle connection
    // may be closed to make room for another.
    void answerFromWorker(HttpAnswer answer, bool keepAlive) {
        prepare(std::move(answer), keepAlive);
        serializer_.emplace(response_);
        if (writesFromWorker_) {
            beast::error_code error;
            while (!error && !serializer_->is_done())
                beast::http::write_some(tcp().socket(), *serializer_, error);
            if (error && error != asio::error::would_block)
                return asio::post(stream_.get_executor(),
                                  [self = this->shared_from_this()] { self->close(); });
            if (!error)
                return asio::post(
                    stream_.get_executor(),
                    [self = this->shared_from_this(), keepAlive] { self->written(keepAlive); });
        }
        asio::post(stream_.get_executor(),
                   [self = this->shared_from_this(), keepAlive] { self->send(keepAlive); });
    }

    // An answer's parts, from a worker to this connection's strand, where each is made.
    class Parts : public AnswerParts {
    public:
        Parts(std::shared_ptr<Connection> connection, bool keepAlive)
            : connection_(std::move(connection)), keepAlive_(keepAlive) {}

    private:
        // A client that does not take the answer stops its making: the worker waits here, until
        // the client takes a part or the time to take it is up.
        void deliver(std::function<std::string()> part) override {
            {
                std::unique_lock lock(connection_->partsMutex_);
                connection_->partTaken_.wait(lock, [this] {
                    return connection_->broken_ || connection_->partsAhead_ < kPartsAhead;
                });
                ++connection_->partsAhead_;
            }
            if (connection_->broken_)
                throw Error("El cliente ya no recibe la respuesta.");
            asio::post(connection_->stream_.get_executor(),
                       [self = connection_, keepAlive = keepAlive_, part = std::move(part)] {
                           try {
                               self->nextPart(part(), keepAlive);
                           } catch (const std::exception&) {  // out of memory
                               self->broken_ = true;
                               self->close();
                           }
                       });
        }

        std::shared_ptr<Connection> connection_;
        bool keepAlive_;
    };

    void partTaken() {
        {
            const std::lock_guard lock(partsMutex_);
            --partsAhead_;
        }
        partTaken_.notify_all();
    }

    void nextPart(std::string part, bool keepAlive, bool fromWorker = true) {
        if (!chunked_) {
            chunked_.emplace();
            chunked_->head.version(11);
            chunked_->head.result(wire::kOk);
            chunked_->head.set(beast::http::field::content_type, wire::kContentType);
            chunked_->head.keep_alive(keepAlive);
            chunked_->head.chunked(true);
        }
        if (!part.empty())  // an empty chunk would end the body
            chunked_->waiting.push_back({std::move(part), fromWorker});
        else if (fromWorker)
            partTaken();
        if (!chunked_->writing)
            writeChunks();
    }

    void lastPart(std::string rest) {
        nextPart(std::move(rest), false, false);  // the head has gone before
        chunked_->complete = true;
        if (!chunked_->writing)
            writeChunks();
    }

    // One at a time: the head, each part, and the end once the last part is there.
    void writeChunks() {
        Chunked& chunked = *chunked_;
        const auto then = [self = this->shared_from_this()](beast::error_code error, size_t) {
            self->chunked_->writing = false;
            if (error) {
                self->broken_ = true;
                return self->close();
            }
            self->writeChunks();
        };
        tcp().expires_after(parts_.limits.bodyTime);
        if (!chunked.serializer) {
            chunked.writing = true;
            chunked.serializer.emplace(chunked.head);
            return beast::http::async_write_header(stream_, *chunked.serializer, then);
        }
        if (chunked.sending) {
            if (chunked.waiting.front().fromWorker)
                partTaken();
            chunked.waiting.pop_front();
            chunked.sending = false;
        }
        if (!chunked.waiting.empty()) {
            chunked.writing = chunked.sending = true;
            return asio::async_write(
                stream_, beast::http::make_chunk(asio::buffer(chunked.waiting.front().bytes)),
                then);
        }
        if (!chunked.complete)
            return;
        const bool keepAlive = chunked.head.keep_alive();
        chunked_.reset();
        // The parts were made and freed on several threads, and each thread's heap would keep
        // what it held of them.
        malloc_trim(0);
        asio::async_write(
            stream_, beast::http::make_chunk_last(),
            [self = this->shared_from_this(), keepAlive](beast::error_code error, size_t) {
                if (error)
                    return self->close();
                if (keepAlive)
                    return self->readHeader();
                self->linger();
            });
    }

    void prepare(HttpAnswer answer, bool keepAlive) {
        response_ = {};
        response_.version(11);
        response_.result(answer.status);
        response_.set(beast::http::field::content_type, answer.contentType);
        if (!answer.token.empty())
            response_.set(wire::kSessionHeader, answer.token);
        response_.body() = std::move(answer.body);
        response_.keep_alive(keepAlive);
        response_.prepare_payload();
    }

    void write(HttpAnswer answer, bool keepAlive) {
        prepare(std::move(answer), keepAlive);
        serializer_.emplace(response_);
        send(keepAlive);
    }

    // What the serializer still holds of the answer.
    void send(bool keepAlive) {
        tcp().expires_after(parts_.limits.bodyTime);
        beast::http::async_write(
            stream_, *serializer_,
            [self = this->shared_from_this(), keepAlive](beast::error_code error, size_t) {
                if (error)
                    return self->close();
                self->written(keepAlive);
            });
    }

    void written(bool keepAlive) {
        serializer_.reset();
        response_ = {};
        if (keepAlive)
            return readHeader();
        linger();
    }

    void answerAndClose(HttpAnswer answer) {
        parser_.reset();
        write(std::move(answer), false);
    }

    void linger() {
        beast::error_code ignored;
        tcp().socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        tcp().expires_after(kLinger);
        drain();
    }

    void drain() {
        tcp().async_read_some(asio::buffer(scrap_),
                              [self = this->shared_from_this()](beast::error_code error, size_t) {
                                  if (error)
                                      return self->close();
                                  self->drain();
                              });
    }

    void close() {
        {
            const std::lock_guard lock(partsMutex_);
            broken_ = true;
        }
        partTaken_.notify_all();
        beast::error_code ignored;
        tcp().socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        tcp().close();
    }

    Stream stream_;
    ServiceParts& parts_;
    AddressCap::Place place_;
    const std::string peer_;
    std::unique_ptr<AddressCap::Idleness> idleness_;
    beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    beast::http::response<beast::http::string_body> response_;
    std::optional<beast::http::response_serializer<beast::http::string_body>> serializer_;
    // An answer in parts, while it is sent.
    struct Chunked {
        beast::http::response<beast::http::empty_body> head;
        std::optional<beast::http::response_serializer<beast::http::empty_body>> serializer;
        struct Part {
            std::string bytes;
            bool fromWorker;  // which waits for it to go
        };
        std::deque<Part> waiting;  // the first is being written while `sending`
        bool writing = false;
        bool sending = false;
        bool complete = false;  // the last part has come
    };
    std::optional<Chunked> chunked_;
    std::atomic<bool> broken_ = false;  // the worker stops making parts that cannot go
    std::mutex partsMutex_;
    std::condition_variable partTaken_;
    int partsAhead_ = 0;                            // made, and not yet taken by the client
    std::optional<MemoryBudget::Part> bodyMemory_;  // of the request being read or answered
    HttpCall call_;
    bool known_ = false;
    bool writesFromWorker_ = false;
    std::array<char, 4096> scrap_;
};

}  // namespace pelvar::server
