#pragma once

#include "base/object.h"

#include <string>

namespace tarnwick::engine {

/// A GLSL ES program that quads can be drawn through. Each renderer compiles and links it once.
/// The renderer supplies these, under these names:
///
///     attribute vec4 inPosition;   // already in world space
///     attribute vec4 inColor;
///     attribute vec2 inTexCoord;
///     uniform mat4 projection;
///     uniform sampler2D picture;
struct ShaderProgram : Object {
    ShaderProgram(std::string vertex, std::string fragment)
        : vertexSource(std::move(vertex)), fragmentSource(std::move(fragment)) {}

    const std::string vertexSource;
    const std::string fragmentSource;
};

/// Projects the position, and passes the rest on as `lowp vec4 color` and `mediump vec2 texCoord`.
inline constexpr const char* standardVertexSource = R"(
    attribute vec4 inPosition;
    attribute vec4 inColor;
    attribute vec2 inTexCoord;
    uniform mat4 projection;
    varying lowp vec4 color;
    varying mediump vec2 texCoord;

    void main() {
        gl_Position = projection * inPosition;
        color = inColor;
        texCoord = inTexCoord;
    }
)";

/// The picture, tinted.
inline constexpr const char* standardFragmentSource = R"(
    precision mediump float;
    uniform sampler2D picture;
    varying lowp vec4 color;
    varying mediump vec2 texCoord;

    void main() {
        gl_FragColor = color * texture2D(picture, texCoord);
    }
)";

} // namespace tarnwick::engine
