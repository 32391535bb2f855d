/*
 * Checks two rules that need no client, disk or network: how the design size is fitted to a
 * screen, and which entries of a remote version table have to be fetched. Each test hands tables
 * of cases to a plain function and compares the result. For `compare`, that is the list to fetch,
 * in the order of the remote table, and the entries left out.
 */
#include "startup/screen_fit.h"
#include "startup/version_table.h"

#include <gmock/gmock.h>

#include <cmath>

namespace tarnwick::startup {
namespace {

using namespace std::string_literals;
using engine::Size;

TEST(ScreenFit, LengthensOneSideToTheShapeOfTheScreen) {
    constexpr Size design{1334, 750};
    // A screen wider in shape than the design keeps the height: 750 * 2436 / 1125 = 1624. A
    // narrower one keeps the width: 1334 * 768 / 1024 = 1000.5. The same shape, or a side of zero,
    // gives the design unchanged.
    const std::vector<std::pair<Size, Size>> cases{
        {{2436, 1125}, {1624, 750}},
        {{1792, 828}, {1623.1884057971013, 750}},
        {{1920, 1080}, {1334, 750.375}},
        {{1024, 768}, {1334, 1000.5}},
        {{2668, 1500}, design},
        {{0, 0}, design},
        {{800, 0}, design},
        {{0, 600}, design},
    };
    for (const auto& [screen, fitted] : cases) {
        EXPECT_EQ(fitDesignResolution(screen, design, design), fitted) << screen.width;
    }
    // The reference decides which side stays; the design, how long it is.
    EXPECT_EQ(fitDesignResolution({300, 200}, {100, 100}, design), (Size{1125, 750}));
}

TEST(Comparison, ListsWhatIsNewOrDiffersInKindOrValue) {
    const VersionTable local{
        {{"same"s, 1.0}, {"text"s, "a"s}, {"older"s, 2.0}, {"kind"s, "3"s}, {"gone"s, 1.0}}};
    // "older" is listed although the remote number is lower, since any difference counts. "kind"
    // differs because the text "3" is not the number 3. "gone" exists only locally and is not
    // listed. Two dots inside a name are allowed.
    const VersionTable remote{
        {{"same"s, 1.0}, {"text"s, "a"s}, {"older"s, 1.0}, {"kind"s, 3.0}, {"a..b/new"s, false}}};
    const Differences differences = compare(local, remote);
    EXPECT_THAT(differences.need_updata_fileList,
                testing::ElementsAre("older", "kind", "a..b/new"));
    EXPECT_THAT(differences.leftOut, testing::IsEmpty());
}

TEST(Comparison, LeavesOutWhatIsUnsafeOrCouldNeverBeUpToDate) {
    // Grows by two from one to 4097 characters, so the path is too long as a whole while each name
    // in it is short.
    std::string tooDeep = "a";
    while (tooDeep.size() < 4096) {
        tooDeep += "/a";
    }
    // A key that is no text, a value that is a table, and a NaN, which never equals itself and so
    // would differ at each comparison.
    VersionTable remote{{{1.0, 1.0}, {"table"s, script::Opaque()}, {"nan"s, std::nan("")}}};
    // Names may have 255 bytes, so 256 is one too many. "b/c" and "./b//c/d/e" clash, as c would
    // have to be both a file and a folder; "b/cd" below only shares its first letters and stays.
    for (const std::string& path :
         {"/a"s, R"(a\..\b)"s, "C:a"s, ""s, "a/"s, "."s, "a/."s, "local_version_start.lua"s,
          "./remote_version_start.lua"s, std::string(256, 'n'), "a\0\nb"s,
          std::string(256, 'f') + "/a", tooDeep, "remote"s, "version_start.ios/a"s,
          "lastVersion.cnf/a"s, "local_version.lua/a"s, "b/c"s, "./b//c/d/e"s}) {
        remote.entries.emplace_back(path, 1.0);
    }
    const std::size_t hopeless = remote.entries.size();
    // None of those takes its sound neighbour with it.
    const std::vector sound{"a"s, "b/cd"s, "lastVersion.cnf"s, "remotes/remote"s,
                            std::string(255, 'f') + "/a"};
    for (const std::string& path : sound) {
        remote.entries.emplace_back(path, 1.0);
    }
    const Differences differences = compare({}, remote);
    EXPECT_EQ(differences.need_updata_fileList, sound);
    EXPECT_EQ(differences.leftOut.size(), hopeless);
    // One of the paths contains a line break, which must not reach the text as such.
    EXPECT_THAT(differences.leftOut, testing::Each(Not(testing::HasSubstr("\n"))));
}

} // namespace
} // namespace tarnwick::startup
