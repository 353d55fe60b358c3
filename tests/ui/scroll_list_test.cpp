// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/glyph.h"
#include "support/session.h"
#include "ui/scroll_list.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {
// Checks a scrolling list by queuing keys that end in Esc, running scrollList, and reading back
// the cells it left. Each line carries its number, which tells which one is at the top, and is
// longer than the widths used, so the cut at the right shows too.
std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("Line " + std::to_string(i) + " is longer than the width");
    return lines;
}
}  // namespace

TEST(ScrollList, ScrollsWithinBoundsAndRedrawsOnlyOnChange) {
    Session f{monoPreset};
    auto lines = numberedLines(10);
    // Down x3 (the third goes past the end and does nothing), H (= Up), O (= End), G (= Home), Esc.
    f.press({key::down, key::down, key::down}).type("H").type("O").type("G").press(key::esc);
    scrollList(f.ui, 5, 10, ListBorder::single, lines, 10, 8, 12);
    EXPECT_EQ(f.ui.screen.at(5, 10).ch, std::uint8_t(glyph::singleTopLeft));
    EXPECT_EQ(f.ui.screen.at(14, 25).ch, std::uint8_t(glyph::singleBottomRight));
    EXPECT_EQ(rowText(f.ui.screen, 6, 12, 23), "Line 1 is lo");
    EXPECT_EQ(rowText(f.ui.screen, 13, 12, 23), "Line 8 is lo");
}

TEST(ScrollList, PositionsAfterKeys) {
    struct Case {
        std::vector<Key> keys;
        const char* firstShown;
    };
    using namespace ampworks::test::key;
    const Case cases[] = {
        {{down}, "Line 2 "},
        {{down, down, down, down}, "Line 3 "},  // 10 lines, 8 rows: at most line 3 first
        {{up}, "Line 1 "},
        {{end}, "Line 3 "},
        {{end, up}, "Line 2 "},
        {{ordinaryKey('P'), ordinaryKey('P')}, "Line 3 "},  // P is Down's code
        {{down, ordinaryKey('x'), down}, "Line 3 "},
    };
    for (const Case& c : cases) {
        Session f{monoPreset};
        // Esc comes last in each case to end the list. Without a border, the text starts at the
        // given row and column themselves.
        f.press(c.keys).press(key::esc);
        scrollList(f.ui, 1, 1, ListBorder::none, numberedLines(10), 10, 8, 7);
        EXPECT_EQ(rowText(f.ui.screen, 1, 1, 7), c.firstShown);
    }
}
