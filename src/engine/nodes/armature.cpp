/*
 * Plays an animation by working out from the canvas time, at each painting, which picture is due,
 * so no state advances between frames.
 */
#include "engine/nodes/armature.h"

namespace tarnwick::engine {

void Armature::play(const std::string& animation) {
    const bool isKnown = animations_ && animations_->contains(animation);
    // The pointer leads into the map that `animations_` keeps alive, so it stays valid even if the
    // armature's file is loaded again.
    playing_ = isKnown ? &animations_->at(animation) : nullptr;
    startTime_.reset();
}

void Armature::paint(Canvas& canvas, const Rect& place) {
    if (playing_ == nullptr) {
        return;
    }
    if (!startTime_) {
        startTime_ = canvas.time;
    }
    // With 4 pictures of 0.1 seconds each, 0.95 seconds after the start is step 9, which shows
    // picture 1.
    const auto step = std::size_t((canvas.time - *startTime_) / playing_->secondsPerPicture);
    if (const Picture& picture = playing_->pictures[step % playing_->pictures.size()]) {
        canvas.add({place, tint(), picture});
    }
}

} // namespace tarnwick::engine
