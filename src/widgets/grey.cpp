#include "widgets/grey.h"

#include <cmath>

namespace tarnwick::widgets {
namespace {

constexpr const char* greyFragmentSource = R"(
    precision lowp float;
    uniform sampler2D picture;
    varying vec2 texCoord;

    void main() {
        vec4 texel = texture2D(picture, texCoord);
        gl_FragColor = vec4(vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), texel.a);
    }
)";

} // namespace

engine::Color greyOf(engine::Color color) {
    const auto grey =
        std::uint8_t(std::lround(color.r * 0.299 + color.g * 0.587 + color.b * 0.114));
    return {grey, grey, grey};
}

std::shared_ptr<engine::ShaderProgram> makeGreyProgram() {
    return std::make_shared<engine::ShaderProgram>(engine::standardVertexSource,
                                                   greyFragmentSource);
}

} // namespace tarnwick::widgets
