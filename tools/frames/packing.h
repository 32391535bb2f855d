#pragma once

#include "frames/frame.h"

#include <cstdint>
#include <vector>

namespace tarnwick::frames {

enum class Axis : std::uint8_t { X, Y };

/// Asks that `count` frames of a sheet end exactly at `end` along an axis.
struct Pin {
    int sheet = 1;
    Axis axis = Axis::X;
    int count = 1;
    /// Takes rotated frames instead of upright ones, and only such as would pass `sheetLimit` for
    /// a reader that forgot to swap their width and height. No unpinned frame would.
    bool rotated = false;
    int end = sheetLimit;
};

/// Gives every frame its x and y on the sheet that it names, `frameGap` from its neighbours. Each
/// pin takes the first frames that suit it; the others fill `room` column by column, the widest
/// first and equals in the order given. False if a pin lacks frames or a frame lacks a place.
[[nodiscard]] bool pack(std::vector<Frame*> frames, Size room, const std::vector<Pin>& pins = {});

} // namespace tarnwick::frames
