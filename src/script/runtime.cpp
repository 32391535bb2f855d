/*
 * Carries values between C++ and Lua's stack, and lets Lua call C++ functions. Nil, booleans and
 * numbers are copied into a `Value`; the rest stay in Lua and are held by a registry slot, which
 * is given back when its last owner goes. A call from Lua enters through `callNative`, which makes
 * the calling coroutine the current one, converts arguments and results, and turns C++ exceptions
 * into Lua errors. The functions themselves sit in userdata boxes, which `finaliseBox` empties
 * once Lua is done with them.
 */
#include "script/runtime.h"

#include "script/convert.h"

#include <new>
#include <utility>

namespace tarnwick::script {
namespace {

/// Lua does not watch the C stack, which a script that recurses through natives would overflow.
constexpr int deepestNesting = 200;
// Extra levels while `tooDeep_` is set, so that an error handler can still call natives: the call
// at depth 201 fails, after which calls down to depth 220 pass.
constexpr int roomForTheHandler = 20;

// An `Object`, so that a `Box` can own it and the common finaliser can release it.
struct NativeFunction : Object {
    NativeFunction(std::string shownAs, Native function)
        : name(std::move(shownAs)), body(std::move(function)) {}

    std::string name;
    Native body;
};

// Relies on the runtime being the first upvalue of both `callNative` and `finaliseBox`.
Runtime& runtimeOf(lua_State* thread) {
    return *static_cast<Runtime*>(lua_touserdata(thread, lua_upvalueindex(1)));
}

Value::Kind kindOf(int luaType) {
    switch (luaType) {
    case LUA_TNONE:
    case LUA_TNIL:
        return Value::Kind::Nil;
    case LUA_TBOOLEAN:
        return Value::Kind::Boolean;
    case LUA_TNUMBER:
        return Value::Kind::Number;
    case LUA_TSTRING:
        return Value::Kind::Text;
    case LUA_TTABLE:
        return Value::Kind::Table;
    case LUA_TFUNCTION:
        return Value::Kind::Function;
    default:
        return Value::Kind::Other;
    }
}

} // namespace

Value::Slot::~Slot() {
    // The lock fails once the runtime is being destroyed, so values that outlive it, or go down
    // with it, leave Lua alone.
    if (const auto owner = runtime.lock(); owner && owner->isOpen()) {
        luaL_unref(owner->thread(), LUA_REGISTRYINDEX, reference);
    }
}

/// Makes the coroutine that has called into C++ the running one.
class Runtime::Scope {
public:
    Scope(Runtime& runtime, lua_State* thread)
        : runtime_(runtime), outer_(std::exchange(runtime.thread_, thread)) {
        ++runtime_.depth_;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() {
        --runtime_.depth_;
        // Leaving depth 201 gives 200 and keeps the flag, so the handler has its extra room; it
        // clears when the depth falls to 199.
        runtime_.tooDeep_ &= runtime_.depth_ >= deepestNesting;
        runtime_.thread_ = outer_;
    }

private:
    Runtime& runtime_;
    lua_State* outer_;
};

Runtime::Runtime(State& state) : state_(state), lua_(luaL_newstate()), thread_(lua_.get()) {
    if (!lua_) {
        throw std::bad_alloc();
    }
    luaL_openlibs(thread_);
    // Under the eager collector that start-up asks for, the trace compiler can turn an ordinary
    // loop over `pairs` into an endless one. Apple's phones allow no such compiler anyway.
    luaJIT_setmode(thread_, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);

    // `weak_from_this` is still empty in a constructor, so the slots of the two values made here
    // have no owner and are not given back one by one. Their registry entries last until the state
    // closes.
    lua_pushlightuserdata(thread_, this);
    lua_pushcclosure(thread_, finaliseBox, 1);
    finaliser_ = pop();
    lua_newtable(thread_);
    push(finaliser_);
    lua_setfield(thread_, -2, "__gc");
    nativeMetatable_ = pop();
}

void Runtime::push(const Value& value) const {
    if (value.slot_) {
        lua_rawgeti(thread_, LUA_REGISTRYINDEX, value.slot_->reference);
    } else if (value.kind_ == Value::Kind::Number) {
        lua_pushnumber(thread_, value.number_);
    } else if (value.kind_ == Value::Kind::Boolean) {
        lua_pushboolean(thread_, value ? 1 : 0);
    } else {
        lua_pushnil(thread_);
    }
}

Value Runtime::at(int index) {
    Value value = scalar(kindOf(lua_type(thread_, index)), 0);
    if (value.kind_ == Value::Kind::Boolean) {
        value.number_ = lua_toboolean(thread_, index);
    } else if (value.kind_ == Value::Kind::Number) {
        // Everything is read before the push further down, which would shift what a negative
        // `index` means.
        value.number_ = lua_tonumber(thread_, index);
    } else if (!value.isNil()) {
        std::size_t size = 0;
        // The bytes remain Lua's own. The registry reference made next keeps the text alive, and
        // so the view of it valid.
        const char* bytes =
            value.kind_ == Value::Kind::Text ? lua_tolstring(thread_, index, &size) : nullptr;
        // `luaL_ref` pops what it stores, so it gets a copy and the stack keeps its height.
        lua_pushvalue(thread_, index);
        value.slot_ = std::make_shared<Value::Slot>(
            weak_from_this(), luaL_ref(thread_, LUA_REGISTRYINDEX), std::string_view(bytes, size));
    }
    return value;
}

Value Runtime::pop() {
    // Taken into the registry before it leaves the stack, or the collector could free it in
    // between.
    Value value = at(-1);
    lua_pop(thread_, 1);
    return value;
}

Value Runtime::scalar(Value::Kind kind, double number) {
    Value value;
    value.runtime_ = this;
    value.kind_ = kind;
    value.number_ = number;
    return value;
}

void Runtime::pushNative(std::string name, Native body) {
    // The order fixes the upvalues: 1 is the runtime, 2 the box that `pushBox` leaves on top.
    lua_pushlightuserdata(thread_, this);
    pushBox(std::make_shared<NativeFunction>(std::move(name), std::move(body)), nativeMetatable_);
    lua_pushcclosure(thread_, callNative, 2);
}

void Runtime::pushBox(std::shared_ptr<Object> object, const Value& metatable) const {
    // The box must be constructed before the metatable goes on, because the finaliser assigns to
    // it.
    new (lua_newuserdata(thread_, sizeof(Box))) Box{.object = std::move(object)};
    push(metatable);
    lua_setmetatable(thread_, -2);
}

int Runtime::callNative(lua_State* thread) {
    Runtime& runtime = runtimeOf(thread);
    // A copy, because the state may be closing, and finalise the function while it runs.
    const auto object = static_cast<Box*>(lua_touserdata(thread, lua_upvalueindex(2)))->object;
    if (!object) {
        return luaL_error(thread, "this function has been finalised");
    }
    const auto& native = static_cast<const NativeFunction&>(*object);

    // A C++ exception would lose its message on the way through Lua. Lua's own errors are no
    // `std::exception`, and pass.
    std::string complaint;
    try {
        const Scope scope(runtime, thread);
        if (runtime.depth_ > deepestNesting + (runtime.tooDeep_ ? roomForTheHandler : 0)) {
            runtime.tooDeep_ = true;
            throw std::runtime_error("calls are nested too deeply");
        }
        Values arguments(lua_gettop(thread));
        for (int i = 0; i < std::ssize(arguments); ++i) {
            arguments[i] = runtime.at(i + 1);
        }
        const Values results = native.body(arguments);
        for (const Value& result : results) {
            runtime.push(result);
        }
        // Lua takes this many values from the top of the stack, so the arguments below them need
        // not be removed.
        return static_cast<int>(results.size());
    } catch (const std::exception& error) {
        complaint = native.name.empty() ? error.what() : native.name + ": " + error.what();
    }
    // Raised after `scope` has ended, so the outer coroutine is current again. The "%s" keeps a
    // percent sign in the message from being read as a format.
    return luaL_error(thread, "%s", complaint.c_str());
}

int Runtime::finaliseBox(lua_State* thread) {
    // Releasing the object may destroy values, whose slots then use the current coroutine's stack.
    const Scope scope(runtimeOf(thread), thread);
    // Emptied, not destroyed: another finaliser may still get hold of the userdata.
    *static_cast<Box*>(lua_touserdata(thread, 1)) = {};
    return 0;
}

} // namespace tarnwick::script
