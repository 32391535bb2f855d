/*
 * Gives Lua the `RichElement` and `RichText` types. An element is built from a table: its `kind`
 * field chooses which alternative of the content variant is made, and further fields fill it. The
 * getters of content fields go the other way: they ask the variant for the alternative that has
 * the field, and return an empty optional for other kinds. Elements are then appended to a
 * `RichText` node or removed from it.
 */
#include "engine/engine_lua.h"

#include "engine/nodes/rich_text.h"
#include "script/binding.h"

#include <array>

namespace tarnwick::engine {
namespace {

using script::Value;
using Text = RichElement::Text;
using InlineImage = RichElement::Image;

/// In the order of `RichElement::Content`.
constexpr std::array<std::string_view, 4> kinds{"text", "image", "node", "newline"};

/// The getter of a field that only one kind of element has.
template <class Content, class Field>
auto fieldOf(Field Content::*field) {
    // The lambda holds the member pointer by value, so it stays usable after this function has
    // returned.
    return [field](const RichElement& element) {
        const auto* content = std::get_if<Content>(&element.content);
        return content != nullptr ? std::optional(content->*field) : std::nullopt;
    };
}

// Flags of 0 count as none. For an element that is not text the optional is empty, which also
// compares unequal to 0, and so is returned as it is.
std::optional<int> flagsOf(const RichElement& element) {
    const auto flags = fieldOf(&Text::flags)(element);
    return flags != 0 ? flags : std::nullopt;
}

// Both texts and images have a url. A text with flags of 0 falls through to the image getter,
// which gives nothing for it, so its url does not show even if one was set.
std::optional<std::string> urlOf(const RichElement& element) {
    return flagsOf(element) ? fieldOf(&Text::url)(element) : fieldOf(&InlineImage::url)(element);
}

std::optional<int> textureTypeOf(const RichElement& element) {
    const auto source = fieldOf(&InlineImage::textureType)(element);
    return source ? std::optional(static_cast<int>(*source)) : std::nullopt;
}

RichElement::Content contentFrom(const Value& fields) {
    const auto kind = fields.field<std::string>("kind");
    if (kind == "text") {
        return Text{fields.field<std::string>("text"), fields.fieldOr<std::string>("font", ""),
                    fields.field<double>("size"), fields.fieldOr("flags", 0),
                    fields.fieldOr<std::string>("url", "")};
    }
    if (kind == "image") {
        // Only a `textureType` of 1 selects a sheet frame; 0, 2 or an absent field all give a
        // file.
        return InlineImage{fields.field<std::string>("image"),
                           fields.fieldOr<std::string>("url", ""),
                           fields.fieldOr("textureType", 0) == 1 ? InlineImage::Source::SheetFrame
                                                                 : InlineImage::Source::File};
    }
    if (kind == "node") {
        return RichElement::CustomNode{fields.field<std::shared_ptr<Node>>("node")};
    }
    if (kind == "newline") {
        return RichElement::NewLine();
    }
    throw script::TypeError(fmt::format("'{}' is no kind of element", kind));
}

/// From a table of the fields that it is to have.
std::shared_ptr<RichElement> elementFrom(const Value& fields) {
    const Tint tint{fields.fieldOr("color", white), fields.fieldOr("opacity", opaque)};
    return std::make_shared<RichElement>(fields.fieldOr("tag", 0), tint, contentFrom(fields));
}

} // namespace

void publishRichText(script::State& lua, Assets& assets) {
    script::Type<RichElement>(lua, "RichElement")
        .function("new", elementFrom)
        .property("kind", [](const RichElement& self) { return kinds.at(self.content.index()); })
        .property("tag", [](const RichElement& self) { return self.tag; })
        .property("color", [](const RichElement& self) { return self.tint.color; })
        .property("opacity", [](const RichElement& self) { return self.tint.opacity; })
        .property("text", fieldOf(&Text::text))
        .property("font", fieldOf(&Text::font))
        .property("size", fieldOf(&Text::size))
        .property("flags", flagsOf)
        .property("url", urlOf)
        .property("image", fieldOf(&InlineImage::image))
        .property("textureType", textureTypeOf)
        .property("node", fieldOf(&RichElement::CustomNode::node));

    // `new` holds a reference to `assets`, so `assets` must outlive every call that a script can
    // make to it.
    script::Type<RichText, Node>(lua, "RichText")
        .function("new", [&assets] { return std::make_shared<RichText>(assets); })
        .method("setWidth", &RichText::setWidth)
        .method("appendElement", &RichText::appendElement)
        .method("removeElement", &RichText::removeElement)
        .handler("setLinkHandler", &RichText::setLinkHandler);
}

} // namespace tarnwick::engine
