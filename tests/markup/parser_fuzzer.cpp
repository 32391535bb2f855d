// The libFuzzer target that `./dev fuzz` runs: any bytes, against what parser.h promises.

#include "base/console.h"
#include "markup/parser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarnwick::markup {
namespace {

void require(bool holds, std::string_view promise) {
    if (!holds) {
        printLine(fmt::format("broken promise: {}", promise));
        std::abort();
    }
}

bool liesIn(std::string_view text, std::string_view part) {
    return std::less_equal()(text.data(), part.data()) &&
           std::less_equal()(part.data() + part.size(), text.data() + text.size());
}

/// Returns a lower bound of what the record counts against the budget.
std::size_t check(std::string_view text, const Record& record) {
    require(record.content.empty() || liesIn(text, record.content), "content is from the text");
    // Not the label's name: in "<A=1>" the same bytes name an attribute too.
    std::size_t size = record.content.size();
    for (const auto& [name, value] : record.attributes) {
        require(!name.written.empty(), "an attribute has a name");
        if (const auto* number = std::get_if<double>(&value)) {
            require(std::isfinite(*number), "a number is finite");
        } else if (const auto* words = std::get_if<std::string_view>(&value)) {
            require(!words->empty() && liesIn(text, *words), "a value is from the text");
            // A link's "url" is its head's "value" over again.
            size += name == Name{"url"} ? 0 : words->size();
        }
        size += name.written.size();
    }
    return size;
}

void check(std::string_view text) {
    std::size_t printed = 0;
    const auto records = parse(text, [&](std::string_view line) {
        require(line.starts_with("labelparser # error: ") && line.find('\n') == line.npos,
                "an error is one line of the usual form");
        printed += line.size();
    });
    require(printed <= 200 + 100 * text.size(), "error lines are linear in the text");

    std::size_t size = 0;
    for (const Record& record : records) {
        size += check(text, record);
    }
    require(size <= recordBudget(text.size()), "the records keep to their budget");
}

} // namespace
} // namespace tarnwick::markup

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarnwick::markup::check({reinterpret_cast<const char*>(data), size});
    return 0;
}
