#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnwick::script {

class Runtime;
class State;
class Value;

/// How a C++ type crosses into Lua and back; see convert.h. A specialisation offers one or both of
///     static Value toScript(State&, const T&);
///     static T fromScript(const Value&);   // throws TypeError
template <class T>
struct Convert;

/// A script handed over a value that is not what was needed.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    /// "number expected, got nil".
    TypeError(std::string_view expected, const Value& got);
};

using Values = std::vector<Value>;
using Arguments = std::span<const Value>;

/// Any Lua value, kept from the collector for as long as a copy exists. Main thread only. It may
/// be destroyed after its `State`, but not used.
///
/// `get`, `set` and the calls do what Lua does, metamethods included. A Lua error in them unwinds
/// the C++ stack up to the nearest trap (`State::guard`, `State::attempt`, a script's `pcall`), so
/// they belong below one.
class Value {
public:
    enum class Kind : std::uint8_t { Nil, Boolean, Number, Text, Table, Function, Other };

    /// Nil.
    Value() = default;

    Kind kind() const { return kind_; }
    bool isNil() const { return kind_ == Kind::Nil; }
    /// Lua's truth: everything but nil and false.
    explicit operator bool() const { return !isNil() && (kind_ != Kind::Boolean || number_ != 0); }
    /// What Lua's `type` says.
    std::string_view typeName() const;

    /// These throw `TypeError` for another kind. The text lives as long as this value.
    const Value& expect(Kind kind) const;
    double number() const;
    std::string_view text() const;

    State& state() const;

    template <class T>
    T as() const {
        return Convert<T>::fromScript(*this);
    }

    template <class Key>
    Value get(const Key& key) const {
        return lookUp(convert(key));
    }

    /// `get(key).as<T>()`, with the key named in the error.
    template <class T>
    T field(std::string_view key) const {
        const Value value = get(key);
        try {
            return value.as<T>();
        } catch (const TypeError& error) {
            throw TypeError("field '" + std::string(key) + "': " + error.what());
        }
    }

    /// Like `field`, with `fallback` for nil.
    template <class T>
    T fieldOr(std::string_view key, T fallback) const {
        return field<std::optional<T>>(key).value_or(std::move(fallback));
    }

    template <class Key, class T>
    void set(const Key& key, const T& value) const {
        store(convert(key), convert(value));
    }

    /// For tables; these three ignore metamethods.
    std::size_t length() const;
    std::vector<std::pair<Value, Value>> entries() const;
    bool isSameAs(const Value& other) const;

    template <class T>
    void append(const T& item) const {
        set(length() + 1, item);
    }

    /// Calls this value and returns its first result.
    template <class... Args>
    Value operator()(const Args&... args) const {
        return call(Values{convert(args)...});
    }
    Value call(Arguments arguments) const;

    /// `self:name(args...)`.
    template <class... Args>
    Value callMethod(std::string_view name, const Args&... args) const {
        return method(name)(*this, args...);
    }

private:
    friend class Runtime;
    struct Slot;

    template <class T>
    Value convert(const T& value) const {
        return Convert<std::decay_t<const T>>::toScript(state(), value);
    }
    Value lookUp(const Value& key) const;
    void store(const Value& key, const Value& value) const;
    Value method(std::string_view name) const;

    Runtime* runtime_ = nullptr;
    Kind kind_ = Kind::Nil;
    double number_ = 0;
    std::shared_ptr<const Slot> slot_;
};

} // namespace tarnwick::script
