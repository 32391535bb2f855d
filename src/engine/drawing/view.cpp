/*
 * Opens the window with its GL context, shows frames in it and turns SDL's events into input.
 * Drawing and clicks share `viewport`: `draw` maps design units onto that rectangle, and
 * `toDesign` maps a mouse position back through it. `shown_` remembers the last frame, so that an
 * unchanged one costs no drawing; whatever may spoil the window's contents or change the scale
 * resets it.
 */
#include "engine/drawing/view.h"

#include "base/console.h"
#include "engine/system/platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#ifdef __SANITIZE_ADDRESS__
// What the GL driver's globals point at would read as leaked once the driver is unloaded. Keeping
// it loaded needs no suppression, which could hide leaks of our own.
extern "C" int dlclose(void* /*library*/) {
    // Zero reports success to the caller, though the library stays loaded.
    return 0;
}
#endif

namespace tarnwick::engine {
namespace {

// Also keeps the sides well within `int`, to which `View::open` converts them.
constexpr double longestWindowSide = 16384;

/// SDL counts these.
struct VideoSystem {
    VideoSystem() {
        // Looking for a Wayland server that cannot be there prints an error of its own.
        if (targetPlatform == Platform::Linux && SDL_getenv("XDG_RUNTIME_DIR") == nullptr) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
        }
        started = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    // Gives back this object's own count, if it got one. SDL shuts down entirely only when no
    // other holder is left, so a result of `holdDisplay` carries the connection over from one view
    // to the next.
    ~VideoSystem() {
        if (started) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            SDL_Quit();
        }
    }

    bool started = false;
};

// Maps design units to GL's -1 to 1, with y flipped. For a width of 800, x = 0 gives -1 and x =
// 800 gives 0.0025 * 800 - 1 = 1; for y, 0 gives 1 and the full height gives -1. Elements 12 and
// 13 are the translation, as the matrix is stored by columns.
Matrix matrixOf(Projection projection, Size design) {
    Matrix matrix{};
    switch (projection) {
    case Projection::Flat:
        matrix[0] = float(2 / design.width);
        matrix[5] = float(-2 / design.height);
        matrix[12] = -1;
        matrix[10] = matrix[13] = matrix[15] = 1;
        break;
    }
    return matrix;
}

} // namespace

std::shared_ptr<void> holdDisplay() {
    return std::make_shared<VideoSystem>();
}

// The order matters: members are destroyed from the last to the first, so the context goes before
// its window, and the window before the video system.
struct View::Window {
    VideoSystem video;
    Owned<SDL_Window, SDL_DestroyWindow> handle;
    Owned<void, SDL_GL_DeleteContext> context;
};

Result<std::shared_ptr<View>> View::open(const std::string& title, Size size,
                                         std::shared_ptr<const ShaderProgram> standardProgram) {
    // NaN fails both comparisons and is refused too.
    const auto isUsable = [](double side) { return side >= 1 && side <= longestWindowSide; };
    if (!isUsable(size.width) || !isUsable(size.height)) {
        return fail("cannot open a window of {} x {}", size.width, size.height);
    }
    auto window = std::make_unique<Window>();
    if (window->video.started) {
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
            SDL_GL_SetAttribute(channel, 8);
        }
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        // Otherwise the click that gives the window the focus is lost.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        window->handle.reset(SDL_CreateWindow(title.c_str(), 0, 0, int(size.width),
                                              int(size.height), SDL_WINDOW_OPENGL));
    }
    if (window->handle) {
        window->context.reset(SDL_GL_CreateContext(window->handle.get()));
    }
    // Each step above runs only if the one before it worked, so a missing context stands for a
    // failure in any of them.
    if (!window->context) {
        return fail("cannot open a window: {}", SDL_GetError());
    }
    auto view = std::make_shared<View>(std::move(window), std::move(standardProgram));
    if (view->isOffscreen()) {
        printLine("There is no display, so the client draws offscreen.");
    }
    return view;
}

// `window_` is declared first: the renderer needs the context that SDL made current on creating
// it, `pixelSize` needs the handle, and on destruction the renderer frees its GL objects while the
// context still exists.
View::View(std::unique_ptr<Window> window, std::shared_ptr<const ShaderProgram> standardProgram)
    : window_(std::move(window)), renderer_(std::move(standardProgram)), design_(pixelSize()) {}

View::~View() = default;

bool View::isOffscreen() const {
    return std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
}

void View::setDesignResolution(Size design, ScalePolicy policy) {
    // Checked before anything is assigned, so a throw leaves the old resolution in force. Zero
    // would lead to divisions by zero in `matrixOf` and `viewport`.
    const auto isUsable = [](double side) { return side > 0 && std::isfinite(side); };
    if (!isUsable(design.width) || !isUsable(design.height)) {
        throw std::invalid_argument(
            fmt::format("{} x {} is no design resolution", design.width, design.height));
    }
    design_ = design;
    policy_ = policy;
    // The same quads now land elsewhere, so the next `show` must draw even if the list is equal.
    shown_.reset();
}

void View::show(std::vector<Quad> quads, Projection projection) {
    // An empty `shown_` differs from every list, even an empty one.
    if (shown_ != quads) {
        // First, so that the renderer can let go of what only the last frame used.
        shown_ = std::move(quads);
        draw(*shown_, projection);
        SDL_GL_SwapWindow(window_->handle.get());
    }
}

Image View::capture(std::span<const Quad> quads, Projection projection) {
    // Draws to the back buffer without swapping. The window keeps its contents, so `shown_` stays
    // valid.
    draw(quads, projection);
    const Size size = pixelSize();
    return Renderer::readPixels(int(size.width), int(size.height));
}

std::optional<Input> View::poll() {
    // Events of no interest are dropped and the loop goes on, so nullopt means that the queue is
    // empty.
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) {
            return Input{Input::Kind::Close};
        }
        if (event.type == SDL_WINDOWEVENT) {
            // Resizing or uncovering the window may have spoiled its contents.
            shown_.reset();
        }
        const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
        // The type is tested first because `event.button` is only meaningful for mouse button
        // events.
        if ((pressed || event.type == SDL_MOUSEBUTTONUP) &&
            event.button.button == SDL_BUTTON_LEFT) {
            return Input{pressed ? Input::Kind::Press : Input::Kind::Release,
                         toDesign(event.button.x, event.button.y)};
        }
    }
    return std::nullopt;
}

Size View::pixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_->handle.get(), &width, &height);
    return {double(width), double(height)};
}

// Letterbox takes the largest centred rectangle of the design's shape. A 400 x 200 design in an
// 800 x 600 window gets min(800, 1200) by min(600, 400), so 800 x 400 at (0, 100). The bars are
// equal, so the corner is the same whether y is counted from the top, as for the mouse, or from
// the bottom, as in GL.
Rect View::viewport() const {
    const Size window = pixelSize();
    if (policy_ == ScalePolicy::ExactFit) {
        return {{}, window};
    }
    const Size size{std::min(window.width, window.height * (design_.width / design_.height)),
                    std::min(window.height, window.width * (design_.height / design_.width))};
    return {window.center() - size.center(), size};
}

// In that example a click at y = 300 gives (300 - 100) / 400 * 200 = 100. A click on a bar lands
// outside the design area: y = 50 gives -25.
Point View::toDesign(int x, int y) const {
    const Rect area = viewport();
    return {(x - area.corner.x) / area.size.width * design_.width,
            (y - area.corner.y) / area.size.height * design_.height};
}

void View::draw(std::span<const Quad> quads, Projection projection) {
    renderer_.draw(quads, matrixOf(projection, design_), viewport());
}

} // namespace tarnwick::engine
