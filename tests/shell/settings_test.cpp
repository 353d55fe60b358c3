// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "shell/settings.h"

using namespace ampworks;

TEST(Settings, ContentsThatLoad) {
    struct Case {
        const char* contents;
        ColourScheme scheme;
    };
    // Commas, blanks and line breaks all separate values, alone or mixed. The byte order mark is a
    // literal of its own because a hex escape takes in every hex digit after it, so a 7 directly
    // behind \xBF would become part of the escape.
    const Case cases[] = {
        {"7,1,0,7,4,8,15,0,12\r\n", colourPreset},
        {"7,0,0,7,15,8,7,0,15\r\n", monoPreset},
        {"7, 1, 0, 7, 4, 8, 15, 0, 12", colourPreset},
        {"7\n1\n0\n7\n4\n8\n15\n0\n12\n", colourPreset},
        {"  7 1 0 7 4 8 15 0 12  \r\n\r\n", colourPreset},
        {"15,7,15,0,0,0,0,7,0", ColourScheme{15, 7, 15, 0, 0, 0, 0, 7, 0}},
        // Only the first nine values are read.
        {"7,1,0,7,4,8,15,0,12,3", colourPreset},
        {"7,1,0,7,4,8,15,0,12\r\n7,0,0,7,15,8,7,0,15\r\n", colourPreset},
        {"7,1,0,7,4,8,15,0,12\r\nsaved by hand\r\n", colourPreset},
        // Saved by an editor that starts UTF-8 with a byte order mark.
        {"\xEF\xBB\xBF"
         "7,1,0,7,4,8,15,0,12\r\n",
         colourPreset},
        {"\xEF\xBB\xBF"
         "7 0 0 7 15 8 7 0 15",
         monoPreset},
    };
    for (const Case& c : cases) {
        auto s = parseSettings(c.contents);
        ASSERT_TRUE(s.has_value()) << c.contents;
        EXPECT_EQ(*s, c.scheme) << c.contents;
    }
}

TEST(Settings, ContentsThatAreRefused) {
    // One bad value refuses the whole text; no partly filled scheme comes back. The twenty-digit
    // number does not fit in 64 bits, so it must be refused and not wrapped into range.
    const char* cases[] = {
        "",
        "7,1,0,7,4,8,15,0",  // eight values
        "7,1,0,7,4,8,15,0,x",
        "7,9,0,7,4,8,15,0,12",   // background above 7
        "16,1,0,7,4,8,15,0,12",  // foreground above 15
        "-1,1,0,7,4,8,15,0,12",
        "7.5,1,0,7,4,8,15,0,12",
        "7;1;0;7;4;8;15;0;12",
        "99999999999999999999,1,0,7,4,8,15,0,12",
        "\x01\x02\xff",
        // A byte order mark counts only once and only at the start.
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "7,1,0,7,4,8,15,0,12",
        "7,\xEF\xBB\xBF"
        "1,0,7,4,8,15,0,12",
        "\xEF\xBB"
        "7,1,0,7,4,8,15,0,12",
        "\xEF\xBB\xBF",
    };
    for (const char* c : cases) EXPECT_FALSE(parseSettings(c).has_value()) << c;
}
