#pragma once

#include <string>
#include <string_view>

namespace tarnwick::services {

/// A relative file path as the end of a URL: "a b/#1.lua" gives "a%20b/%231.lua".
std::string encodePath(std::string_view path);

/// Encodes only what no URL may hold (blanks, control characters, bytes beyond ASCII), so a URL
/// that is already encoded stays as it is.
std::string encodeStrayBytes(std::string_view url);

} // namespace tarnwick::services
