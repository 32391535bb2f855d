/*
 * Turns runs of text, boxes and breaks into placed cells. Adding only appends items, one for each
 * entry of `characters_`, so an index means the same in both. `layOut` then rebuilds the last line
 * and goes on to the end: `findBreaks` marks where lines may end, `endOfLine` chooses the end, and
 * `addLine` sets positions and heights. A line carries totals from those above it, so `size` needs
 * only the last one, and `cellsIn` can search by height.
 */
#include "engine/text/text_flow.h"

#include <linebreak.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace tarnwick::engine {
namespace {

constexpr char32_t replacementCharacter = U'\uFFFD';
/// Stands for a box, so that a line may break around it as it does around an ideograph.
constexpr char32_t boxCharacter = U'\u4E00';
/// The height of a line that holds nothing but a break, and has none before it to go by.
constexpr double emptyLineHeight = 20;
constexpr int marksPerCharacter = 2;

/// Takes one character off the front of `text`, which is not empty.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The number of leading one bits is the length in bytes. For E4 B8 AD, the lead gives 3 and
    // the bits 4; the next byte makes 0x138, and the last U+4E2D.
    const int length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4) {
        return replacementCharacter;
    }
    char32_t character = lead & (0x7FU >> length);
    for (int i = 1; i < length; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80) {
            // The byte that does not fit stays in `text`, and is read next as the start of a
            // character.
            return replacementCharacter;
        }
        character = character << 6 | (text.front() & 0x3FU);
        text.remove_prefix(1);
    }
    // Rejects spellings longer than needed: C0 80 decodes to 0, which is below 0x80.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    return character < smallest || character > 0x10FFFF || isSurrogate ? replacementCharacter
                                                                       : character;
}

/// For each character, whether a line may end after it.
std::string findBreaks(std::u32string_view characters) {
    [[maybe_unused]] static const bool ready = (init_linebreak(), true);
    std::vector<utf32_t> text(characters.begin(), characters.end());
    // libunibreak 1.1 aborts on the letters of flag emoji, and takes U+FFFF for the end.
    const auto isFatal = [](utf32_t c) { return (c >= 0x1F1E6 && c <= 0x1F1FF) || c == 0xFFFF; };
    // Replaced one for one, so each break still belongs to the character at the same index.
    std::ranges::replace_if(text, isFatal, boxCharacter);
    std::string breaks(text.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf32(text.data(), text.size(), "zh", breaks.data());
    return breaks;
}

} // namespace

void TextFlow::addText(std::string_view text, Font* font) {
    // Characters without width never wrap or leave the screen, so they must not pile up.
    int marksAllowed = 0;
    while (font != nullptr && !text.empty() && items_.size() < capacity) {
        const char32_t read = takeCharacter(text);
        const char32_t character = read == '\t' ? ' ' : read;
        const Size size{character >= ' ' ? font->advance(character) : 0,
                        font->ascent() + font->descent()};
        // A control character other than a tab or line feed passes neither test and is dropped, as
        // is a mark at the start of a run. Of five marks after a letter, the first two stay.
        if (size.width > 0 || character == '\n') {
            add(character, font, size);
            marksAllowed = size.width > 0 ? marksPerCharacter : 0;
        } else if (character >= ' ' && marksAllowed > 0) {
            add(character, font, size);
            --marksAllowed;
        }
    }
    // Counted even if nothing was added, so that run numbers match the calls.
    ++runs_;
}

void TextFlow::addBox(Size size) {
    if (size.width > 0 && size.height > 0) {
        add(boxCharacter, nullptr, size);
    }
    ++runs_;
}

void TextFlow::addBreak() {
    add('\n', nullptr, {});
    ++runs_;
}

void TextFlow::layOut(const std::function<void(const Cell&)>& moved) {
    if (items_.size() == (lines_.empty() ? 0 : lines_.back().end)) {
        return;
    }
    // New items may continue the last line, or pull its last word down.
    const std::size_t first = lines_.empty() ? 0 : lines_.back().begin;
    if (!lines_.empty()) {
        lines_.pop_back();
    }
    // Analysed from the start of the rebuilt line only, so an index into `breaks` is relative to
    // `first`.
    const std::string breaks = findBreaks(std::u32string_view(characters_).substr(first));
    for (std::size_t begin = first; begin < items_.size(); begin = lines_.back().end) {
        // `endOfLine` returns an index beyond `begin`, without which this loop would not end.
        addLine(begin, endOfLine(begin, &breaks[begin - first]));
        for (std::size_t i = begin; moved && i < lines_.back().end; ++i) {
            moved(cellAt(lines_.back(), i));
        }
    }
}

Size TextFlow::size() const {
    return lines_.empty() ? Size() : Size{lines_.back().widest, lines_.back().bottom()};
}

std::vector<TextFlow::Cell> TextFlow::cellsIn(const Rect& area) const {
    std::vector<Cell> cells;
    // Each line starts at the bottom of the one above, so a binary search finds the first line
    // that reaches below the top of the area.
    for (auto line = std::ranges::upper_bound(lines_, area.corner.y, {}, &Line::bottom);
         line != lines_.end() && line->top < area.bottom(); ++line) {
        for (std::size_t i = line->begin; i < line->end && items_[i].left < area.right(); ++i) {
            if (const Cell cell = cellAt(*line, i); cell.place.overlaps(area)) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

void TextFlow::paintCharacter(Canvas& canvas, const Cell& cell, Point origin, Tint tint) {
    if (cell.font == nullptr || cell.character <= ' ') {
        return;
    }
    if (Glyph glyph = cell.font->glyph(cell.character); glyph.picture) {
        // On whole units, or filtering would blur it.
        const Point pen{std::round(origin.x + cell.place.corner.x),
                        std::round(origin.y + cell.baseline)};
        const Rect place{pen + glyph.offset, glyph.picture.area.size};
        canvas.add({place, tint, std::move(glyph.picture)});
    }
}

void TextFlow::add(char32_t character, Font* font, Size size) {
    characters_ += character;
    items_.push_back({runs_, font, size});
}

/// `breaks` is what `findBreaks` says from `begin` on.
std::size_t TextFlow::endOfLine(std::size_t begin, const char* breaks) const {
    std::size_t lastChance = begin;
    double right = 0;
    // At a width of 100, with characters 30 wide, "ab cd" reaches 90 at the blank and 120 at "c";
    // the last chance was after the blank, so the line ends at index 3. Without any chance it ends
    // before the character that overflows. The first character is kept even if it is too wide, so
    // that a line is never empty.
    for (std::size_t i = begin; i < items_.size(); ++i) {
        if (characters_[i] == '\n') {
            return i + 1;
        }
        right += items_[i].size.width;
        // Blanks may hang over the edge.
        if (width_ > 0 && right > width_ && i > begin && characters_[i] != ' ') {
            return lastChance > begin ? lastChance : i;
        }
        if (breaks[i - begin] == LINEBREAK_ALLOWBREAK) {
            lastChance = i + 1;
        }
    }
    return items_.size();
}

void TextFlow::addLine(std::size_t begin, std::size_t end) {
    const Line above = lines_.empty() ? Line{} : lines_.back();
    Line line{.begin = begin, .end = end, .top = above.bottom()};
    double right = 0;
    double height = 0;
    for (std::size_t i = begin; i < end; ++i) {
        Item& item = items_[i];
        // The item begins where the one before it ended, and `right` moves on by its width.
        item.left = std::exchange(right, right + item.size.width);
        height = std::max(height, item.size.height);
        if (item.font != nullptr) {
            line.ascent = std::max(line.ascent, item.font->ascent());
            line.descent = std::max(line.descent, item.font->descent());
        }
    }
    // A lone break from `addBreak` has no size, so its line takes the height of the one above, or
    // 20 if it is the first.
    if (height == 0) {
        height = lines_.empty() ? emptyLineHeight : above.ascent + above.descent;
    }
    // A tall box adds to the ascent and not to the descent: with an ascent of 16, a descent of 4
    // and a box of 50, the ascent becomes 46. The text then sits low in the line, beside the foot
    // of the box.
    line.ascent = std::max(line.ascent, height - line.descent);
    line.widest = std::max(above.widest, right);
    lines_.push_back(line);
}

TextFlow::Cell TextFlow::cellAt(const Line& line, std::size_t index) const {
    const Item& item = items_[index];
    const double baseline = line.top + line.ascent;
    const double top =
        item.font != nullptr ? baseline - item.font->ascent() : line.bottom() - item.size.height;
    return {item.run, item.font, characters_[index], {{item.left, top}, item.size}, baseline};
}

} // namespace tarnwick::engine
