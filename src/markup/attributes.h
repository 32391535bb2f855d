#pragma once

#include "markup/ascii.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnwick::markup {

/// The words that, in any case, make a value a truth value.
inline constexpr std::string_view BOOLEAN_TRUE = "true";
inline constexpr std::string_view BOOLEAN_FALSE = "false";

/// The name of a label or an attribute, whose case means nothing: `Name{"Size"} == Name{"SIZE"}`.
struct Name {
    /// A view of the label that it was read from.
    std::string_view written;

    bool operator==(const Name& other) const {
        return ascii::equalIgnoringCase(written, other.written);
    }
    std::string lowerCased() const;
};

/// What stands after an "=", typed. A text is a view of the label that it was read from.
using AttributeValue = std::variant<std::string_view, double, bool>;

struct Attribute {
    Name name;
    AttributeValue value;
};

/// In the order written. Where a name repeats, its last value holds.
using Attributes = std::vector<Attribute>;

/// Every NAME=value in `label`.
Attributes parseLabelHead(std::string_view label);

/// The value that holds for `name`, if any.
std::optional<AttributeValue> findAttribute(const Attributes& attributes, Name name);

/// Replaces the attribute `name`; without a value, removes it.
void setAttribute(Attributes& attributes, Name name, const std::optional<AttributeValue>& value);

/// The number that the whole of `text` spells: an optional sign, then a decimal ("007", ".5",
/// "1e3") or a whole hexadecimal ("0x1F"). Always finite: what a double cannot hold is no number.
std::optional<double> readNumber(std::string_view text);

} // namespace tarnwick::markup
