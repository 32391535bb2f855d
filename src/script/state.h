#pragma once

#include "base/result.h"
#include "script/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::script {

class Handles;

/// The global under which scripts keep the handler of the errors that the engine traps.
inline constexpr std::string_view errorHandlerName = "onScriptError";

/// A C++ function as Lua calls it. An exception becomes a Lua error that names the function.
using Native = std::function<Values(Arguments)>;

/// The Lua state, with the standard libraries. It only interprets. Main thread only. Destroy it
/// before whatever its natives refer to: finalisers may still call them.
class State {
public:
    State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    Value nil();
    Value boolean(bool value);
    Value number(double value);
    Value text(std::string_view value);
    Value newTable();
    /// The raw form; binding.h makes natives of ordinary C++ functions.
    Value native(std::string name, Native body);
    /// Any type with a `Convert`.
    template <class T>
    Value make(const T& value) {
        return Convert<std::decay_t<const T>>::toScript(*this, value);
    }

    Value globals();
    /// Nil if absent, also where a script has made reading unknown globals an error.
    Value global(std::string_view name);
    /// Read as a script reads it, through the metatable of `_G`. An absent one is an error.
    Value neededGlobal(std::string_view name);
    /// `package.loaded`.
    Value moduleCache();
    Value require(std::string_view module);

    /// Source code as a function. `origin` is the file name that errors and tracebacks show.
    Result<Value> compile(std::string_view source, const std::string& origin);

    /// Runs `body` the way the engine runs every callback: an error in it goes to the global
    /// error handler, or to the console while there is none. Returns whether `body` got through.
    bool guard(const std::function<void()>& body);
    /// Runs `body`; an error in it is the failure.
    Status attempt(const std::function<void()>& body);
    /// Lua's `xpcall`: on an error in `body`, returns what `handler` made of it.
    std::optional<Value> trap(const std::function<void()>& body, const Value& handler);
    /// Raises `error` as it is.
    [[noreturn]] void raise(const Value& error);

    /// Lua's `tostring`, except that it never raises.
    std::string describe(const Value& value);
    /// The calls that led to the running native.
    std::string traceback();

    void collectGarbage();
    void tuneCollector(int pause, int stepMultiplier);
    /// For building something large that holds no garbage, which an eager collector would go
    /// through over and over. `body` must not raise.
    void withoutCollecting(const std::function<void()>& body);

    Handles& handles() { return *handles_; }

private:
    void report(const Value& error);

    std::shared_ptr<Runtime> runtime_;
    std::unique_ptr<Handles> handles_;
    Value reporter_;
    /// Calls `nextBody_`. Made once, because whatever allocates can run a finaliser that raises,
    /// and on the way into the outermost trap there is nothing yet to catch that.
    Value bodyCaller_;
    const std::function<void()>* nextBody_ = nullptr;
};

/// Prints a script error between two rules, in the form that log readers look for.
void printScriptError(std::string_view message, std::string_view traceback);

} // namespace tarnwick::script
