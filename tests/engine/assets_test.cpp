/*
 * Checks the limits of the caches for file lookups, fonts and glyphs, measuring the process
 * itself: its heap, its open descriptors and its descriptor limit. Fonts are shared pointers, and
 * whether a test still holds one decides if its file may be closed. When no further font file may
 * be opened, the system's font takes its place, and if even that fails there is no font for the
 * moment.
 */
#include "engine/nodes/assets.h"

#include "support/client_fixture.h"

#include <malloc.h>
#include <sys/resource.h>

namespace tarnwick::engine {
namespace {

class Caches : public test::ClientFixture {
protected:
    static std::vector<Path> openFontFiles() {
        std::vector<Path> fonts;
        for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
            const Path file = read_symlink(descriptor.path());
            if (const Path type = file.extension(); type == ".ttf" || type == ".ttc") {
                fonts.push_back(file);
            }
        }
        return fonts;
    }

    Assets& assets = client.engine().assets;
};

TEST_F(Caches, DoNotGrowWithEveryNewSpellingAndCharacter) {
    const auto heapAfter = [&](int first, int last) {
        for (int message = first; message < last; ++message) {
            std::string name;
            for (int bit = 0; bit < 200; ++bit) {
                // The low 16 bits of `message` pick the spelling, repeated over 200 parts, so
                // names differ for all messages below 65536 but lead to the same file.
                name += (message >> bit % 16 & 1) != 0 ? "./" : ".//";
            }
            EXPECT_TRUE(client.engine().files.find(name + "config.lua"));

            const auto font = assets.font("", 1 + message % 2);
            for (int i = 0; i < 25; ++i) {
                // The ranges don't overlap: message 0 uses 0x20000 to 0x20018, and message 1
                // starts at 0x20019.
                const char32_t character = 0x20000 + 25 * message + i;
                font->advance(character);
                font->glyph(character);
            }
        }
        return double(mallinfo2().uordblks + mallinfo2().hblkhd);
    };
    // Each stretch is long enough to fill every cache, and ends when they are equally full.
    const double warm = heapAfter(0, 2000);
    // 8000 more messages may add less than 4 MiB.
    EXPECT_LT(heapAfter(2000, 10'000) - warm, 4 << 20);
}

TEST_F(Caches, KeepFewFontFilesOpenAndCloseNoneThatIsInUse) {
    const auto system = assets.font("", 20);
    const Path original = writable / "original";
    copy_file(openFontFiles().at(0), original);
    auto another = [&, count = 0]() mutable {
        const Path file = writable / fmt::format("{}.ttf", ++count);
        // A hard link gives the same font a new path without copying it, and the cache has to
        // treat it as another file.
        create_hard_link(original, file);
        return assets.font(file, 20);
    };

    std::vector<std::shared_ptr<Font>> inUse{another()};
    // These fonts are dropped at once, so their files can be closed to make room, while the one in
    // `inUse` must remain the same object.
    for (int i = 0; i < 50; ++i) {
        EXPECT_NE(another(), system);
    }
    EXPECT_EQ(assets.font(writable / "1.ttf", 20), inUse[0]);
    while (inUse.size() < Assets::mostFontFiles) {
        inUse.push_back(another());
    }
    // With every place taken by a font in use, a further file gets the system's font. That font's
    // own file is the one extra below.
    EXPECT_EQ(another(), assets.font("", 20));
    EXPECT_EQ(openFontFiles().size(), Assets::mostFontFiles + 1);
}

TEST_F(Caches, TextComesBackOnceThereIsADescriptorForTheSystemsFont) {
    // UBSan needs a descriptor of its own to check an access to a member of the fixture.
    Assets& starved = assets;
    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    // Only the soft limit drops to 0. Lowering the hard one could not be undone without
    // privileges.
    const rlimit none{0, usual.rlim_max};
    setrlimit(RLIMIT_NOFILE, &none);
    const auto font = starved.font("", 20);
    setrlimit(RLIMIT_NOFILE, &usual);
    EXPECT_FALSE(font);
    // The failure must not have been cached, or text would stay missing.
    EXPECT_TRUE(assets.font("", 20));
}

} // namespace
} // namespace tarnwick::engine
