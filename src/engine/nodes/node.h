#pragma once

#include "base/object.h"
#include "engine/drawing/canvas.h"

#include <deque>
#include <memory>

namespace tarnwick::engine {

/// Something on screen, and the parent of others, which it owns. A plain node shows nothing.
/// Main thread only.
class Node : public Object {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    /// Takes `child` from its parent, if it has one. Children are drawn over their parent, by
    /// rising `zOrder` and then in the order added. Throws if the tree would get a loop.
    void addChild(const std::shared_ptr<Node>& child, int zOrder = 0);
    /// May destroy this node. Does nothing if it has no parent.
    void removeFromParent();
    const Node* container() const override { return parent_; }

    /// Where the node's anchor lies, from the top left corner of its parent.
    void setPosition(Point position) { position_ = position; }
    /// The point that `setPosition` places, in fractions of the size. The centre at first.
    void setAnchor(Point anchor) { anchor_ = anchor; }
    virtual Size size() { return {}; }

    /// For this node alone, not for its children.
    Tint tint() const { return tint_; }
    void setColor(Color color) { tint_.color = color; }
    void setOpacity(std::uint8_t opacity) { tint_.opacity = opacity; }

    /// Paints the node and its children. `origin` is the parent's corner in world space.
    void paintTree(Canvas& canvas, Point origin = {});

    struct Hit {
        std::shared_ptr<Node> node;
        /// From that node's corner.
        Point point;
    };
    /// The topmost node of this tree that takes a click at `point`, from the parent's corner.
    Hit hitTest(Point point);
    /// Acts on a click that the node has taken. The caller keeps the node alive.
    virtual void click(Point /*point*/) {}

protected:
    /// `place` is in world space.
    virtual void paint(Canvas& /*canvas*/, const Rect& /*place*/) {}
    /// Asked only for points inside the node.
    virtual bool takesClick(Point /*point*/) { return false; }

private:
    /// From the parent's corner.
    Rect bounds();

    Node* parent_ = nullptr;
    std::deque<std::shared_ptr<Node>> children_;
    int zOrder_ = 0;
    Point position_;
    Point anchor_{0.5, 0.5};
    Tint tint_;
};

/// The root of what the director shows.
class Scene : public Node {};

} // namespace tarnwick::engine
