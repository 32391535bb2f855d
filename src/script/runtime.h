#pragma once

// Private to script/: the one place where values meet Lua's stack.

#include "base/object.h"
#include "base/owned.h"
#include "script/state.h"

#include <lua.hpp>

#include <memory>

namespace tarnwick::script {

/// A place in Lua's registry.
struct Value::Slot {
    Slot(std::weak_ptr<Runtime> owner, int index, std::string_view bytes)
        : runtime(std::move(owner)), reference(index), text(bytes) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot();

    std::weak_ptr<Runtime> runtime;
    int reference;
    std::string_view text;
};

/// What every userdata of ours holds. Empty once it has been finalised.
struct Box {
    std::shared_ptr<Object> object;
    /// The same object, for as long as `retains` is above 0.
    std::shared_ptr<Object> retained;
    int retains = 0;
};

class Runtime : public std::enable_shared_from_this<Runtime> {
public:
    explicit Runtime(State& state);

    /// Runs the finalisers, which may still call natives.
    void close() { lua_.reset(); }
    bool isOpen() const { return lua_ != nullptr; }

    State& state() const { return state_; }
    /// The coroutine that is running, whose stack everything here uses.
    lua_State* thread() const { return thread_; }

    void push(const Value& value) const;
    Value at(int index);
    Value pop();
    /// Nil, a boolean or a number, which need no place in the registry.
    Value scalar(Value::Kind kind, double number);

    void pushNative(std::string name, Native body);
    /// Pushes a userdata with the given metatable, whose `__gc` must be `finaliser`.
    void pushBox(std::shared_ptr<Object> object, const Value& metatable) const;
    const Value& finaliser() const { return finaliser_; }

private:
    class Scope;

    static int callNative(lua_State* thread);
    static int finaliseBox(lua_State* thread);

    State& state_;
    Owned<lua_State, lua_close> lua_;
    lua_State* thread_;
    int depth_ = 0;
    /// From the error for nesting too deeply until it has unwound.
    bool tooDeep_ = false;
    Value finaliser_;
    Value nativeMetatable_;
};

} // namespace tarnwick::script
