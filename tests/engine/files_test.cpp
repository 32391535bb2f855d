/*
 * Checks file lookup and stored flags against a scratch folder on disk. The lookup test adds files
 * between calls, so each answer shows whether it came from the search order or from the cache. The
 * flag test starts from broken contents and reads back through a second object.
 */
#include "engine/system/files.h"

#include "engine/system/user_defaults.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

namespace tarnwick::engine {
namespace {

TEST(Files, SearchesInOrderAndRemembersOnlyWhatItFound) {
    const test::ScratchFolder root;
    Files files(root / "package", root.path());
    const Path packaged = root.write("package/a", "");
    root.write("package/scripts/a", "");
    files.addSearchPath("scripts", false);
    files.addSearchPath(root / "download", true);
    // Naming the folder again, with a trailing slash and not in front, must not move it behind the
    // package, or the lookup after the purge would find the packaged file.
    files.addSearchPath(root / "download/", false);
    EXPECT_EQ(files.find("a"), packaged);
    EXPECT_EQ(files.find("b"), std::nullopt);

    const Path downloaded = root.write("download/a", "");
    const Path added = root.write("package/scripts/b", "");
    // The hit on "a" is cached and hides the newer file in front until the purge, while the miss
    // on "b" was not kept.
    EXPECT_EQ(files.find("a"), packaged);
    EXPECT_EQ(files.find("b"), added);
    files.purgeCache();
    EXPECT_EQ(files.find("a"), downloaded);
    EXPECT_EQ(files.find(packaged), packaged);

    // A folder is not a file, and the second name must not be cut at its zero byte, where it would
    // match "a".
    for (const std::string& name :
         {std::string("scripts"), std::string("a\0b", 3), std::string()}) {
        EXPECT_EQ(files.find(name), std::nullopt) << name;
    }
}

TEST(UserDefaults, LastAcrossLaunchesAndSurviveDamage) {
    const test::ScratchFolder root;
    for (const char* damage : {"", "{\"isFirst\": tr", "[true]", "{\"isFirst\": 1}", "\xFF"}) {
        const Path file = root.write("defaults", damage);
        UserDefaults defaults(file);
        EXPECT_FALSE(defaults.getFlag("isFirst")) << damage;
        EXPECT_TRUE(defaults.setFlag("isFirst", true));
        EXPECT_TRUE(UserDefaults(file).getFlag("isFirst"));
    }
}

} // namespace
} // namespace tarnwick::engine
