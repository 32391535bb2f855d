#pragma once

// The syntax of markup is ASCII whatever the locale, which rules out <cctype>.

#include <algorithm>
#include <string>
#include <string_view>

namespace tarnwick::markup::ascii {

constexpr char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isHexDigit(char c) {
    return isDigit(c) || (toLower(c) >= 'a' && toLower(c) <= 'f');
}

constexpr bool isLetterOrDigit(char c) {
    return isDigit(c) || (toLower(c) >= 'a' && toLower(c) <= 'z');
}

constexpr bool isWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline std::string lowerCased(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), toLower);
    return result;
}

inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return toLower(x) == toLower(y); });
}

} // namespace tarnwick::markup::ascii
