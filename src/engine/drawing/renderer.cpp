/*
 * Draws a list of quads with OpenGL ES 2. `draw` cuts the list into runs that share an image and a
 * program, and `drawBatch` turns each run into triangles for a single draw call. Programs and
 * textures are made on first use and cached under weak pointers to their sources, so the cache
 * keeps no source alive. The GL context must be current for all of this, destruction included.
 */
#include "engine/drawing/renderer.h"

#include "base/console.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <optional>

namespace tarnwick::engine {
namespace {

// Every program is linked with these same locations, which is why the constructor can enable the
// arrays once for all.
enum Slot : GLuint { PositionSlot, ColorSlot, TexCoordSlot };

// `drawBatch` describes this layout to GL by member addresses and stride. `tint` is read as four
// bytes, so its colour must stay directly in front of its opacity.
struct Vertex {
    std::array<float, 2> position;
    std::array<float, 2> texCoord;
    Tint tint;
};

// Two triangles per quad, sharing the diagonal from top right to bottom left. Texture coordinates
// are fractions of the whole image: an area 16 wide at x = 32 in an image 64 wide runs from 0.5 to
// 0.75.
void appendTriangles(std::vector<Vertex>& vertices, const Quad& quad, const Image& image) {
    const Rect area = quad.picture ? quad.picture.area : image.bounds();
    constexpr std::array<Point, 6> corners{{{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}}};
    for (const auto [u, v] : corners) {
        vertices.push_back({
            .position = {float(quad.place.corner.x + u * quad.place.size.width),
                         float(quad.place.corner.y + v * quad.place.size.height)},
            .texCoord = {float((area.corner.x + u * area.size.width) / image.width()),
                         float((area.corner.y + v * area.size.height) / image.height())},
            .tint = quad.tint,
        });
    }
}

// `read` is the shader or the program variant, which share a signature. GL cuts a longer log to
// fit and ends it with a zero.
std::string infoLog(GLuint name, decltype(glGetShaderInfoLog) read) {
    std::array<char, 1024> log{};
    read(name, log.size(), nullptr, log.data());
    return log.data();
}

} // namespace

// A failed build is kept with its status, so a broken program is not compiled again in every
// frame.
class Renderer::Program {
public:
    explicit Program(const ShaderProgram& source) {
        std::string log = attach(GL_VERTEX_SHADER, source.vertexSource);
        log += attach(GL_FRAGMENT_SHADER, source.fragmentSource);
        // Locations take effect at the next link, so they must be bound before it.
        glBindAttribLocation(name_, PositionSlot, "inPosition");
        glBindAttribLocation(name_, ColorSlot, "inColor");
        glBindAttribLocation(name_, TexCoordSlot, "inTexCoord");
        glLinkProgram(name_);

        // A shader that did not compile makes linking fail as well, so this one check covers both
        // stages.
        GLint linked = GL_FALSE;
        glGetProgramiv(name_, GL_LINK_STATUS, &linked);
        if (linked == GL_FALSE) {
            log += infoLog(name_, glGetProgramInfoLog);
            status_ = fail("cannot build a shader program: {}", log);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(name_); }

    const Status& status() const { return status_; }

    void use(const Matrix& projection) const {
        glUseProgram(name_);
        glUniformMatrix4fv(glGetUniformLocation(name_, "projection"), 1, GL_FALSE,
                           projection.data());
        // Texture unit 0 is GL's initial active unit, and nothing here selects another.
        glUniform1i(glGetUniformLocation(name_, "picture"), 0);
    }

private:
    /// Returns what the compiler had to say.
    std::string attach(GLenum stage, const std::string& source) const {
        const GLuint shader = glCreateShader(stage);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(name_, shader);
        glDeleteShader(shader); // It lasts for as long as it is attached.
        return infoLog(shader, glGetShaderInfoLog);
    }

    GLuint name_ = glCreateProgram();
    Status status_;
};

class Renderer::Texture {
public:
    Texture() {
        glGenTextures(1, &name_);
        glBindTexture(GL_TEXTURE_2D, name_);
        // The default filter expects mipmaps, and without them the texture would be incomplete. ES
        // 2 also demands clamping for sizes that are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() { glDeleteTextures(1, &name_); }

    void use(const Image& image) {
        glBindTexture(GL_TEXTURE_2D, name_);
        // `revision_` starts out empty, so the first use uploads even an image at revision 0.
        if (revision_ != image.revision()) {
            revision_ = image.revision();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image.row(0));
        }
    }

private:
    GLuint name_ = 0;
    std::optional<unsigned> revision_;
};

// A plain fill is drawn as this white pixel: multiplied by the tint it gives the tint itself, so
// the standard program serves both cases.
Renderer::Renderer(std::shared_ptr<const ShaderProgram> standardProgram)
    : standardProgram_(std::move(standardProgram)),
      plainFill_(std::make_shared<Image>(1, 1, Pixel{white, opaque})) {
    glEnable(GL_BLEND);
    // The last two factors leave the target's alpha at the 1 it was cleared to, so translucent
    // quads do not make a captured picture translucent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glClearColor(0, 0, 0, 1);
    for (const Slot slot : {PositionSlot, ColorSlot, TexCoordSlot}) {
        glEnableVertexAttribArray(slot);
    }
}

// Defined here because the caches' destructors need the complete `Program` and `Texture`.
Renderer::~Renderer() = default;

// `program` must not be null. Later calls return the stored status of the first build.
Status Renderer::link(const std::shared_ptr<const ShaderProgram>& program) {
    auto& linked = programs_[program];
    if (!linked) {
        linked = std::make_unique<Program>(*program);
    }
    return linked->status();
}

void Renderer::draw(std::span<const Quad> quads, const Matrix& projection, const Rect& viewport) {
    const auto isOrphan = [](const auto& entry) { return entry.first.expired(); };
    // `owner_less` orders by control block, so keys keep their place in the map after they expire.
    std::erase_if(programs_, isOrphan);
    std::erase_if(textures_, isOrphan);

    glViewport(GLint(viewport.corner.x), GLint(viewport.corner.y), GLsizei(viewport.size.width),
               GLsizei(viewport.size.height));
    // Clearing ignores the viewport, which is what turns the bars around a letterboxed picture
    // black.
    glClear(GL_COLOR_BUFFER_BIT);
    while (!quads.empty()) {
        const Quad& first = quads.front();
        // Only neighbours are joined, since reordering would break the back-to-front order. Images
        // A, A, B, A with one program make three batches.
        const auto end = std::ranges::find_if(quads, [&](const Quad& quad) {
            return quad.picture.image != first.picture.image || quad.program != first.program;
        });
        drawBatch({quads.begin(), end}, projection);
        quads = {end, quads.end()};
    }
}

Image Renderer::readPixels(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // GL counts rows from the bottom: at a height of 600, row 0 of the image is GL's row 599.
        glReadPixels(0, height - 1 - y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, image.editRow(y));
    }
    return image;
}

void Renderer::drawBatch(std::span<const Quad> quads, const Matrix& projection) {
    const Quad& first = quads.front();
    const auto& program = first.program ? first.program : standardProgram_;
    // A program is built here only if `link` has not seen it, so a failure passes through
    // `succeeded` at most once while its entry lasts.
    if (!programs_.contains(program)) {
        succeeded(link(program));
    }
    const Program& linked = *programs_.at(program);
    // Only this batch is left out; the rest of the frame is still drawn.
    if (!linked.status()) {
        return;
    }
    linked.use(projection);

    const auto& image = first.picture ? first.picture.image : plainFill_;
    auto& texture = textures_[image];
    if (!texture) {
        texture = std::make_unique<Texture>();
    }
    texture->use(*image);

    std::vector<Vertex> vertices;
    for (const Quad& quad : quads) {
        appendTriangles(vertices, quad, *image);
    }
    // These are addresses in main memory, not in a GL buffer, so `vertices` must not change or go
    // away before `glDrawArrays`. It is never empty, as `draw` passes at least one quad.
    const Vertex& vertex = vertices.front();
    glVertexAttribPointer(PositionSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertex.position);
    // GL_TRUE scales bytes to 0 to 1, so an opacity of 255 reaches the shader as 1.0.
    glVertexAttribPointer(ColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertex.tint);
    glVertexAttribPointer(TexCoordSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertex.texCoord);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

} // namespace tarnwick::engine
