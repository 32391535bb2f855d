#pragma once

#include "base/disk.h"
#include "script/state.h"

#include <functional>
#include <optional>
#include <string>

namespace tarnwick::script {

/// Gives a Lua state its `require`. A module is the Lua file of that path if there is one, and
/// otherwise the C++ module of that path, so a downloaded script can replace a built-in module.
/// "a.b" and "a/b" are one module, cached as "a/b"; it is given its name as `require` was. One
/// whose load failed can be loaded again.
///
/// The state keeps the loader going; this object, and any copy, is only a way to reach it.
class ModuleLoader {
public:
    /// Finds a file, such as "config/action/hat/10847.lua", by its relative path.
    using FindFile = std::function<std::optional<Path>(const std::string&)>;
    /// Runs a built-in module and returns what it yields; nil for nothing.
    using BuiltIn = std::function<Value()>;

    ModuleLoader(State& lua, FindFile findFile);

    void addBuiltIn(const std::string& path, BuiltIn module);

    /// Leaves this loader in `package.loaders` exactly once. It is there from the start.
    void install() const;

private:
    State& lua_;
    Value package_;
    Value builtIns_;
    Value searcher_;
};

} // namespace tarnwick::script
