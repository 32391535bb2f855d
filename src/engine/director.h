#pragma once

#include "engine/drawing/view.h"
#include "engine/nodes/assets.h"
#include "engine/nodes/label.h"
#include "engine/system/main_queue.h"

#include <list>

namespace tarnwick::engine {

/// Runs the frame loop: input, per-frame work, drawing, then the main queue until the next frame
/// is due. Main thread only.
class Director {
public:
    Director(Assets& assets, MainQueue& queue) : assets_(assets), queue_(queue) {}

    /// Null until one has been opened.
    std::shared_ptr<View> view() const { return view_; }
    /// Opens the desktop window. Throws if there is one already, or if it cannot be opened.
    void openView(const std::string& title, Size size);
    /// In design units; 0 x 0 without a view.
    Size windowSize() const { return view_ ? view_->designResolution() : Size(); }

    /// Null until one runs.
    std::shared_ptr<Scene> runningScene() const { return scene_; }
    /// Shows `scene`, in place of the running one if there is one.
    void runScene(std::shared_ptr<Scene> scene) { scene_ = std::move(scene); }

    /// Above 0 and at most a minute; throws otherwise.
    void setFrameInterval(double seconds);
    double frameInterval() const { return frameInterval_; }
    void setProjection(Projection projection) { projection_ = projection; }
    /// The frame rate and the number of quads, at the bottom left.
    void showStatistics(bool shown);

    /// Compiles and links a program now if there is a view, and otherwise when it is first drawn.
    Status link(const std::shared_ptr<ShaderProgram>& program);

    /// Calls `work` in every frame from the next on, until it returns false.
    void everyFrame(std::function<bool()> work) { work_.push_back(std::move(work)); }

    /// What the window would show now. Fails without a view.
    Result<Image> capture();
    Status savePicture(const Path& file);

    /// Returns once `quit` has been called or the window closed.
    void run();
    void quit() { quitting_ = true; }

    /// A click is a press and a release on the same node.
    void handle(const Input& input);

private:
    struct Statistics {
        std::shared_ptr<Label> label;
        Clock::time_point since = Clock::now();
        int frames = 0;
    };

    void runFrame();
    void doFrameWork();
    std::vector<Quad> paint();
    void countFrame(std::size_t quads);

    Assets& assets_;
    MainQueue& queue_;
    std::shared_ptr<View> view_;
    std::shared_ptr<Scene> scene_;
    std::weak_ptr<Node> pressed_;
    std::list<std::function<bool()>> work_;
    std::optional<Statistics> statistics_;
    double frameInterval_ = 1.0 / 60;
    Projection projection_ = Projection::Flat;
    bool quitting_ = false;
};

} // namespace tarnwick::engine
