/*
 * Builds a button from two child nodes, a background sprite that may be missing and a title label,
 * and passes clicks to a handler.
 */
#include "engine/nodes/button.h"

namespace tarnwick::engine {
namespace {

constexpr double titleSize = 28;

} // namespace

Button::Button(Assets& assets, const std::string& image)
    : background_(Sprite::fromFile(assets, image)),
      title_(std::make_shared<Label>(assets, "", titleSize)) {
    if (background_) {
        // The sprite's corner has to lie on the button's own, because the button takes its size
        // from the sprite.
        background_->setAnchor({0, 0});
        addChild(background_);
    }
    // Added after the background with the same order, so it is drawn on top.
    addChild(title_);
}

void Button::setTitle(std::string_view text) {
    title_->setText(text);
    // Comes after the new text, because without a background `size` is that of the title.
    title_->setPosition(size().center());
}

void Button::click(Point /*point*/) {
    // A copy, because the handler may set another.
    if (const auto handler = onClick_) {
        handler();
    }
}

} // namespace tarnwick::engine
