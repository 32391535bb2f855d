#pragma once

#include "script/convert.h"
#include "script/module_loader.h"

#include <functional>
#include <string>

namespace tarnwick::test {

/// Runs Lua code and returns its first result. An error, a failed `assert` too, fails the test.
script::Value run(script::State& lua, std::string_view code);

/// The message of the error that Lua code raises, or "(no error)".
std::string errorOf(script::State& lua, std::string_view code);

/// What `action` prints to the console.
std::string printedBy(const std::function<void()>& action);

/// For a `ModuleLoader` whose only search path is `folder`.
script::ModuleLoader::FindFile filesIn(const Path& folder);

} // namespace tarnwick::test
