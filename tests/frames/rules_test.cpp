/*
 * Feeds small hand-made tables to the rule checker and compares the complete text of its findings,
 * so a missing, an extra and a misworded finding all fail. Most cases come in groups, with one
 * table just inside a rule and others just beyond it. Action sets are tried against five rules,
 * then an atlas against the first three.
 */
#include "frames/rules.h"

#include <gmock/gmock.h>

namespace tarnwick::frames {
namespace {

/// Occupies 20 by 16 at the sheet's origin.
constexpr Frame corner{0, 0, 16, 20, 1, 0, true};

// Joins the findings with line breaks in the order they are reported; a table that keeps the rules
// gives an empty string.
template <class Table>
std::string findingsIn(const Table& table) {
    std::string text;
    for (const Finding& finding : checkRules("m", table)) {
        text += (text.empty() ? "" : "\n") + finding.describe();
    }
    return text;
}

// A sheet ends at 2048: a frame 20 high at y = 2028 just fits, and at 2029 it reaches 2049.
// Rotation swaps the sides, so 10 by 20 at x = 2029 reaches 2049 as well. The corner ends at x =
// 20, so a frame at 22 keeps the gap of 2, one at 21 is too near and one at 18 overlaps.
TEST(Rules, EachIsBrokenByItsOwnFaultAndNotJustShortOfIt) {
    struct Case {
        std::vector<Frame> frames;
        const char* findings;
        std::size_t sheets = 1;
    };
    // For the pixel grid, take the offset minus half the size. With offset -0.5 and width 3 that
    // is -2, a whole number like the corner's; -4 - 1.5 and 0.5 - 1 are both halves and agree with
    // each other. In the last case -0.5 - 1 gives -1.5 beside the corner's whole number, which is
    // reported.
    const std::vector<Case> cases{
        {{corner, {2038, 2028, 10, 20}, {2028, 0, 10, 20, 0, 0, true}}, ""},
        {{corner, {2029, 0, 10, 20, 0, 0, true}},
         "m: effect[2] breaks rule 1 (bounds): it spans (2029, 0) to (2049, 10)"},
        {{corner, {0, 2029, 10, 20}},
         "m: effect[2] breaks rule 1 (bounds): it spans (0, 2029) to (10, 2049)"},
        {{corner, {-1, 50, 10, 20}},
         "m: effect[2] breaks rule 1 (bounds): it spans (-1, 50) to (9, 70)"},

        {{corner, {22, 0, 2, 2}, {0, 18, 2, 2}}, ""},
        {{corner, {18, 0, 2, 2}}, "m: effect[2] breaks rule 2 (no overlap): it overlaps effect[1]"},
        {{corner, {21, 0, 2, 2}},
         "m: effect[2] breaks rule 2 (no overlap): it is under 2 pixels from effect[1]"},
        {{{0, 17, 2, 2}, corner, corner},
         "m: effect[2] breaks rule 2 (no overlap): it is under 2 pixels from effect[1]"},

        {{corner, corner, {0, 0, 20, 16, 0, 0, false, 2}}, "", 2},
        {{corner, {0, 0, 20, 16, 1, 0}},
         "m: effect[2] breaks rule 3 (one rectangle, one record): it differs from effect[1]"},
        {{corner, {0, 0, 16, 20, 2, 0, true}},
         "m: effect[2] breaks rule 3 (one rectangle, one record): it differs from effect[1]"},

        {{{0, 9, 2, 2}, {9, 0, 2, 2}}, ""},
        {{{0, 1, 2, 2}}, "m: paths[1] breaks rule 4 (sheet use): no frame starts at y = 0"},
        {{corner}, "m: paths[2] breaks rule 4 (sheet use): no frame starts at x = 0", 2},

        {{corner, {30, 0, 3, 3, -0.5, 2.5}}, ""},
        {{{0, 0, 3, 3, -4, 1}, {30, 0, 2, 2, 0.5, 0.5}}, ""},
        {{{0, 0, 3, 3}, {30, 0, 2, 2}}, ""},
        {{{30, 0, 3, 2}, corner, {40, 0, 2, 2}},
         "m: effect[1] breaks rule 5 (pixel grid): it is half a pixel off in x"},
        {{corner, {30, 0, 2, 2, 0, -0.5}},
         "m: effect[2] breaks rule 5 (pixel grid): it is half a pixel off in y"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [frames, findings, sheets] = cases[i];
        // The paths are empty strings, since findings name a sheet by its index and only the
        // number of paths matters.
        const ActionSet set{Kind::Effect, std::vector<std::string>(sheets), {{"effect", frames}}};
        EXPECT_EQ(findingsIn(set), findings) << "case " << i;
    }
}

TEST(Rules, AnAtlasKeepsOnlyTheFirstThreeAndNeedsNoGap) {
    IconAtlas atlas{.paths = {"used", "unused"},
                    .icons = {{1, {5, 5, 4, 4, 1, 1}}, {2, {9, 5, 3, 3}}, {3, {9, 5, 3, 3}}}};
    // Icon 1 ends at x = 9, where icon 2 begins, so touching is allowed. Icons 2 and 3 share one
    // rectangle with equal records, and the unused sheet is no finding either.
    EXPECT_EQ(findingsIn(atlas), "");

    atlas.icons.insert({{4, {2046, 0, 3, 3}}, {5, {5, 8, 2, 2}}, {6, {9, 5, 3, 3, 1}}});
    EXPECT_EQ(findingsIn(atlas),
              "m: i4[1] breaks rule 1 (bounds): it spans (2046, 0) to (2049, 3)\n"
              "m: i5[1] breaks rule 2 (no overlap): it overlaps i1[1]\n"
              "m: i6[1] breaks rule 3 (one rectangle, one record): it differs from i2[1]");
}

} // namespace
} // namespace tarnwick::frames
