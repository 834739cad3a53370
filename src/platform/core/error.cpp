/*
 * Carries errors from the work that fails to whoever shows them. guarded catches them and passes
 * them to report, which tries the installed handler, then the fallback, then standard error. Both
 * handlers are shared by the whole program and have no lock.
 */
#include "platform/core/error.h"

#include <cstdio>
#include <utility>

namespace pelvar {
namespace {

ErrorHandler installedHandler;
ErrorHandler fallbackHandler;

void reportByFallback(const std::exception& error) {
    if (fallbackHandler)
        fallbackHandler(error);
    else
        std::fprintf(stderr, "%s\n", error.what());
}

void report(const std::exception& error) {
    const ErrorHandler handler = installedHandler;  // it may be replaced while it shows a box
    if (!handler)
        return reportByFallback(error);
    try {
        handler(error);
    } catch (const std::exception& failure) {
        reportByFallback(failure);
    }
}

}  // namespace

QString messageOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

void prefixErrors(const QString& prefix, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        // The new exception is a plain Error, so callers can no longer catch it as a DatabaseError
        // or ConversionError. Abort passes through unchanged.
        throw Error(prefix + messageOf(error));
    }
}

ErrorHandler setErrorHandler(ErrorHandler handler) {
    return std::exchange(installedHandler, std::move(handler));
}

void setFallbackErrorHandler(ErrorHandler handler) {
    fallbackHandler = std::move(handler);
}

bool guarded(const std::function<void()>& work) noexcept {
    try {
        work();
        // Abort gives false without a report. Anything else that is no std::exception ends the
        // program, because the function is noexcept.
        return true;
    } catch (const Abort&) {
    } catch (const std::exception& error) {
        report(error);
    }
    return false;
}

}  // namespace pelvar
