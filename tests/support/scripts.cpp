/*
 * Runs Lua code for tests as a chunk named "test", and turns its errors into test failures or
 * text.
 */
#include "support/scripts.h"

#include <gtest/gtest.h>

namespace tarnwick::test {

script::Value run(script::State& lua, std::string_view code) {
    script::Value result;
    // `orThrow` is called inside `attempt`, so code that does not compile fails the same way as
    // code that raises an error.
    const Status status = lua.attempt([&] { result = lua.compile(code, "test").orThrow()(); });
    if (!status) {
        // This does not stop the test, which goes on with an empty result.
        ADD_FAILURE() << status.failure().message << "\nin:\n" << code;
    }
    return result;
}

std::string errorOf(script::State& lua, std::string_view code) {
    const Status status = lua.attempt([&] { lua.compile(code, "test").orThrow()(); });
    return status ? "(no error)" : status.failure().message;
}

std::string printedBy(const std::function<void()>& action) {
    // Captures cannot be nested, so `action` must not call `printedBy` itself.
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

script::ModuleLoader::FindFile filesIn(const Path& folder) {
    return [folder](const std::string& name) {
        return is_regular_file(folder / name) ? std::optional(folder / name) : std::nullopt;
    };
}

} // namespace tarnwick::test
