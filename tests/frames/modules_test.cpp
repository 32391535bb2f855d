/*
 * Writes action sets and icon atlases as Lua modules, loads them back through a real Lua state,
 * and checks the message for each kind of malformed input. The fixture puts a module's source into
 * a scratch folder that the script loader reads from, then calls the reader under test. An action
 * set is the value its module returns, whereas an atlas module stores its table in the global
 * GameConfig, so the two are prepared and fail differently.
 */
#include "frames/reader_lua.h"
#include "frames/writer.h"

#include "support/scratch_folder.h"
#include "support/scripts.h"

#include <gmock/gmock.h>

namespace tarnwick::frames {
namespace {

using testing::HasSubstr;

// An unexpected success becomes a text too, so the matchers report it as a mismatch and the
// failure of a good result is not touched.
template <class Table>
std::string failureOf(const Result<Table>& result) {
    return result ? "(no failure)" : result.failure().message;
}

class Modules : public testing::Test {
protected:
    Result<ActionSet> loadEffect(std::string_view source) {
        // Lua's require runs a module once and then answers from package.loaded; without this,
        // later cases would get the first source's table.
        test::run(lua, "package.loaded['config/action/longyou/7'] = nil");
        folder.write("config/action/longyou/7.lua", source);
        return loadActionSet(lua, Kind::Effect, 7);
    }

    Result<IconAtlas> loadAtlas(std::string_view source) {
        // One assignment to two variables: GameConfig becomes a new table, so no atlas is left
        // from the case before, and the module is forgotten so that it runs again.
        test::run(lua, "GameConfig, package.loaded['UI/itemIcon/Items'] = {}, nil");
        folder.write("UI/itemIcon/Items.lua", source);
        return loadIconAtlas(lua, largeIcons);
    }

    test::ScratchFolder folder;
    script::State lua;
    // Declared after the folder and the state, since its initialiser uses both.
    script::ModuleLoader loader{lua, test::filesIn(folder.path())};
};

TEST_F(Modules, AnActionSetIsWrittenInItsFormAndReadBack) {
    const ActionSet set{
        Kind::Effect,
        {"a.pvr.ccz", "b.pvr.ccz"},
        {{"effect", {{1, 2, 3, 4, -0.5, 202.5, true, 2}, {0, 0, 16, 20, 2, -0.0, false, 1}}}}};
    const std::string text = moduleText(set, 8);
    // Offsets of an action set keep a decimal point and lose the sign of zero, so 2 is written as
    // 2.0 and -0.0 as 0.0, while the flag becomes 0 or 1. The id 8 appears only in the local's
    // name, which is why the text can be loaded as set 7 below.
    EXPECT_EQ(text, R"(local Longyou_8 = {
    paths = {
        [1] = "a.pvr.ccz",
        [2] = "b.pvr.ccz",
    },
    effect = {
        {1,2,3,4,-0.5,202.5,1,2},
        {0,0,16,20,2.0,0.0,0,1},
    },
}
return Longyou_8
)");
    const ActionSet read = loadEffect(text).orThrow();
    EXPECT_EQ(read.paths, set.paths);
    EXPECT_EQ(read.sequences, set.sequences);
}

TEST_F(Modules, AnAtlasIsWrittenInItsFormAndReadBack) {
    const IconAtlas atlas{{"a.png"}, {{10005, {1, 2, 3, 4, -1, 2, true}}, {9000, {9, 0, 5, 5}}}};
    const std::string text = moduleText(atlas, largeIcons);
    // Icons are in numeric order, 9000 before 10005, where sorting the keys as text would reverse
    // them. Offsets are whole numbers here, and a frame that names no sheet is on sheet 1.
    EXPECT_EQ(text, R"(GameConfig.Icon_Items = {
    paths = {
        [1] = "a.png",
    },
    i9000 = {9,0,5,5,0,0,0,1},
    i10005 = {1,2,3,4,-1,2,1,1},
}
)");
    const IconAtlas read = loadAtlas(text).orThrow();
    EXPECT_EQ(read.paths, atlas.paths);
    EXPECT_EQ(read.icons, atlas.icons);
}

using Cases = std::vector<std::pair<const char*, const char*>>;

TEST_F(Modules, AMalformedRecordIsNamedWithItsFault) {
    // The order in a record is x, y, width, height, offset x, offset y, rotated, sheet. With one
    // path the sheet can only be 1, and an x or y of 2^31-1 is already refused.
    const Cases cases{
        {"{0,0,2,2,0,0,0}", "8 numbers expected, got 7"},
        {"{0,0,2,2,0,0,0,1,1}", "8 numbers expected, got 9"},
        {"{0,0,2,2,0,0,0,2}", "sheet index is 2, not a whole number from 1 to 1"},
        {"{0,0,2,2,0,0,0,0}", "sheet index is 0"},
        {"{-1,0,2,2,0,0,0,1}", "x is -1"},
        {"{0,2^31-1,2,2,0,0,0,1}", "y is 2147483647"},
        {"{0,0,0,2,0,0,0,1}", "width is 0"},
        {"{0,0,2,2.5,0,0,0,1}", "height is 2.5"},
        {"{0,0,2,2,0.25,0,0,1}", "offset x is 0.25, not a multiple of 0.5"},
        {"{0,0,2,2,0,1/0,0,1}", "offset y is inf"},
        {"{0,0,2,2,0,0,2,1}", "rotated is 2"},
        {"{0,0,2,2,0,0,true,1}", "number expected, got boolean"},
        {"7", "table expected, got number"},
    };
    for (const auto& [record, fault] : cases) {
        // Doubled braces are literal ones for fmt. The faulty record follows a valid one, so the
        // message has to count from 1 and say effect[2].
        const auto set = loadEffect(fmt::format(
            "return {{paths = {{'a'}}, effect = {{{{0,0,2,2,0,0,0,1}}, {}}}}}", record));
        EXPECT_THAT(failureOf(set),
                    HasSubstr(fmt::format("config/action/longyou/7: effect[2]: {}", fault)));
    }
}

TEST_F(Modules, AMalformedTableIsNamedWithItsFault) {
    test::run(lua, "good = {0,0,2,2,0,0,0,1}");
    // A chunk that returns nothing makes require answer true, hence the boolean in the first case.
    const Cases sets{
        {"", "table expected, got boolean"},
        {"return {effect = {good}}", "paths: table expected, got nil"},
        {"return {paths = {[1] = 'a', [3] = 'c'}, effect = {good}}", "paths: list from index 1"},
        {"return {paths = {'a'}}", "the key effect is missing"},
        {"return {paths = {'a'}, effect = {}}", "effect: the list is empty"},
        {"return {paths = {'a'}, effect = {good}, run_up = {good}}", "the key run_up is unknown"},
    };
    for (const auto& [source, fault] : sets) {
        EXPECT_THAT(failureOf(loadEffect(source)), HasSubstr(fmt::format("longyou/7: {}", fault)));
    }
    // Here the empty chunk leaves the field unset, hence nil. A leading zero makes i07 no icon
    // key, and the half pixel that action sets accept is refused in an atlas.
    const Cases atlases{
        {"", "table expected, got nil"},
        {"GameConfig.Icon_Items = {paths = {'a'}, i07 = good}", "the key i07 is not"},
        {"GameConfig.Icon_Items = {paths = {'a'}, good}", "the key 1 is not"},
        {"GameConfig.Icon_Items = {paths = {'a'}, i7 = {0,0,2,2,0.5,0,0,1}}", "i7: offset x is"},
    };
    for (const auto& [source, fault] : atlases) {
        EXPECT_THAT(failureOf(loadAtlas(source)),
                    HasSubstr(fmt::format("UI/itemIcon/Items: Icon_Items: {}", fault)));
    }
}

} // namespace
} // namespace tarnwick::frames
