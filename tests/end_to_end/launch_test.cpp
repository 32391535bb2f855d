/*
 * Runs the real client in situations where it must refuse to start or give up, and judges it by
 * its exit code and its output. The cases are unusable folders, a writable folder that another
 * client holds, and packages whose own scripts or settings fail. `exitCode` is called before the
 * output is compared as a whole, because only then is the output complete.
 */
#include "client_process.h"

#include <gmock/gmock.h>

namespace tarnwick::test {
namespace {

using testing::HasSubstr;

TEST(Launch, SaysInOneLineThatAFolderCannotBeUsed) {
    const ScratchFolder root;
    // Both pairs are built before the loop begins, so `unusable` is already an empty file when the
    // first client gets it as its package.
    for (const auto& [package, writable] : {std::pair(root / "unusable", root / "writable"),
                                            std::pair(root.path(), root.write("unusable", ""))}) {
        ClientProcess client(package, writable);
        EXPECT_EQ(client.exitCode(), 1);
        EXPECT_THAT(client.output(), HasSubstr("unusable"));
        EXPECT_EQ(countOf("\n", client.output()), 1);
    }
}

TEST(Launch, KeepsASecondClientOutOfTheWritableFolder) {
    const ScratchFolder root;
    // The script looks for `leave` in every frame, which keeps the first client alive for as long
    // as the test needs it. `bye` has no newline, so the final comparison also shows that
    // unfinished lines are not lost at `os.exit`.
    root.write("start.lua", R"(
        print('running')
        Director.everyFrame(function() if Files.find('leave') then io.write('bye') os.exit(7) end end)
    )");
    ClientProcess first(root.path(), root.path());
    ASSERT_TRUE(first.prints("running"));
    ClientProcess second(root.path(), root.path());
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_THAT(second.output(), HasSubstr("another process"));

    root.write("leave", "");
    EXPECT_EQ(first.exitCode(), 7);
    EXPECT_EQ(first.output(), "running\nbye");
}

TEST(Launch, ExitsWithOneWhenThePackagesOwnStartFails) {
    const std::string settings = *disk::read(shippedPackage() / "config.lua");
    struct Case {
        FileTree files;
        std::string shell;
        const char* cause;
        /// An error in `main` reaches the handler there, and again when it has failed the load.
        int reports;
    };
    // Settings appended to the shipped ones run last and so override them. In the last case the
    // downloaded entry fails first and the packaged one after it, which makes two reports.
    const std::vector<Case> cases{
        {{{"package/start.lua", "not Lua"}}, "", "start.lua:1:", 1},
        {{{"package/config.lua", "error('bad settings')"}}, "", "bad settings", 1},
        {{{"package/config.lua", settings + "CONFIG_SCREEN_SCALE_MODE = 'WARP'"}}, "", "'WARP'", 2},
        {{{"package/config.lua", settings}},
         "export SDL_VIDEODRIVER=none",
         "cannot open a window: none",
         2},
        {{{"download/start.lua", "error()"}, {"package/start.lua", "error('too')"}}, "", "too", 2},
    };
    for (const auto& [files, shell, cause, reports] : cases) {
        const ScratchFolder root;
        for (const auto& [name, contents] : files) {
            root.write(name, contents);
        }
        // The writable folder is the root itself, so files that a case names `download/...` are
        // what the client takes for downloaded ones.
        ClientProcess client(root / "package", root.path(), shell);
        EXPECT_EQ(client.exitCode(), 1);
        EXPECT_THAT(client.output(), HasSubstr(cause));
        EXPECT_EQ(countOf("LUA ERROR: ", client.output()), reports) << client.output();
    }
}

} // namespace
} // namespace tarnwick::test
