/*
 * Checks copying and unzipping from Lua through a whole client, and then `unzip` by itself on
 * archives it must refuse. The `Resources` tests put their input under download/ with `provide`,
 * let Lua assert on what the calls return or report, and compare the files left on disk. The
 * `Unzip` test needs no client, only a scratch folder.
 */
#include "services/unzip.h"

#include "support/archives.h"
#include "support/client_fixture.h"

namespace tarnwick::services {
namespace {

using test::FileTree;
using test::zipOf;
using testing::HasSubstr;

using Resources = test::ClientFixture;

// The source is given by bare name and found under download/. The folder ends with a slash and the
// target begins with one, so the call has to cope with the doubled slash. An existing target is
// replaced.
TEST_F(Resources, CopyFindsItsSourceAndSaysWhetherItSucceeded) {
    provide("source", "new");
    provide("folder/target", "old");
    run(R"(
        local folder = createDownloadDir() .. '/folder/'
        assert(ResManager:CopyFileToPath('source', folder, '/target') == true)
        local ok, why = ResManager:CopyFileToPath('missing', folder, '/target')
        assert(ok == false and why:find('missing'))
    )");
    EXPECT_EQ(writable.files("download/folder"), (FileTree{{"target", "new"}}));
}

TEST_F(Resources, UnzipReportsOnceAndLater) {
    // Covers a file at the top, an entry for an empty folder, and a long file with a non-ASCII
    // name in nested folders. `files` lists regular files only, so "folder/" is absent from the
    // expected tree.
    provide("a.zip",
            zipOf({{"top", "1"}, {"folder/", ""}, {"deep/er/文件", std::string(99'999, 'x')}}));
    run(R"(
        reports = {}
        for _, archive in ipairs({'a.zip', 'missing.zip'}) do
            ResManager:UnzipFile(archive, Files.writablePath() .. 'out/', function(ok, name)
                reports[name] = ok
                if reports['a.zip'] ~= nil and reports['missing.zip'] ~= nil then Director.quit() end
            end)
        end
        assert(next(reports) == nil)
    )");
    // Both reports arrive in here: the assert above shows that none came during the `UnzipFile`
    // calls. The second report quits the loop, so a report that never came would keep the test
    // from ending.
    director.run();
    run("assert(reports['a.zip'] == true and reports['missing.zip'] == false)");
    EXPECT_EQ(writable.files("out"),
              (FileTree{{"top", "1"}, {"deep/er/文件", std::string(99'999, 'x')}}));
}

TEST(Unzip, WritesNothingOfABadArchive) {
    const test::ScratchFolder root;
    const std::string sound = zipOf({{"file", "contents"}});
    std::string flipped = sound;
    // `zipOf` stores without compression, so the text appears as it is in the bytes. Changing one
    // letter leaves the structure whole and only the checksum wrong.
    flipped[flipped.find("contents")] = 'C';

    // Sound entries such as "a" come before the bad one, so an extractor that wrote as it went
    // would leave them behind. From out/, "b/../../escaped" goes into b, back to out/, and up to
    // the root.
    const std::vector<std::pair<std::string, const char*>> cases{
        {"", "Not a zip"},
        {sound.substr(0, sound.size() - 10), "Not a zip"},
        {flipped, "CRC"},
        {zipOf({{"a", ""}, {"b/../../escaped", ""}}), "not safe"},
        {zipOf({{root / "escaped", ""}}), "not safe"},
        {zipOf({{"a", ""}, {"link@", ".."}}), "not safe"},
        {zipOf({{"in the way/a", ""}}), "in the way"},
    };
    root.write("out/in the way", "");
    for (const auto& [bytes, cause] : cases) {
        const Status status = unzip(root.write("a.zip", bytes), root / "out");
        ASSERT_FALSE(status) << cause;
        EXPECT_THAT(status.failure().message, HasSubstr(cause));
        // The whole root is compared, not just out/, so a file that landed beside the target
        // folder would show.
        EXPECT_EQ(root.files(), (FileTree{{"a.zip", bytes}, {"out/in the way", ""}}));
    }
}

} // namespace
} // namespace tarnwick::services
