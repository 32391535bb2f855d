/*
 * Holds the recipes from which makeActionSet builds the frames of monsters, haircuts, hats and
 * effects. The story of a row says which pictures each sequence shows, the grain and ranges bound
 * sizes and offsets, and the quirks fix such things as sheets, bands and pins. Strings of sheets
 * and shapes line up with the story character by character, spaces included. The dice are seeded
 * with the id for each set, so a change to one row leaves the other sets as they were.
 */
#include "catalogue.h"

namespace tarnwick::frames {
namespace {

using enum Axis;
using enum Kind;

// Gives all five directions the same story. A space moves on to the next action, and a letter seen
// again shows the same picture again, but only within its direction: "abcd" makes 5 * 4 = 20
// pictures, not four.
constexpr Lines allAround(std::string_view line) {
    return {line, line, line, line, line};
}

// Monsters: stand, run, attack1, attack2.
constexpr Lines run4 = allAround("abcd efgh ijklmn ijklmn");
// Each direction has 16 pictures and 22 showings, as attack2 repeats attack1. The rotated count of
// a monster is in showings, so turning k uses up 2 of it. A sheets string can stop after p,
// because a picture takes its sheet at its first showing.
constexpr Lines run6 = allAround("abcd efghij klmnop klmnop");
// The attack has seven pictures, so the sheets of 10149 have seven digits in their third group.
// With six, q would fall back to sheet 1.
constexpr Lines longAttack = allAround("abcd efghij klmnopq klmnopq");
// attack2 is a single showing of h, the picture that opens attack1. Only h is shown twice, so it
// alone weighs 2 when rotations are counted.
constexpr Lines briefAttack2 = allAround("abcd efg hijklmn h");
// Both attacks end on the picture they began with, so i is shown four times and weighs 4.
// chooseRotations passes over a picture that weighs more than is left: with 3 to go, i is skipped
// but j, which weighs 2, can be taken.
constexpr Lines attackReturns = allAround("abcd efgh ijklmi ijklmi");
// Standing returns to b, so three pictures fill four showings. Only the second digit of a sheets
// string places b, but checkSheets wants a digit in the fourth position too; the rows of 10043
// repeat the second there, as in 1232.
constexpr Lines standSways = allAround("abcb defg hijklm hijklm");
// The run opens with the first standing picture. A picture belongs to the sequence that shows it
// first, so a counts as part of stand, and it weighs 2.
constexpr Lines runsFromStand = allAround("abcd aefghi jklmno jklmno");
// The fourth direction has no n: its attacks take five pictures, which makes 18 showings instead
// of 20 and 98 over all directions. The fourth sheets string of 10052 is one digit shorter to
// match.
constexpr Lines shortDownright{run4[0], run4[1], run4[2], "abcd efgh ijklm ijklm", run4[4]};

// Haircuts and hats: stand, run, ready, attack1, attack2, dead.
constexpr Lines readyToStand = allAround("abcd efghij a klmnop qrs t");
// The ready pose m also opens attack1. As ready shows it first, it lies outside the stand and dead
// bands and takes the general offsets, whereas the ready pose of readyToStand is a, from the stand
// band. Rotations of haircuts and hats count pictures, not showings, so m weighs 1.
constexpr Lines readyToAttack = allAround("abcd efghijkl m mnopq rst u");

// An effect has one sequence and no directions.
constexpr Lines twelveFrames{"abcdefghijkl"};

/// All sizes have the parity of their range, and all offsets are whole.
constexpr Grain whole{2, 1};
// A step that ends in a half ties offsets to sizes: an odd width needs an offset ending in .5, an
// even one a whole offset. Half of 191 is 95.5, so only a centre on a half puts its edges on whole
// pixels. spread mends a value that does not suit by moving it one step.
constexpr Grain half{1, 0.5};
// Widths from 395 to 710 have 315 / 5 + 1 = 64 values. Multiples of 2.5 alternate between whole
// and half, so a single step still mends an offset: a frame 395 wide that draws -129 gets -126.5.
constexpr Grain fives{5, 2.5};
/// Keeps no pixel grid, so it goes only with `centred`.
constexpr Grain anySize{1, 1};
// Each range holds the single value 0. With half or fives, 0 would not suit an odd size, and
// spread would step down to -0.5 or -2.5, outside the range.
constexpr Offsets centred{{0, 0}, {0, 0}};

// Names the flag in a pin, where a bare true would say little. The last column of the recipes is a
// count instead. Rotations are chosen before pack receives the frames and pins.
constexpr bool rotated = true;
// The last value is one short of sheetLimit - 1, the room that placeOnSheets gives a recipe
// without an extent. The three monsters that use this pin set none.
constexpr Pin rotatedNearTheEdge{1, Y, 1, rotated, sheetLimit - 2};

// One exact offset, which poses turns into a pair of ranges with equal ends.
struct Point {
    double x;
    double y;
};

/// A haircut or hat is high up and steady while its figure stands, and lies at one point for each
/// direction when it is dead.
std::vector<Band> poses(Range<double> standingY, std::array<Point, directions.size()> dead) {
    // Equal ends leave spread one value, so a dead picture lies exactly on its point: for 12700,
    // dead_up gets x 1 and y 41. This relies on a grain with whole offsets, which all the haircuts
    // and hats use. A band matches its key or a sequence that continues it with an underscore, so
    // dead_up does not catch dead_upright.
    const auto at = [](Point point) { return Offsets{{point.x, point.x}, {point.y, point.y}}; };
    return {
        {"stand", {{-4, 4}, standingY}}, {"dead_up", at(dead[0])},
        {"dead_upright", at(dead[1])},   {"dead_right", at(dead[2])},
        {"dead_downright", at(dead[3])}, {"dead_down", at(dead[4])},
    };
}

} // namespace

// clang-format off
std::vector<Recipe> catalogue() { return {
    // kind   id     story           grain    widths      heights     rotated
    {Monster, 10005, longAttack,     whole,   { 82, 294}, {160, 278}, 48},
    {Monster, 10006, run4,           half,    {191, 573}, {270, 491}, 51, {
        .sheets = {"1221 2222 211112", "2122 2222 221122", "1212 1111 111111",
                   "2122 2111 211111", "2122 2221 122211"}}},
    {Monster, 10007, run4,           fives,   {395, 710}, {304, 624}, 40, {
        .offsets = {{-129, 131}, {-60, 202.5}},
        .sheets = {"5324 3133 134521", "5514 4153 154353", "1523 1544 351424",
                   "4115 3334 223121", "2544 2222 524152"}}},
    {Monster, 10008, run4,           half,    {304, 460}, {253, 366}, 43, {
        .sheets = {"2221 1233 222323", "1223 3123 122331", "1321 3122 133212",
                   "3311 3333 111111", "1133 2322 212113"}}},
    {Monster, 10009, run4,           anySize, {118, 289}, {189, 251}, 35, {
        .offsets = centred}},
    {Monster, 10010, run4,           half,    {119, 283}, {150, 261}, 47},
    {Monster, 10013, run4,           half,    {108, 242}, {101, 225}, 38},
    {Monster, 10015, run4,           half,    {110, 245}, {100, 189}, 32},
    {Monster, 10016, run4,           anySize, {272, 555}, {258, 481}, 41, {
        .offsets = centred,
        .sheets = {"2222 2323 132111", "1332 1331 313132", "3333 3231 322311",
                   "3222 1111 121121", "1213 2322 331212"},
        .pins = {{2, Y, 1}}}},
    {Monster, 10017, run4,           anySize, {307, 711}, {372, 490}, 30, {
        .offsets = centred,
        .sheets = {"5325 2552 543112", "2533 5424 414521", "3245 2144 524132",
                   "1251 2145 514313", "3333 4451 213341"},
        .pins = {{1, Y, 2}}}},
    {Monster, 10018, run4,           anySize, {193, 473}, {278, 361}, 46, {
        .offsets = centred,
        .sheets = {"2222 2221 111111", "2222 1122 222212", "1111 2111 121122",
                   "2222 1221 111111", "2112 1212 222111"}}},
    {Monster, 10019, run4,           half,    {120, 270}, {150, 230}, 38},
    {Monster, 10020, run4,           half,    { 92, 190}, {126, 194}, 61},
    {Monster, 10028, run4,           half,    {132, 205}, {113, 145}, 47},
    {Monster, 10033, run4,           half,    {153, 691}, {164, 319}, 45, {
        .offsets = {{-90, 200}, {10, 120}},
        .sheets = {"1212 2222 122222", "1111 1111 111121", "1221 2211 111122",
                   "2211 2122 111111", "2112 2222 222222"}}},
    {Monster, 10034, attackReturns,  half,    {122, 189}, {133, 217}, 61},
    {Monster, 10035, run4,           half,    {123, 304}, {143, 235}, 36},
    {Monster, 10043, standSways,     half,    {280, 490}, {241, 375}, 42, {
        .sheets = {"1232 1311 123111", "3323 2233 321111", "3121 2223 333333",
                   "1212 3312 222112", "1222 3313 122321"},
        .pins = {{1, Y, 1}}}},
    {Monster, 10046, briefAttack2,   whole,   { 80, 170}, {126, 178}, 27},
    {Monster, 10048, run4,           half,    {133, 596}, {145, 374}, 41, {
        .pins = {rotatedNearTheEdge}}},
    {Monster, 10052, shortDownright, fives,   {258, 458}, {278, 413}, 47, {
        .offsets = {{-28.5, 31.5}, {21.5, 81.5}},
        .sheets = {"1111 3312 313333", "2311 2222 213213", "3212 3321 211221",
                   "1323 1113 23231", "3322 2223 321311"},
        .pins = {{1, X, 4}, {1, X, 1, rotated}, {1, Y, 3}, {1, Y, 1, rotated},
                 {2, Y, 1}, {2, Y, 1, rotated}}}},
    {Monster, 10082, run6,           whole,   { 96, 178}, { 94, 168}, 50, {
        .tableId = 11024}},
    {Monster, 10084, run6,           whole,   { 56, 132}, { 86, 144}, 42},
    {Monster, 10094, run6,           whole,   { 60, 196}, {102, 180}, 43, {
        .tableId = 11030,
        .pins = {rotatedNearTheEdge}}},
    {Monster, 10149, longAttack,     whole,   {164, 288}, {224, 324}, 32, {
        .sheets = {"2222 212111 2222222", "1221 211111 2211211", "1221 121122 1111121",
                   "2222 222112 2222111", "1111 211121 1211222"},
        .pins = {rotatedNearTheEdge}}},
    {Monster, 11005, run6,           whole,   { 48, 222}, {116, 172}, 49},
    {Monster, 11006, run6,           whole,   { 60, 186}, {112, 216}, 33},
    {Monster, 11007, run6,           whole,   { 82, 236}, {124, 266}, 51},
    {Monster, 11008, run6,           whole,   { 84, 208}, {116, 192}, 38},
    {Monster, 11009, run6,           whole,   { 83, 147}, {121, 179}, 45},
    {Monster, 11010, run6,           whole,   { 80, 152}, {120, 184}, 45},
    {Monster, 11011, run6,           whole,   { 82, 172}, {168, 220}, 37},
    {Monster, 11012, run6,           whole,   { 76, 154}, { 94, 180}, 50},
    {Monster, 11013, run6,           whole,   { 68, 110}, { 78, 116}, 34},
    {Monster, 11014, run6,           whole,   { 64, 178}, { 96, 138}, 39},
    {Monster, 11015, run6,           whole,   { 60, 164}, { 76, 138}, 50},
    {Monster, 11016, run6,           whole,   { 86, 180}, {100, 174}, 44},
    {Monster, 11017, run6,           whole,   {128, 324}, {150, 274}, 43},
    {Monster, 11018, run6,           whole,   {164, 320}, {160, 328}, 34, {
        .sheets = {"2212 211122 111111", "2121 222122 222222", "2112 222222 211121",
                   "2112 111111 212211", "2211 111112 211221"}}},
    {Monster, 11019, run6,           whole,   { 74, 164}, { 94, 154}, 38},
    {Monster, 11020, run6,           whole,   { 84, 194}, {126, 208}, 40},
    {Monster, 11021, run6,           whole,   { 84, 206}, { 86, 166}, 44},
    {Monster, 11022, runsFromStand,  whole,   {160, 240}, {194, 238}, 15},
    {Monster, 11023, run6,           whole,   {144, 314}, {142, 264}, 37},
    {Monster, 11025, run4,           half,    {200, 397}, {230, 338}, 37, {
        .sheets = {"1211 2222 222221", "1221 1212 221221", "1111 1112 112222",
                   "2221 2111 111111", "2222 1211 112221"},
        .pins = {{1, X, 2}, {1, Y, 2}}}},
    {Monster, 11026, run4,           whole,   {500, 500}, {500, 500},  0, {
        .offsets = {{0, 0}, {60, 60}},
        .sheets = {"3322 4455 222233", "5544 3311 444455", "2233 5522 335555",
                   "4422 2244 111111", "3311 3322 111111"}}},
    {Monster, 11027, run4,           half,    { 88, 151}, {111, 155}, 73},
    {Monster, 11028, run4,           half,    { 75, 242}, { 99, 222}, 39},
    {Monster, 11029, run6,           whole,   { 84, 234}, {112, 178}, 38},
    {Monster, 12005, run6,           whole,   { 98, 194}, {112, 226}, 39},
    {Monster, 12006, run6,           whole,   { 90, 222}, {160, 208}, 44, {
        .pins = {{1, X, 2}}}},
    {Monster, 12008, run6,           whole,   { 66, 134}, { 88, 130}, 20},
    {Monster, 12009, run6,           whole,   { 62, 170}, { 90, 134}, 49},
    {Monster, 12010, run6,           whole,   { 42, 210}, { 66, 154}, 35},
    {Monster, 12011, run6,           whole,   { 78, 232}, {110, 232}, 48},
    {Monster, 12012, run6,           whole,   { 86, 248}, { 98, 204}, 45},
    {Monster, 12013, run6,           whole,   { 82, 182}, { 86, 198}, 49},
    {Monster, 12014, run6,           whole,   { 64, 150}, { 96, 140}, 48},
    {Monster, 12015, run6,           whole,   { 98, 334}, {220, 342}, 36, {
        .sheets = {"1121 122211 111111", "1221 122122 122222", "2222 122212 111111",
                   "1111 112211 222222", "2122 121112 121222"}}},
    {Monster, 12016, run6,           whole,   {106, 222}, {156, 230}, 69},
    {Monster, 12017, run6,           whole,   {214, 394}, {198, 382}, 51, {
        .sheets = {"1211 221211 111111", "2122 212211 211222", "2212 221222 112212",
                   "2221 121222 211111", "1212 221222 111111"},
        .pins = {{1, X, 6}, {1, Y, 4}}}},
    {Monster, 12018, run6,           whole,   {130, 240}, {184, 270}, 45},
    {Monster, 12019, run6,           whole,   {156, 418}, {254, 432}, 35, {
        .sheets = {"1221 211121 112222", "1222 122222 111111", "1121 211211 221222",
                   "2221 112212 111222", "1122 221211 111212"},
        .pins = {{1, Y, 2}}}},
    {Monster, 12020, run6,           whole,   {132, 324}, {166, 242}, 39, {
        .sheets = {"2121 211221 221221", "1111 211122 111211", "1111 222222 212211",
                   "1111 111222 221121", "2122 211221 222222"},
        .pins = {{1, X, 1}}}},
    {Monster, 12021, run6,           whole,   { 74, 118}, {102, 134}, 50},
    {Monster, 12022, run6,           whole,   { 82, 188}, {106, 174}, 49},
    {Monster, 12023, run6,           whole,   {100, 210}, {142, 232}, 51},
    {Monster, 12024, run6,           whole,   {114, 160}, {102, 152}, 51},
    {Monster, 12025, standSways,     half,    {189, 321}, {150, 241}, 40},
    {Monster, 12026, run4,           half,    {171, 417}, {183, 371}, 33, {
        .sheets = {"1212 2222 122222", "1122 1111 222222", "1111 2222 222222",
                   "1122 1121 111111", "1112 2111 111211"},
        .pins = {{1, X, 1}}}},
    {Monster, 12027, run4,           half,    {100, 147}, {121, 153}, 20},
    {Monster, 12028, run4,           half,    {134, 265}, {158, 215}, 51},
    {Monster, 12029, run6,           whole,   { 64, 144}, { 80, 144}, 35},
    {Monster, 12030, run6,           whole,   { 90, 112}, { 96, 116}, 35},
    {Monster, 13014, run6,           whole,   { 76, 160}, {106, 136}, 35},
    {Monster, 13015, run6,           whole,   { 66, 142}, { 94, 162}, 35},
    {Monster, 13016, run6,           whole,   { 93, 287}, { 99, 213}, 52, {
        .offsets = {{-61, 66}, {1, 70}}}},
    {Monster, 13017, run6,           whole,   { 72, 148}, { 92, 134}, 32},
    {Monster, 13018, run6,           whole,   {182, 376}, {190, 288}, 36, {
        .offsets = {{-40, 40}, {50, 116}},
        .sheets = {"1121 111111 121222", "1122 211111 121211", "1111 122211 112122",
                   "2222 111111 212112", "2221 111111 221211"},
        .pins = {{2, Y, 1}}}},
    {Monster, 13019, run6,           whole,   {114, 206}, {170, 214}, 20, {
        .pins = {{1, Y, 3}}}},
    {Monster, 13020, run6,           whole,   { 80, 174}, { 90, 164}, 38, {
        .shapes = {"aaaa efghij a", "aacd efghij a", "aaad efghij a",
                   "aaaa efghij a", "aaaa efghij a"}}},
    {Monster, 13021, run6,           whole,   { 70, 198}, {106, 154}, 46},

    {Haircut, 12700, readyToStand,   whole,   { 14,  22}, { 10,  24}, 13, {
        .offsets = {{-9, 36}, {42, 99}},
        .bands = poses({86, 97}, {{{1, 41}, {47, 31}, {67, 2}, {47, -26}, {-1, -36}}}),
        .extent = Size{252, 184}}},
    {Haircut, 12800, readyToStand,   whole,   { 14,  42}, { 14,  42}, 29, {
        .offsets = {{-10, 36}, {42, 95}},
        .bands = poses({82, 93}, {{{6, 38}, {49, 29}, {67, -1}, {45, -22}, {0, -33}}}),
        .extent = Size{160, 502}}},
    {Haircut, 13700, readyToAttack,  whole,   { 14,  22}, { 10,  24},  8, {
        .offsets = {{-9, 36}, {42, 99}},
        .bands = poses({86, 97}, {{{2, 42}, {48, 31}, {67, 3}, {48, -27}, {-2, -36}}}),
        .extent = Size{242, 188}}},
    {Haircut, 13800, readyToAttack,  whole,   { 12,  40}, { 12,  42}, 48, {
        .offsets = {{-7, 36}, {42, 92}},
        .bands = poses({80, 90}, {{{4, 39}, {52, 30}, {68, 1}, {46, -24}, {-4, -34}}}),
        .extent = Size{506, 156}}},
    {Hat,     10847, readyToAttack,  whole,   {  4,  16}, {  8,  18}, 37, {
        .offsets = {{-8, 36}, {42, 101}},
        .bands = poses({90, 99}, {{{-2, 43}, {43, 32}, {64, 5}, {45, -28}, {2, -36}}}),
        .extent = Size{128, 170}}},
    {Hat,     10860, readyToStand,   whole,   { 34,  60}, { 36,  62}, 18, {
        .offsets = {{-9, 36}, {42, 104}},
        .bands = poses({91, 102}, {{{0, 45}, {50, 33}, {69, 6}, {49, -30}, {1, -41}}}),
        .extent = Size{510, 686}}},
    {Hat,     65011, readyToAttack,  whole,   { 34,  56}, { 36,  44}, 21, {
        .offsets = {{-7, 36}, {42, 105}},
        .bands = poses({92, 103}, {{{1, 46}, {51, 33}, {70, 0}, {50, -31}, {-1, -43}}}),
        .extent = Size{506, 470}}},
    {Hat,     65012, readyToAttack,  whole,   { 16,  24}, { 14,  24}, 20, {
        .offsets = {{-9, 36}, {42, 99}},
        .bands = poses({87, 97}, {{{2, 42}, {47, 31}, {67, 3}, {47, -27}, {-2, -37}}}),
        .extent = Size{250, 252}}},

    {Effect,  12660, twelveFrames,   whole,   {124, 140}, {144, 164},  0, {
        .offsets = {{-2, 9}, {59, 69}},
        .extent = Size{266, 964}}},
    {Effect,  12661, twelveFrames,   whole,   {140, 142}, {192, 200},  0, {
        .offsets = {{0, 1}, {63, 66}},
        .extent = Size{858, 396}}},
}; }
// clang-format on

} // namespace tarnwick::frames
