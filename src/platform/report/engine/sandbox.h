// A JavaScript engine that reaches only what it is given, stops code that never ends, and reports
// every failure as an Error.
#pragma once

#include <QJSEngine>
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

#include "platform/core/value.h"

namespace pelvar::report {

class Sandbox {
public:
    using Native = std::function<QJSValue(const QJSValueList&)>;
    using Getter = std::function<QJSValue(const QString& name)>;
    using Setter = std::function<void(const QString& name, const QJSValue& value)>;

    explicit Sandbox(std::chrono::milliseconds timeLimit);
    ~Sandbox();

    QJSValue global(const QString& name) const { return engine_.globalObject().property(name); }
    void define(const QString& name, const QJSValue& value);

    // What these throw reaches the script as an exception of its own.
    QJSValue newFunction(Native function);
    QJSValue newObject(Getter get, Setter set);

    void run(const QString& script);
    // A function without arguments that gives the expression's value.
    QJSValue compile(const QString& expression);
    Value call(const QJSValue& function);

    QJSValue toScript(const Value& value);
    static Value fromScript(const QJSValue& value);

private:
    class Port;
    using Clock = std::chrono::steady_clock;

    template <class Work>
    auto watched(Work work);
    void watch(std::stop_token stop);
    void serveRequest();

    std::chrono::milliseconds timeLimit_;
    std::deque<Native> natives_;
    std::unique_ptr<Port> port_;
    QJSEngine engine_;
    QJSValue exchange_;  // carries the arguments and the result of a native call
    QJSValue tools_;
    QJSValue guard_;
    std::atomic<Clock::time_point> deadline_ = Clock::time_point::max();
    std::jthread watchdog_;
};

}  // namespace pelvar::report
