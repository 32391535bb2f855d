#include "script/handles.h"

#include "script/binding.h"
#include "script/runtime.h"

namespace tarnwick::script {
namespace {

// Regrouping visits every handle, and the collector may finish a cycle every few allocations. So
// the next one waits until this one has been paid off, which keeps its share of the time constant.
constexpr long creditPerCycle = 16;
constexpr long creditPerNewHandle = 2;

/// `__index(handle, key)`, with the type's properties and table as upvalues.
int readField(lua_State* thread) {
    lua_getfenv(thread, 1);
    lua_pushvalue(thread, 2);
    lua_rawget(thread, -2);
    if (!lua_isnil(thread, -1)) {
        return 1;
    }
    lua_pushvalue(thread, 2);
    lua_rawget(thread, lua_upvalueindex(1));
    if (!lua_isnil(thread, -1)) {
        lua_pushvalue(thread, 1);
        lua_call(thread, 1, 1);
        return 1;
    }
    lua_pushvalue(thread, 2);
    lua_gettable(thread, lua_upvalueindex(2));
    return 1;
}

/// `__newindex(handle, key, value)`.
int writeField(lua_State* thread) {
    lua_getfenv(thread, 1);
    lua_insert(thread, 2);
    lua_settable(thread, 2);
    return 0;
}

} // namespace

Handles::Handles(Runtime& runtime)
    : runtime_(runtime), lua_(runtime.state()), byAddress_(lua_.newTable()),
      anchored_(lua_.newTable()), secret_(lua_.newTable()), common_(lua_.newTable()) {
    const Value weakValues = lua_.newTable();
    weakValues.set("__mode", "v");
    setMetatable(byAddress_, weakValues);

    common_.set("retain", function(lua_, "retain", [this](const Value& self) { retain(self); }));
    common_.set("release", function(lua_, "release", [this](const Value& self) { release(self); }));

    cycleWatcher_ = lua_.newTable();
    cycleWatcher_.set("__gc", function(lua_, "", [this] { cycleEnded(); }));
    watchNextCycle();
}

const Handles::Type& Handles::define(std::type_index type, std::string name, std::type_index base) {
    const Value table = lua_.newTable();
    const Value properties = lua_.newTable();
    const Value inheritance = lua_.newTable();
    inheritance.set("__index", base == typeid(Object) ? common_ : typeOf(base).table);
    setMetatable(table, inheritance);
    lua_.globals().set(name, table);
    return types_[type] = {std::move(name), table, properties, makeMetatable(table, properties)};
}

Value Handles::wrap(const std::shared_ptr<Object>& object) {
    if (!object) {
        return {};
    }
    Value handle = find(*object);
    if (handle.isNil()) {
        const Object& dynamic = *object;
        lua_State* thread = runtime_.thread();
        runtime_.pushBox(object, typeOf(typeid(dynamic)).metatable);
        lua_newtable(thread);
        lua_setfenv(thread, -2);
        handle = runtime_.pop();
        byAddress_.set(addressOf(*object), handle);
        regroupDebt_ -= creditPerNewHandle;
    }
    anchored_.set(handle, true);
    return handle;
}

Value Handles::find(const Object& object) {
    return byAddress_.get(addressOf(object));
}

std::shared_ptr<Object> Handles::unwrap(const Value& value) {
    const Box* box = boxOf(value);
    if (box == nullptr) {
        return nullptr;
    }
    // Whoever asked may keep the object.
    auto object = box->object;
    anchored_.set(value, true);
    return object;
}

void Handles::retain(const Value& handle) {
    const auto object = handle.as<std::shared_ptr<Object>>();
    Box& box = *boxOf(handle);
    box.retained = object;
    ++box.retains;
}

bool Handles::release(const Value& handle) {
    Box* box = boxOf(handle);
    if (box == nullptr) {
        throw TypeError("object", handle);
    }
    if (box->retains > 0 && --box->retains == 0) {
        box->retained.reset();
    }
    return box->retains > 0;
}

Value Handles::addressOf(const Object& object) const {
    lua_pushlightuserdata(runtime_.thread(), const_cast<Object*>(&object));
    return runtime_.pop();
}

Box* Handles::boxOf(const Value& value) const {
    lua_State* thread = runtime_.thread();
    const int top = lua_gettop(thread);
    runtime_.push(value);
    Box* box = nullptr;
    if (lua_type(thread, -1) == LUA_TUSERDATA && lua_getmetatable(thread, -1) != 0) {
        runtime_.push(secret_);
        lua_rawget(thread, -2);
        box = lua_isnil(thread, -1) ? nullptr : static_cast<Box*>(lua_touserdata(thread, top + 1));
    }
    lua_settop(thread, top);
    return box;
}

Value Handles::makeMetatable(const Value& table, const Value& properties) {
    Value metatable = lua_.newTable();
    runtime_.push(properties);
    runtime_.push(table);
    lua_pushcclosure(runtime_.thread(), readField, 2);
    metatable.set("__index", runtime_.pop());
    lua_pushcfunction(runtime_.thread(), writeField);
    metatable.set("__newindex", runtime_.pop());
    metatable.set("__gc", runtime_.finaliser());
    // `getmetatable` shows the type instead, which keeps the three functions from misuse.
    metatable.set("__metatable", table);
    metatable.set(secret_, true);
    return metatable;
}

void Handles::setMetatable(const Value& target, const Value& metatable) const {
    runtime_.push(target);
    runtime_.push(metatable);
    lua_setmetatable(runtime_.thread(), -2);
    lua_pop(runtime_.thread(), 1);
}

void Handles::watchNextCycle() {
    // Garbage from the start, so its finaliser runs when the collector has been round once.
    lua_newuserdata(runtime_.thread(), 0);
    setMetatable(runtime_.pop(), cycleWatcher_);
}

void Handles::cycleEnded() {
    if (!runtime_.isOpen()) {
        return;
    }
    regroupDebt_ -= creditPerCycle;
    if (regroupDebt_ <= 0) {
        regroup();
    }
    watchNextCycle();
}

// The collector cannot see what C++ owns, so between its cycles we tell it. The handle of an
// object that the engine holds is anchored. The handles of a tree that only scripts hold are tied
// into one group, which is collected as a whole or not at all.
void Handles::regroup() {
    regroupDebt_ = 0;
    const Value anchored = lua_.newTable();
    std::unordered_map<const Object*, Value> groups{{nullptr, anchored}};
    for (const auto& [address, handle] : byAddress_.entries()) {
        const Object* root = rootHeldOnlyByScripts(*boxOf(handle)->object);
        Value& group = groups[root];
        if (group.isNil()) {
            group = lua_.newTable();
        }
        group.set(handle, true);
        handle.set(secret_, root != nullptr ? group : Value());
        ++regroupDebt_;
    }
    anchored_ = anchored;
}

const Object* Handles::rootHeldOnlyByScripts(const Object& object) {
    for (const Object* part = &object;; part = part->container()) {
        const int knownOwners = (find(*part) ? 1 : 0) + (part->container() != nullptr ? 1 : 0);
        if (part->weak_from_this().use_count() > knownOwners) {
            return nullptr;
        }
        if (part->container() == nullptr) {
            return part;
        }
    }
}

} // namespace tarnwick::script
