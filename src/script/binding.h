#pragma once

// Publishes C++ to scripts. A binding is a list:
//
//     Type<Button, Node>(lua, "Button")
//         .method("setTitleColor", &Button::setTitleColor)
//         .handler("setClickHandler", &Button::setClickHandler);
//
// Parameters and results go through `Convert`. Besides that, a parameter may be a reference to a
// shared object, or `Arguments` for all that remain; a `Status` reaches the script as `true` or as
// `false, message`, and a `Result` as its value or as `nil, message`.

#include "script/convert.h"

#include <algorithm>
#include <tuple>

namespace tarnwick::script {
namespace detail {

template <class Parameter>
auto readArgument(State& lua, Arguments arguments, std::size_t index) {
    using T = std::remove_cvref_t<Parameter>;
    if constexpr (std::same_as<T, Arguments>) {
        return arguments.subspan(std::min(index, arguments.size()));
    } else {
        const Value argument = index < arguments.size() ? arguments[index] : lua.nil();
        try {
            if constexpr (std::derived_from<T, Object>) {
                return argument.as<std::shared_ptr<T>>();
            } else {
                return argument.as<T>();
            }
        } catch (const TypeError& error) {
            throw TypeError(fmt::format("bad argument #{} ({})", index + 1, error.what()));
        }
    }
}

template <class Parameter, class Held>
decltype(auto) passArgument(Held& held) {
    if constexpr (std::derived_from<std::remove_cvref_t<Parameter>, Object>) {
        return *held;
    } else {
        return std::move(held);
    }
}

template <class T>
Values results(State& lua, const T& value) {
    return {lua.make(value)};
}

template <class T>
Values results(State& lua, const Result<T>& result) {
    return result ? Values{lua.make(*result)} : Values{{}, lua.text(result.failure().message)};
}

inline Values results(State& lua, const Status& status) {
    return status ? Values{lua.boolean(true)}
                  : Values{lua.boolean(false), lua.text(status.failure().message)};
}

template <class R, class... Parameters, std::size_t... index>
Values call([[maybe_unused]] State& lua, const std::function<R(Parameters...)>& body,
            [[maybe_unused]] Arguments arguments, std::index_sequence<index...>) {
    // The braces fix the order, so the first bad argument is the one that is reported.
    [[maybe_unused]] std::tuple<decltype(readArgument<Parameters>(lua, arguments, index))...> held{
        readArgument<Parameters>(lua, arguments, index)...};
    if constexpr (std::is_void_v<R>) {
        body(passArgument<Parameters>(std::get<index>(held))...);
        return {};
    } else {
        return results(lua, body(passArgument<Parameters>(std::get<index>(held))...));
    }
}

template <class R, class... Parameters>
Native toNative(State& lua, std::function<R(Parameters...)> body) {
    return [&lua, body = std::move(body)](Arguments arguments) {
        return call(lua, body, arguments, std::index_sequence_for<Parameters...>());
    };
}

/// A function, a lambda or a member function (whose object comes first) as a `std::function`.
template <class F>
auto withSignature(F callable) {
    return std::function(std::move(callable));
}
template <class R, class T, class... Parameters>
auto withSignature(R (T::*method)(Parameters...)) {
    return std::function<R(T&, Parameters...)>(method);
}
template <class R, class T, class... Parameters>
auto withSignature(R (T::*method)(Parameters...) const) {
    return std::function<R(const T&, Parameters...)>(method);
}

/// The result takes, and ignores, parameters of the types `Ignored` ahead of the method's own.
template <class... Ignored, class R, class Self, class... Parameters, class T>
auto bindObject(std::function<R(Self, Parameters...)> method, T& object) {
    return [method = std::move(method), &object](Ignored..., Parameters... args) -> R {
        return method(object, std::forward<Parameters>(args)...);
    };
}

} // namespace detail

/// A C++ function as a Lua function. `name` begins its error messages.
template <class F>
Value function(State& lua, const std::string& name, F body) {
    return lua.native(name, detail::toNative(lua, detail::withSignature(std::move(body))));
}

/// Fills a table with functions.
class Library {
public:
    /// A new global table.
    Library(State& lua, const std::string& name) : Library(lua.newTable(), name) {
        lua.globals().set(name, table_);
    }
    /// An existing table, called `name` in error messages; the globals have no name.
    Library(Value table, const std::string& name)
        : table_(std::move(table)), prefix_(name.empty() ? name : name + ".") {}

    template <class F>
    Library& function(const std::string& name, F body) {
        table_.set(name, script::function(table_.state(), prefix_ + name, std::move(body)));
        return *this;
    }

    /// A member function of `object`, which must outlive the Lua state.
    template <class Method, class T>
    Library& function(const std::string& name, Method method, T& object) {
        return function(name, detail::bindObject(detail::withSignature(method), object));
    }

    /// The same, for scripts to call with a colon.
    template <class Method, class T>
    Library& method(const std::string& name, Method method, T& object) {
        return function(name,
                        detail::bindObject<const Value&>(detail::withSignature(method), object));
    }

private:
    Value table_;
    std::string prefix_;
};

/// Publishes the shared type `T` as a global table, which also offers the operations of `Base`.
template <class T, class Base = Object>
class Type {
public:
    Type(State& lua, const std::string& name)
        : lua_(lua), type_(lua.handles().define(typeid(T), name, typeid(Base))) {}

    /// Called on the type: `Button.new(image)`. It takes what `Library::function` takes.
    template <class... Body>
    Type& function(const std::string& name, Body&&... body) {
        Library(type_.table, type_.name).function(name, std::forward<Body>(body)...);
        return *this;
    }

    /// Called on an object, which is the first parameter.
    template <class F>
    Type& method(const std::string& name, F body) {
        type_.table.set(name, script::function(lua_, type_.name + ":" + name, std::move(body)));
        return *this;
    }

    /// A field that scripts read; `getter` takes the object.
    template <class F>
    Type& property(const std::string& name, F getter) {
        type_.properties.set(name, script::function(lua_, name, std::move(getter)));
        return *this;
    }

    /// A method that sets the object's callback for some event. The script's function is kept on
    /// the handle, where the collector sees it, and an error in it goes to the error handler.
    template <class... Args>
    Type& handler(const std::string& name, void (T::*setter)(std::function<void(Args...)>)) {
        const Value key = lua_.newTable();
        return method(name, [&lua = lua_, setter, key](T& object, const Value& callback) {
            lua.make(share(object)).set(key, callback.expect(Value::Kind::Function));
            (object.*setter)([&lua, &object, key](Args... args) {
                lua.guard([&] {
                    if (const Value handle = lua.handles().find(object)) {
                        handle.get(key)(args...);
                    }
                });
            });
        });
    }

private:
    State& lua_;
    const Handles::Type& type_;
};

} // namespace tarnwick::script
