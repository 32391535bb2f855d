#pragma once

#include <compare>

namespace tarnwick::frames {

/// No frame reaches beyond this on either axis of its sheet.
inline constexpr int sheetLimit = 2048;
/// The least distance between two frames of an action set on one sheet.
inline constexpr int frameGap = 2;

struct Size {
    int width = 0;
    int height = 0;
};

/// Sheet pixels from (x, y) up to, but without, (endX, endY).
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int endX() const { return x + width; }
    int endY() const { return y + height; }

    /// Whether `gap` pixels or more lie between the two along x or along y.
    bool isClearOf(const Rect& other, int gap) const {
        return endX() + gap <= other.x || other.endX() + gap <= x || endY() + gap <= other.y ||
               other.endY() + gap <= y;
    }

    bool operator==(const Rect&) const = default;
};

/// A frame record: where one picture lies on a sheet, and where it is drawn.
struct Frame {
    /// The corner of the sheet rectangle that is nearest the sheet's origin.
    int x = 0;
    int y = 0;
    /// As drawn, upright.
    int width = 1;
    int height = 1;
    /// From the reference point to the frame's centre, in multiples of half a pixel.
    double offsetX = 0;
    double offsetY = 0;
    /// Stored on the sheet turned by a quarter turn.
    bool rotated = false;
    /// Index into the table's `paths`, from 1.
    int sheet = 1;

    /// The room that the frame takes on its sheet.
    Size occupiedSize() const { return rotated ? Size{height, width} : Size{width, height}; }
    Rect sheetRect() const { return {x, y, occupiedSize().width, occupiedSize().height}; }

    // NOLINTNEXTLINE(modernize-use-nullptr): it takes the implied "<=> 0" for a pointer.
    auto operator<=>(const Frame&) const = default;
};

} // namespace tarnwick::frames
