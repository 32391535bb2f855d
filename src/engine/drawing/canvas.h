#pragma once

#include "engine/drawing/image.h"
#include "engine/drawing/shader_program.h"

#include <vector>

namespace tarnwick::engine {

/// One rectangle to draw.
struct Quad {
    /// In world space.
    Rect place;
    Tint tint;
    /// None for a plain fill.
    Picture picture;
    /// Null for the standard one.
    std::shared_ptr<const ShaderProgram> program;

    bool operator==(const Quad&) const = default;
};

/// What one frame shows, from back to front. Nodes paint on it; the renderer draws it.
struct Canvas {
    /// The part of the world that is on screen.
    Rect visible;
    /// Seconds on a steady clock, for animations.
    double time = 0;
    std::vector<Quad> quads;

    /// The same part, measured from `origin`.
    Rect visibleFrom(Point origin) const { return {visible.corner - origin, visible.size}; }

    void add(Quad quad) {
        if (quad.place.overlaps(visible)) {
            quads.push_back(std::move(quad));
        }
    }
};

} // namespace tarnwick::engine
