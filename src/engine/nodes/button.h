#pragma once

#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

#include <functional>

namespace tarnwick::engine {

/// A title on a background image, which takes clicks.
class Button : public Node {
public:
    /// If the image is missing there is no background, and the button is as large as its title.
    Button(Assets& assets, const std::string& image);

    /// The background renderer; may be null.
    std::shared_ptr<Sprite> background() const { return background_; }

    void setTitle(std::string_view text);
    Color getTitleColor() const { return title_->tint().color; }
    void setTitleColor(Color color) { title_->setColor(color); }

    void setClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }

    Size size() override { return background_ ? background_->size() : title_->size(); }
    void click(Point point) override;

private:
    bool takesClick(Point /*point*/) override { return true; }

    std::shared_ptr<Sprite> background_;
    std::shared_ptr<Label> title_;
    std::function<void()> onClick_;
};

} // namespace tarnwick::engine
