/*
 * Checks that formatNumber pads 12.5 with one space each side.
 */
#include <gtest/gtest.h>

#include "ui/format.h"

using namespace ampworks;

TEST(FormatNumber, Smoke) { EXPECT_EQ(formatNumber(12.5f), " 12.5 "); }
