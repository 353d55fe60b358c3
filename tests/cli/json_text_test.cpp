// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "cli/json_text.h"

using namespace ampworks::cli;

namespace {

// Significant digits of a decimal text ("0.0450" has three).
int significant(const std::string& text) {
    // Digits are taken only from before an exponent; without an 'e', find gives npos and substr
    // keeps the whole text.
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    digits = digits.substr(first);
    // Trailing zeros are dropped only after a point or exponent: "1.50" counts 2, while "1500"
    // counts 4.
    if (text.find('.') != std::string::npos || text.find('e') != std::string::npos)
        digits.erase(digits.find_last_not_of('0') + 1);
    return int(digits.size());
}

// The fewest significant digits that read back, found by trying each precision.
int fewest(float f) {
    char text[48];
    // The loop has no upper limit. Nine digits are enough for any finite float, but a NaN never
    // equals itself and would loop for ever, so callers must pass finite values.
    for (int d = 1;; ++d) {
        std::snprintf(text, sizeof text, "%.*g", d, double(f));
        if (std::strtof(text, nullptr) == f) return d;
    }
}

}  // namespace

TEST(JsonText, FloatsAsTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.4071f, "0.4071"},
        {27.14f, "27.14"},
        {60.75f, "60.75"},
        {7.72f, "7.72"},
        {-0.125f, "-0.125"},
        {1e-5f, "0.00001"},
        {100.0f, "100"},
        {-0.0f, "0"},
        {16777215.5f, "16777216"},
        // Two shortest decimals as near: the one further from zero, odd or even.
        {273.578125f, "273.57813"},
        {4409.96875f, "4409.9688"},
        {-3969.96875f, "-3969.9688"},
        {0.5f, "0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortestFloatText(c.value), c.text) << c.value;
    EXPECT_EQ(shortestFloatText(std::nanf("")), "null");
    EXPECT_EQ(shortestFloatText(INFINITY), "null");

    std::mt19937 random(11);
    // Drawing whole bit patterns reaches both signs, tiny subnormals and huge values alike, which
    // a range of values would hardly do.
    std::uniform_int_distribution<std::uint32_t> bits(0, 0xFFFFFFFFu);
    for (int i = 0; i < 300000; ++i) {
        const std::uint32_t b = bits(random);
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string text = shortestFloatText(f);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
        // Whole numbers are exempt because they are written out in full: "100" counts three digits
        // where fewest finds one.
        if (f != std::trunc(f)) { ASSERT_LE(significant(text), fewest(f)) << text << " for " << f; }
    }
}

TEST(JsonText, StringsEscapedAndNeverInvalidUtf8) {
    EXPECT_EQ(jsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
    // The literal is split because a hex escape takes every hex digit that follows, and C is one.
    EXPECT_EQ(jsonString("26-30\xC2\xB0"
                         "C"),
              "\"26-30\xC2\xB0"
              "C\"");
    // Each bad byte becomes its own U+FFFD: 0xFF can start nothing, and 0xC2 lacks its second
    // byte.
    EXPECT_EQ(jsonString("\xFF\xC2"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(jsonString("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");  // a surrogate
}
