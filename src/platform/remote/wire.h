// How the calls of AppServer travel over HTTP: each is a POST to the path of its name, with a
// compact binary body. A status other than kOk comes with the text of the error.
#pragma once

#include <optional>

#include "platform/core/error.h"
#include "platform/remote/app_server.h"

namespace pelvar::wire {

inline constexpr int kDefaultPort = 8211;
inline constexpr char kContentType[] = "application/octet-stream";
// Given by the answer to a log-in, and sent with every later call.
inline constexpr char kSessionHeader[] = "Pelvar-Session";
inline constexpr char kLoginMethod[] = "ProgramLogin";
// Sent with an apply: the identity of its changes, the same each time they are sent again, so that
// the server stores them at most once. A client that sends none has each apply stored anew.
inline constexpr char kApplyHeader[] = "Pelvar-Apply";
// Present when the changes go once more: only then does the server look for them among the stored.
inline constexpr char kApplyAgainHeader[] = "Pelvar-Apply-Again";
inline constexpr qsizetype kLongestApplyIdentity = 64;
// What the user is told of a change that may or may not have been stored.
inline constexpr char kOutcomeUnknownText[] =
    "No se sabe si la operación se realizó: consulte de nuevo antes de repetirla.";

inline constexpr char kFetchPath[] = "/fetch";
inline constexpr char kApplyPath[] = "/apply";
inline constexpr char kCallPath[] = "/call";
inline constexpr char kLogOutPath[] = "/logout";
// Answers kGreeting, which names the version of this form.
inline constexpr char kHelloPath[] = "/hello";
inline constexpr char kGreeting[] = "pelvar-server 1";

enum Status {
    kOk = 200,
    kMalformed = 400,
    kNoSession = 401,  // nothing was done
    kTooLarge = 413,
    kRefusedByDatabase = 422,
    kFailed = 500,
    kBusy = 503,            // nothing was done; the server may take it in a moment
    kOutcomeUnknown = 504,  // the database was lost while it stored the changes
};

struct MethodCall {
    QString method;
    ValueList in;
};

class MalformedMessage : public Error {
public:
    MalformedMessage() : Error("El mensaje recibido no tiene el formato esperado.") {}
};

// For Query, std::vector<Change> and MethodCall, and their answers RowSet, ApplyResult and
// MethodResult. Decoding trusts nothing in the bytes, and throws MalformedMessage.
template <class Message>
std::string encode(const Message& message);
template <class Message>
Message decode(std::string_view bytes);

// The rows of a fetch travel in frames, each with its length: the columns, blocks of rows, and
// last how the fetch ended. So the server sends rows while it still reads the rest, and the
// client decodes each block as it arrives and keeps only the columns. A fetch that fails after
// its first rows were sent says so in its last frame; one that stops short has none.
std::string columnsFrame(const RowSet& rows);
std::string rowsFrame(const RowSet& rows);  // nothing for no rows
// With kOk, or the status and the text of the failure.
std::string endFrame(int status = kOk, const QString& message = {});

class RowReceiver {
public:
    void receive(std::string_view bytes);
    // The rows, once the last frame has come. Throws what that frame tells of a failure, and
    // MalformedMessage when it has not come.
    RowSet finish();

private:
    void take(std::string_view frame);

    std::string pending_;  // the frames not yet decoded, the last of them not yet whole
    size_t decoded_ = 0;   // of what is pending
    std::optional<RowSet> rows_;
    std::optional<std::pair<int, QString>> end_;
};

// The whole of a fetch's answer, in frames.
template <>
std::string encode(const RowSet& rows);
template <>
RowSet decode<RowSet>(std::string_view bytes);

}  // namespace pelvar::wire
