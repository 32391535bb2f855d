/*
 * Paints a picture, tinted, at the place it is given; loading by name yields a sprite that holds
 * the picture, or null.
 */
#include "engine/nodes/sprite.h"

namespace tarnwick::engine {

std::shared_ptr<Sprite> Sprite::fromFile(Assets& assets, const std::string& image) {
    Picture picture = assets.image(image);
    return picture ? std::make_shared<Sprite>(assets, std::move(picture)) : nullptr;
}

void Sprite::paint(Canvas& canvas, const Rect& place) {
    if (picture_) {
        canvas.add({place, tint(), picture_, program_});
    }
}

} // namespace tarnwick::engine
