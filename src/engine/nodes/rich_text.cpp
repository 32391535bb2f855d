/*
 * Arranges texts, images, nodes and line breaks in one flow, draws them and finds the link under a
 * click. `runs_` holds the elements and `flow_` their placed cells, and a cell's run number is the
 * index of its element in `runs_`. Appending only queues an element; `layOut` feeds the flow what
 * it lacks when a size or a link is asked for. Removing an element or changing the width empties
 * the flow, so the next layout begins again.
 */
#include "engine/nodes/rich_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarnwick::engine {
namespace {

Quad underlineOf(const TextFlow::Cell& cell, Point origin, Tint tint) {
    const double thickness = std::ceil(cell.font->size() / 20.0);
    const Point start{origin.x + cell.place.corner.x,
                      std::round(origin.y + cell.baseline) + 2 * thickness};
    return {{start, {cell.place.size.width, thickness}}, tint};
}

} // namespace

RichText::RichText(Assets& assets) : assets_(assets) {
    setAnchor({0, 0});
}

void RichText::setWidth(double width) {
    // `exchange` returns the old width, so setting the same one again costs no new layout.
    if (std::exchange(width_, width) != width) {
        startOver();
    }
}

void RichText::appendElement(const std::shared_ptr<RichElement>& element) {
    if (const auto* custom = std::get_if<RichElement::CustomNode>(&element->content)) {
        // This throws if the node is an ancestor of the widget, so it comes before the run is
        // stored and a refused element leaves none.
        addChild(custom->node);
        custom->node->setAnchor({0, 0});
        custom->node->setColor(element->tint.color);
        custom->node->setOpacity(element->tint.opacity);
    }
    runs_.push_back({element});
}

void RichText::removeElement(const RichElement& element) {
    const auto found =
        std::ranges::find_if(runs_, [&](const Run& run) { return run.element.get() == &element; });
    if (found == runs_.end()) {
        return;
    }
    // A node that has since moved to another parent is left there.
    if (Node* node = nodeOf(element)) {
        node->removeFromParent();
    }
    runs_.erase(found);
    // Later elements have moved down by one, so the run numbers in the old flow would name the
    // wrong ones.
    startOver();
}

Size RichText::size() {
    layOut();
    // A set width counts in full, even if the lines are shorter.
    return {width_ > 0 ? width_ : flow_.size().width, flow_.size().height};
}

void RichText::click(Point point) {
    // A copy, because the handler may set another.
    const auto handler = onLink_;
    if (const auto url = linkAt(point); url && handler) {
        // The url is a copy of its own, so the handler may remove the element it came from.
        handler(*url);
    }
}

void RichText::paint(Canvas& canvas, const Rect& place) {
    // Apart, so that the characters of a line are drawn in one batch.
    std::vector<Quad> underlines;
    // No layout is needed here, because `paintTree` asks for the bounds first, and `size` lays
    // out.
    for (const auto& cell : flow_.cellsIn(canvas.visibleFrom(place.corner))) {
        // A custom node fits neither branch below: it is a child, and `paintTree` draws it after
        // this.
        const auto& [element, picture, font] = runs_[cell.run];
        if (const auto* text = std::get_if<RichElement::Text>(&element->content)) {
            TextFlow::paintCharacter(canvas, cell, place.corner, element->tint);
            if ((text->flags & RichElement::Text::Underlined) != 0) {
                underlines.push_back(underlineOf(cell, place.corner, element->tint));
            }
        } else if (picture) {
            canvas.add(
                {{place.corner + cell.place.corner, cell.place.size}, element->tint, picture});
        }
    }
    for (Quad& underline : underlines) {
        canvas.add(std::move(underline));
    }
}

void RichText::startOver() {
    // The elements stay in `runs_`, so the next layout adds them all again and looks their fonts
    // and pictures up anew.
    flow_ = TextFlow(width_);
}

void RichText::layOut() {
    // With 2 runs in the flow and 5 elements, this adds those at 2, 3 and 4. Each call must add
    // exactly one run, or the numbers would no longer match and the loop might not end.
    while (flow_.runs() < runs_.size()) {
        addToFlow(runs_[flow_.runs()]);
    }
    flow_.layOut([this](const TextFlow::Cell& cell) {
        if (Node* node = nodeOf(*runs_[cell.run].element)) {
            // The cell's corner counts from the widget's corner, as a child's position does.
            node->setPosition(cell.place.corner);
        }
    });
}

void RichText::addToFlow(Run& run) {
    const RichElement::Content& content = run.element->content;
    if (const auto* text = std::get_if<RichElement::Text>(&content)) {
        run.font = assets_.font(text->font, text->size);
        // The flow gets a bare pointer, so the run keeps the font alive for it.
        flow_.addText(text->text, run.font.get());
    } else if (const auto* image = std::get_if<RichElement::Image>(&content)) {
        const bool isFile = image->textureType == RichElement::Image::Source::File;
        run.picture = isFile ? assets_.image(image->image) : assets_.sheetFrame(image->image);
        // A missing picture still adds its box, of no size, to keep the run numbers in step.
        flow_.addBox(run.picture.area.size);
    } else if (std::holds_alternative<RichElement::NewLine>(content)) {
        flow_.addBreak();
    } else {
        Node* node = nodeOf(*run.element);
        // A node that has gone elsewhere leaves an empty box for the same reason.
        flow_.addBox(node != nullptr ? node->size() : Size());
    }
}

Node* RichText::nodeOf(const RichElement& element) const {
    const auto* custom = std::get_if<RichElement::CustomNode>(&element.content);
    return custom != nullptr && custom->node->container() == this ? custom->node.get() : nullptr;
}

std::optional<std::string> RichText::linkAt(Point point) {
    layOut();
    // The flow is searched by area, so the point becomes a box of 1 by 1, and the first linked
    // cell in it wins.
    for (const auto& cell : flow_.cellsIn({point, {1, 1}})) {
        const RichElement::Content& content = runs_[cell.run].element->content;
        const auto* text = std::get_if<RichElement::Text>(&content);
        // A text is a link by its flag, whatever its url: flags of 20 are underlined and a link.
        // An image is one by having a url.
        if (text != nullptr && (text->flags & RichElement::Text::Link) != 0) {
            return text->url;
        }
        const auto* image = std::get_if<RichElement::Image>(&content);
        if (image != nullptr && !image->url.empty()) {
            return image->url;
        }
    }
    return std::nullopt;
}

} // namespace tarnwick::engine
