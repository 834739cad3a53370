#include "platform/report/engine/sandbox.h"

#include <QQmlPropertyMap>
#include <QScopeGuard>
#include <cmath>
#include <condition_variable>

#include "platform/core/error.h"

namespace pelvar::report {
namespace {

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

constexpr char kScriptFile[] = "script";

// The engine words its own errors in English.
QString describe(const QJSValue& error) {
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

}  // namespace

// The engine calls C++ only through a QObject. Writing to a property map runs a virtual function,
// which needs no generated meta-object.
class Sandbox::Port : public QQmlPropertyMap {
public:
    explicit Port(Sandbox& sandbox) : sandbox_(sandbox) { insert("request", 0); }

private:
    QVariant updateValue(const QString&, const QVariant& serial) override {
        sandbox_.serveRequest();
        return serial;
    }

    Sandbox& sandbox_;
};

Sandbox::Sandbox(std::chrono::milliseconds timeLimit)
    : timeLimit_(timeLimit), port_(std::make_unique<Port>(*this)), exchange_(engine_.newObject()) {
    QJSEngine::setObjectOwnership(port_.get(), QJSEngine::CppOwnership);
    tools_ = engine_.evaluate(kTools).call({engine_.newQObject(port_.get()), exchange_});
    guard_ = tools_.property("guard");
    watchdog_ = std::jthread([this](std::stop_token stop) { watch(stop); });
}

Sandbox::~Sandbox() = default;

void Sandbox::define(const QString& name, const QJSValue& value) {
    engine_.globalObject().setProperty(name, value);
}

QJSValue Sandbox::newFunction(Native function) {
    natives_.push_back(std::move(function));
    return tools_.property("native").call({int(natives_.size() - 1)});
}

QJSValue Sandbox::newObject(Getter get, Setter set) {
    return tools_.property("proxy").call(
        {newFunction([get](const QJSValueList& in) { return get(in[0].toString()); }),
         newFunction([set](const QJSValueList& in) {
             set(in[0].toString(), in[1]);
             return QJSValue();
         })});
}

void Sandbox::serveRequest() {
    static const QString id = "id", args = "args", length = "length", result = "result",
                         failed = "failed";
    const QJSValue given = exchange_.property(args);
    QJSValueList arguments;
    for (int i = 0, count = given.property(length).toInt(); i < count; ++i)
        arguments << given.property(i);
    try {
        exchange_.setProperty(result, natives_.at(exchange_.property(id).toInt())(arguments));
        exchange_.setProperty(failed, false);
    } catch (const std::exception& error) {
        exchange_.setProperty(result, messageOf(error));
        exchange_.setProperty(failed, true);
    } catch (const Abort&) {
        exchange_.setProperty(result, QString("La operación fue cancelada."));
        exchange_.setProperty(failed, true);
    }
}

void Sandbox::watch(std::stop_token stop) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any pause;
    while (!pause.wait_for(lock, stop, timeLimit_ / 10, [&] { return stop.stop_requested(); }))
        if (Clock::now() > deadline_.load())
            engine_.setInterrupted(true);
}

// A nested call counts towards the time of the outer one.
template <class Work>
auto Sandbox::watched(Work work) {
    const Clock::time_point outer = deadline_;
    deadline_ = std::min(outer, Clock::now() + timeLimit_);
    const auto restore = qScopeGuard([&] { deadline_ = outer; });
    return work([this](const QJSValue& result) {
        if (engine_.isInterrupted())
            throw Error("El cálculo no termina y fue interrumpido.");
        if (result.isError())
            throw Error(describe(result));
        return result;
    });
}

void Sandbox::run(const QString& script) {
    watched([&](auto checked) {
        QStringList trace;
        const QJSValue result = checked(engine_.evaluate(script, kScriptFile, 1, &trace));
        if (!trace.isEmpty())
            throw Error(result.toString());
    });
}

QJSValue Sandbox::compile(const QString& expression) {
    return watched(
        [&](auto checked) { return checked(engine_.evaluate("() => (" + expression + "\n)")); });
}

Value Sandbox::call(const QJSValue& function) {
    return watched([&](auto checked) { return fromScript(checked(guard_.call({function}))); });
}

QJSValue Sandbox::toScript(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Real: return value.toDouble();
    case Value::Kind::Text: return value.toString();
    case Value::Kind::DateTime:
        return engine_.toScriptValue(
            QDateTime(value.toDateTime().date(), value.toDateTime().time()));
    default: return QJSValue::NullValue;
    }
}

Value Sandbox::fromScript(const QJSValue& value) {
    if (value.isNull() || value.isUndefined())
        return {};
    if (value.isBool())
        return value.toBool();
    if (value.isNumber()) {
        if (!std::isfinite(value.toNumber()))
            throw Error("El resultado no es un número.");
        return value.toNumber();
    }
    if (value.isDate())
        return DateTime(value.toDateTime().date(), value.toDateTime().time());
    return value.toString();
}

}  // namespace pelvar::report
