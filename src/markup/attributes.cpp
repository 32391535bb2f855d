/*
 * Reads NAME=value pairs out of a label and gives each value a type. `parseLabelHead` goes from
 * one "=" to the next, takes the name to its left and the value to its right, and has the value
 * tried as quoted text, truth word and number in turn, with plain text as the last resort. Names
 * and texts are views, so the label must outlive the attributes.
 */
#include "markup/attributes.h"

#include <algorithm>
#include <charconv>

namespace tarnwick::markup {
namespace {

constexpr ascii::Set nameBytes(ascii::letters, ascii::digits, "_");
// A value runs to the first of these, even between quotes.
constexpr ascii::Set valueEnds(ascii::whitespace, ">");
constexpr ascii::Set quotes("'\"");
constexpr ascii::Set decimalStarts(ascii::digits, ".");
constexpr ascii::Set hexDigits(ascii::digits, "ABCDEFabcdef");

/// What stands between the first and the last quote character, of either kind; empty for nothing.
std::string_view quotedPart(std::string_view value) {
    const std::size_t first = quotes.find(value);
    std::size_t last = first;
    // `find` returns the size when no quote is left, which ends the loop. With one quote or none,
    // `first` and `last` stay equal and the result is empty.
    for (std::size_t next = first; next < value.size(); next = quotes.find(value, next + 1)) {
        last = next;
    }
    return first < last ? value.substr(first + 1, last - first - 1) : std::string_view();
}

AttributeValue typed(std::string_view value) {
    // Quotes come first, so that '5' and 'true' stay texts. With nothing between them, the value
    // falls through and keeps its quotes.
    if (const std::string_view quoted = quotedPart(value); !quoted.empty()) {
        return quoted;
    }
    if (ascii::equalIgnoringCase(value, BOOLEAN_TRUE)) {
        return true;
    }
    if (ascii::equalIgnoringCase(value, BOOLEAN_FALSE)) {
        return false;
    }
    if (const auto number = readNumber(value)) {
        return *number;
    }
    return value;
}

} // namespace

std::string Name::lowerCased() const {
    std::string name(written);
    std::ranges::transform(name, name.begin(), ascii::toLower);
    return name;
}

Attributes parseLabelHead(std::string_view label) {
    Attributes attributes;
    for (std::size_t equals = label.find('='); equals != std::string_view::npos;) {
        std::size_t begin = equals;
        while (begin > 0 && nameBytes(label[begin - 1])) {
            --begin;
        }
        // Without a name there is no value to pass over: the next "=" may stand inside it.
        const std::size_t end = begin < equals ? valueEnds.find(label, equals + 1) : equals + 1;
        // In "<a x=1 y=>", x gets the number 1, while y is left out because its value would end
        // where it begins.
        if (end > equals + 1) {
            attributes.push_back({Name{label.substr(begin, equals - begin)},
                                  typed(label.substr(equals + 1, end - equals - 1))});
        }
        // Searching on from `end` keeps an "=" within a value, as in a=b=c, from starting a pair
        // of its own.
        equals = label.find('=', end);
    }
    return attributes;
}

std::optional<AttributeValue> findAttribute(const Attributes& attributes, Name name) {
    const auto last = std::find_if(attributes.rbegin(), attributes.rend(),
                                   [&](const Attribute& each) { return each.name == name; });
    return last == attributes.rend() ? std::nullopt : std::optional(last->value);
}

void setAttribute(Attributes& attributes, Name name, const std::optional<AttributeValue>& value) {
    // All repeats go, since an earlier one left behind would hold again. The new value goes to the
    // end, wherever the old one stood.
    std::erase_if(attributes, [&](const Attribute& each) { return each.name == name; });
    if (value) {
        attributes.push_back({name, *value});
    }
}

std::optional<double> readNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // `from_chars` takes neither a plus nor "0x", so both are cut off first: "-0x1F" becomes "1F",
    // which is read as 31 and negated.
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    if (hexadecimal) {
        text.remove_prefix(2);
    }

    // `from_chars` would also take a second sign, "inf", "nan" and hexadecimal fractions.
    if (text.empty() ||
        (hexadecimal ? hexDigits.skip(text) < text.size() : !decimalStarts(text.front()))) {
        return std::nullopt;
    }
    double number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data(), end, number,
                        hexadecimal ? std::chars_format::hex : std::chars_format::general);
    // The error covers numbers out of range, such as "1e999"; the second test refuses a tail, as
    // in "12px".
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return negative ? -number : number;
}

} // namespace tarnwick::markup
