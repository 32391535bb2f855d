#pragma once

#include "engine/drawing/geometry.h"

namespace tarnwick::startup {

/// The design resolution for a screen: `design`, lengthened to the screen's shape. A screen that is
/// relatively taller than `reference` keeps the design's width, a wider one its height. A screen of
/// the same shape, or with a side of 0, gets `design` as it is. Nothing is rounded.
engine::Size fitDesignResolution(engine::Size screen, engine::Size reference, engine::Size design);

} // namespace tarnwick::startup
