/*
 * Tests the client's self-update from launch to hand-over against a local content server. The
 * fixture writes a package, `publish` serves files with a zipped version table, and `launch`
 * starts the client on them. The client compares that table with its local one, fetches what
 * differs into a temporary folder, moves it to `download`, stores the new table, then reloads its
 * entry and checks once more. It ends by calling `setGameState`, which prints the state and quits,
 * and `expectHandOver` waits for that. The server's record of requests shows what was fetched, and
 * a second archive request is the sign of a reload.
 */
#include "client_process.h"

#include "support/archives.h"
#include "support/content_server.h"

#include <gmock/gmock.h>

#include <csignal>

namespace tarnwick::test {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using Requests = std::multiset<std::string>;

const std::string archive = "version_start.ios";
const std::string versionFailed =
    "dialog: 亲,你的网络不给力哦,下载服务器版本失败！再重新试试! [确  定]";
const std::string versionFaulty = "dialog: 远程服务器版本出错！重新下载试试! [确  定]";
const std::string filesFailed =
    "dialog: 亲,你的网络不给力哦,下载服务器资源失败！再重新试试! [确  定]";

const std::string secondStart = "starts again with the packaged ones";
const std::string dialogFile = "scripts/start/startUI/sysDlgLayer.lua";

/// Says what it shows, and is confirmed when the test puts a file in the writable folder.
constexpr const char* dialogLayer = R"(
    local layer = {}
    function layer:init(scene, message, button, confirm, extra)
        assert(not self.shown and scene == Director.getRunningScene() and extra == '')
        self.shown = true
        print(('dialog: %s [%s]'):format(message, button))
        Director.everyFrame(function()
            if os.remove(Files.writablePath() .. 'confirm') then confirm() return false end
        end)
    end
    function layer:close() self.shown = false end
    return layer
)";

// The local and the remote table must be two separate modules at hand-over, which the assertion
// checks before the state is printed. Quitting here is what lets `exitCode` return.
constexpr const char* gameStateManager = R"(
    GameStateManager = {}
    function GameStateManager:init(scene) assert(scene == Director.getRunningScene()) end
    function GameStateManager:setGameState(state)
        assert(require 'local_version_start' ~= require 'remote_version_start')
        print('state: ' .. state)
        Director.quit()
    end
)";

std::string entryScript() {
    return *disk::read(Path(TARNWICK_SOURCE_DIR) / "tests/end_to_end/start.lua");
}

/// The parameter says which entry module the package has.
class Update : public testing::TestWithParam<std::string> {
protected:
    // The lines added to the shipped settings run after them, so the address of the test's server
    // replaces the shipped one.
    Update() {
        package.write("config.lua", *disk::read(shippedPackage() / "config.lua") +
                                        fmt::format("DEBUG = 1 Config.Cdn = '{}'", server.url()));
        package.write(dialogFile, dialogLayer);
        package.write("scripts/start/GameStateManager.lua", gameStateManager);
        package.write("version_start.lua", "return {shipped = 1}");
        package.write("lastVersion.cnf", "last");
        package.write("version.lua", "return {}");
        // Without this file the package has no entry of its own, and the client falls back on its
        // built-in one.
        if (GetParam() == "Lua") {
            package.write("start.lua", entryScript());
        }
    }

    /// Serves the files, each with its length as its version, and returns their table.
    std::string publish(const FileTree& files, const std::string& otherEntries = "") {
        // `shipped = 1` repeats the packaged table's entry, so it never counts as changed by
        // itself. Publishing `top` with the content "1" gives `return {shipped = 1, ['top'] =
        // 1,}`.
        std::string table = "return {shipped = 1, " + otherEntries;
        for (const auto& [path, contents] : files) {
            // Since the length is the version, a new content of the same length would go
            // unnoticed. Tests that change a file must change its length too.
            table += fmt::format("['{}'] = {},", path, contents.size());
            server.serve(path, ContentServer::body(contents));
        }
        table += "}";
        server.serve(archive, archiveOf(table));
        return table;
    }

    static ContentServer::Reply archiveOf(const std::string& table) {
        return ContentServer::body(zipOf({{"version_start.lua", table}}));
    }

    void launch(const std::string& shell = "") {
        // Forgets the requests of earlier launches, so that the next `takeRequests` tells of this
        // one alone.
        server.takeRequests();
        // `emplace` first destroys the client of the previous launch, which kills it if it is
        // still running. Two clients never share the writable folder.
        client.emplace(package.path(), writable.path(), shell);
    }

    void expectDialog(const std::string& message, int times = 1) {
        EXPECT_TRUE(client->prints(message, times)) << client->output();
    }

    // The dialog removes this file when it sees it, so one call confirms one dialog.
    void confirm() { writable.write("confirm", ""); }

    void expectHandOver(int errors = 0) {
        // Waiting for the end comes first: the output checked below is complete only then.
        EXPECT_EQ(client->exitCode(), 0) << client->output();
        EXPECT_THAT(client->output(), testing::EndsWith("state: startUI\n"));
        EXPECT_EQ(countOf("LUA ERROR", client->output()), errors) << client->output();
    }

    // A missing file reads as "(missing)" rather than failing, so this can be polled before the
    // client has written the table.
    std::string localTable() const { return writable.read("download/local_version_start.lua"); }

    // The order of the members matters. The client is declared last and so destroyed first, which
    // ends the process before its folders and its server go.
    ContentServer server;
    ScratchFolder package;
    ScratchFolder writable;
    std::optional<ClientProcess> client;
};

// Every test runs twice, once for the built-in entry module and once for the Lua script, and both
// must behave alike.
INSTANTIATE_TEST_SUITE_P(Entry, Update, testing::Values("BuiltIn", "Lua"),
                         [](const auto& info) { return info.param; });

TEST_P(Update, TheFirstRunCopiesThePackagedTablesOnce) {
    publish({});
    launch();
    expectHandOver();
    EXPECT_EQ(server.takeRequests(), Requests{archive});
    // The published text is `return {shipped = 1, }`. Finding it here without the comma shows that
    // the local table is still the packaged copy, as nothing had to be fetched.
    EXPECT_THAT(writable.files("download"),
                IsSupersetOf(FileTree{{"local_version_start.lua", "return {shipped = 1}"},
                                      {"lastVersion.cnf", "last"},
                                      {"local_version.lua", "return {}"}}));

    writable.write("download/lastVersion.cnf", "the game's own");
    launch();
    expectHandOver();
    EXPECT_EQ(writable.read("download/lastVersion.cnf"), "the game's own");

    // What a power cut can leave.
    writable.write("user_defaults.json", "");
    // An empty copy counts as none and is made again from the package, whereas the game's own text
    // above was left alone.
    writable.write("download/lastVersion.cnf", "");
    launch();
    expectHandOver();
    EXPECT_EQ(writable.read("download/lastVersion.cnf"), "last");
}

TEST_P(Update, WhatAPowerCutMustNotEmptyIsFlushedFirst) {
    publish({{"start.lua", entryScript()}, {"config.lua", package.read("config.lua")}});
    // The leak checker cannot work in a process that is being traced.
    launch(fmt::format("export ASAN_OPTIONS=detect_leaks=0\n"
                       "set -- strace -y -e trace=fsync,syncfs,/rename -o '{}'",
                       (writable / "calls").string()));
    expectHandOver();
    // Each pattern demands an order of calls: the flush first, then the rename that makes the file
    // count. As `-y` prints the path behind a descriptor, `fsync` can be tied to one file, and
    // `[^"]*` keeps the match from running on into a later call's quoted path.
    for (const char* order : {R"(/local_version.lua".*syncfs.*/user_defaults.json")",
                              R"(fsync[^"]*temp/start.lua>.*download/start.lua")",
                              R"(fsync[^"]*temp/config.lua>.*download/config.lua")"}) {
        EXPECT_THAT(writable.read("calls"), testing::ContainsRegex(order));
    }
}

TEST_P(Update, ACorrectedPublishHealsAClientWhoseDownloadedScriptsDoNotStartIt) {
    const std::string settings = package.read("config.lua");
    const FileTree corrected{{"start.lua", entryScript()},
                             {"config.lua", settings},
                             {"framework/core.lua", "return 'corrected'"}};
    struct Case {
        std::string file;
        std::string contents;
        int errors;
    };
    // `errors` counts the reports in a launch that begins with the bad file. An empty `start.lua`
    // runs without any error and yet starts nothing, so it gives 0 but still needs the second
    // start. The third case has run a scene, asked to quit and removed `Scene` before it fails,
    // and none of that may carry over.
    const std::vector<Case> cases{
        {"start.lua", "", 0},
        {"start.lua", "not Lua", 1},
        {"start.lua", "Director.runScene(Scene.new()) Director.quit() Scene = nil error('late')",
         1},
        {"config.lua", "", 2},
        {"config.lua", settings + "CONFIG_SCREEN_SCALE_MODE = 'WARP'", 2},
        {"framework/core.lua", "error('bad')", 1},
    };
    for (const auto& [file, contents, errors] : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", file, contents));
        // The downloaded game must run all the same.
        const std::string game = "scripts/start/GameStateManager.lua";
        const FileTree bad{{file, contents}, {game, "print('new game')"s + gameStateManager}};
        const std::string table = publish(bad);
        remove_all(writable.path());
        launch();
        // What the bad file does after the reload differs from case to case, so the test waits
        // only for the local table to become the published one. `reset` then kills the client if
        // it still runs.
        ASSERT_TRUE(eventually([&] { return localTable() == table; }));
        client.reset();

        launch();
        expectHandOver(errors);
        EXPECT_EQ(countOf(secondStart, client->output()), 1);
        EXPECT_THAT(client->output(), HasSubstr("new game"));
        // Starting with the packaged scripts must not delete the downloaded ones.
        EXPECT_THAT(writable.files("download"), IsSupersetOf(bad));

        // The game is no longer in the table, but files that a table doesn't mention stay in
        // place.
        publish({{file, corrected.at(file)}});
        launch();
        // The bad file is still there when this launch begins, hence the same errors as before.
        // The correction is fetched during it and takes effect from the next launch at the latest.
        expectHandOver(errors);
        EXPECT_EQ(server.takeRequests(), (Requests{archive, file, archive}));

        launch();
        expectHandOver();
        EXPECT_EQ(countOf(">>>>>pathToSave:", client->output()), 1);
        EXPECT_THAT(client->output(), Not(HasSubstr(secondStart)));
    }
}

TEST_P(Update, FetchesWhatChangedReloadsAndIsThenUpToDate) {
    // A space, `#`, `?`, `%` and characters beyond ASCII have to be escaped in a request, or the
    // server would be asked for another path. The empty file has version 0, which must still count
    // as new.
    FileTree files{{"top", "1"}, {"a/b/deep", "2"}, {"a b/图标 #1?100%.png", "3"}, {"empty", ""}};
    const std::string table = publish(files);
    launch();
    expectHandOver();
    // The lines of {0} and {1} come twice because the entry runs again after the download. The
    // window is not opened again, so its notice comes once.
    EXPECT_EQ(client->output(),
              fmt::format("{0}There is no display, so the client draws offscreen.\n{1}"
                          ">>>LoadStartFile>>>4\n{0}{1}state: startUI\n",
                          fmt::format(">>>>>pathToSave:{}/download\n>>>>>>>>>>>\n",
                                      writable.path().string()),
                          "UnzipFile :  version_start.ios\n"));
    EXPECT_THAT(writable.files("download"), IsSupersetOf(files));
    EXPECT_THAT(writable.files("app_download_temp"), IsEmpty());
    EXPECT_EQ(localTable(), table);

    launch();
    expectHandOver();
    EXPECT_EQ(server.takeRequests(), Requests{archive});

    // `top` goes from length 1 to 7 and is fetched, while `empty` stays at 0 and is not.
    publish({{"top", "changed"}, {"empty", ""}});
    launch();
    expectHandOver();
    EXPECT_EQ(server.takeRequests(), (Requests{archive, "top", archive}));
    files["top"] = "changed";
    EXPECT_THAT(writable.files("download"), IsSupersetOf(files));
}

TEST_P(Update, ADownloadedEntryModuleRunsAtOnceAndDownloadedSettingsAtTheNextLaunch) {
    // The overlay prints when it is set up and taken down, which makes the reload visible. The
    // entry in `package.loaded` makes `require` take the module for loaded, so it leaves the
    // global `DEBUG_LT` alone.
    const std::string overlay = R"(
        DEBUG_FPS = true
        DEBUG_LT = {init = function() print('overlay up') end,
                    Destroy = function() print('overlay down') end}
        package.loaded['scripts/start/DEBUG_LT'] = true
    )";
    package.write("config.lua", package.read("config.lua") + overlay);
    publish({{"start.lua", "print('new entry') " + entryScript()},
             {"config.lua", package.read("config.lua") + "print('new settings')"}});
    launch();
    expectHandOver();
    // The old overlay has to be down before the new entry runs, and a new one comes up after it.
    EXPECT_THAT(client->output(),
                testing::ContainsRegex("overlay up.*down\nnew entry.*overlay up"));
    EXPECT_THAT(client->output(), Not(HasSubstr("new settings")));

    launch();
    expectHandOver();
    EXPECT_THAT(client->output(), testing::StartsWith("new entry\nnew settings\n"));
}

TEST_P(Update, EveryBadArchiveIsOfferedForARetry) {
    // Leaves a table behind that an archive without one must not be taken for.
    publish({});
    launch();
    expectHandOver();

    publish({{"file", "1"}});
    // The fifth archive has a folder where the table should be. The last one would end the client
    // with code 3 if a table's code could reach `os.exit`.
    const std::vector<std::pair<ContentServer::Reply, std::string>> failures{
        {ContentServer::body(zipOf({{"other.lua", "return {}"}})), versionFaulty},
        {ContentServer::status(500), versionFailed},
        {ContentServer::cutShort(), versionFailed},
        {ContentServer::body("<html>Log in to this network</html>"), versionFaulty},
        {ContentServer::body(zipOf({{"version_start.lua/in the way", ""}})), versionFaulty},
        {archiveOf("return {"), versionFaulty},
        {archiveOf("os.exit(3)"), versionFaulty},
    };
    // The replies are used up in this order, one for each request. After the seventh, the good
    // archive from `publish` is served again.
    for (const auto& [reply, message] : failures) {
        server.serveOnce(archive, reply);
    }
    launch();
    std::map<std::string, int> shown;
    for (const auto& [reply, message] : failures) {
        // The output keeps all earlier dialogs, so each one is awaited by its running count: the
        // third failure is the second to show `versionFailed` and waits for two of them.
        expectDialog(message, ++shown[message]);
        EXPECT_EQ(server.takeRequests(), Requests{archive});
        confirm();
    }
    expectHandOver();
    EXPECT_EQ(writable.read("download/file"), "1");
}

TEST_P(Update, ARetryFetchesEveryFileAgainWhileOthersAreOutstanding) {
    const FileTree files{{"good", "1"}, {"missing", "2"}, {"short", "3"}, {"slow", "4"}};
    publish(files);
    server.serveOnce("missing", ContentServer::status(404));
    server.serveOnce("short", ContentServer::cutShort());
    server.serveOnce("slow", server.stall());
    launch();
    // Confirming makes sense only once the state is settled: two files have failed, `good` is in
    // place and `slow` has begun but cannot end.
    ASSERT_TRUE(client->prints("cannot download", 2));
    ASSERT_TRUE(eventually([&] {
        return exists(writable / "download/good") && exists(writable / "app_download_temp/slow");
    }));
    // The local table must not change while files are outstanding, or the next launch would take
    // them for up to date.
    EXPECT_EQ(localTable(), "return {shipped = 1}");

    // Drops the requests of the first attempt. What follows then shows that the retry asks for all
    // four files again, even `good`, and for the archive after the reload.
    server.takeRequests();
    confirm();
    expectHandOver();
    // Two files failed, but they share one dialog.
    EXPECT_EQ(countOf(filesFailed, client->output()), 1);
    EXPECT_EQ(server.takeRequests(), (Requests{"good", "missing", "short", "slow", archive}));
    EXPECT_THAT(writable.files("download"), IsSupersetOf(files));
}

TEST_P(Update, ARetryGoesToTheHostThatTheDialogHasSwitchedTo) {
    package.write(dialogFile,
                  R"(return {close = function() end, init = function(_, _, _, _, confirm)
        Config.Cdn = Config.Cdn .. 'backup/'
        confirm()
    end})");
    // Nothing is served at the first address, so the dialog switches to `backup/`. That has the
    // archive but not the file, so the second dialog switches to `backup/backup/`, which has both.
    server.serve("backup/" + archive, archiveOf("return {file = 1}"));
    server.serve("backup/backup/" + archive, archiveOf("return {file = 1}"));
    server.serve("backup/backup/file", ContentServer::body("1"));
    launch();
    expectHandOver();
    EXPECT_EQ(writable.read("download/file"), "1");
}

TEST_P(Update, ADialogThatCouldNotBeShownIsTriedAgainAtTheNextFailure) {
    package.write(dialogFile, R"(
        local name = ...
        tries = (tries or 0) + 1
        if tries == 1 then error('does not load') end
        if tries == 2 then return {init = function() package.loaded[name] = nil error('no') end} end
    )"s + dialogLayer);
    publish({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // Three files fail once each, which gives the dialog three chances: the first fails while
    // loading, the second in `init`, and the third is shown. The second clears its own entry in
    // `package.loaded`, so that `require` loads the module anew.
    for (const char* path : {"a", "b", "c"}) {
        server.serveOnce(path, ContentServer::status(404));
    }
    launch();
    expectDialog(filesFailed);
    confirm();
    expectHandOver(2);
}

TEST_P(Update, AFileOrATableThatCannotBePutInPlaceIsAFailure) {
    const std::string table = publish({{"file", "1"}});
    for (const char* obstacle : {"download/file", "download/local_version_start.lua"}) {
        remove_all(writable / "download");
        // The obstacle is a folder with something in it, which a file cannot replace.
        writable.write(Path(obstacle) / "in the way", "");
        // With a folder in place of the local table, nothing counts as present, so even `shipped`
        // is asked for and has to be served.
        server.serve("shipped", ContentServer::body(""));
        launch();
        expectDialog(filesFailed);
        EXPECT_NE(localTable(), table);

        remove_all(writable / obstacle);
        confirm();
        expectHandOver();
        EXPECT_EQ(localTable(), table);
    }
}

TEST_P(Update, ABrokenLocalTableHealsAndHopelessEntriesAreLeftOut) {
    // Eleven entries cannot become files. Among them, 256 characters exceed the usual limit of 255
    // for a name, `0/0` equals nothing, itself included, so it would look changed forever, and
    // `lastVersion.cnf/a` needs a folder where a file belongs.
    publish({{"shipped", "1"}}, "['" + std::string(256, 'n') + R"(/a'] = 1,
        ['../escaped'] = 1, ['folder/'] = 1, [7] = 1, t = {}, n = 0/0,
        remote = 1, ['./remote/a'] = 1, ['version_start.ios/a'] = 1, ['lastVersion.cnf/a'] = 1,
        ['local_version_start.lua/a'] = 1,
    )");
    launch();
    expectHandOver();
    // No entry left out is even asked for, and as nothing was fetched there was no reload. Each is
    // therefore reported just once.
    EXPECT_EQ(server.takeRequests(), Requests{archive});
    EXPECT_EQ(countOf("the update leaves out", client->output()), 11);

    // A table cut off like this doesn't parse and counts as empty, so `shipped` is fetched again
    // and the table is replaced.
    writable.write("download/local_version_start.lua", "return {shipp");
    launch();
    expectHandOver();
    EXPECT_EQ(server.takeRequests(), (Requests{archive, "shipped", archive}));
}

TEST_P(Update, AFileAndAFolderOfOneNameAreLeftOutUntilOneOfThemGoes) {
    // `a` cannot be a file and a folder at once, so both entries are left out while `other` still
    // arrives.
    publish({{"a", "1"}, {"a/b", "2"}, {"other", "3"}});
    launch();
    expectHandOver();
    EXPECT_EQ(server.takeRequests(), (Requests{archive, "other", archive}));
    EXPECT_THAT(client->output(), HasSubstr("the update leaves out"));

    publish({{"a/b", "2"}, {"other", "3"}});
    launch();
    expectHandOver();
    EXPECT_EQ(writable.read("download/a/b"), "2");
}

TEST_P(Update, ALaunchCompletesWhatAKillOrAClosedWindowBrokeOff) {
    const FileTree files{{"quick", "1"}, {"slow", "2"}};
    publish(files);
    // SDL reports the second as it does the closing of the window.
    for (const int signal : {SIGKILL, SIGTERM}) {
        remove_all(writable.path());
        server.serveOnce("slow", server.stall());
        launch();
        ASSERT_TRUE(eventually([&] {
            return exists(writable / "download/quick") &&
                   exists(writable / "app_download_temp/slow");
        }));
        client->signal(signal);
        EXPECT_EQ(client->exitCode(), signal == SIGKILL ? -1 : 0) << client->output();
        // An unfinished file stays in the temporary folder and never appears under `download`.
        EXPECT_EQ(writable.read("download/slow"), "(missing)");

        launch();
        expectHandOver();
        // `quick` is fetched again although it was in place, because the local table is stored
        // only when every file has arrived. The stalled reply was used up by the first launch, so
        // `slow` now comes through.
        EXPECT_EQ(server.takeRequests(), (Requests{archive, "quick", "slow", archive}));
        EXPECT_THAT(writable.files("download"), IsSupersetOf(files));
    }
}

/// In a process of its own, so that a freeze fails the test instead of hanging it.
TEST_P(Update, OrdinaryLuaRunsToItsEndUnderTheCollectorThatStartUpLeaves) {
    // Each of the 50 monsters loses 1 of its 30 health per pass, so the loop ends after 30 passes
    // with 50 lines in `log`. Lua allows clearing an existing field during `pairs`. The new tables
    // made inside both traversals give the collector work, and the last line also demands that
    // LuaJIT's compiler is off.
    publish({{"scripts/start/GameStateManager.lua", gameStateManager + R"(
        local t = {x = 1, y = 2, z = 3}
        for i = 1, 300 do for k, v in pairs(t) do S = {k, v} end end

        local monsters, log = {}, {}
        for id = 1, 50 do monsters["m" .. id] = {health = 30, place = {x = id, y = 0}} end
        while next(monsters) do
            for name, monster in pairs(monsters) do
                monster.place = {x = monster.place.x, y = monster.place.y + 1}
                monster.health = monster.health - 1
                if monster.health == 0 then
                    monsters[name], log[#log + 1] = nil, ("%s falls"):format(name)
                end
            end
        end
        assert(#log == 50 and not jit.status())
    )"s}});
    launch();
    expectHandOver();
}

TEST_P(Update, AnErrorInTheReloadedEntryIsReportedAndTheClientRunsOn) {
    // The frame function is registered before the error, so it must survive it. It ends the client
    // without a hand-over, which is why the exit code is checked directly.
    publish({{"start.lua", "Director.everyFrame(function() print('alive') Director.quit() end)\n"
                           "error('broken entry')"}});
    launch();
    EXPECT_EQ(client->exitCode(), 0);
    EXPECT_THAT(client->output(), testing::ContainsRegex("LUA ERROR: start.lua:2: broken.*alive"));
}

} // namespace
} // namespace tarnwick::test
