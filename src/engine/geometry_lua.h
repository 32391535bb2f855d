#pragma once

#include "engine/drawing/geometry.h"
#include "script/convert.h"

namespace tarnwick::script {

/// `{width=, height=}`.
template <>
struct Convert<engine::Size> {
    static Value toScript(State& lua, engine::Size size);
    static engine::Size fromScript(const Value& value);
};

/// `{x=, y=, width=, height=}`.
template <>
struct Convert<engine::Rect> {
    static engine::Rect fromScript(const Value& value);
};

/// `{r=, g=, b=}`, each from 0 to 255; a fraction is rounded to the nearest whole number.
template <>
struct Convert<engine::Color> {
    static Value toScript(State& lua, engine::Color color);
    static engine::Color fromScript(const Value& value);
};

} // namespace tarnwick::script
