/*
 * Checks which texts count as a number in markup, and with what value, and which are left as text.
 */
#include "markup/attributes.h"

#include <gtest/gtest.h>

namespace tarnwick::markup {
namespace {

TEST(ReadNumber, TakesTheLanguagesFormsAndNoOthers) {
    const std::vector<std::pair<const char*, double>> numbers{
        {"007", 7},       {"+5", 5},
        {"-12.5", -12.5}, {".5", 0.5},
        {"5.", 5},        {"25E-2", .25},
        {"00E000", 0},    {"0x1e3", 0x1E3},
        {"-0X1F", -31},   {"0x10000000000000000", 0x1p64},
    };
    for (const auto& [text, number] : numbers) {
        EXPECT_EQ(readNumber(text), number) << text;
    }
    // The whole text has to be a number, blanks included, so a colour such as 00FF00 stays text.
    // Values too large or too small for a double are refused, not rounded.
    for (const char* text : {"", "-", ".", "+-1", "1e", "e1", "1.2.3", " 1", "1 ", "00FF00", "0x",
                             "0x-1", "0x1.8", "0x1p3", "inf", "nan", "1e999", "1e-999"}) {
        EXPECT_EQ(readNumber(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace tarnwick::markup
