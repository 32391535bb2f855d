#pragma once

#include "engine/drawing/geometry.h"
#include "engine/drawing/shader_program.h"

namespace tarnwick::widgets {

/// The grey of the same brightness, rounded to the nearest whole number.
engine::Color greyOf(engine::Color color);

/// Draws a picture in the greys of `greyOf`, with its alpha kept and its tint ignored.
std::shared_ptr<engine::ShaderProgram> makeGreyProgram();

} // namespace tarnwick::widgets
