/*
 * Runs the real publishing script with python3 in a scratch folder and judges it by its exit code,
 * its output and the server folder it leaves.
 */
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

namespace tarnwick::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;

class Publisher : public testing::Test {
protected:
    bool publish() {
        // The script sees files and server relative to the scratch folder. Its output goes beside
        // them, so it is not published, and each run overwrites the last.
        const std::string command =
            fmt::format("cd '{}' && python3 '{}/tools/publish.py' files server >output 2>&1",
                        folder.path().string(), TARNWICK_SOURCE_DIR);
        return std::system(command.c_str()) == 0;
    }

    ScratchFolder folder;
};

TEST_F(Publisher, LeavesOutHiddenFilesAndBackupsAndSaysSo) {
    folder.write("files/UI/a.lua", "");
    const std::vector<Path> litter{".git", "UI/.DS_Store", "UI/a.lua~", "UI/#a.lua#", "a.BAK"};
    for (const Path& path : litter) {
        // ".git" stands for a folder, so it gets a file inside, yet the output must name the
        // folder.
        folder.write("files" / (path == ".git" ? path / "config" : path), "secret");
    }
    ASSERT_TRUE(publish()) << folder.read("output");
    EXPECT_THAT(folder.files("server"), ElementsAre(Key("UI/a.lua"), Key("version_start.ios")));
    for (const Path& path : litter) {
        EXPECT_THAT(folder.read("output"), HasSubstr("leaving out files/" + path.string()));
    }
}

TEST_F(Publisher, RefusesALinkBeforeItWritesAnything) {
    folder.write("files/a", "");
    folder.write("elsewhere/secret", "");
    // A link to a folder, to a file and to nothing.
    for (const char* target : {"elsewhere", "elsewhere/secret", "nowhere"}) {
        create_symlink(folder / target, folder / "files/link");
        EXPECT_FALSE(publish()) << target;
        EXPECT_THAT(folder.read("output"), HasSubstr("files/link is a link"));
        EXPECT_FALSE(exists(folder / "server"));
        // Removes the link itself, not its target, so that the next round can create it anew.
        remove(folder / "files/link");
    }
}

} // namespace
} // namespace tarnwick::test
