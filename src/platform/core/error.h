// The exceptions of the system, and the guard that keeps them out of Qt's event loop and of the
// C entry points.
#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace pelvar {

// A failure or refusal, with the Spanish text that the user reads.
class Error : public std::exception {
public:
    explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

class DatabaseError : public Error {
    using Error::Error;
};

class ConversionError : public Error {
    using Error::Error;
};

// Stops an operation without a message. It is no std::exception, so that code which rewords or
// swallows errors lets it pass.
struct Abort {};

QString messageOf(const std::exception& error);

// Runs the work, and throws any error of it again with this text in front.
void prefixErrors(const QString& prefix, const std::function<void()>& work);

using ErrorHandler = std::function<void(const std::exception&)>;

// Installs the handler that shows errors, and returns the one it replaces. Without one, and when
// it fails itself, the fallback is used; without that, the standard error stream.
ErrorHandler setErrorHandler(ErrorHandler handler);
void setFallbackErrorHandler(ErrorHandler handler);

// Runs the work and hands any error to the handler. True when it ran to its end.
bool guarded(const std::function<void()>& work) noexcept;

}  // namespace pelvar
