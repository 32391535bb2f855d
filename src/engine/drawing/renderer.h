#pragma once

#include "engine/drawing/canvas.h"

#include <array>
#include <map>
#include <span>

namespace tarnwick::engine {

/// Column by column.
using Matrix = std::array<float, 16>;

/// All of the engine's OpenGL ES. It owns every GL object, and lets each go once its image or
/// program is gone. The context must be current for as long as it lives.
class Renderer {
public:
    explicit Renderer(std::shared_ptr<const ShaderProgram> standardProgram);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Compiles and links `program` unless that has been done; drawing would do so too.
    Status link(const std::shared_ptr<const ShaderProgram>& program);

    /// Clears the back buffer and draws into `viewport`, which is in pixels from the bottom left.
    void draw(std::span<const Quad> quads, const Matrix& projection, const Rect& viewport);

    /// The back buffer as it stands.
    static Image readPixels(int width, int height);

private:
    class Program;
    class Texture;

    template <class Source, class Resource>
    using Cache =
        std::map<std::weak_ptr<const Source>, std::unique_ptr<Resource>, std::owner_less<>>;

    void drawBatch(std::span<const Quad> quads, const Matrix& projection);

    std::shared_ptr<const ShaderProgram> standardProgram_;
    std::shared_ptr<const Image> plainFill_;
    Cache<ShaderProgram, Program> programs_;
    Cache<Image, Texture> textures_;
};

} // namespace tarnwick::engine
