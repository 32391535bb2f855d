#include "markup/attributes.h"

#include "markup/ascii.h"

#include <algorithm>
#include <charconv>

namespace tarnwick::markup {
namespace {

bool isInName(char c) {
    return ascii::isLetterOrDigit(c) || c == '_';
}

bool isInValue(char c) {
    return !ascii::isWhitespace(c) && c != '>';
}

/// What stands between the first and the last quote character, of either kind; empty for nothing.
std::string_view quotedPart(std::string_view value) {
    const auto isQuote = [](char c) { return c == '\'' || c == '"'; };
    const auto* const first = std::find_if(value.begin(), value.end(), isQuote);
    if (first == value.end()) {
        return {};
    }
    const auto* const last = std::find_if(value.rbegin(), value.rend(), isQuote).base() - 1;
    return first == last ? std::string_view() : std::string_view(first + 1, last);
}

AttributeValue typed(std::string_view value) {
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

Attributes parseLabelHead(std::string_view label) {
    Attributes attributes;
    for (std::size_t equals = label.find('='); equals != std::string_view::npos;) {
        std::size_t begin = equals;
        while (begin > 0 && isInName(label[begin - 1])) {
            --begin;
        }
        // Without a name there is no value to pass over: the next "=" may stand inside it.
        std::size_t end = equals + 1;
        while (begin < equals && end < label.size() && isInValue(label[end])) {
            ++end;
        }
        if (end > equals + 1) {
            attributes.push_back({ascii::lowerCased(label.substr(begin, equals - begin)),
                                  typed(label.substr(equals + 1, end - equals - 1))});
        }
        equals = label.find('=', end);
    }
    return attributes;
}

std::optional<AttributeValue> findAttribute(const Attributes& attributes, std::string_view name) {
    const auto last = std::find_if(attributes.rbegin(), attributes.rend(),
                                   [&](const Attribute& each) { return each.name == name; });
    return last == attributes.rend() ? std::nullopt : std::optional(last->value);
}

void setAttribute(Attributes& attributes, std::string_view name,
                  const std::optional<AttributeValue>& value) {
    std::erase_if(attributes, [&](const Attribute& each) { return each.name == name; });
    if (value) {
        attributes.push_back({std::string(name), *value});
    }
}

std::optional<double> readNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    if (hexadecimal) {
        text.remove_prefix(2);
    }

    // `from_chars` would also take a second sign, "inf", "nan" and hexadecimal fractions.
    if (text.empty() || (hexadecimal ? !std::ranges::all_of(text, ascii::isHexDigit)
                                     : !ascii::isDigit(text.front()) && text.front() != '.')) {
        return std::nullopt;
    }
    double number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data(), end, number,
                        hexadecimal ? std::chars_format::hex : std::chars_format::general);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return negative ? -number : number;
}

} // namespace tarnwick::markup
