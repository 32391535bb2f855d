/*
 * Keeps a tree in which parents own their children and children point back without owning.
 * `addChild` and `removeFromParent` change both sides together. Painting goes from the parent
 * through its children in order, and hit testing runs the other way, so what is drawn last is
 * asked first.
 */
#include "engine/nodes/node.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarnwick::engine {

Node::~Node() {
    for (const auto& child : children_) {
        // A script may still hold the child, whose pointer would otherwise lead to a destroyed
        // parent.
        child->parent_ = nullptr;
    }
}

void Node::addChild(const std::shared_ptr<Node>& child, int zOrder) {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (node == child.get()) {
            throw std::invalid_argument("a node cannot be its own descendant");
        }
    }
    // Also when the parent stays the same, so adding a child again moves it and never lists it
    // twice.
    child->removeFromParent();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // The upper bound lies behind equal orders: among 0, 0, 1 a new child of order 0 goes to index
    // 2.
    children_.insert(std::ranges::upper_bound(children_, zOrder, {}, &Node::zOrder_), child);
}

void Node::removeFromParent() {
    // The pointer is cleared first, because the erasure may drop the last owner, after which this
    // node must not be touched.
    if (Node* parent = std::exchange(parent_, nullptr)) {
        parent->children_.erase(std::ranges::find(parent->children_, share(*this)));
    }
}

void Node::paintTree(Canvas& canvas, Point origin) {
    Rect place = bounds();
    place.corner = place.corner + origin;
    paint(canvas, place);
    for (const auto& child : children_) {
        child->paintTree(canvas, place.corner);
    }
}

Node::Hit Node::hitTest(Point point) {
    const Rect place = bounds();
    const Point inside = point - place.corner;
    // Children are asked even if the point lies outside this node, since they may reach beyond it.
    for (std::size_t i = children_.size(); i > 0; --i) {
        if (Hit hit = children_[i - 1]->hitTest(inside); hit.node) {
            return hit;
        }
    }
    return place.contains(point) && takesClick(inside) ? Hit{share(*this), inside} : Hit();
}

Rect Node::bounds() {
    const Size own = size();
    // A node of 40 by 20 at (100, 50) with its anchor in the centre has its corner at (80, 40).
    return {position_ - Point{anchor_.x * own.width, anchor_.y * own.height}, own};
}

} // namespace tarnwick::engine
