/*
 * Loads the start module in a whole client and checks the globals, the scene and the error
 * handling it sets up. `configure` puts a changed config.lua in front of the shipped one, and has
 * to come before the first `load`. Each `load` runs the module again in the same Lua state, so
 * globals of an earlier load are still there, which the reload tests rely on.
 */
#include "support/client_fixture.h"

namespace tarnwick::startup {
namespace {

using engine::Platform;
using testing::HasSubstr;
using testing::StartsWith;

class Start : public test::ClientFixture {
protected:
    /// The shipped settings with some changed, and a content server that no request reaches.
    void configure(const std::string& changes = "") {
        // The changes follow the shipped text, so their assignments win over the earlier ones.
        provide("config.lua", *disk::read(test::shippedPackage() / "config.lua") +
                                  "Config.Cdn = 'none:/' " + changes);
    }

    // `require` runs a module only if it has no entry in `package.loaded`, so the entry is cleared
    // to make a second load do anything.
    std::string load() { return printedBy("package.loaded.start = nil require 'start'"); }
};

TEST_F(Start, PublishesTheGlobalsAndShowsTheBackground) {
    configure();
    const std::string download = writable / "download";
    EXPECT_EQ(load(), ">>>>>pathToSave:" + download +
                          "\nThere is no display, so the client draws offscreen.\n");
    EXPECT_EQ(lua.global("pathToSave").text(), download);
    // No view is open before the load, so the hardware size is zero and the screen size stays that
    // of the design. `collectgarbage` returns the previous setting, so 100 and 5000 are what the
    // load had set. Splitting 'a//b' keeps the empty middle part.
    run(R"(
        assert(HARDWARESCREENSIZE.width == 0 and HARDWARESCREENSIZE.height == 0)
        assert(SCREEN_SIZE.width == 1334 and SCREEN_SIZE.height == 750)
        assert(Z_ORDER_BASS == 10240 and PLATFORM_OS == nil and DEBUG_LT == nil)
        assert(collectgarbage('setpause', 100) == 100 and collectgarbage('setstepmul', 200) == 5000)
        assert(table.concat(('a//b'):split('/'), ',') == 'a,,b')
        assert(require('config/ResDownloadVersion')['map/107.zip'] == 4 and not ResDownloadVersion)
    )");
    EXPECT_EQ(director.frameInterval(), 1.0 / 45);
    const auto background = client.engine().assets.image("UI/start/load/bg_in.jpg").image;
    EXPECT_THAT(colorAt(930, 380), test::IsAbout(background->row(380)[930].color));
}

TEST_F(Start, FitsAScreenThatIsThereAlreadyAndNamesThePlatform) {
    configure();
    run("Director.openView('phone', {width = 1024, height = 768})");
    const std::vector<std::pair<Platform, const char*>> platforms{{Platform::Android, "android"},
                                                                  {Platform::IPad, "apple"},
                                                                  {Platform::IPhone, "apple"},
                                                                  {Platform::Mac, "apple"},
                                                                  {Platform::Windows, "win"}};
    // The platform is changed before each load, since the load is what reads it. The size stays
    // right through all five: 1334 * 768 / 1024 = 1000.5. Windows comes last, so what its load
    // makes findable cannot show in the checks of the others.
    for (const auto& [platform, name] : platforms) {
        client.engine().platform = platform;
        load();
        EXPECT_EQ(lua.global("PLATFORM_OS").text(), name);
        run("assert(SCREEN_SIZE.width == 1334 and SCREEN_SIZE.height == 1000.5)");
        EXPECT_EQ(client.engine().files.find("start/DEBUG_LT.lua").has_value(),
                  platform == Platform::Windows);
    }
}

TEST_F(Start, KeepsItsSettingsButReplacesItsSceneAtAReload) {
    configure("DEBUG = 1 MessageAdapter = nil LOAD_FRAMEWORK = false");
    run("MessageAdapter = nil");
    EXPECT_THAT(load(), AllOf(StartsWith(">>>>>pathToSave:"), HasSubstr("\n>>>>>>>>>>>\n")));
    const auto firstScene = director.runningScene();

    // This setting must not take hold, as the values from the first load are kept: `GAME_FPS` is
    // still 45 below. The hardware width is now 1334 because the second load finds a screen
    // already there.
    configure("GAME_FPS = 1");
    EXPECT_THAT(load(), StartsWith("-----check cpp MessageAdapter is regist to lua-----\n"));
    EXPECT_NE(director.runningScene(), firstScene);
    run("assert(GAME_FPS == 45 and HARDWARESCREENSIZE.width == 1334 and string.split == nil)");
    // With `DEBUG` at 0 nothing may even be formatted: '%d' with a table would raise an error and
    // fail the test.
    EXPECT_EQ(printedBy("debugLog('%s=%d', 'a', 1) DEBUG = 0 debugLog('%d', {})"), "a=1\n");
}

TEST_F(Start, PrintsEveryErrorAndReportsFiveInEachLoad) {
    configure();
    load();
    run("reports = {} function reportScriptError(...) table.insert(reports, {...}) end");
    const std::string printed = printedBy("assert(onScriptError(42) == 42)");
    const std::string rule(40, '-');
    // The trace that is printed is the very one that was reported. The printed message has a space
    // before 42, the reported one below has none.
    EXPECT_EQ(printed, fmt::format("{0}\nLUA ERROR: 42\n\n{1}\n{0}\n", rule,
                                   run("return reports[1][2]").text()));
    run("assert(reports[1][1] == 'LUA ERROR:42' and reports[1][2]:find('^stack "
        "traceback:.*test'))");

    // With the first error this makes six, of which five are reported, but the sixth is still
    // printed.
    EXPECT_THAT(printedBy("for i = 2, 6 do onScriptError(i) end assert(#reports == 5)"),
                HasSubstr("LUA ERROR: 6"));
    load();
    // The new load allows reports again, so this is the sixth. The handler returns the very table
    // it was given, and returns the original error even when the reporter itself raises one. Here
    // `printedBy` only keeps the output off the console.
    printedBy(R"(
        local thrown = {}
        assert(onScriptError(thrown) == thrown and #reports == 6)
        reportScriptError = error
        assert(onScriptError('kept') == 'kept')
    )");
}

TEST_F(Start, AnErrorInMainIsReportedWhereItHappensAndFailsTheLoad) {
    configure("DEBUG_FPS = true");
    provide("scripts/start/DEBUG_LT.lua",
            "DEBUG_LT = {}\nfunction DEBUG_LT:init(_, n) error('overlay ' .. n, 0) end");
    run("function reportScriptError(_, where) traceback = where end");
    EXPECT_EQ(errorOf("require 'start'"), "overlay 2");
    EXPECT_THAT(lua.global("traceback").text(), HasSubstr("DEBUG_LT.lua:2"));
    run("assert(not UserDefaults.getFlag('isFirst'))");
}

} // namespace
} // namespace tarnwick::startup
