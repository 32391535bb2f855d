#pragma once

#include "engine/drawing/renderer.h"

#include <optional>
#include <string>

namespace tarnwick::engine {

/// How the design resolution is laid on a window of another shape.
enum class ScalePolicy : std::uint8_t {
    /// Each axis is stretched to the window.
    ExactFit,
    /// Both axes are scaled alike, with black bars where the window is larger.
    Letterbox,
};

/// How world space is mapped to the viewport.
enum class Projection : std::uint8_t {
    /// "2D": the design resolution fills it, without perspective. The only one so far.
    Flat,
};

/// What the user did to the window.
struct Input {
    enum class Kind : std::uint8_t { Press, Release, Close };
    Kind kind;
    Point position;
};

/// Stays connected to the display, from one view to the next, for as long as the result lives. An X
/// server that loses its last client starts over, and meanwhile admits none.
[[nodiscard]] std::shared_ptr<void> holdDisplay();

/// The window and what is drawn in it. Only one can exist at a time. Main thread only.
class View : public Object {
public:
    /// Opens a window, or an offscreen surface where there is no display, which it then says.
    static Result<std::shared_ptr<View>> open(const std::string& title, Size size,
                                              std::shared_ptr<const ShaderProgram> standardProgram);
    struct Window;
    View(std::unique_ptr<Window> window, std::shared_ptr<const ShaderProgram> standardProgram);
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    ~View() override;

    bool isOffscreen() const;

    /// The window's own size until one is set. Both sides must be positive.
    Size designResolution() const { return design_; }
    void setDesignResolution(Size design, ScalePolicy policy);

    Renderer& renderer() { return renderer_; }

    /// Shows the quads. Costs next to nothing if they are what the window already shows.
    void show(std::vector<Quad> quads, Projection projection);
    /// What `show` would put in the window, pixel for pixel.
    Image capture(std::span<const Quad> quads, Projection projection);

    /// The next input that is waiting, with its position in design units.
    std::optional<Input> poll();

private:
    Size pixelSize() const;
    Rect viewport() const;
    Point toDesign(int x, int y) const;
    void draw(std::span<const Quad> quads, Projection projection);

    std::unique_ptr<Window> window_;
    Renderer renderer_;
    Size design_;
    ScalePolicy policy_ = ScalePolicy::ExactFit;
    /// None when the window must be drawn again whatever it showed.
    std::optional<std::vector<Quad>> shown_;
};

} // namespace tarnwick::engine
