/*
 * Runs the frame loop. Each frame handles the waiting input, runs the frame work, then paints the
 * scene and the statistics into quads for the view, so what a click or a piece of work changes
 * shows in the same frame. Between frames the queue runs until the next one is due. Without a
 * view, the work and the queue still run, but the loop paints nothing.
 */
#include "engine/director.h"

#include <algorithm>
#include <utility>

namespace tarnwick::engine {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr double longestFrameInterval = 60;
constexpr Seconds statisticsPeriod(0.5);
constexpr double statisticsFontSize = 20;
constexpr double statisticsMargin = 8;

} // namespace

void Director::openView(const std::string& title, Size size) {
    if (view_) {
        throw std::logic_error("a view is open already");
    }
    view_ = View::open(title, size, assets_.standardProgram()).orThrow();
}

void Director::setFrameInterval(double seconds) {
    // Written as a negation so that NaN, for which both comparisons are false, is refused too.
    // Exactly 60 is allowed.
    if (!(seconds > 0 && seconds <= longestFrameInterval)) {
        throw std::invalid_argument(fmt::format("{} seconds is no frame interval", seconds));
    }
    frameInterval_ = seconds;
}

void Director::showStatistics(bool shown) {
    statistics_.reset();
    if (shown) {
        statistics_ = Statistics{std::make_shared<Label>(assets_, "- fps", statisticsFontSize)};
        statistics_->label->setAnchor({0, 1});
    }
}

Status Director::link(const std::shared_ptr<ShaderProgram>& program) {
    return view_ ? view_->renderer().link(program) : Status();
}

Result<Image> Director::capture() {
    if (!view_) {
        return fail("there is no view to take a picture of");
    }
    return view_->capture(paint(), projection_);
}

Status Director::savePicture(const Path& file) {
    const auto image = capture();
    return image ? image->savePng(file) : image.failure();
}

void Director::run() {
    auto due = Clock::now();
    while (!quitting_) {
        runFrame();
        // A late frame is not made up for with hurried ones.
        due = std::max(due + std::chrono::ceil<Clock::duration>(Seconds(frameInterval_)),
                       Clock::now());
        // A quit during the frame must not wait out the interval, which can be a minute.
        if (!quitting_) {
            queue_.runUntil(due);
        }
    }
}

void Director::handle(const Input& input) {
    if (input.kind == Input::Kind::Close) {
        quit();
        return;
    }
    const Node::Hit hit = scene_ ? scene_->hitTest(input.position) : Node::Hit();
    if (input.kind == Input::Kind::Press) {
        pressed_ = hit.node;
    } else if (std::exchange(pressed_, {}).lock() == hit.node && hit.node) {
        // A click needs press and release over the same node, and the exchange forgets the press
        // either way. Over empty space both sides are null and equal, hence the second test. The
        // press is held weakly, so a node that has gone meanwhile gets no click.
        hit.node->click(hit.point);
    }
}

void Director::runFrame() {
    while (const auto input = view_ ? view_->poll() : std::nullopt) {
        handle(*input);
    }
    doFrameWork();
    if (view_) {
        std::vector<Quad> quads = paint();
        countFrame(quads.size());
        view_->show(std::move(quads), projection_);
    }
}

void Director::doFrameWork() {
    // Work that is added meanwhile begins with the next frame.
    auto due = std::exchange(work_, {});
    due.remove_if([](const auto& work) { return !work(); });
    // What stays goes in front of the work added meanwhile: if A, B and C run, B returns false and
    // A adds D, the list becomes A, C, D.
    work_.splice(work_.begin(), due);
}

std::vector<Quad> Director::paint() {
    Canvas canvas{{{}, windowSize()}, Seconds(Clock::now().time_since_epoch()).count()};
    if (scene_) {
        scene_->paintTree(canvas);
    }
    if (statistics_) {
        statistics_->label->paintTree(canvas,
                                      {statisticsMargin, windowSize().height - statisticsMargin});
    }
    return std::move(canvas.quads);
}

void Director::countFrame(std::size_t quads) {
    if (!statistics_) {
        return;
    }
    auto& [label, since, frames] = *statistics_;
    ++frames;
    // 30 frames in 0.5 seconds read as 60.0 fps. The quad count is that of the latest frame alone,
    // the label's own quads included.
    if (const Seconds elapsed = Clock::now() - since; elapsed >= statisticsPeriod) {
        label->setText(fmt::format("{:.1f} fps, {} quads", frames / elapsed.count(), quads));
        since = Clock::now();
        frames = 0;
    }
}

} // namespace tarnwick::engine
