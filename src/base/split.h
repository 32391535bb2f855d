#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace tarnwick {

/// Views of the pieces between the separators, the empty ones too, so there is at least one.
/// Throws if the separator is empty.
inline std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    if (separator.empty()) {
        throw std::invalid_argument("the separator is empty");
    }
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

} // namespace tarnwick
