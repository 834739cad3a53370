// A JavaScript engine that reaches only what it is given, stops code that never ends, and reports
// every failure as an Error.
//
// Only reports run scripts, and the engine with everything it uses takes longer to read than the
// rest of the module, so it is a library of its own (script_engine.cpp), read at the first report.
// Its interface holds none of the engine's types: values cross it as Values.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "platform/core/value.h"

namespace pelvar::report {

class Sandbox {
public:
    // A function of the script, by its number in the sandbox.
    enum class Function : int {};
    // What the script reads of an object or writes to it. A truth value is one of its own, where
    // a Value would make it a number.
    using Member = std::variant<Value, bool, Function>;
    using Native = std::function<Value(const ValueList&)>;
    using Getter = std::function<Member(const QString& name)>;
    using Setter = std::function<void(const QString& name, const Member& value)>;

    // Reads the engine's library the first time. Throws Error when it is missing.
    static std::unique_ptr<Sandbox> create(std::chrono::milliseconds timeLimit);
    virtual ~Sandbox() = default;

    virtual void define(const QString& name, const Member& value) = 0;

    // What these throw reaches the script as an exception of its own.
    virtual Function newFunction(Native function) = 0;
    virtual void defineObject(const QString& name, Getter get, Setter set) = 0;

    virtual void run(const QString& script) = 0;
    // A function without arguments that gives the expression's value.
    virtual Function compile(const QString& expression) = 0;
    // The function that the script defined under that name, if it did.
    virtual std::optional<Function> function(const QString& name) = 0;
    virtual Value call(Function function) = 0;
};

// The library's one entry: a new sandbox, or null when it cannot be made.
inline constexpr char kSandboxEntry[] = "CreateReportSandbox";
using SandboxFactory = Sandbox*(int timeLimitMilliseconds);

}  // namespace pelvar::report
