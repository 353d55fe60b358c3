// SPDX-License-Identifier: MIT
// The cell writer's planner without the writer: capability sets and a frame's changes in,
// the bytes of the cheapest plan out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cell_plan.h"
#include "console/cp437.h"

// Last: its macros would clash with names in the headers above.
#include "console/curses.h"

namespace ampworks {
namespace {

// Gives the variadic tiparm a plain signature of two ints, so that its address can be handed to
// ParameterString and CostModel. The result points into storage that tiparm owns and reuses, so a
// caller has to copy it before formatting again.
const char* terminfoFormat(const char* capability, int a, int b) { return tiparm(capability, a, b); }

TerminalCapabilities xterm16() {
    TerminalCapabilities c;
    // %i adds one to both parameters, so cup is given places counted from 0: row 3 and column 39
    // come out as 4;40. hpa and vpa work alike, while the relative moves take a count and so have
    // no %i.
    c.cup = "\033[%i%p1%d;%p2%dH";
    c.ech = "\033[%p1%dX";
    c.sgr0 = "\033(B\033[m";
    // A digit after the 3 is a valid colour code for 0 to 7 alone, so cases built on this set have
    // to keep to the eight dark colours.
    c.setaf = "\033[3%p1%dm";
    c.setab = "\033[4%p1%dm";
    c.bold = "\033[1m";
    c.blink = "\033[5m";
    c.rev = "\033[7m";
    c.smam = "\033[?7h";
    c.rmam = "\033[?7l";
    c.cr = "\r";
    c.cuf = "\033[%p1%dC";
    c.cub = "\033[%p1%dD";
    c.cuu = "\033[%p1%dA";
    c.cud = "\033[%p1%dB";
    c.cuf1 = "\033[C";
    c.cub1 = "\b";
    c.cuu1 = "\033[A";
    c.hpa = "\033[%i%p1%dG";
    c.vpa = "\033[%i%p1%dd";
    c.bce = true;
    return c;
}

std::array<char32_t, 256> unicodeGlyphs() {
    std::array<char32_t, 256> g{};
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end.
    for (int c = 0; c < 256; ++c) g[size_t(c)] = cp437ToUnicode(std::uint8_t(c));
    return g;
}

// Formatted here where a capability is text around its parameters, by terminfo otherwise:
// the same bytes either way.
TEST(CellPlan, CapabilitiesFormatAsTerminfoDoes) {
    const char* capabilities[] = {
        "\033[%i%p1%d;%p2%dH",      // xterm's cup
        "\033[%i%p1%d;%p2%dH$<5>",  // vt100's, with a delay, which is left out
        "\033[%i%p1%d;%p2%dr",      // csr
        "\033[%p1%dX",              // ech
        "\033[%i%p1%dG",            // hpa
        "\033[%p2%d;%p1%dx%%",      // the parameters the other way round, a percent sign
        "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",  // xterm-256color's setaf
        "\033&a%p2%dc%p1%dY",                                                 // hp's cup, no %i
        "\033=%p1%' '%+%c%p2%' '%+%c",  // adm3a's cup, characters: for terminfo alone
    };
    for (const char* cap : capabilities)
        for (const auto& [a, b] : std::vector<std::pair<int, int>>{{0, 0}, {4, 11}, {23, 79}, {99, 7}, {255, 0}}) {
            const char* want = tiparm(cap, a, b);
            // Copied at once: the ParameterString below may format through tiparm too, which would
            // overwrite the text that want points to.
            std::string expected = want ? want : "";
            // tiparm passes a delay mark through as text, so the expected string is cut there:
            // ESC[1;1H$<5> becomes ESC[1;1H.
            if (const auto delay = expected.find("$<"); delay != std::string::npos) expected.erase(delay);
            EXPECT_EQ(ParameterString(cap, terminfoFormat)(a, b), expected)
                << testing::PrintToString(cap) << a << "," << b;
        }
    EXPECT_EQ(ParameterString("", terminfoFormat)(1, 2), "");
}

// One frame's change, planned from a known terminal state: the bytes the plan sends.
TEST(CellPlan, TheCheapestBytesForAFramesChanges) {
    TerminalCapabilities cupOnly = xterm16(), noEch = xterm16(), noBce = xterm16(), lastCellScrolls = xterm16(),
                         lastCellStuck = xterm16();
    // With these emptied, cup is the one way left to move the cursor, so the plan cannot choose a
    // shorter relative move.
    for (std::string* cap : {&cupOnly.cr, &cupOnly.cuf, &cupOnly.cub, &cupOnly.cuu, &cupOnly.cud, &cupOnly.cuf1,
                             &cupOnly.cub1, &cupOnly.cuu1, &cupOnly.hpa, &cupOnly.vpa})
        cap->clear();
    noEch.ech.clear();
    noBce.bce = false;
    // Both sets scroll when the last cell is written; the second also loses rmam and smam, so it
    // has no way to hold the screen still and the cell has to be left out.
    lastCellScrolls.lastCellScrolls = lastCellStuck.lastCellScrolls = true;
    lastCellStuck.rmam.clear();
    lastCellStuck.smam.clear();

    // DOS and curses swap the red and blue bits: DOS blue is 1 and curses blue is 4, while 7 is
    // the same in both.
    const Pen greyOnBlue{.fore = 7, .back = 4};  // curses colours of DOS 7 on 1
    struct Case {
        const char* what;
        TerminalCapabilities caps;
        // The pen, whether it is known, then the cursor's row and column counted from 0, with -1
        // for unknown. Screen counts from 1, so a start of 3, 9 is the cell at row 4, column 10,
        // two cells short of column 12.
        TerminalState start;
        void (*paint)(Screen&);
        std::string bytes;
    };
    const Case cases[] = {
        {"two cells on: the blanks between written again",
         xterm16(),
         {greyOnBlue, true, 3, 9},
         [](Screen& s) { s.put(4, 12, 'x', makeAttr(7, 1)); },
         "  x"},
        {"a pen unknown: a move on, then a reset and the colours in one sequence",
         xterm16(),
         {{}, false, 3, 9},
         [](Screen& s) { s.put(4, 12, 'x', makeAttr(7, 1)); },
         "\033[2C\033(B\033[0;37;44mx"},
        {"a cursor unknown, and cup alone to move",
         cupOnly,
         {greyOnBlue, true, -1, -1},
         [](Screen& s) { s.put(4, 40, 'x', makeAttr(7, 1)); },
         "\033[4;40Hx"},
        {"up a row in the same column",
         xterm16(),
         {greyOnBlue, true, 9, 39},
         [](Screen& s) { s.put(9, 40, 'x', makeAttr(7, 1)); },
         "\033[Ax"},
        {"blanks in a new colour erased",
         xterm16(),
         {greyOnBlue, true, -1, -1},
         [](Screen& s) {
             // Setting the colours takes 8 bytes and the erase 5, against 20 for the blanks alone.
             // The colours go first because the erased cells take the background the pen has at
             // that moment.
             for (int c = 20; c < 40; ++c) s.put(10, c, ' ', makeAttr(0, 7));
         },
         "\033[10;20H\033[30;47m\033[20X"},
        {"no ech: written, in the reverse twin, one colour shorter",
         noEch,
         {greyOnBlue, true, -1, -1},
         [](Screen& s) {
             // Reversed, the grey foreground already in the pen shows as the background, so only
             // black has to be set: 7;40 is one byte shorter than 30;47. An erase could not use
             // this, as it fills with the pen's unreversed background.
             for (int c = 20; c < 40; ++c) s.put(10, c, ' ', makeAttr(0, 7));
         },
         "\033[10;20H\033[7;40m" + std::string(20, ' ')},
        {"no bce: an erase would not take the colour",
         noBce,
         {greyOnBlue, true, -1, -1},
         [](Screen& s) {
             for (int c = 20; c < 40; ++c) s.put(10, c, ' ', makeAttr(0, 7));
         },
         "\033[10;20H\033[7;40m" + std::string(20, ' ')},
        {"the last cell, auto margins switched off around it",
         lastCellScrolls,
         {greyOnBlue, true, -1, -1},
         [](Screen& s) { s.put(25, 80, 'x', makeAttr(7, 1)); },
         "\033[25;80H\033[?7lx\033[?7h"},
        {"the last cell left out where it would scroll the screen",
         lastCellStuck,
         {greyOnBlue, true, -1, -1},
         [](Screen& s) { s.put(25, 80, 'x', makeAttr(7, 1)); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CostModel model(c.caps, ColourDepth::sixteen, unicodeGlyphs(), Palette::terminal, terminfoFormat);
        const Placement place;
        Screen shown;
        // This screen is what the terminal is taken to show: blanks in grey on blue, the same
        // colours as greyOnBlue. The next screen starts as its copy, so the cells that paint
        // touches are the whole difference.
        shown.colour(7, 1);
        shown.clear();
        Screen next = shown;
        c.paint(next);
        // All false, so no row is in doubt and unchanged cells need no bytes. The extra element is
        // there because rows count from 1.
        const std::array<bool, screenRows + 1> unknownRows{};
        const KnownCells known{&shown, &unknownRows};
        const std::vector<Piece> pieces = framePieces(model, place, next, known);
        const std::vector<Step> steps = planFrame(model, place, pieces, c.start, next, known, -1, -1);
        EXPECT_EQ(drawSteps(model, place, pieces, steps, c.start, next, known).bytes, c.bytes);
    }
}

// Nothing known: every cell is in a piece, runs of one attribute together, blanks apart
// where they may be erased; the plan draws each piece once.
TEST(CellPlan, PiecesOfAFrameOnANewTerminal) {
    const CostModel model(xterm16(), ColourDepth::sixteen, unicodeGlyphs(), Palette::terminal, terminfoFormat);
    Screen s;
    s.colour(7, 1);
    s.clear();
    s.printAt(1, 1, "ab");
    s.put(1, 3, 'c', makeAttr(0, 7));
    const Placement place;
    const std::vector<Piece> pieces = framePieces(model, place, s, {});
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], (Piece{.row = 1, .col = 1, .len = 2, .attr = makeAttr(7, 1), .bytes = 2}));
    EXPECT_EQ(pieces[1], (Piece{.row = 1, .col = 3, .len = 1, .attr = makeAttr(0, 7), .bytes = 1}));
    // Columns 4 to 80 make 77 blanks: 77 bytes if written, and all 77 open to erasing, which is
    // why the run is a piece of its own.
    EXPECT_EQ(pieces[2], (Piece{.row = 1, .col = 4, .len = 77, .attr = makeAttr(7, 1), .bytes = 77, .erase = 77}));
    // Row 1 splits into three pieces and the other 24 rows are one each: 3 + 24 = 27.
    EXPECT_EQ(pieces.size(), 25u + 2u);
    const TerminalState start{.row = 0, .col = 0};
    const std::vector<Step> steps = planFrame(model, place, pieces, start, s, {}, -1, -1);
    const DrawnSteps drawn = drawSteps(model, place, pieces, steps, start, s, {});
    // rfind from position 0 tests the start alone. The cursor already stands on the first cell, so
    // no move comes before the reset and colours that an unknown pen needs.
    EXPECT_EQ(drawn.bytes.rfind("\033(B\033[0;37;44mab", 0), 0u) << testing::PrintToString(drawn.bytes);
    EXPECT_EQ(steps.size(), pieces.size());
    EXPECT_TRUE(drawn.end.penKnown);
}

}  // namespace
}  // namespace ampworks
