#pragma once

// How the standard types and shared objects cross between C++ and Lua. Conversions are strict: a
// number is no text, and a text no number.

#include "base/object.h"
#include "script/handles.h"
#include "script/state.h"
#include "script/value.h"

#include <cmath>
#include <concepts>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <variant>

namespace tarnwick::script {

template <>
struct Convert<Value> {
    static Value toScript(State&, const Value& value) { return value; }
    static Value fromScript(const Value& value) { return value; }
};

/// Any value reads as a truth value, the way Lua reads it.
template <>
struct Convert<bool> {
    static Value toScript(State& lua, bool value) { return lua.boolean(value); }
    static bool fromScript(const Value& value) { return static_cast<bool>(value); }
};

template <>
struct Convert<double> {
    static Value toScript(State& lua, double value) { return lua.number(value); }
    static double fromScript(const Value& value) { return value.number(); }
};

template <std::integral T>
struct Convert<T> {
    static Value toScript(State& lua, T value) { return lua.number(static_cast<double>(value)); }
    static T fromScript(const Value& value) {
        using Limits = std::numeric_limits<T>;
        const double number = value.number();
        if (number != std::trunc(number) || number < static_cast<double>(Limits::min()) ||
            number >= static_cast<double>(Limits::max()) + 1) {
            throw TypeError(fmt::format("whole number from {} to {} expected, got {}",
                                        Limits::min(), Limits::max(), number));
        }
        return static_cast<T>(number);
    }
};

/// A view lasts as long as the value that it was read from: for an argument, the whole call.
template <class T>
requires std::same_as<T, std::string> || std::same_as<T, std::string_view>
struct Convert<T> {
    static Value toScript(State& lua, std::string_view text) { return lua.text(text); }
    static T fromScript(const Value& value) { return T(value.text()); }
};

template <>
struct Convert<const char*> {
    static Value toScript(State& lua, const char* text) { return lua.text(text); }
};

template <>
struct Convert<std::filesystem::path> {
    static Value toScript(State& lua, const std::filesystem::path& path) {
        return lua.text(path.string());
    }
    static std::filesystem::path fromScript(const Value& value) {
        if (value.text().find('\0') != std::string_view::npos) {
            throw TypeError("a path cannot hold a zero byte");
        }
        return value.text();
    }
};

/// Nil for none.
template <class T>
struct Convert<std::optional<T>> {
    static Value toScript(State& lua, const std::optional<T>& value) {
        return value ? lua.make(*value) : Value();
    }
    static std::optional<T> fromScript(const Value& value) {
        return value.isNil() ? std::nullopt : std::optional(value.as<T>());
    }
};

template <class... Alternatives>
struct Convert<std::variant<Alternatives...>> {
    static Value toScript(State& lua, const std::variant<Alternatives...>& value) {
        return std::visit([&](const auto& held) { return lua.make(held); }, value);
    }
};

/// A list.
template <class T>
struct Convert<std::vector<T>> {
    static Value toScript(State& lua, const std::vector<T>& items) {
        Value list = lua.newTable();
        for (std::size_t i = 0; i < items.size(); ++i) {
            list.set(i + 1, items[i]);
        }
        return list;
    }
    static std::vector<T> fromScript(const Value& list) {
        std::vector<T> items;
        for (std::size_t i = 1, count = list.length(); i <= count; ++i) {
            items.push_back(list.get(i).as<T>());
        }
        return items;
    }
};

template <class Key, class T>
struct Convert<std::map<Key, T>> {
    static std::map<Key, T> fromScript(const Value& table) {
        std::map<Key, T> items;
        for (const auto& [key, value] : table.entries()) {
            items.emplace(key.template as<Key>(), value.template as<T>());
        }
        return items;
    }
};

/// Null becomes nil, but nil is refused: what a script hands over is never null.
template <std::derived_from<Object> T>
struct Convert<std::shared_ptr<T>> {
    static Value toScript(State& lua, const std::shared_ptr<T>& object) {
        return lua.handles().wrap(object);
    }
    static std::shared_ptr<T> fromScript(const Value& value) {
        Handles& handles = value.state().handles();
        auto object = std::dynamic_pointer_cast<T>(handles.unwrap(value));
        if (!object) {
            throw TypeError(handles.nameOf(typeid(T)), value);
        }
        return object;
    }
};

/// A shared object with the fields that scripts have stored on it: `->` reaches the object.
template <class T>
class Handle : public Value {
public:
    explicit Handle(const Value& value) : Value(value), object_(value.as<std::shared_ptr<T>>()) {}

    T* operator->() const { return object_.get(); }

private:
    std::shared_ptr<T> object_;
};

template <class T>
struct Convert<Handle<T>> {
    static Value toScript(State&, const Value& handle) { return handle; }
    static Handle<T> fromScript(const Value& value) { return Handle<T>(value); }
};

/// A script's function as a callback that can be called from anywhere on the main thread: an
/// error in it goes to the error handler.
template <class... Args>
struct Convert<std::function<void(Args...)>> {
    static std::function<void(Args...)> fromScript(const Value& value) {
        return [callback = value.expect(Value::Kind::Function)](Args... args) {
            callback.state().guard([&] { callback(args...); });
        };
    }
};

} // namespace tarnwick::script
