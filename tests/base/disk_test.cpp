/*
 * Checks the disk functions on real files: replacing, copying, moving, buffered writing, reading,
 * and the test for paths that leave their folder. Where files change, the folder's whole content
 * is compared afterwards, so a leftover file fails the test just as a wrong one does. Pipes and
 * devices provoke the failures that ordinary files cannot.
 */
#include "base/disk.h"

#include "support/scratch_folder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace tarnwick {
namespace {

using test::FileTree;
using testing::HasSubstr;

TEST(Disk, ReplaceShowsTheOldFileUntilTheNewOneIsWhole) {
    const test::ScratchFolder folder;
    const Path file = folder.write("a", "old");

    const Status failed = disk::replace(file, [&](disk::Writer& writer) -> Status {
        EXPECT_TRUE(writer.write(std::string(100'000, 'x')));
        EXPECT_EQ(folder.read("a"), "old");
        return fail("broken off");
    });
    EXPECT_FALSE(failed);
    EXPECT_EQ(folder.files(), (FileTree{{"a", "old"}}));

    EXPECT_TRUE(disk::replace(file, "new"));
    EXPECT_EQ(folder.files(), (FileTree{{"a", "new"}}));
}

TEST(Disk, CopyAndMoveCreateFoldersAndNameWhatFailed) {
    const test::ScratchFolder folder;
    const std::string large(200'000, 'x');
    EXPECT_TRUE(disk::copy(folder.write("a", large), folder / "b/c/d"));
    EXPECT_TRUE(disk::move(folder / "a", folder / "e/f"));

    EXPECT_THAT(disk::copy(folder / "gone", folder / "e/f").failure().message, HasSubstr("gone"));
    // By now `b/c` is a folder that holds `d`, so a file cannot be moved onto it.
    EXPECT_THAT(disk::move(folder / "e/f", folder / "b/c").failure().message, HasSubstr("b/c"));
    EXPECT_EQ(folder.files(), (FileTree{{"b/c/d", large}, {"e/f", large}}));
}

TEST(Disk, AFullDiskIsNoticedAtTheLatestOnClosing) {
    // /dev/full answers writes with a lack of space. The few bytes stay in the writer's buffer, so
    // `write` succeeds and the error first shows when `close` flushes them.
    auto writer = disk::Writer::open("/dev/full").orThrow();
    EXPECT_TRUE(writer.write("buffered"));
    EXPECT_THAT(writer.close().failure().message, HasSubstr("No space left"));
}

TEST(Disk, ReadsOnlyRegularFiles) {
    const test::ScratchFolder folder;
    // Opening a pipe that has no writer can block, and /dev/zero never ends, so a `read` that
    // accepted either could hang.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const Path& file : {folder / "pipe", folder.path(), Path("/dev/zero")}) {
        EXPECT_FALSE(disk::read(file)) << file;
    }
}

TEST(Disk, KnowsWhichPathsLeaveTheirFolder) {
    // `a/../b` counts as leaving although it resolves to `b`: a `..` part anywhere is enough.
    for (const char* path : {"/a", "\\a", "C:a", "c:/a", "..", "../a", "a/../b", "a\\..\\b"}) {
        EXPECT_TRUE(disk::leavesItsFolder(path)) << path;
    }
    // `..a` and `...` are ordinary names, and a colon marks a drive only after one single letter.
    for (const char* path : {"a", "a/b", "..a/b..", "a/.../b", "./a", "1:a", "ab:c"}) {
        EXPECT_FALSE(disk::leavesItsFolder(path)) << path;
    }
}

} // namespace
} // namespace tarnwick
