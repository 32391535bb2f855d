/*
 * Tests how require finds, runs and caches modules from a scratch folder and from built-in
 * functions. Most tests write a module, require it from a snippet and then look at package.loaded,
 * where one module must have one entry whether its name is written with dots or slashes. The rest
 * cover Lua's own libraries, globals behind a metatable and repeated installation.
 */
#include "script/module_loader.h"

#include "support/scratch_folder.h"
#include "support/scripts.h"

#include <gmock/gmock.h>

namespace tarnwick::script {
namespace {

using test::errorOf;
using test::run;
using testing::HasSubstr;

class Modules : public testing::Test {
protected:
    test::ScratchFolder folder;
    State lua;
    ModuleLoader loader{lua, test::filesIn(folder.path())};
};

TEST_F(Modules, AFileTakesThePlaceOfTheBuiltInModule) {
    loader.addBuiltIn("a/b", [&] { return lua.text("built in"); });
    run(lua, "assert(require 'a.b' == 'built in')");

    folder.write("a/b.lua", "return 'file ' .. ...");
    // The cached value wins over the new file until its entry, kept under the name with the slash,
    // is cleared. The file then wins over the built-in, and gets the name as the caller wrote it.
    run(lua, R"(
        assert(require 'a/b' == 'built in' and package.loaded['a.b'] == nil)
        package.loaded['a/b'] = nil
        assert(require 'a.b' == 'file a.b')
    )");
}

TEST_F(Modules, AFailedLoadCanBeRepeated) {
    EXPECT_THAT(errorOf(lua, "require 'm'"), HasSubstr("module 'm' not found"));
    // Each failure must leave no cache entry behind, or the next require would return it instead
    // of running the new file. The second source even stores an entry itself before it fails.
    const std::vector<std::pair<const char*, const char*>> failures{
        {"return {", "m.lua:1:"},
        {"package.loaded.m = {} error('half way')", "m.lua:1: half way"},
        {"require 'm'", "requires itself"},
    };
    for (const auto& [source, message] : failures) {
        folder.write("m.lua", source);
        EXPECT_THAT(errorOf(lua, "require 'm'"), HasSubstr(message));
    }
    // A module that returns nothing yields true, and the second require must not run it again.
    folder.write("m.lua", "runs = (runs or 0) + 1");
    run(lua, "assert(require 'm' == true and require 'm' == true and runs == 1)");
}

TEST_F(Modules, LuasOwnModuleFunctionWorksWithTheOneCacheEntry) {
    folder.write("game/one.lua", "module('game.one', package.seeall) two = require 'game.two'");
    folder.write("game/two.lua", "module(..., package.seeall) one = require 'game.one'");
    folder.write("game/bad.lua", "module(..., package.seeall) error('half way')");
    // The two modules require each other, which ends only because module() makes the table known
    // before the body goes on.
    run(lua, R"(
        assert(require 'game/one' == game.one and require 'game.one' == game.one)
        assert(require 'game.two' == game.two and _G['game/two'] == nil)
        assert(game.one.two == game.two and game.two.one == game.one)
        assert(not pcall(require, 'game.bad') and not pcall(require, 'game.bad'))
        for name in pairs(package.loaded) do assert(not name:find('^game%.'), name) end
    )");
}

TEST_F(Modules, ANeededGlobalIsReadThroughTheMetatableOfTheGlobals) {
    run(lua, "setmetatable(_G, {__index = {GameStateManager = 'kept apart'}})");
    EXPECT_EQ(lua.neededGlobal("GameStateManager").text(), "kept apart");
}

TEST_F(Modules, TheRuntimesOwnLibrariesStillLoad) {
    run(lua, "assert(require 'string' == string and require 'table.new' and require 'jit.opt')");
}

TEST_F(Modules, InstallingLeavesTheLoaderThereOnce) {
    // The loader is installed when it is in place, when it has been removed and when a second copy
    // is at the end. Each time it must end up once, in second place.
    run(lua, "count, ours = #package.loaders, package.loaders[2]");
    for (const char* meddling :
         {"", "table.remove(package.loaders, 2)", "table.insert(package.loaders, ours)"}) {
        run(lua, meddling);
        loader.install();
        run(lua, "assert(#package.loaders == count and package.loaders[2] == ours)");
    }
}

} // namespace
} // namespace tarnwick::script
