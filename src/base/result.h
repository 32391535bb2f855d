#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace tarnwick {

/// Why something failed, in words that name the file or URL and the cause.
struct Failure {
    std::string message;
};

template <class... Args>
[[nodiscard]] Failure fail(fmt::format_string<Args...> format, Args&&... args) {
    return {fmt::format(format, std::forward<Args>(args)...)};
}

/// A value, or the failure that took its place. True when it holds the value.
template <class T>
class [[nodiscard]] Result {
public:
    Result() = default;
    Result(T value) : outcome_(std::move(value)) {}
    Result(Failure failure) : outcome_(std::move(failure)) {}

    explicit operator bool() const { return outcome_.index() == 0; }

    T& operator*() { return std::get<T>(outcome_); }
    const T& operator*() const { return std::get<T>(outcome_); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    const Failure& failure() const { return std::get<Failure>(outcome_); }

    /// For callers that cannot act on a failure. Below a script, it becomes a script error.
    T orThrow() && {
        if (!*this) {
            throw std::runtime_error(failure().message);
        }
        return std::move(**this);
    }

private:
    std::variant<T, Failure> outcome_;
};

/// The result of an operation that yields nothing; `{}` is success.
using Status = Result<std::monostate>;

} // namespace tarnwick
