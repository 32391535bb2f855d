/*
 * Makes the engine callable from Lua by filling libraries with plain functions and with members
 * bound to the engine's own objects. `publish` is the way in: it fills the small libraries here,
 * then leaves the director, the nodes and the rich text to functions of their own. The bindings
 * refer to `engine` and `lua` instead of copying them, so both must outlive the scripts.
 */
#include "engine/engine_lua.h"

#include "base/console.h"
#include "base/split.h"
#include "script/binding.h"
#include "script/data_table.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace tarnwick::engine {
namespace {

using script::Library;

// The names stand in the order of the enumerators, so a new platform needs its name at the same
// place. `at` throws for a value past the end.
std::string_view nameOf(Platform platform) {
    constexpr std::array names{"android", "ipad", "iphone", "mac", "windows", "linux"};
    return names.at(static_cast<std::size_t>(platform));
}

/// Lua's own `os.exit` runs the libraries' exit handlers while other threads are still using them.
[[noreturn]] void exitAtOnce(const script::Value& code) {
    const bool isNumber = code.kind() == script::Value::Kind::Number;
    // `exit(3)` ends with 3, `exit()` and `exit(true)` with success, `exit(false)` with failure.
    const int status = isNumber               ? code.as<int>()
                       : code || code.isNil() ? EXIT_SUCCESS
                                              : EXIT_FAILURE;
    // `_Exit` need not write out buffered output, so what scripts have just printed could be lost
    // without this.
    std::fflush(nullptr);
    std::_Exit(status);
}

void publishFiles(script::State& lua, Files& files) {
    Library(lua, "Files")
        .function("packagePath", &Files::packagePath, files)
        .function("writablePath", &Files::writablePath, files)
        .function("find", &Files::find, files)
        .function("purgeCache", &Files::purgeCache, files)
        .function("createFolders", disk::createFolders)
        .function("move", disk::move)
        .function("remove", disk::remove)
        .function("removeTree", disk::removeTree)
        .function("flush", disk::flush)
        .function("readTable", script::readDataTable);
}

} // namespace

void publish(script::State& lua, script::ModuleLoader& modules, Engine& engine) {
    Library(lua, "Engine")
        .function("print", printLine)
        .function("platform", [&] { return nameOf(engine.platform); })
        .function("useDeprecatedInterfaces", [&](bool on) { engine.useDeprecatedInterfaces = on; });
    // Works on the `os` table that Lua already has, so its other functions stay in place.
    Library(lua.neededGlobal("os"), "os").function("exit", exitAtOnce);
    Library(lua, "UserDefaults")
        .function("getFlag", &UserDefaults::getFlag, engine.userDefaults)
        .function("setFlag", &UserDefaults::setFlag, engine.userDefaults);
    publishFiles(lua, engine.files);
    publishDirector(lua, engine.director);
    publishNodes(lua, engine);
    publishRichText(lua, engine.assets);

    modules.addBuiltIn(frameworkModule, [&lua] {
        // The global is read when the module loads, not when it is registered, so a script can
        // still set it beforehand.
        if (lua.global("LOAD_FRAMEWORK")) {
            Library(lua.neededGlobal("string"), "string").function("split", split);
        }
        return script::Value();
    });
}

} // namespace tarnwick::engine
