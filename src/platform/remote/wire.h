// How the calls of AppServer travel over HTTP: each is a POST to the path of its name, with a
// compact binary body. A status other than kOk comes with the text of the error.
#pragma once

#include "platform/core/error.h"
#include "platform/remote/app_server.h"

namespace pelvar::wire {

inline constexpr int kDefaultPort = 8211;
inline constexpr char kContentType[] = "application/octet-stream";
// Given by the answer to a log-in, and sent with every later call.
inline constexpr char kSessionHeader[] = "Pelvar-Session";
inline constexpr char kLoginMethod[] = "ProgramLogin";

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

}  // namespace pelvar::wire
