/*
 * Writes whole lines to standard output, and makes outside text fit to stand in one.
 */
#include "base/console.h"

#include <cstdio>

namespace tarnwick {

void printLine(std::string_view text) {
    const std::string line = std::string(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

std::string printable(std::string_view text) {
    constexpr std::size_t longest = 1000;
    std::string result;
    for (const char c : text.substr(0, longest)) {
        const auto byte = static_cast<unsigned char>(c);
        // A newline becomes \x0A, while bytes from 0x80 up pass unchanged, so that UTF-8 letters
        // stay readable.
        if (byte < ' ' || byte == 0x7F) {
            result += fmt::format("\\x{:02X}", byte);
        } else {
            result += c;
        }
    }
    return text.size() > longest ? result + "..." : result;
}

} // namespace tarnwick
