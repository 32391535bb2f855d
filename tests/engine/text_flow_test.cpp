/*
 * Lays out runs of text, breaks and boxes, and checks where lines wrap, how large the result is
 * and which cells are laid out again. Widths are measured with the font itself or taken from its
 * metrics, so the expectations do not depend on one typeface. The last test turns to the font and
 * counts the images that its glyphs are drawn into.
 */
#include "engine/text/text_flow.h"

#include "support/client_fixture.h"

#include <set>

namespace tarnwick::engine {
namespace {

using Lines = std::vector<std::u32string>;

class Flow : public test::ClientFixture {
protected:
    /// Lays out after each run, as a widget does that is drawn between two additions.
    Lines linesOf(const std::vector<std::string>& runs, std::string_view widthOf) {
        // The limit is given as a text that just fits, measured here in the same font; the cases
        // with an empty one expect no wrapping.
        TextFlow ruler;
        ruler.addText(widthOf, font);
        ruler.layOut();

        TextFlow flow(ruler.size().width);
        for (const std::string& run : runs) {
            flow.addText(run, font);
            flow.layOut();
        }
        // The map sorts by baseline, so the lines come out from top to bottom whatever order the
        // cells arrive in across lines.
        std::map<double, std::u32string> byBaseline;
        for (const auto& cell : flow.cellsIn({{}, {1e6, 1e6}})) {
            byBaseline[cell.baseline] += cell.character;
        }
        Lines lines;
        for (const auto& [baseline, line] : byBaseline) {
            lines.push_back(line);
        }
        return lines;
    }

    // Keeps the font alive for the raw pointer below, which is initialised from it and so has to
    // be declared after it.
    std::shared_ptr<Font> owner = client.engine().assets.font("missing.ttf", 20);
    Font* font = owner.get();
};

TEST_F(Flow, WrapsWhereAReaderExpects) {
    struct Case {
        std::vector<std::string> runs;
        std::string widthOf;
        Lines lines;
    };
    // A space at the wrap stays on the upper line, even where it no longer fits. In the third case
    // "t" and "tw" are already laid out on the first line when "o" overflows it, and the whole
    // word moves down. A word wider than the line is cut, a line takes at least one character, and
    // "。" may not start a line, so it pulls "三" down with it. Each malformed UTF-8 sequence
    // becomes one U+FFFD.
    const std::vector<Case> cases{
        {{"one two three"}, "one two th", {U"one two ", U"three"}},
        {{"one two three"}, "one two", {U"one two ", U"three"}},
        {{"one t", "w", "o"}, "one tw", {U"one ", U"two"}},
        {{"mmmmm"}, "mm", {U"mm", U"mm", U"m"}},
        {{"一二三四五"}, "一二i", {U"一二", U"三四", U"五"}},
        {{"一二三。"}, "一二三", {U"一二", U"三。"}},
        {{"一二"}, "i", {U"一", U"二"}},
        {{"a\r\nb\tc"}, "", {U"a\n", U"b c"}},
        {{"a\xFF\xE4\xB8z\xC0\x80\xED\xA0\x80"}, "", {U"a\uFFFD\uFFFDz\uFFFD\uFFFD"}},
    };
    for (const auto& [runs, widthOf, lines] : cases) {
        EXPECT_EQ(linesOf(runs, widthOf), lines) << runs[0];
    }
}

TEST_F(Flow, ALineIsAsHighAsWhatItHoldsAndOnlyTheLastIsLaidOutAgain) {
    TextFlow flow;
    flow.addText("a", font);
    flow.addBreak();
    flow.addBreak();
    flow.addBox({30, 100});
    flow.addBox({});
    flow.layOut();
    // Three lines: the text and the empty line between the breaks have the font's height, and the
    // third has that of the box.
    EXPECT_EQ(flow.size(), (Size{30, 2 * (font->ascent() + font->descent()) + 100}));

    std::vector<std::size_t> moved;
    const auto note = [&](const TextFlow::Cell& cell) { moved.push_back(cell.run); };
    flow.layOut(note);
    flow.addText("b", font);
    flow.layOut(note);
    // Runs count from 0 and include breaks, so the boxes are 3 and 4 and "b" is 5. Nothing before
    // the last line is reported, and the empty box gives no cell.
    EXPECT_THAT(moved, testing::ElementsAre(3, 5));
}

TEST_F(Flow, TakesEveryCharacterButNoEndlessPileOfThem) {
    TextFlow flow(100);
    // The two planes that hold the scripts and the emoji, as UTF-8.
    const auto tail = [](unsigned bits) { return char(0x80 | (bits & 0x3F)); };
    // Surrogates are passed too, as malformed input. U+4E00, for example, becomes E4 B8 80. The
    // "a" gives a combining mark something to attach to.
    for (unsigned c = 0x800; c < 0x20000; ++c) {
        const std::string lead =
            c < 0x10000 ? std::string{char(0xE0 | c >> 12)} : std::string{'\xF0', tail(c >> 12)};
        flow.addText("a" + lead + tail(c >> 6) + tail(c), font);
    }
    flow.layOut();

    std::string marks;
    while (marks.size() < 1000) {
        marks += "\u0301";
    }
    flow = TextFlow();
    flow.addText("a" + marks, font);
    flow.addText(marks, font);
    std::size_t cells = 0;
    flow.layOut([&](const auto&) { ++cells; });
    // Of 1000 marks in two runs only two are kept beside the letter, so a new run does not start
    // the count afresh.
    EXPECT_EQ(cells, 3);

    flow.addText(std::string(2 * TextFlow::capacity, 'a'), font);
    flow.layOut();
    // Those two marks use up capacity but add no width, which leaves room for capacity - 2
    // letters, the first "a" included.
    EXPECT_EQ(flow.size().width, (TextFlow::capacity - 2) * font->advance('a'));
}

TEST_F(Flow, GlyphsAreRasterisedOnceAndTheirMemoryIsBounded) {
    const Picture onScreen = font->glyph(U'\uFFFD').picture;
    const unsigned revision = onScreen.image->revision();
    EXPECT_EQ(font->glyph(U'\uFFFD').picture.image->revision(), revision);

    // Four of these fill a page. Every page is used again, but for the one on screen.
    const auto huge = client.engine().assets.font("", 1e9);
    // Weak pointers count the pages without keeping them in use, which would prevent the reuse
    // under test. Ordering by owner tells a new page from a freed one at the same address. Without
    // reuse, 400 glyphs at four a page would need 100 pages.
    std::set<std::weak_ptr<const Image>, std::owner_less<>> pages;
    for (char32_t character = U'一'; character < U'一' + 400; ++character) {
        const Picture picture = huge->glyph(character).picture;
        ASSERT_TRUE(picture);
        pages.insert(picture.image);
    }
    EXPECT_EQ(pages.size(), 32 + 1);
}

} // namespace
} // namespace tarnwick::engine
