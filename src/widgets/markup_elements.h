#pragma once

// Which rich-text element a record of the markup parser makes.

#include "engine/nodes/rich_text.h"

#include <optional>
#include <string>

namespace tarnwick::widgets {

inline constexpr const char* emoticonFile = "UI/Armature/Face/Face.ExportJson";

/// What of a record counts for its element. A field that cannot be used is absent.
struct ElementRecord {
    using Text = std::optional<std::string>;

    Text labelname;
    Text content;
    Text value;
    Text url;
    Text name;
    Text img;
    Text frame;
    std::optional<double> size;
    std::optional<double> textype;
};

/// What a text has where its record says nothing.
struct TextDefaults {
    std::string font;
    double size;
    engine::Color color;
};

/// The colour that a record sets, for its own text and as the default from then on.
std::optional<engine::Tint> tintOf(const ElementRecord& record);

/// Null if the record is of no known kind, or lacks what its element needs.
std::shared_ptr<engine::RichElement> makeElement(const ElementRecord& record, int tag,
                                                 const TextDefaults& defaults,
                                                 const engine::Assets& assets);

/// A number that the parser typed, as text again: "7" for 007, and never with an exponent.
std::string inDecimal(double number);

} // namespace tarnwick::widgets
