#include "services/url.h"

#include <fmt/core.h>

namespace tarnwick::services {
namespace {

std::string encode(std::string_view text, std::string_view alsoEncoded) {
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F || alsoEncoded.find(c) != std::string_view::npos) {
            encoded += fmt::format("%{:02X}", byte);
        } else {
            encoded += c;
        }
    }
    return encoded;
}

} // namespace

std::string encodePath(std::string_view path) {
    return encode(path, R"("#%<>?[\]^`{|})");
}

std::string encodeStrayBytes(std::string_view url) {
    return encode(url, "");
}

} // namespace tarnwick::services
