#include "startup/diagnostics_lua.h"

#include "base/console.h"
#include "script/binding.h"

namespace tarnwick::startup {
namespace {

using script::Value;

constexpr int crashReportsPerLoad = 5;

void debugLog(script::State& lua, script::Arguments formatAndValues) {
    const Value level = lua.global("DEBUG");
    if (level.kind() == Value::Kind::Number && level.number() > 0) {
        printLine(lua.neededGlobal("string").get("format").call(formatAndValues).text());
    }
}

void handleError(script::State& lua, const Value& error, int& budget) {
    const std::string message = lua.describe(error);
    const std::string traceback = lua.traceback();
    script::printScriptError(message, traceback);

    if (const Value report = lua.global("reportScriptError"); report && budget > 0) {
        // A crash reporter that fails must not take the place of the error it was told of.
        succeeded(lua.attempt([&] { report("LUA ERROR:" + message, traceback); }));
        --budget;
    }
}

} // namespace

void defineDebugLog(script::State& lua) {
    script::Library(lua.globals(), "").function("debugLog", [&lua](script::Arguments arguments) {
        debugLog(lua, arguments);
    });
}

Value defineErrorHandler(script::State& lua) {
    const std::string name(script::errorHandlerName);
    Value handler =
        script::function(lua, name, [&lua, budget = crashReportsPerLoad](Value error) mutable {
            handleError(lua, error, budget);
            return error;
        });
    lua.globals().set(name, handler);
    return handler;
}

} // namespace tarnwick::startup
