#pragma once

// Lengths are in design units unless said otherwise. x grows to the right and y downwards.

#include <cstdint>

namespace tarnwick::engine {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
    Point center() const { return {width / 2, height / 2}; }
};

struct Rect {
    /// Top left.
    Point corner;
    Size size;

    bool operator==(const Rect&) const = default;
    double right() const { return corner.x + size.width; }
    double bottom() const { return corner.y + size.height; }
    bool contains(Point p) const {
        return p.x >= corner.x && p.x < right() && p.y >= corner.y && p.y < bottom();
    }
    bool overlaps(const Rect& other) const {
        return corner.x < other.right() && other.corner.x < right() && corner.y < other.bottom() &&
               other.corner.y < bottom();
    }
};

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Color&) const = default;
};

inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};
inline constexpr std::uint8_t opaque = 255;

/// What a picture or a text is multiplied with when it is drawn.
struct Tint {
    Color color = white;
    std::uint8_t opacity = opaque;

    bool operator==(const Tint&) const = default;
};

} // namespace tarnwick::engine
