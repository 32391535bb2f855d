#include "widgets/markup_elements.h"

#include "engine/nodes/armature.h"

#include <array>
#include <charconv>

namespace tarnwick::widgets {
namespace {

using engine::RichElement;
using engine::Tint;

constexpr std::string_view COLOR_LABEL = "color";
constexpr std::string_view FONT_LABEL = "font";
constexpr std::string_view RICHBTN_LABEL = "richbtn";
constexpr std::string_view FACE_LABEL = "facegif";
constexpr std::string_view BR_LABEL = "br";

/// AARRGGBB or RRGGBB; anything else is black and opaque.
Tint color_parse(std::string_view text) {
    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    if ((text.size() != 6 && text.size() != 8) ||
        std::from_chars(text.data(), end, number, 16).ptr != end) {
        return {engine::black};
    }
    const auto byte = [number](int index) { return std::uint8_t(number >> (8 * index)); };
    return {{byte(2), byte(1), byte(0)}, text.size() == 8 ? byte(3) : engine::opaque};
}

bool isText(const ElementRecord& record) {
    return record.labelname == COLOR_LABEL || record.labelname == FONT_LABEL;
}

std::optional<RichElement::Content>
contentOf(const ElementRecord& record, const TextDefaults& defaults, const engine::Assets& assets) {
    if (isText(record) && record.content) {
        using Text = RichElement::Text;
        return Text{.text = *record.content,
                    .font = record.name.value_or(defaults.font),
                    .size = record.size > 0 ? *record.size : defaults.size,
                    .flags = record.url ? Text::Underlined | Text::Link : 0,
                    .url = record.url.value_or("")};
    }
    if (record.labelname == RICHBTN_LABEL && record.img) {
        using Source = RichElement::Image::Source;
        return RichElement::Image{.image = *record.img,
                                  .url = record.value.value_or(""),
                                  .textureType =
                                      record.textype == 1 ? Source::SheetFrame : Source::File};
    }
    if (record.labelname == FACE_LABEL && record.frame) {
        const auto armature = std::make_shared<engine::Armature>(assets, "Face");
        armature->play("face" + *record.frame);
        return RichElement::CustomNode{armature};
    }
    if (record.labelname == BR_LABEL) {
        return RichElement::NewLine();
    }
    return std::nullopt;
}

} // namespace

std::optional<Tint> tintOf(const ElementRecord& record) {
    // The value of a link that never got its text is still its target.
    const bool isEmptyLink = record.url && !record.content;
    if (!isText(record) || !record.value || isEmptyLink) {
        return std::nullopt;
    }
    return color_parse(*record.value);
}

std::shared_ptr<RichElement> makeElement(const ElementRecord& record, int tag,
                                         const TextDefaults& defaults,
                                         const engine::Assets& assets) {
    auto content = contentOf(record, defaults, assets);
    if (!content) {
        return nullptr;
    }
    const Tint tint =
        tintOf(record).value_or(Tint{isText(record) ? defaults.color : engine::white});
    return std::make_shared<RichElement>(tag, tint, std::move(*content));
}

std::string inDecimal(double number) {
    std::array<char, 400> digits; // The longest double has 327 characters.
    // Adding 0 turns -0 into 0.
    return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number + 0.0,
                                         std::chars_format::fixed)
                               .ptr};
}

} // namespace tarnwick::widgets
