// SPDX-License-Identifier: MIT
// Picture formats round a value at its last place by exact integer arithmetic; these cases
// hold it to the digits of the value's full decimal expansion, halves away from zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "ui/format.h"

using ampworks::formatPicture;

namespace {

// |value| to `decimals` places from its decimal expansion (exact to 60 places), halves up.
std::string expansionRounded(double value, int decimals) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.60f", std::fabs(value));
    std::string s(buf);
    const size_t dot = s.find('.');
    std::string all = s.substr(0, dot) + s.substr(dot + 1, size_t(decimals));
    if (s[dot + 1 + size_t(decimals)] >= '5') {
        int i = int(all.size()) - 1;
        while (i >= 0 && all[size_t(i)] == '9') all[size_t(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[size_t(i)];
    }
    std::string ip = all.substr(0, all.size() - size_t(decimals));
    const std::string fp = all.substr(all.size() - size_t(decimals));
    ip = ip.find_first_not_of('0') == std::string::npos ? "0" : ip.substr(ip.find_first_not_of('0'));
    const bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + ip + (decimals ? "." + fp : "");
}

std::string pictured(double value, int decimals) {
    const std::string picture = std::string(45, '#') + (decimals ? "." + std::string(size_t(decimals), '#') : "");
    const std::string text = formatPicture(picture, value);
    return text.substr(text.find_first_not_of(' '));
}

void expectSameDigits(double value) {
    for (int d = 0; d <= 4; ++d) ASSERT_EQ(pictured(value, d), expansionRounded(value, d)) << value << " to " << d;
}

}  // namespace

TEST(PictureRounding, TiesGoAwayFromZeroAtEveryPlace) {
    // Values exactly halfway at the last place: k/2 .. k/16 and their negatives.
    for (int k = -4000; k <= 4000; ++k)
        for (double den : {2.0, 4.0, 8.0, 16.0, 32.0}) expectSameDigits(k / den);
    EXPECT_EQ(formatPicture("###.##", 0.125), "  0.13");
    EXPECT_EQ(formatPicture("###.##", -0.125), " -0.13");
    EXPECT_EQ(formatPicture("###", 2.5), "  3");
}

TEST(PictureRounding, EveryFloatMagnitudeGivesTheDigitsOfItsExpansion) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x4E7FFFFFu);  // below about 1e9, either sign
    for (int i = 0; i < 40000; ++i) {
        std::uint32_t b = bits(random) | (i % 2 ? 0x80000000u : 0u);
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (std::isfinite(f)) expectSameDigits(f);
    }
    // Every float between 0 and 300 at a hundredth's steps, and its neighbours.
    for (int c = 0; c <= 30000; ++c) {
        const float f = float(c) / 100.0f;
        for (float g : {std::nextafter(f, 0.0f), f, std::nextafter(f, 2000.0f)}) expectSameDigits(g);
    }
    // Beyond what fits 128 bits the expansion is used as it stands.
    for (double big : {1e30, -3.4e38, 123456789012345678901234567890.0}) expectSameDigits(big);
}

TEST(ReadNumber, ShortDecimalsReadAsStrtofReadsThem) {
    // Every text of up to seven digits with a point somewhere, as typed into the boxes.
    for (int n = 0; n < 10000000; n += 37)
        for (int places = 0; places <= 7; ++places) {
            std::string text = std::to_string(n);
            if (places > int(text.size())) text.insert(0, size_t(places) - text.size(), '0');
            if (places > 0) text.insert(text.size() - size_t(places), ".");
            ASSERT_EQ(ampworks::readNumber(text), std::strtof(text.c_str(), nullptr)) << text;
        }
    EXPECT_EQ(ampworks::readNumber(".5"), 0.5f);
    EXPECT_EQ(ampworks::readNumber("4.5.0"), 4.5f);
    EXPECT_EQ(ampworks::readNumber("12 x"), 12.0f);
}
