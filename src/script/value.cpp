#include "script/value.h"

#include "script/convert.h"
#include "script/runtime.h"

#include <fmt/core.h>

#include <array>

namespace tarnwick::script {

TypeError::TypeError(std::string_view expected, const Value& got)
    : std::runtime_error(fmt::format("{} expected, got {}", expected, got.typeName())) {}

std::string_view Value::typeName() const {
    if (isNil()) {
        return "nil";
    }
    lua_State* thread = runtime_->thread();
    runtime_->push(*this);
    const char* name = luaL_typename(thread, -1);
    lua_pop(thread, 1);
    return name;
}

double Value::number() const {
    return expect(Kind::Number).number_;
}

std::string_view Value::text() const {
    return expect(Kind::Text).slot_->text;
}

State& Value::state() const {
    if (runtime_ == nullptr) {
        throw TypeError("value", *this);
    }
    return runtime_->state();
}

std::size_t Value::length() const {
    expect(Kind::Table);
    runtime_->push(*this);
    const std::size_t length = lua_objlen(runtime_->thread(), -1);
    lua_pop(runtime_->thread(), 1);
    return length;
}

std::vector<std::pair<Value, Value>> Value::entries() const {
    expect(Kind::Table);
    runtime_->push(*this);
    lua_State* thread = runtime_->thread();
    std::vector<std::pair<Value, Value>> result;
    for (lua_pushnil(thread); lua_next(thread, -2) != 0; lua_pop(thread, 1)) {
        result.emplace_back(runtime_->at(-2), runtime_->at(-1));
    }
    lua_pop(thread, 1);
    return result;
}

bool Value::isSameAs(const Value& other) const {
    if (!slot_ || !other.slot_) {
        return kind_ == other.kind_ && number_ == other.number_;
    }
    runtime_->push(*this);
    runtime_->push(other);
    const bool same = lua_rawequal(runtime_->thread(), -1, -2) != 0;
    lua_pop(runtime_->thread(), 2);
    return same;
}

Value Value::call(Arguments arguments) const {
    if (isNil()) {
        throw TypeError("function", *this);
    }
    runtime_->push(*this);
    for (const Value& argument : arguments) {
        runtime_->push(argument);
    }
    lua_call(runtime_->thread(), static_cast<int>(arguments.size()), 1);
    return runtime_->pop();
}

Value Value::lookUp(const Value& key) const {
    if (kind_ != Kind::Table && kind_ != Kind::Other) {
        throw TypeError("table", *this);
    }
    runtime_->push(*this);
    runtime_->push(key);
    lua_gettable(runtime_->thread(), -2);
    lua_remove(runtime_->thread(), -2);
    return runtime_->pop();
}

void Value::store(const Value& key, const Value& value) const {
    if (kind_ != Kind::Table && kind_ != Kind::Other) {
        throw TypeError("table", *this);
    }
    runtime_->push(*this);
    runtime_->push(key);
    runtime_->push(value);
    lua_settable(runtime_->thread(), -3);
    lua_pop(runtime_->thread(), 1);
}

Value Value::method(std::string_view name) const {
    Value function = get(name);
    if (function.isNil()) {
        throw TypeError(fmt::format("attempt to call method '{}' (a nil value)", name));
    }
    return function;
}

const Value& Value::expect(Kind kind) const {
    if (kind_ != kind) {
        constexpr std::array names{"nil",   "boolean",  "number", "string",
                                   "table", "function", "object"};
        throw TypeError(names.at(static_cast<std::size_t>(kind)), *this);
    }
    return *this;
}

} // namespace tarnwick::script
