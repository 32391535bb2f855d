#include "script/state.h"

#include "base/console.h"
#include "script/convert.h"
#include "script/handles.h"
#include "script/runtime.h"

#include <cstdlib>
#include <utility>

namespace tarnwick::script {

State::State()
    : runtime_(std::make_shared<Runtime>(*this)), handles_(std::make_unique<Handles>(*runtime_)) {
    reporter_ = native("", [this](Arguments error) {
        report(error.front());
        return Values{reporter_}; // Tells `guard` that this error has been reported.
    });
    bodyCaller_ = native("", [this](Arguments) {
        // Null if a script has got hold of this function, and calls it.
        if (const auto* body = std::exchange(nextBody_, nullptr)) {
            (*body)();
        }
        return Values{};
    });
}

State::~State() {
    runtime_->close();
}

Value State::nil() {
    return runtime_->scalar(Value::Kind::Nil, 0);
}

Value State::boolean(bool value) {
    return runtime_->scalar(Value::Kind::Boolean, value ? 1 : 0);
}

Value State::number(double value) {
    return runtime_->scalar(Value::Kind::Number, value);
}

Value State::text(std::string_view value) {
    lua_pushlstring(runtime_->thread(), value.data(), value.size());
    return runtime_->pop();
}

Value State::newTable() {
    lua_newtable(runtime_->thread());
    return runtime_->pop();
}

Value State::native(std::string name, Native body) {
    runtime_->pushNative(std::move(name), std::move(body));
    return runtime_->pop();
}

Value State::globals() {
    return runtime_->at(LUA_GLOBALSINDEX);
}

Value State::global(std::string_view name) {
    lua_pushlstring(runtime_->thread(), name.data(), name.size());
    lua_rawget(runtime_->thread(), LUA_GLOBALSINDEX);
    return runtime_->pop();
}

Value State::neededGlobal(std::string_view name) {
    Value value = globals().get(name);
    if (value.isNil()) {
        throw TypeError(fmt::format("the global '{}' is not defined", name));
    }
    return value;
}

Value State::moduleCache() {
    lua_getfield(runtime_->thread(), LUA_REGISTRYINDEX, "_LOADED");
    return runtime_->pop();
}

Value State::require(std::string_view module) {
    return neededGlobal("require")(module);
}

Result<Value> State::compile(std::string_view source, const std::string& origin) {
    const int status =
        luaL_loadbuffer(runtime_->thread(), source.data(), source.size(), ("@" + origin).c_str());
    Value outcome = runtime_->pop();
    if (status != 0) {
        return Failure{describe(outcome)};
    }
    return outcome;
}

bool State::guard(const std::function<void()>& body) {
    const auto error = trap(body, reporter_);
    // Lua skips the handler when it has run out of memory or stack.
    if (error && !error->isSameAs(reporter_)) {
        report(*error);
    }
    return !error;
}

Status State::attempt(const std::function<void()>& body) {
    const auto error = trap(body, {});
    return error ? Failure{describe(*error)} : Status();
}

std::optional<Value> State::trap(const std::function<void()>& body, const Value& handler) {
    lua_State* thread = runtime_->thread();
    const int top = lua_gettop(thread);
    runtime_->push(handler);
    runtime_->push(bodyCaller_);
    nextBody_ = &body;
    std::optional<Value> error;
    if (lua_pcall(thread, 0, 0, handler ? top + 1 : 0) != 0) {
        error = runtime_->pop();
    }
    lua_settop(thread, top);
    return error;
}

void State::raise(const Value& error) {
    runtime_->push(error);
    lua_error(runtime_->thread());
    std::abort(); // Not reached; Lua's header does not say so.
}

std::string State::describe(const Value& value) {
    if (value.kind() == Value::Kind::Text) {
        return std::string(value.text());
    }
    std::string description(value.typeName());
    trap([&] { description = neededGlobal("tostring")(value).text(); }, {});
    return description;
}

std::string State::traceback() {
    luaL_traceback(runtime_->thread(), runtime_->thread(), nullptr, 1);
    return std::string(runtime_->pop().text());
}

void State::collectGarbage() {
    // From a finaliser of a state that is closing, it would never return.
    if (runtime_->isOpen()) {
        lua_gc(runtime_->thread(), LUA_GCCOLLECT, 0);
    }
}

void State::tuneCollector(int pause, int stepMultiplier) {
    lua_gc(runtime_->thread(), LUA_GCSETPAUSE, pause);
    lua_gc(runtime_->thread(), LUA_GCSETSTEPMUL, stepMultiplier);
}

void State::withoutCollecting(const std::function<void()>& body) {
    const bool wasRunning = lua_gc(runtime_->thread(), LUA_GCISRUNNING, 0) != 0;
    lua_gc(runtime_->thread(), LUA_GCSTOP, 0);
    body();
    lua_gc(runtime_->thread(), wasRunning ? LUA_GCRESTART : LUA_GCSTOP, 0);
}

void State::report(const Value& error) {
    const Value handler = global(errorHandlerName);
    if (handler) {
        runtime_->push(handler);
        runtime_->push(error);
        if (lua_pcall(runtime_->thread(), 1, 0, 0) == 0) {
            return;
        }
        printLine(fmt::format("{} failed: {}", errorHandlerName, describe(runtime_->pop())));
    }
    printScriptError(describe(error), traceback());
}

void printScriptError(std::string_view message, std::string_view traceback) {
    const std::string rule(40, '-');
    printLine(rule);
    printLine(fmt::format("LUA ERROR: {}\n", message));
    printLine(traceback);
    printLine(rule);
}

} // namespace tarnwick::script
