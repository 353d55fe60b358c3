// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "ui/format.h"

using namespace ampworks;

// A value gets at most seven significant digits, with a blank or minus before and a blank after.
// 1234567 fits as it stands; 12345678 needs eight digits, so it is rounded to 1.234568 and takes
// an exponent.
TEST(FormatNumber, StandardFormat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {12.5f, " 12.5 "},
        {0.42f, " .42 "},
        {-0.5f, "-.5 "},
        {0.0f, " 0 "},
        {7.72f, " 7.72 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {100.0f, " 100 "},
        {1234567.0f, " 1234567 "},
        {-1234567.0f, "-1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {10000000.0f, " 1E+07 "},
        {0.001f, " .001 "},
        {0.0001234567f, " 1.234567E-04 "},
        {0.1f, " .1 "},
        {123456.78f, " 123456.8 "},
        {9.9999999f, " 10 "},
        {-99.0f, "-99 "},
        {3e20f, " 3E+20 "},
        {1.5e-12f, " 1.5E-12 "},
        {INFINITY, " INF "},
        {-INFINITY, "-INF "},
        {NAN, " NAN "},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(FormatPicture, NumericFields) {
    struct Case {
        const char* picture;
        double value;
        const char* text;
    };
    // A % marks a value too wide for its field, whose digits are then printed in full instead of
    // being cut. The width is judged after rounding: 99.5 becomes 100, three digits for the two
    // places of ##. A dollar sign takes a place too: $$#####.## is ten wide, which $123456.00 just
    // fills and $1234567.00 exceeds.
    const Case cases[] = {
        {"####.##", 7.72f, "   7.72"},
        {"####.##", 112.28f, " 112.28"},
        {"####.##", 6.4333334f, "   6.43"},
        {"####.##", 0.0, "   0.00"},
        {"####.##", 0.5, "   0.50"},
        {"####.##", -3.5, "  -3.50"},
        {"####.##", 9999.994, "9999.99"},
        {"####.##", 9999.995, "%10000.00"},
        {"####.##", 12345.6f, "%12345.60"},
        {"##.####", 0.5, " 0.5000"},
        {".##", 0.5, ".50"},
        {"#.##", 0.125, "0.13"},   // an exact half rounds away from zero
        {"#.##", -0.125, "-.13"},  // the sign takes the free position, so no zero
        {"###", 2.5, "  3"},
        {"##", 99.5, "%100"},
        {"#######.##", 1234.5, "   1234.50"},
        {"$$#####.##", 12.5, "    $12.50"},
        {"$$#####.##", 123456.0, "$123456.00"},
        {"$$#####.##", 1234567.0, "%$1234567.00"},
        {"Total: ###.# Volts", 12.34, "Total:  12.3 Volts"},
        {"####.##", double(INFINITY), "%INF"},
        {"####.##", -double(INFINITY), "%-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatPicture(c.picture, c.value), c.text) << c.picture << " " << c.value;
}

TEST(FormatPicture, TextFieldsAndSeveralValues) {
    // The two backslashes count as places themselves, so this field is four wide.
    EXPECT_EQ(formatPicture("\\  \\", {std::string("ABCDEF")}), "ABCD");
    EXPECT_EQ(formatPicture("\\    \\|", {std::string("AB")}), "AB    |");
    // Cu is padded to three places, the picture's own blank follows, and 4.25 is an exact half
    // that rounds away from zero.
    EXPECT_EQ(formatPicture("### \\ \\ ##.#", {3.0, std::string("Cu"), 4.25}), "  3 Cu   4.3");
    // When the values run out the rest of the picture is dropped.
    EXPECT_EQ(formatPicture("## Volts ## Amps", {12.0}), "12 Volts ");
    // A backslash without a partner is plain text, which is kept even when there are no values.
    EXPECT_EQ(formatPicture("a\\b", {}), "a\\b");
}

TEST(ReadNumber, LeadingNumberPart) {
    struct Case {
        const char* text;
        float value;
    };
    // Reading stops where the number can't go on, so 1/0 gives 1, and an exponent mark without
    // digits is ignored. Text without a digit gives 0.
    const Case cases[] = {
        {"12.5", 12.5f}, {"1.2.3", 1.2f}, {"1/0", 1.0f},    {"", 0.0f},      {"-", 0.0f},  {".", 0.0f},  {" *", 0.0f},
        {"-3", -3.0f},   {"1e2", 100.0f}, {"12abc", 12.0f}, {"  42", 42.0f}, {".5", 0.5f}, {"2e", 2.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

// Pictures take halves away from zero, so 2.5 is 3 there but 2 here; the two roundings can't be
// exchanged.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(29.5f), 30);
    EXPECT_EQ(roundHalfEven(28.5f), 28);
    EXPECT_EQ(roundHalfEven(2.5f), 2);
    EXPECT_EQ(roundHalfEven(-2.5f), -2);
    EXPECT_EQ(roundHalfEven(10.51f), 11);
}
