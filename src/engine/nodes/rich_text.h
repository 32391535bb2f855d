#pragma once

#include "engine/nodes/assets.h"
#include "engine/nodes/node.h"
#include "engine/text/text_flow.h"

#include <variant>

namespace tarnwick::engine {

/// One piece of a rich text. It never changes.
struct RichElement : Object {
    struct Text {
        enum Flags : std::uint8_t { Underlined = 4, Link = 16 };

        std::string text;
        std::string font;
        double size = 0;
        int flags = 0;
        /// Where a link leads.
        std::string url;
    };
    struct Image {
        enum class Source : std::uint8_t { File = 0, SheetFrame = 1 };

        std::string image;
        /// Empty if the image is no link.
        std::string url;
        Source textureType = Source::File;
    };
    struct CustomNode {
        /// Never null. It is measured once, when it enters the flow.
        std::shared_ptr<Node> node;
    };
    struct NewLine {};
    using Content = std::variant<Text, Image, CustomNode, NewLine>;

    RichElement(int number, Tint shownIn, Content shown)
        : tag(number), tint(shownIn), content(std::move(shown)) {}

    /// The caller's own number for it.
    const int tag;
    const Tint tint;
    const Content content;
};

/// Texts, images, nodes and line breaks in one flow. Its anchor is its top left corner at first.
/// It lays out when it is next drawn or measured, and only what was added since, unless an element
/// was removed or the width changed.
class RichText : public Node {
public:
    explicit RichText(Assets& assets);

    /// The width at which lines wrap; 0, as at first, for none.
    void setWidth(double width);

    /// The node of a custom-node element becomes a child of this widget.
    void appendElement(const std::shared_ptr<RichElement>& element);
    /// Does nothing if the widget does not have it.
    void removeElement(const RichElement& element);

    /// The handler gets the url of the link or linked image that was clicked.
    void setLinkHandler(std::function<void(std::string)> handler) { onLink_ = std::move(handler); }

    Size size() override;
    void click(Point point) override;

private:
    struct Run {
        std::shared_ptr<RichElement> element;
        /// That of an image element, or of a text, once it is in the flow.
        Picture picture;
        std::shared_ptr<Font> font;
    };

    void paint(Canvas& canvas, const Rect& place) override;
    bool takesClick(Point point) override { return linkAt(point).has_value(); }

    void startOver();
    void layOut();
    void addToFlow(Run& run);
    /// The element's node, unless a script has since moved it elsewhere.
    Node* nodeOf(const RichElement& element) const;
    std::optional<std::string> linkAt(Point point);

    Assets& assets_;
    double width_ = 0;
    std::deque<Run> runs_;
    TextFlow flow_;
    std::function<void(std::string)> onLink_;
};

} // namespace tarnwick::engine
