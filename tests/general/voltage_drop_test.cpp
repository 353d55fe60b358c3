// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "general/voltage_drop.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/format.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

TEST(VoltageDrop, WorkedExamples) {
    struct Case {
        const char* name;
        VoltageDropInput in;
        const char *drop, *atLoad, *percent;  // as printed in "####.##"
    };
    const Case cases[] = {
        {"12 AWG copper", {100, 120, 20, 1.93f}, "   7.72", " 112.28", "   6.43"},
        {"12 AWG aluminium", {100, 120, 20, 3.18f}, "  12.72", " 107.28", "  10.60"},
        {"no length", {0, 120, 20, 1.93f}, "   0.00", " 120.00", "   0.00"},
        {"no current", {100, 277, 0, 1.93f}, "   0.00", " 277.00", "   0.00"},
        {"8 AWG copper", {150, 208, 40, 0.764f}, "   9.17", " 198.83", "   4.41"},
        // 5.025 and 234.975 lie just above the half in single precision, just below it in double
        {"1/0 aluminium", {250, 240, 50, 0.201f}, "   5.03", " 234.98", "   2.09"},
        {"too long for the picture", {999, 12, 999, 7.77f}, "%15508.94", "%-15496.94", "%129241.13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VoltageDropResult r = computeVoltageDrop(c.in);
        EXPECT_EQ(formatPicture("####.##", r.drop), c.drop);
        EXPECT_EQ(formatPicture("####.##", r.voltsAtLoad), c.atLoad);
        EXPECT_EQ(formatPicture("####.##", r.percentDrop), c.percent);
    }
    const VoltageDropResult r = computeVoltageDrop({100, 120, 20, 1.93f});
    EXPECT_FLOAT_EQ(r.drop, 7.72f);
    EXPECT_FLOAT_EQ(r.voltsAtLoad, 112.28f);
    EXPECT_FLOAT_EQ(r.percentDrop, 6.4333334f);
}

TEST(VoltageDropForm, ParseTakesTheFormsTexts) {
    using F = VoltageDropField;
    struct Case {
        const char *length, *volts, *amps, *size, *material;
        bool accepted;
        float ohms;
    };
    const Case cases[] = {
        {"100", "120", "20", "12", "c", true, 1.93f},
        {"100", "120", "20", "12", "A", true, 3.18f},
        {"250", "240", "30", "1/0", "a", true, 0.201f},
        {"5", "12", "1", "2000", "C", true, 0.00643f},
        {"100", "120", "20", "13", "C", false, 0},  // no such size
        {"100", "120", "20", "1/0 ", "C", false, 0},
        {"100", "120", "20", "12", "", false, 0},  // a field still empty
        {"", "120", "20", "12", "C", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + "/" + c.material);
        Form form = voltageDropForm();
        const char* texts[] = {c.length, c.volts, c.amps, c.size, c.material};
        for (int i = 1; i <= 5; ++i) { form.field(i).text = texts[i - 1]; }
        const auto in = parseVoltageDrop(form);
        ASSERT_EQ(in.has_value(), c.accepted);
        if (!in) continue;
        EXPECT_FLOAT_EQ(in->ohmsPer1000Feet, c.ohms);
        EXPECT_FLOAT_EQ(in->lengthFeet, form.field(F::length).value());
        EXPECT_FLOAT_EQ(in->sourceVolts, form.field(F::volts).value());
        EXPECT_FLOAT_EQ(in->loadAmperes, form.field(F::amps).value());
    }
}

TEST(VoltageDropForm, SizeChoicesAreTheThirtyWireSizes) {
    const Form form = voltageDropForm();
    EXPECT_EQ(form.field(VoltageDropField::size).choices,
              "18\\16\\14\\12\\10\\8\\6\\4\\3\\2\\1\\1/0\\2/0\\3/0\\4/0\\250\\300\\350\\400\\500\\600\\700\\750\\"
              "800\\900\\1000\\1250\\1500\\1750\\2000\\");
}

TEST(VoltageDropScreen, CopperRunShowsFrameFormAndResults) {
    Session t;
    t.entry("100").entry("120").entry("20").entry("12").entry("c");
    EXPECT_FALSE(t.run(runVoltageDrop));
    const Screen& s = t.shown();
    EXPECT_EQ(t.beeps(), 0);
    EXPECT_TRUE(test::matchesGolden("voltage_drop_copper", s));

    // frame with dividers on rows 3 and 23, the title centred from column 29 in bright white
    EXPECT_EQ(s.at(1, 1).ch, 0xC9);
    EXPECT_EQ(s.at(3, 1).ch, 0xCC);
    EXPECT_EQ(s.at(23, 80).ch, 0xB9);
    EXPECT_EQ(t.text(2, 29, 23), "VOLTAGE DROP CALCULATOR");
    EXPECT_EQ(t.attr(2, 29), 0x0F);
    EXPECT_EQ(s.at(2, 28).ch, ' ');
    // hint: up, two blanks, down, two blanks, "To Move,", seven blanks, "ESC To Quit" from column 24
    EXPECT_EQ(t.text(24, 23, 34), std::string(" \x18  \x19  To Move,       ESC To Quit "));
    EXPECT_EQ(t.attr(24, 24), 0x07);
    // the result box and its labels
    EXPECT_EQ(s.at(18, 20).ch, 0xC9);
    EXPECT_EQ(s.at(22, 60).ch, 0xBC);
    EXPECT_EQ(s.at(18, 21).ch, 0xCD);
    EXPECT_EQ(s.at(20, 20).ch, 0xBA);
    EXPECT_EQ(t.text(19, 21, 22), " Voltage Drop ..... : ");
    EXPECT_EQ(t.text(20, 21, 22), " Volts at Load .... : ");
    EXPECT_EQ(t.text(21, 21, 22), " Percent Drop ..... : ");
    // results: seven-character pictures from column 43, then the unit
    EXPECT_EQ(t.text(19, 43, 18), "   7.72 Volts    \xBA");
    EXPECT_EQ(t.text(20, 43, 18), " 112.28 Volts    \xBA");
    EXPECT_EQ(t.text(21, 43, 18), "   6.43 Percent  \xBA");
    EXPECT_EQ(t.attr(19, 49), 0x07);
    // the form: double ring around rows 6-14, columns 16-65, labels at window column 2,
    // boxes at window column 44 (screen 59)
    EXPECT_EQ(s.at(5, 15).ch, 0xC9);
    EXPECT_EQ(s.at(15, 66).ch, 0xBC);
    EXPECT_EQ(t.text(6, 17, 42), "Enter Length Of Run in FEET ........... : ");
    EXPECT_EQ(t.text(12, 17, 41), "Enter Wire Size [18 - 4/0, 250 to 2000] :");
    EXPECT_EQ(t.text(6, 59, 4), "100 ");
    EXPECT_EQ(t.text(12, 59, 5), "12   ");
    EXPECT_EQ(t.text(14, 59, 2), "c ");
    EXPECT_EQ(t.attr(14, 59), 0x70);
    EXPECT_EQ(t.attr(14, 61), 0x07);
    // back on field 1 with the cursor after "100"
    EXPECT_EQ(s.row(), 6);
    EXPECT_EQ(s.col(), 62);
}

TEST(VoltageDropScreen, ResultsFollowEachReturn) {
    struct Case {
        const char* name;
        const char* material;
        const char* lines[3];
    };
    const Case cases[] = {
        {"lower-case a is aluminium", "a", {"  12.72 Volts", " 107.28 Volts", "  10.60 Percent"}},
        {"capital A", "A", {"  12.72 Volts", " 107.28 Volts", "  10.60 Percent"}},
        {"capital C", "C", {"   7.72 Volts", " 112.28 Volts", "   6.43 Percent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session t;
        t.entry("100").entry("120").entry("20").entry("12").entry(c.material);
        t.run(runVoltageDrop);
        EXPECT_EQ(t.text(19, 43, 13), c.lines[0]);
        EXPECT_EQ(t.text(20, 43, 13), c.lines[1]);
        EXPECT_EQ(t.text(21, 43, 15), c.lines[2]);
    }

    // No result until the fifth field is filled; a zero length then gives no drop.
    Session four;
    four.entry("0").entry("480").entry("20").entry("4/0");
    four.run(runVoltageDrop);
    EXPECT_EQ(four.text(19, 42, 18), std::string(18, ' '));
    Session t;
    t.entry("0").entry("480").entry("20").entry("4/0").entry("C");
    t.run(runVoltageDrop);
    EXPECT_EQ(t.text(19, 43, 13), "   0.00 Volts");
    EXPECT_EQ(t.text(20, 43, 13), " 480.00 Volts");
    EXPECT_EQ(t.text(21, 43, 15), "   0.00 Percent");
}

TEST(VoltageDropScreen, EmptiedFieldKeepsThePreviousResults) {
    Session t;
    t.entry("100").entry("120").entry("20").entry("12").entry("c");
    t.press(key::ctrlEnd);  // cursor is after "100": nothing to cut
    t.press({key::home, key::ctrlEnd, key::enter});
    t.entry("");  // field 2 left as it is
    t.press({key::home, key::ctrlEnd});
    t.entry("50");  // a new current would change the drop if anything were computed
    t.run(runVoltageDrop);
    EXPECT_EQ(t.text(6, 59, 4), "    ");
    EXPECT_EQ(t.text(10, 59, 4), "50  ");
    EXPECT_EQ(t.text(19, 43, 13), "   7.72 Volts");
    EXPECT_EQ(t.text(21, 43, 15), "   6.43 Percent");
}

TEST(VoltageDropScreen, RefusedEntriesBeepAndKeepTheCursor) {
    struct Case {
        const char* name;
        const char* before[4];  // entries accepted first ("" ends the list)
        const char* refused;
        int row;  // screen row of the refused field's box
    };
    const Case cases[] = {
        {"voltage outside the list", {"100", "", "", ""}, "125", 8},
        {"voltage 0", {"100", "", "", ""}, "0", 8},
        {"size that does not exist", {"100", "120", "20", ""}, "13", 12},
        {"size written with a blank", {"100", "120", "20", ""}, " 12", 12},
        {"material other than C or A", {"100", "120", "20", "12"}, "B", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session t;
        for (const char* e : c.before)
            if (*e) t.entry(e);
        t.entry(c.refused);
        t.run(runVoltageDrop);
        const Screen& s = t.shown();
        EXPECT_EQ(t.beeps(), 1);
        EXPECT_EQ(s.row(), c.row);
        EXPECT_EQ(s.col(), 59 + int(std::string(c.refused).size()));
        EXPECT_TRUE(s.cursorVisible());
        EXPECT_EQ(t.text(19, 42, 18), std::string(18, ' '));
    }
    // The material field takes letters only, so a digit is dropped without a beep.
    Session t;
    t.entry("100").entry("120").entry("20").entry("12").entry("1");
    t.run(runVoltageDrop);
    EXPECT_EQ(t.beeps(), 0);
}

TEST(VoltageDropScreen, EscReturnsWithTheWindowClosed) {
    for (int typed = 0; typed <= 5; ++typed) {
        SCOPED_TRACE(typed);
        const char* entries[] = {"100", "120", "20", "12", "c"};
        Session t;
        for (int i = 0; i < typed; ++i) t.entry(entries[i]);
        if (typed == 5) t.press(key::up);
        t.type("9").press(key::esc);
        EXPECT_TRUE(t.run(runVoltageDrop));
        EXPECT_TRUE(t.ui.windows.open.empty());
        // the form's ring and boxes are gone; the frame and result box remain
        EXPECT_EQ(t.ui.screen.at(5, 15).ch, ' ');
        EXPECT_EQ(t.ui.screen.at(6, 59).attr, 0x07);
        EXPECT_EQ(t.ui.screen.at(18, 20).ch, 0xC9);
        EXPECT_EQ(t.ui.screen.attr(), 0x07);
    }
}

TEST(VoltageDropScreen, TheWidestPercentageRunsOntoTheBoxAndGoesAgain) {
    // 999 ft of 18 AWG aluminium at 999 A from 12 V: the percentage reaches the box's side
    Session wide;
    wide.entry("999").entry("12").entry("999").entry("18").entry("A");
    wide.run(runVoltageDrop);
    EXPECT_EQ(wide.text(21, 43, 18), "%212906.89 Percent");
    EXPECT_EQ(wide.text(20, 43, 18), "%-25536.83 Volts \xBA");

    // a shorter run then leaves the screen as if the wide figure had never been
    Session narrow;
    narrow.entry("999").entry("12").entry("999").entry("18").entry("A");
    narrow.press({key::home, key::ctrlEnd}).entry("100");
    narrow.run(runVoltageDrop);
    Session direct;
    direct.entry("100").entry("12").entry("999").entry("18").entry("A").press(key::down);
    direct.run(runVoltageDrop);
    EXPECT_EQ(narrow.text(21, 43, 18), "%21312.00 Percent\xBA");
    EXPECT_TRUE(narrow.shown().cells() == direct.shown().cells()) << dumpText(narrow.shown());
}
