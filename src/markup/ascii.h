#pragma once

// The syntax of markup is ASCII whatever the locale, which rules out <cctype>.

#include <algorithm>
#include <array>
#include <string_view>

namespace tarnwick::markup::ascii {

/// A set of bytes, as a predicate that costs one look-up.
class Set {
public:
    template <class... Texts>
    consteval explicit Set(Texts... members) {
        for (const std::string_view text : {std::string_view(members)...}) {
            for (const char c : text) {
                holds_[static_cast<unsigned char>(c)] = true;
            }
        }
    }

    constexpr bool operator()(char c) const { return holds_[static_cast<unsigned char>(c)]; }

    /// The first place at or after `from` whose byte is in the set, or the end of `text`.
    constexpr std::size_t find(std::string_view text, std::size_t from = 0) const {
        while (from < text.size() && !(*this)(text[from])) {
            ++from;
        }
        return from;
    }

    /// The first place at or after `from` whose byte is not in the set, or the end of `text`.
    constexpr std::size_t skip(std::string_view text, std::size_t from = 0) const {
        while (from < text.size() && (*this)(text[from])) {
            ++from;
        }
        return from;
    }

private:
    std::array<bool, 256> holds_{};
};

inline constexpr std::string_view digits = "0123456789";
inline constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view whitespace = " \t\n\v\f\r";

constexpr char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](char x, char y) { return x == y || toLower(x) == toLower(y); });
}

} // namespace tarnwick::markup::ascii
