// The sandbox on Qt's JavaScript engine, a library of its own that reports read when they first
// run a script.
#include <QJSEngine>
#include <QQmlPropertyMap>
#include <QScopeGuard>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <thread>

#include "platform/core/error.h"
#include "platform/report/engine/sandbox.h"
#include "platform/system/library.h"

namespace pelvar::report {
namespace {

// A script's dates are moments of the local zone, as its Date reads them. A day stands for the
// first moment of that day: midnight, or where the zone's clocks skip midnight, the moment they
// resume; and the first moment of a day comes back as the day alone, whatever the zone.
QDateTime localMoment(DateTime value) {
    const QDate day = value.date();
    const QDateTime moment(day, value.time());
    // Where the clocks jump from 0:00 to 1:00 and the moment is invalid, the time is counted from
    // the day's start: 0:00 becomes 1:00 and 0:30 becomes 1:30.
    return moment.isValid() ? moment
                            : day.startOfDay().addSecs(value.time().msecsSinceStartOfDay() / 1000);
}

DateTime dateTimeOf(const QDateTime& moment) {
    const QDate day = moment.date();
    // Compared with the day's real start and not with 0:00, so the 1:00 that localMoment gave for
    // a day without midnight comes back as the day alone.
    return moment == day.startOfDay() ? DateTime(day) : DateTime(day, moment.time());
}

// The port and the exchange stay inside this closure, out of the scripts' reach.
constexpr char kTools[] = R"js((function (port, exchange) {
    let serial = 0;
    return {
        native: id => (...args) => {
            exchange.id = id;
            exchange.args = args;
            port.request = ++serial;
            if (exchange.failed)
                throw new Error(exchange.result);
            return exchange.result;
        },
        proxy: (get, set) => new Proxy({}, {
            get: (_, name) => typeof name === "string" ? get(name) : undefined,
            set: (_, name, value) => { set(name, value); return true; }
        }),
        guard: work => {
            try {
                return work();
            } catch (thrown) {
                return thrown instanceof Error ? thrown : new Error(thrown);
            }
        }
    };
}))js";

// Given to the engine with the script but not with expressions, so describe adds a line number for
// the script's errors alone.
constexpr char kScriptFile[] = "script";

// The engine words its own errors in English.
QString describe(const QJSValue& error) {
    // "TOTL is not defined" is told as the unknown name TOTL. A generic Error keeps its message,
    // which is how the text of a failed native call gets through unchanged.
    const QString detail = error.property("message").toString();
    QString text = detail;
    if (error.errorType() == QJSValue::SyntaxError)
        text = QString("Error de sintaxis (%1).").arg(detail);
    else if (error.errorType() == QJSValue::ReferenceError && detail.endsWith(" is not defined"))
        text = QString("No se conoce el nombre %1.").arg(detail.section(' ', 0, 0));
    else if (error.errorType() != QJSValue::GenericError)
        text = QString("Operación no válida (%1).").arg(detail);
    if (error.property("fileName").toString().endsWith(kScriptFile))
        text += QString(" Línea %1 del script.").arg(error.property("lineNumber").toInt());
    return text;
}

// Runs scripts on one QJSEngine, with C++ functions reached through the port and a second thread
// that interrupts code past its deadline. The order of the members is part of the design, since
// they are destroyed from the last to the first.
class ScriptSandbox final : public Sandbox {
public:
    explicit ScriptSandbox(std::chrono::milliseconds timeLimit);

    void define(const QString& name, const Member& value) override;
    Function newFunction(Native function) override;
    void defineObject(const QString& name, Getter get, Setter set) override;
    void run(const QString& script) override;
    Function compile(const QString& expression) override;
    std::optional<Function> function(const QString& name) override;
    Value call(Function function) override;

private:
    class Port;
    using Clock = std::chrono::steady_clock;
    using Call = std::function<QJSValue(const QJSValueList&)>;

    Function keep(const QJSValue& function);
    QJSValue native(Call call);
    QJSValue toScript(const Value& value);
    QJSValue toScript(const Member& member);
    static Value fromScript(const QJSValue& value);
    static Member memberOf(const QJSValue& value);

    template <class Work>
    auto watched(Work work);
    void watch(std::stop_token stop);
    void serveRequest();

    std::chrono::milliseconds timeLimit_;
    // A deque, because a native call may add further natives while it runs, and the one running
    // must not move.
    std::deque<Call> natives_;
    // A Function is an index into this list, which only grows, so the numbers given out stay
    // valid.
    std::vector<QJSValue> functions_;
    // Declared before the engine so that it outlives it, as the engine's objects refer to the
    // port.
    std::unique_ptr<Port> port_;
    QJSEngine engine_;
    QJSValue exchange_;  // carries the arguments and the result of a native call
    QJSValue tools_;
    QJSValue guard_;
    // Written by the thread that runs scripts and read by the watchdog; the maximum means that
    // nothing is being timed.
    std::atomic<Clock::time_point> deadline_ = Clock::time_point::max();
    // Last, so that it is stopped and joined before the engine it interrupts is destroyed.
    std::jthread watchdog_;
};

// The engine calls C++ only through a QObject. Writing to a property map runs a virtual function,
// which needs no generated meta-object.
class ScriptSandbox::Port : public QQmlPropertyMap {
public:
    explicit Port(ScriptSandbox& sandbox) : sandbox_(sandbox) { insert("request", 0); }

private:
    // Runs inside the script's write to port.request, so the native call is finished when that
    // write returns.
    QVariant updateValue(const QString&, const QVariant& serial) override {
        sandbox_.serveRequest();
        return serial;
    }

    ScriptSandbox& sandbox_;
};

ScriptSandbox::ScriptSandbox(std::chrono::milliseconds timeLimit)
    : timeLimit_(timeLimit), port_(std::make_unique<Port>(*this)), exchange_(engine_.newObject()) {
    // Without this the engine would own an object without a parent and could delete it, though
    // port_ does so too.
    QJSEngine::setObjectOwnership(port_.get(), QJSEngine::CppOwnership);
    tools_ = engine_.evaluate(kTools).call({engine_.newQObject(port_.get()), exchange_});
    guard_ = tools_.property("guard");
    // Started last, when the members it reads are ready.
    watchdog_ = std::jthread([this](std::stop_token stop) { watch(stop); });
}

void ScriptSandbox::define(const QString& name, const Member& value) {
    engine_.globalObject().setProperty(name, toScript(value));
}

Sandbox::Function ScriptSandbox::keep(const QJSValue& function) {
    functions_.push_back(function);
    return Function(functions_.size() - 1);
}

// Stores the call and gives the script a function that knows its index. When invoked, that
// function leaves the index and arguments in the exchange and writes to the port, which leads to
// serveRequest; it then returns or throws what it finds there.
QJSValue ScriptSandbox::native(Call call) {
    natives_.push_back(std::move(call));
    return tools_.property("native").call({int(natives_.size() - 1)});
}

Sandbox::Function ScriptSandbox::newFunction(Native function) {
    return keep(native([this, function = std::move(function)](const QJSValueList& given) {
        ValueList arguments;
        // An argument that fromScript refuses, such as NaN, throws here and reaches the script as
        // the call's own failure.
        for (const QJSValue& argument : given)
            arguments.push_back(fromScript(argument));
        return toScript(function(arguments));
    }));
}

void ScriptSandbox::defineObject(const QString& name, Getter get, Setter set) {
    // Reads and writes of the object's members become calls to get and set, so values are fetched
    // at the moment of use. The setter goes through memberOf to keep truth values apart from
    // numbers.
    const QJSValue object = tools_.property("proxy").call(
        {native([this, get](const QJSValueList& in) { return toScript(get(in[0].toString())); }),
         native([set](const QJSValueList& in) {
             set(in[0].toString(), memberOf(in[1]));
             return QJSValue();
         })});
    engine_.globalObject().setProperty(name, object);
}

void ScriptSandbox::serveRequest() {
    static const QString id = "id", args = "args", length = "length", result = "result",
                         failed = "failed";
    // The call may run script that makes native calls of its own, and these reuse the same
    // exchange. So the arguments are copied out and the index is read before the call, and the
    // result is written after it.
    const QJSValue given = exchange_.property(args);
    QJSValueList arguments;
    for (int i = 0, count = given.property(length).toInt(); i < count; ++i)
        arguments << given.property(i);
    try {
        exchange_.setProperty(result, natives_.at(exchange_.property(id).toInt())(arguments));
        exchange_.setProperty(failed, false);
    } catch (const std::exception& error) {
        // C++ exceptions must not unwind through the engine. They are left as a text with failed
        // set, and the script side throws them again as a JavaScript Error.
        exchange_.setProperty(result, messageOf(error));
        exchange_.setProperty(failed, true);
    } catch (const Abort&) {
        exchange_.setProperty(result, QString("La operación fue cancelada."));
        exchange_.setProperty(failed, true);
    }
}

// Runs on the watchdog's thread and wakes ten times per limit: with 5000 ms it looks each 500 ms,
// so endless code stops some time after 5 s, up to about 5.5 s. The mutex guards nothing; the wait
// needs one.
void ScriptSandbox::watch(std::stop_token stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any pause;
    while (!pause.wait_for(lock, stop, timeLimit_ / 10, [&] { return stop.stop_requested(); }))
        if (Clock::now() > deadline_.load())
            engine_.setInterrupted(true);
}

// A nested call counts towards the time of the outer one.
template <class Work>
auto ScriptSandbox::watched(Work work) {
    // With a limit of 5 s, a nested call made when the outer one has 2 s left gets those 2 s, not
    // 5. The outer deadline is put back even when the work throws.
    const Clock::time_point outer = deadline_;
    deadline_ = std::min(outer, Clock::now() + timeLimit_);
    const auto restore = qScopeGuard([&] { deadline_ = outer; });
    return work([this](const QJSValue& result) {
        // Tested before isError, so an interruption is told as such and not in the engine's words.
        if (engine_.isInterrupted())
            throw Error("El cálculo no termina y fue interrumpido.");
        if (result.isError())
            throw Error(describe(result));
        return result;
    });
}

void ScriptSandbox::run(const QString& script) {
    watched([&](auto checked) {
        QStringList trace;
        const QJSValue result = checked(engine_.evaluate(script, kScriptFile, 1, &trace));
        // A script can throw a plain text, which is no Error object; the filled trace is what
        // shows that it was thrown.
        if (!trace.isEmpty())
            throw Error(result.toString());
    });
}

Sandbox::Function ScriptSandbox::compile(const QString& expression) {
    // Only the syntax is checked here; the expression is worked out at each call. The line break
    // keeps a // comment at its end from swallowing the closing bracket.
    return keep(watched(
        [&](auto checked) { return checked(engine_.evaluate("() => (" + expression + "\n)")); }));
}

std::optional<Sandbox::Function> ScriptSandbox::function(const QString& name) {
    // Finds what is a property of the global object: function and var declarations are, while let
    // and const at the top level are not.
    const QJSValue found = engine_.globalObject().property(name);
    return found.isCallable() ? std::optional(keep(found)) : std::nullopt;
}

// The guard turns whatever the function throws into an Error object, so that checked can tell it
// from a result. An Error that is merely returned counts as a failure too. The result is converted
// within the time limit.
Value ScriptSandbox::call(Function function) {
    return watched([&](auto checked) {
        return fromScript(checked(guard_.call({functions_.at(size_t(function))})));
    });
}

QJSValue ScriptSandbox::toScript(const Member& member) {
    if (const bool* truth = std::get_if<bool>(&member))
        return *truth;
    if (const Function* function = std::get_if<Function>(&member))
        return functions_.at(size_t(*function));
    return toScript(std::get<Value>(member));
}

// What the script writes: a truth value stays one, where a Value would make it a number.
Sandbox::Member ScriptSandbox::memberOf(const QJSValue& value) {
    if (value.isBool())
        return value.toBool();
    return fromScript(value);
}

QJSValue ScriptSandbox::toScript(const Value& value) {
    switch (value.kind()) {
    // JavaScript numbers are doubles, so whole numbers are exact up to 2^53.
    case Value::Kind::Integer:
    case Value::Kind::Real: return value.toDouble();
    case Value::Kind::Text: return value.toString();
    case Value::Kind::DateTime: return engine_.toScriptValue(localMoment(value.toDateTime()));
    default: return QJSValue::NullValue;
    }
}

Value ScriptSandbox::fromScript(const QJSValue& value) {
    if (value.isNull() || value.isUndefined())
        return {};
    if (value.isBool())
        return value.toBool();
    if (value.isNumber()) {
        // Stops results such as 1/0 or 0/0 before they reach a sum or a cell.
        if (!std::isfinite(value.toNumber()))
            throw Error("El resultado no es un número.");
        return value.toNumber();
    }
    if (value.isDate())
        return dateTimeOf(value.toDateTime());
    // What is left becomes its JavaScript text; an array [1, 2] gives "1,2".
    return value.toString();
}

}  // namespace
}  // namespace pelvar::report

PELVAR_EXPORT pelvar::report::Sandbox* CreateReportSandbox(int timeLimitMilliseconds) {
    // No exception may leave the library's entry; a null stands for the failure, and
    // Sandbox::create turns it into an Error. The caller owns the sandbox returned.
    try {
        return new pelvar::report::ScriptSandbox(std::chrono::milliseconds(timeLimitMilliseconds));
    } catch (...) {
        return nullptr;
    }
}
