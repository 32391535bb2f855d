/*
 * Lays the text out as soon as it is set, so measuring and painting only read the finished flow.
 */
#include "engine/nodes/label.h"

namespace tarnwick::engine {

Label::Label(Assets& assets, std::string_view text, double fontSize)
    : assets_(assets), fontSize_(fontSize) {
    setText(text);
}

void Label::setText(std::string_view text) {
    // While no font can be opened this stays null, and each new text tries again.
    if (!font_) {
        font_ = assets_.font("", fontSize_);
    }
    // Text is added to a flow, so the old one has to be replaced first.
    flow_ = TextFlow();
    flow_.addText(text, font_.get());
    flow_.layOut();
}

void Label::paint(Canvas& canvas, const Rect& place) {
    for (const auto& cell : flow_.cellsIn(canvas.visibleFrom(place.corner))) {
        TextFlow::paintCharacter(canvas, cell, place.corner, tint());
    }
}

} // namespace tarnwick::engine
