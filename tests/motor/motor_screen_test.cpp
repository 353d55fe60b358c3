// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "motor/motor_calc.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Opens a pick list with its key and takes item k.
void choose(Session& s, Key listKey, int k) {
    // The count assumes that the highlight starts on item 1, so item k takes k - 1 presses of
    // Down: item 6 is the list key, five Downs and Enter. The keys only queue here and act when
    // the session runs.
    s.press(listKey);
    for (int i = 1; i < k; ++i) s.press(key::down);
    s.press(key::enter);
}

// A 3 hp motor at 230 V: 7.4 A, service factor 1.0, rise 40, power factor 90; no code letter,
// XHHW copper, time delay fuse.
void nameplate(Session& s) { s.entry("7.4").entry("1.0").entry("40").entry("90"); }
// The items stand for 230 V, 3 hp, No Code Letter, XHHW Copper and Time Delay Fuse, in the order
// of the keys. The Esc test further down repeats these item numbers in its table, so change both
// together.
void selectAll(Session& s) {
    choose(s, key::f4, 6);
    choose(s, key::f5, 9);
    choose(s, key::f6, 1);
    choose(s, key::f7, 4);
    choose(s, key::f8, 2);
}

const char* const conductor = " 17 x 1.11 x 125 % =  23.59 Amps    =    SIZE:   14 Awg.";
// 17 x 1.11 x 1.75 = 33.0225 is no standard size, so the line goes on to the next one, 35.
const char* const overcurrent = " 17 x 1.11 x 175 % =   33.02 Amps:   Next Std. Size = 35 Amps";
// The overload line starts from the nameplate current of field 1, not from the 17 A that the other
// two lines use.
const char* const overload = " 7.4 Amps x 125 % =   9.25 Amps";

// Besides padding, resize also cuts: a text longer than the width would lose its end before the
// comparison.
std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// True when Esc ended the calculator, false when the queued keys ran out while it was still open.
bool runMotor(Session& s) { return s.run(runMotorCalculator); }

void expectNoResults(const Session& s) {
    EXPECT_EQ(s.text(16, 13, 67), std::string(67, ' '));
    EXPECT_EQ(s.text(18, 15, 65), std::string(65, ' '));
    EXPECT_EQ(s.text(20, 12, 68), std::string(68, ' '));
}

}  // namespace

TEST(MotorScreen, ResultsOnceEveryInputIsThere) {
    Session s;
    nameplate(s);
    selectAll(s);
    EXPECT_FALSE(runMotor(s));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_TRUE(matchesGolden("motor_results", s.shown()));
    EXPECT_EQ(s.text(11, 17, 60), "VOLTAGE: 230       HP: 3         CODE LETTER: No Code Letter");
    EXPECT_EQ(s.text(13, 4, 63), "WIRE TYPE: XHHW Copper        OVERCURRENT TYPE: Time Delay Fuse");
    // each line from its label to the frame
    EXPECT_EQ(s.text(16, 3, 77), padded(std::string("CONDUCTOR:") + conductor, 77));
    EXPECT_EQ(s.text(18, 3, 77), padded(std::string("OVERCURRENT:") + overcurrent, 77));
    EXPECT_EQ(s.text(20, 3, 77), padded(std::string("OVERLOAD:") + overload, 77));
    // the form waits on field 1 with its cursor after "7.4"
    EXPECT_EQ(s.shown().row(), 5);
    // Enter after the fourth entry wraps from the last field to field 1, and the lists opened
    // afterwards give the cursor back to that field.
    EXPECT_EQ(s.shown().col(), 38);

    // one selection short: nothing yet
    Session four;
    nameplate(four);
    choose(four, key::f4, 6);
    choose(four, key::f5, 9);
    choose(four, key::f6, 1);
    choose(four, key::f7, 4);
    runMotor(four);
    // F8 was not opened in this session. The choices already made still appear; just the results
    // wait for the fifth.
    EXPECT_EQ(four.text(13, 15, 11), "XHHW Copper");
    expectNoResults(four);
    // every selection but one field empty: nothing either
    Session three;
    // The power factor is the field left empty.
    three.entry("7.4").entry("1.0").entry("40");
    selectAll(three);
    runMotor(three);
    expectNoResults(three);
}

TEST(MotorScreen, EachListAtItsRowWithItsShadow) {
    struct Case {
        Key listKey;
        int top, left, bottom, right;  // the border
        const char* firstItem;         // from the left border
    };
    const Case cases[] = {
        {key::f4, 15, 31, 23, 47, "\xB3      110      \xB3"},
        {key::f5, 9, 33, 22, 47, "\xB3  .17 (1/6)  \xB3"},
        {key::f6, 15, 31, 20, 48, "\xB3 No Code Letter \xB3"},
        {key::f7, 12, 29, 19, 49, "\xB3   THW  Copper     \xB3"},
        {key::f8, 15, 25, 20, 54, "\xB3 Non Timedelay Fuse         \xB3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top * 100 + c.left);
        Session s;
        s.press(c.listKey);
        runMotor(s);
        const Screen& shown = s.shown();
        EXPECT_EQ(s.text(c.top + 1, c.left, c.right - c.left + 1), c.firstItem);
        EXPECT_EQ(shown.at(c.bottom, c.left).ch, 0xC0);
        EXPECT_EQ(shown.at(c.bottom, c.right).ch, 0xD9);
        // The shadow lies one row down and two columns right of the border. For the F4 list
        // (bottom 23, left 31, right 47) row 24 is dark from column 33 to 49, while column 32
        // keeps the normal attribute 0x07.
        EXPECT_EQ(shown.at(c.top + 1, c.right + 2).attr, 0x08);
        EXPECT_EQ(shown.at(c.bottom + 1, c.right + 2).attr, 0x08);
        EXPECT_EQ(shown.at(c.bottom + 1, c.left + 1).attr, 0x07);
        EXPECT_EQ(shown.at(c.bottom + 1, c.left + 2).attr, 0x08);
    }
    Session s;
    s.entry("7.4").entry("1.0");
    s.press(key::f5);
    runMotor(s);
    EXPECT_TRUE(matchesGolden("motor_horsepower_list", s.shown()));
}

TEST(MotorScreen, RangeErrorLineRingsTheBell) {
    Session s;
    drawMotorScreen(s.ui);
    showMotorSelections(s.ui, {{"115", 115}, {"10", 12}, {"A", 4}, {"THW  Copper", 1}, {"Time Delay Fuse", 2}});
    MotorResult r;
    r.fullLoadAmps = 700;  // more than any conductor of the column carries
    showMotorResults(s.ui, r);
    // Drawing the range error rings the bell by itself; no key has been pressed in this session.
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_TRUE(matchesGolden("motor_range_error", s.ui.screen));

    // Without a result the lines are blanked silently, so the count of beeps stays at 1.
    showMotorResults(s.ui, std::nullopt);
    EXPECT_EQ(s.beeps(), 1);
    // rowText takes the first and last column, unlike Session::text, which takes a width: 13 to 79
    // is 67 characters.
    EXPECT_EQ(rowText(s.ui.screen, 16, 13, 79), std::string(67, ' '));
}

TEST(MotorScreen, EscInAListEmptiesItsSelectionUntilChosenAgain) {
    struct Case {
        Key listKey;
        int item;  // as in selectAll
        int row, col, width;
        const char* shown;
    };
    const Case cases[] = {
        {key::f4, 6, 11, 26, 3, "230"},
        {key::f5, 9, 11, 40, 5, "3    "},
        {key::f6, 1, 11, 63, 14, "No Code Letter"},
        {key::f7, 4, 13, 15, 13, "XHHW Copper  "},
        {key::f8, 2, 13, 52, 26, "Time Delay Fuse           "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Session s;
        nameplate(s);
        selectAll(s);
        // Esc does more than close the list: it drops the earlier choice, and the results go with
        // it because one input is lacking again.
        s.press({c.listKey, key::esc});
        runMotor(s);
        EXPECT_EQ(s.text(c.row, c.col, c.width), std::string(size_t(c.width), ' '));
        expectNoResults(s);

        Session again;
        nameplate(again);
        selectAll(again);
        again.press({c.listKey, key::esc});
        choose(again, c.listKey, c.item);
        runMotor(again);
        EXPECT_EQ(again.text(c.row, c.col, c.width), c.shown);
        EXPECT_EQ(again.text(16, 13, 56), conductor);
        EXPECT_EQ(again.beeps(), 0);
    }
}

TEST(MotorScreen, EveryReturnOfTheFormRecalculates) {
    Session s;
    nameplate(s);
    selectAll(s);
    // Up from field 1 reaches the power factor; 75 replaces 90
    s.press({key::up, key::backspace, key::backspace}).type("75").press(key::up);
    runMotor(s);
    // 1 / 0.75 is shown and used as 1.33: 17 x 1.33 x 1.25 = 28.2625. The higher current also
    // moves the wire from 14 to 12 Awg.
    EXPECT_EQ(s.text(16, 13, 56), " 17 x 1.33 x 125 % =  28.26 Amps    =    SIZE:   12 Awg.");
    EXPECT_EQ(s.text(18, 15, 61), " 17 x 1.33 x 175 % =   39.57 Amps:   Next Std. Size = 40 Amps");
    EXPECT_EQ(s.text(6, 74, 4), "75  ");

    // a new choice from a list counts at once, the form staying on its field
    Session list;
    nameplate(list);
    selectAll(list);
    choose(list, key::f4, 4);  // 208 V: the 208 V group's 18.7 A
    runMotor(list);
    // Ten columns are enough to tell the new current from the former 17.
    EXPECT_EQ(list.text(16, 13, 10), " 18.7 x 1.");
    EXPECT_EQ(list.shown().row(), 5);

    // emptying a field removes the results
    Session emptied;
    nameplate(emptied);
    selectAll(emptied);
    // The three Backspaces remove "7.4", and Enter makes the form return so that the results are
    // worked out again.
    emptied.press({key::end, key::backspace, key::backspace, key::backspace, key::enter});
    runMotor(emptied);
    expectNoResults(emptied);
}

TEST(MotorScreen, AShorterTextLeavesNothingOfTheLongerOneBehind) {
    Session s;
    s.entry("12.6").entry("1.0").entry("40").entry("75");
    choose(s, key::f4, 2);  // 115 V
    choose(s, key::f5, 1);  // 1/6 hp
    choose(s, key::f6, 1);  // No Code Letter
    choose(s, key::f7, 6);  // XHHW Aluminum
    choose(s, key::f8, 1);  // non time delay fuse: 17.56 A, next size 20
    // From here on shorter texts replace longer ones: "1" goes over "1/6", "A" over "No Code
    // Letter" and "THW  Copper" over "XHHW Aluminum".
    choose(s, key::f5, 6);  // 1 hp
    choose(s, key::f6, 4);  // A
    choose(s, key::f7, 1);  // THW  Copper
    // power factor 80 makes the fuse a standard 30 A; the nameplate current becomes 9
    s.press({key::up, key::backspace, key::backspace}).type("80").press(key::down);
    // Down from the power factor has wrapped to field 1, where four Backspaces clear "12.6".
    s.press({key::end, key::backspace, key::backspace, key::backspace, key::backspace}).entry("9");
    runMotor(s);
    struct Place {
        int row, col, width;
        const char* text;
    };
    // 16 x 1.25 x 1.50 is exactly 30, a standard size, so the overcurrent line ends without a
    // "Next Std. Size" part. The widths cover the whole place of a text, so a leftover character
    // of the longer one fails the comparison.
    const Place places[] = {
        {11, 40, 5, "1"},
        {11, 63, 14, "A"},
        {13, 15, 13, "THW  Copper"},
        {16, 13, 67, " 16 x 1.25 x 125 % =  25.00 Amps    =    SIZE:   12 Awg."},
        {18, 15, 65, " 16 x 1.25 x 150 % =   30.00 Amps"},
        {20, 12, 68, " 9 Amps x 125 % =  11.25 Amps"},
    };
    for (const Place& p : places)
        EXPECT_EQ(s.text(p.row, p.col, p.width), padded(p.text, size_t(p.width))) << p.row << "," << p.col;
}

TEST(MotorScreen, PowerFactorOutsideItsListIsRefused) {
    for (const char* accepted : {"70", "75", "80", "85", "90", "95", "100"}) {
        Session s;
        s.entry("7.4").entry("1.0").entry("40").entry(accepted);
        runMotor(s);
        EXPECT_EQ(s.beeps(), 0) << accepted;
        EXPECT_EQ(s.shown().row(), 5) << accepted;
    }
    // The entry is matched as text, not as a number: "070" is refused although 70 is in the list,
    // and so is "7", which is just the start of an accepted entry.
    for (const char* refused : {"65", "7", "070", "105"}) {
        Session s;
        s.entry("7.4").entry("1.0").entry("40").entry(refused);
        s.press(key::f4);  // refused too: no list opens
        runMotor(s);
        // One beep comes from Enter at the end of the entry and one from F4; the cursor stays
        // behind the refused text, which starts in column 74.
        EXPECT_EQ(s.beeps(), 2) << refused;
        EXPECT_EQ(s.shown().row(), 6) << refused;
        EXPECT_EQ(s.shown().col(), 74 + int(std::string(refused).size())) << refused;
        EXPECT_EQ(s.ui.windows.open.size(), 1u) << refused;
    }
}

TEST(MotorScreen, EscReturnsWithTheWindowsClosed) {
    Session s;
    nameplate(s);
    selectAll(s);
    s.press({key::f2, key::f9, key::esc});  // keys without a list do nothing
    // True because Esc ended the run, after F2 and F9 were taken without a beep.
    EXPECT_TRUE(runMotor(s));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_TRUE(s.ui.windows.open.empty());
    EXPECT_EQ(s.ui.screen.at(4, 2).ch, ' ');   // the form's ring is gone
    EXPECT_EQ(s.ui.screen.at(8, 2).ch, 0xDA);  // the box stays until the shell redraws
    EXPECT_EQ(s.ui.screen.attr(), 0x07);
}
