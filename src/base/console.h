#pragma once

#include "base/result.h"

#include <string>
#include <string_view>

namespace tarnwick {

/// Writes `text` and a line break to the console at once, in every kind of build. Any thread.
void printLine(std::string_view text);

/// Prints the failure, if `result` is one. Returns whether it is a success.
template <class T>
bool succeeded(const Result<T>& result) {
    if (!result) {
        printLine(result.failure().message);
    }
    return static_cast<bool>(result);
}

/// Outside text made fit for one console line: control characters escaped, a long text cut.
std::string printable(std::string_view text);

} // namespace tarnwick
