#pragma once

#include "engine/nodes/assets.h"
#include "engine/nodes/node.h"

#include <optional>

namespace tarnwick::engine {

/// A figure with named animations. It shows nothing, and has no size, until it plays one.
class Armature : public Node {
public:
    /// An armature that no loaded file has is one without animations.
    Armature(const Assets& assets, const std::string& name) : animations_(assets.armature(name)) {}

    /// Loops the animation from the frame in which it is first drawn. An unknown one shows nothing.
    void play(const std::string& animation);

    /// That of the animation's first picture.
    Size size() override { return playing_ != nullptr ? playing_->pictures[0].area.size : Size(); }

private:
    void paint(Canvas& canvas, const Rect& place) override;

    std::shared_ptr<const Animations> animations_;
    const Animation* playing_ = nullptr;
    std::optional<double> startTime_;
};

} // namespace tarnwick::engine
