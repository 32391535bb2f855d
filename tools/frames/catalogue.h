#pragma once

// What must hold of each action set. The generator makes up the numbers that are left open.

#include "frames/tables.h"
#include "packing.h"

#include <optional>

namespace tarnwick::frames {

/// The frames that draw on a range stay within it, and reach both of its ends.
template <class T>
struct Range {
    T low;
    T high;
};

struct Offsets {
    Range<double> x;
    Range<double> y;
};

/// Offsets of their own for the sequences whose key is `key`, or whose action is.
struct Band {
    std::string_view key;
    Offsets offsets;
};

/// The steps in which sizes and offsets rise from the low end of their ranges. Where offsets can
/// end in a half, they do so exactly for an odd size, which keeps the frames on one pixel grid.
struct Grain {
    int size;
    double offset;
};

/// One line for each of the `directions`, with a word for each action and a character for each
/// frame. In a story the character names the picture shown: "abcb de" is a stand of four frames
/// whose fourth repeats the second, then a run of two. Directions share no pictures.
using Lines = std::array<std::string_view, directions.size()>;

/// What sets a set apart.
struct Quirks {
    /// The id that its table and its sheets carry, if not its own.
    std::optional<int> tableId;
    /// For the frames that are in no band.
    Offsets offsets{{-30, 30}, {20, 80}};
    std::vector<Band> bands;
    /// Laid over the story: the picture whose size and offsets the frame has, if not its own.
    Lines shapes;
    /// Laid over the story: the frame's sheet, if not 1.
    Lines sheets;
    /// No frame ends at `sheetLimit` unless it is pinned there.
    std::vector<Pin> pins;
    /// The frames reach exactly this far on the sheet.
    std::optional<Size> extent;
};

struct Recipe {
    Kind kind;
    int id;
    Lines story;
    Grain grain;
    Range<int> widths;
    Range<int> heights;
    /// For a monster the rotated records, repeats included; otherwise the rotated pictures.
    int rotated;
    Quirks quirks;

    int tableId() const { return quirks.tableId.value_or(id); }
};

/// Every action set of the package.
std::vector<Recipe> catalogue();

} // namespace tarnwick::frames
