// The package's own tables. What is expected of them is stated here afresh, not taken from the
// generator, and leaves out sizes, places and offsets, which change with the artwork.

#include "frames/reader_lua.h"
#include "frames/rules.h"

#include "support/scratch_folder.h"
#include "support/scripts.h"

#include <gmock/gmock.h>

#include <set>

namespace tarnwick::frames {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Sets of one shape.
struct Family {
    Kind kind;
    /// For each action, the frames per direction.
    std::vector<std::size_t> frames;
    // Counts frames over all sequences, with equal ones taken once. The usual monster has 4 + 6 +
    // 6 frames in each of five directions, which makes 80, because its second attack repeats the
    // first. Smaller totals mean that further frames are shared.
    std::size_t distinctFrames;
    /// The first and the last id of each run; a run of one needs no last.
    std::vector<std::vector<int>> ids;
    /// The sequences that have another length than their action.
    std::map<std::string, std::size_t> exceptions;
};

// clang-format off
const std::vector<Family> families{
    {Kind::Monster, {4, 6, 6, 6}, 80,
     {{10082}, {10084}, {10094}, {11005, 11021}, {11023}, {11029}, {12005, 12006}, {12008, 12024},
      {12029, 12030}, {13014, 13021}}},
    {Kind::Monster, {4, 6, 6, 6}, 75, {{11022}}},
    {Kind::Monster, {4, 4, 6, 6}, 70,
     {{10006, 10010}, {10013}, {10015, 10020}, {10028}, {10033}, {10035}, {10048}, {11025, 11028},
      {12026, 12028}}},
    {Kind::Monster, {4, 4, 6, 6}, 65, {{10034}, {10043}, {12025}}},
    {Kind::Monster, {4, 6, 7, 7}, 85, {{10005}, {10149}}},
    {Kind::Monster, {4, 3, 7, 1}, 70, {{10046}}},
    {Kind::Monster, {4, 4, 6, 6}, 69, {{10052}},
     {{"attack1_downright", 5}, {"attack2_downright", 5}}},
    {Kind::Haircut, {4, 6, 1, 6, 3, 1}, 100, {{12700}, {12800}}},
    {Kind::Haircut, {4, 8, 1, 5, 3, 1}, 105, {{13700}, {13800}}},
    {Kind::Hat,     {4, 6, 1, 6, 3, 1}, 100, {{10860}}},
    {Kind::Hat,     {4, 8, 1, 5, 3, 1}, 105, {{10847}, {65011, 65012}}},
    {Kind::Effect,  {12}, 12, {{12660, 12661}}},
};
// clang-format on

const std::map<int, int> severalSheets{
    {10006, 2}, {10018, 2}, {10033, 2}, {10149, 2}, {11018, 2}, {11025, 2}, {12015, 2},
    {12017, 2}, {12019, 2}, {12020, 2}, {12026, 2}, {13018, 2}, {10008, 3}, {10016, 3},
    {10043, 3}, {10052, 3}, {10007, 5}, {10017, 5}, {11026, 5},
};
// Tables whose sheets carry another table's id: the paths of 10082 name the sheets of 11024.
const std::map<int, int> otherTableIds{{10082, 11024}, {10094, 11030}};

// The last parameter's type is not deduced from its argument but taken from the map, so a plain 1
// serves for a std::size_t too. The result is a copy.
template <class Map>
auto valueOr(const Map& map, const typename Map::key_type& key, typename Map::mapped_type usual) {
    return map.contains(key) ? map.at(key) : usual;
}

// Builds the whole list of paths, numbered from 1, so a sheet too many fails as well as a missing
// one or a wrong order.
void expectSheets(const ActionSet& set, int id) {
    std::vector<std::string> paths;
    for (int sheet = 1; sheet <= valueOr(severalSheets, id, 1); ++sheet) {
        paths.push_back(sheetPath(set.kind, valueOr(otherTableIds, id, id), sheet));
    }
    EXPECT_EQ(set.paths, paths);
}

// Relies on sequenceKeys listing all directions of one action before the next action. A missing
// sequence makes at() throw, which fails the test.
void expectFrameCounts(const ActionSet& set, const Family& family) {
    const std::vector<std::string> keys = sequenceKeys(set.kind);
    std::set<Frame> distinct;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::vector<Frame>& frames = set.sequences.at(keys[i]);
        // With five directions, keys 0 to 4 give action 0 and keys 5 to 9 give action 1. An
        // effect's single key gives 0.
        const std::size_t usual = family.frames.at(i / directions.size());
        EXPECT_EQ(frames.size(), valueOr(family.exceptions, keys[i], usual)) << keys[i];
        distinct.insert(frames.begin(), frames.end());
    }
    EXPECT_EQ(distinct.size(), family.distinctFrames);
}

/// In every direction, the sequence of one action is a leading part of that of another.
void expectCopy(const ActionSet& set, std::string_view action, std::string_view original) {
    for (const std::string_view direction : directions) {
        const auto& copy = set.sequences.at(fmt::format("{}_{}", action, direction));
        auto start = set.sequences.at(fmt::format("{}_{}", original, direction));
        // Cuts the original to the copy's length. If the copy is the longer one, this appends
        // default frames instead, so its surplus is still compared and not skipped.
        start.resize(copy.size());
        EXPECT_EQ(copy, start) << action << '_' << direction;
    }
}

// Expects a set that has been loaded and is of the family's kind. Effects have no directions and
// no second action, so there is no copy to look for.
void expectShape(const ActionSet& set, int id, const Family& family) {
    expectSheets(set, id);
    expectFrameCounts(set, family);
    if (set.kind == Kind::Monster) {
        expectCopy(set, "attack2", "attack1");
    } else if (set.kind != Kind::Effect) {
        // The key run_up is the action run in the direction up. Its length tells the two forms of
        // haircuts and hats apart: with 6 frames "ready" repeats the start of "stand", otherwise
        // that of "attack1".
        expectCopy(set, "ready", set.sequences.at("run_up").size() == 6 ? "stand" : "attack1");
    }
}

void expectShapes(const IconAtlas& large, const IconAtlas& small) {
    EXPECT_THAT(large.paths, ElementsAre("UI/itemIcon/Items_1.png", "UI/itemIcon/Items_2.png",
                                         "UI/itemIcon/Items_3.png"));
    EXPECT_THAT(small.paths, ElementsAre("UI/itemIcon/ItemsSmall_1.png"));
    // Compares only the ids, because frames differ between the two sizes. Unequal lengths fail
    // too.
    EXPECT_TRUE(std::ranges::equal(large.icons, small.icons, [](const auto& a, const auto& b) {
        return a.first == b.first;
    })) << "the atlases hold different items";
    // Two items that share one picture have to keep equal records.
    EXPECT_EQ(large.icons.at(10075), large.icons.at(10318));
}

class ShippedTables : public testing::Test {
protected:
    // Makes a write to a global that does not exist yet an error, so a module that forgets a
    // "local" fails to load. Existing globals can still be assigned, and rawset passes the guard.
    void SetUp() override {
        test::run(lua, "setmetatable(_G, {__newindex = function(_, name) "
                       "error('defines the global ' .. name) end})");
    }

    // Throws if the table did not load, which ends the test, but reports broken rules without
    // stopping, so one run lists the findings of all tables. The table is handed on for the checks
    // of its shape.
    template <class Table>
    Table keepingTheRules(std::string_view module, Result<Table> loaded) {
        Table table = std::move(loaded).orThrow();
        for (const Finding& finding : checkRules(module, table)) {
            ADD_FAILURE() << finding.describe();
        }
        ++checked;
        return table;
    }

    script::State lua;
    // Reads the package as it is shipped; declared after the state it works on.
    script::ModuleLoader loader{lua, test::filesIn(test::shippedPackage())};
    int checked = 0;
};

TEST_F(ShippedTables, AllKeepTheRulesAndHaveTheirShapeAndDefineNoGlobal) {
    for (const Family& family : families) {
        for (const std::vector<int>& run : family.ids) {
            // A run with a single id has the same front and back, so the loop body runs once.
            for (int id = run.front(); id <= run.back(); ++id) {
                const std::string module = modulePath(family.kind, id);
                SCOPED_TRACE(module);
                const auto set = keepingTheRules(module, loadActionSet(lua, family.kind, id));
                expectShape(set, id, family);
            }
        }
    }
    // The atlases need this global, and only rawset can create it past the guard. It comes after
    // the action sets, which therefore have to load without it.
    test::run(lua, "rawset(_G, 'GameConfig', {})");
    const auto large = keepingTheRules(largeIcons.module, loadIconAtlas(lua, largeIcons));
    const auto small = keepingTheRules(smallIcons.module, loadIconAtlas(lua, smallIcons));
    expectShapes(large, small);
    // 92 action sets and 2 atlases. The total catches a slip in the id ranges above, which would
    // otherwise just check fewer tables.
    EXPECT_EQ(checked, 94);
}

TEST_F(ShippedTables, AScriptFindsASetUnderItsFixedNames) {
    // Goes through require alone, as a script does, so module names, sheet names and the eight
    // numbers of a record are checked without the C++ reader.
    test::run(lua, R"(
        for module, sheet in pairs{
            ['monster/10082'] = 'monster/11024', ['haircut/12700'] = 'haircut/12700',
            ['hat/65011'] = 'hat/65011', ['longyou/12660'] = 'longyou/12660',
        } do
            local set = require('config/action/' .. module)
            assert(set.paths[1] == 'resource/action/' .. sheet .. '_1.pvr.ccz', module)
            assert(#(set.effect or set.attack1_downright)[1] == 8, module)
        end
    )");
}

TEST_F(ShippedTables, AnAtlasNeedsGameConfigAndTouchesOnlyItsOwnField) {
    // GameConfig is not set yet, so both modules have to fail when they index it, and not create
    // it themselves.
    for (const AtlasName& name : {largeIcons, smallIcons}) {
        const auto atlas = loadIconAtlas(lua, name);
        ASSERT_FALSE(atlas);
        EXPECT_THAT(atlas.failure().message, HasSubstr("attempt to index global 'GameConfig'"));
    }
    // The failed load must not count as loaded, or the later require would not run the module.
    // Both modules return nothing, so require gives true. The placeholder shows that the small
    // atlas leaves the large one's field alone, and the large one is then checked the other way
    // round.
    test::run(lua, R"(
        assert(GameConfig == nil and package.loaded['UI/itemIcon/Items'] == nil)
        rawset(_G, 'GameConfig', {Icon_Items = 'earlier', other = 'kept'})
        assert(require 'UI/itemIcon/ItemsSmall' == true and GameConfig.Icon_Items == 'earlier')
        local small = GameConfig.Icon_ItemsSmall
        assert(require 'UI/itemIcon/Items' == true and GameConfig.Icon_ItemsSmall == small)
        assert(GameConfig.Icon_Items.i10019 and small.i1000 and GameConfig.other == 'kept')
    )");
}

} // namespace
} // namespace tarnwick::frames
