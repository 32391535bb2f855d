#pragma once

// Turns markup into a flat list of records. docs/markup.md describes the language.

#include "markup/attributes.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace tarnwick::markup {

/// The label that is put around a text which does not begin and end with labels of its own.
inline constexpr std::string_view LABEL_DIV_BEGIN = "<COLOR>";
inline constexpr std::string_view LABEL_DIV_END = "</COLOR>";

/// A run of text with the head that encloses it, or a self-closing label.
struct Record {
    /// Empty if the label has no name. A link has that of the label around it.
    Name labelname;
    /// Empty for a self-closing label, and for a link that got no text.
    std::string_view content;
    /// A link has its target under "url", and under "value" the colour of the label around it.
    Attributes attributes;
};

/// Takes one line about malformed markup, without a line break.
using PrintLine = std::function<void(std::string_view)>;

/// The most that the records of a text may come to, each counted as its content plus its head.
/// Mismatches repeat text and records repeat their head, so hostile markup has no bound of its own.
constexpr std::size_t recordBudget(std::size_t textSize) {
    return (std::size_t{1} << 20) + 16 * textSize;
}

/// The records of `text`, in order. They hold views of `text`, which must outlive them.
///
/// Any bytes will do, and take time and memory in proportion to their number. Malformed markup is
/// reported to `print`, and parsing goes on; only at `recordBudget` does it stop, with a last line.
std::vector<Record> parse(std::string_view text, const PrintLine& print);

} // namespace tarnwick::markup
