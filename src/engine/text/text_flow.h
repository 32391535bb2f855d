#pragma once

#include "engine/drawing/canvas.h"
#include "engine/text/font.h"

#include <functional>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

/// Breaks a sequence of runs (texts, and boxes such as images) into lines, by Unicode's rules: a
/// word stays whole across runs, unless it is wider than a line. Runs are numbered from 0 in the
/// order added. Adding one costs no work on the lines before the last.
class TextFlow {
public:
    /// Text that comes after this many characters is left out. Hostile markup can repeat its text
    /// many times over, and a character that has been laid out is large.
    static constexpr std::size_t capacity = 1'000'000;

    /// A width of 0 never wraps.
    explicit TextFlow(double width = 0) : width_(width) {}

    /// Bytes that are not UTF-8 become replacement characters; a line feed ends the line. A
    /// character keeps at most two combining marks. The font must outlive the flow; without one,
    /// the text takes no room.
    void addText(std::string_view text, Font* font);
    /// A box stands on the bottom of its line. An empty one takes no part in the flow.
    void addBox(Size size);
    void addBreak();
    std::size_t runs() const { return runs_; }

    /// One character or box, where the layout has put it.
    struct Cell {
        std::size_t run;
        /// Null for a box.
        Font* font;
        char32_t character;
        Rect place;
        double baseline;
    };

    /// Lays out what has been added since the last call, and tells `moved` of each cell that it
    /// places. The two operations below see the flow as of the last call.
    void layOut(const std::function<void(const Cell&)>& moved = {});

    /// The longest line by the height of all.
    Size size() const;
    /// The cells that overlap `area`, in order.
    std::vector<Cell> cellsIn(const Rect& area) const;

    /// Paints the character of `cell`, if it is one, for a flow whose corner lies at `origin`.
    static void paintCharacter(Canvas& canvas, const Cell& cell, Point origin, Tint tint);

private:
    struct Item {
        std::size_t run;
        Font* font;
        Size size;
        double left = 0;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        double top;
        double ascent;
        double descent;
        /// Of this line and all before it.
        double widest;

        double bottom() const { return top + ascent + descent; }
    };

    void add(char32_t character, Font* font, Size size);
    std::size_t endOfLine(std::size_t begin, const char* breaks) const;
    void addLine(std::size_t begin, std::size_t end);
    Cell cellAt(const Line& line, std::size_t index) const;

    double width_;
    std::size_t runs_ = 0;
    /// One character for each item.
    std::u32string characters_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

} // namespace tarnwick::engine
