#pragma once

// What a writer of frame tables keeps to, and a reader may rely on.

#include "frames/tables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::frames {

enum class Rule : std::uint8_t {
    /// Every sheet rectangle lies within 0 to `sheetLimit` on both axes.
    Bounds = 1,
    /// Different rectangles of one sheet are disjoint, and in an action set `frameGap` apart.
    NoOverlap,
    /// Records that name the same rectangle are equal in all eight numbers.
    OneRecord,
    /// On every listed sheet, some frame starts at x = 0 and some frame at y = 0.
    SheetUse,
    /// Along each axis, the edges of all frames lie a whole number of pixels from the reference
    /// point, or all a whole number and a half. A set whose offsets are all 0 is exempt.
    PixelGrid,
};

/// A broken rule. A record that a table repeats is reported only where it first stands.
struct Finding {
    std::string module;
    /// A sequence's or an icon's key; "paths" for `SheetUse`, where no one frame is at fault.
    std::string key;
    /// The frame's place under the key, from 1; under "paths", the sheet's.
    int index = 1;
    Rule rule = Rule::Bounds;
    std::string detail;

    /// "config/action/hat/10847: run_up[2] breaks rule 1 (bounds): it spans ...".
    std::string describe() const;
};

/// Holds a set to all five rules. `module` only names it in the findings.
[[nodiscard]] std::vector<Finding> checkRules(std::string_view module, const ActionSet& set);

/// Holds an atlas to the first three. Icons may touch.
[[nodiscard]] std::vector<Finding> checkRules(std::string_view module, const IconAtlas& atlas);

} // namespace tarnwick::frames
