// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "console/glyph.h"
#include "pipewire/pipe_wire_selector.h"
#include "support/session.h"
#include "tables/electrical.h"
#include "ui/format.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// The circuit types as their chooser gives them: derating factor and conductor count.
PipeWireInput load(float percent, float amperes, float volts, float feet, int circuit, int wire, int range) {
    // Both tables are indexed with circuit - 1, so circuit must be 1 to 6. Types 3 and 6 derate by
    // 0.8. SelectCircuitType.EveryItem expects the same factors and conductor counts from the
    // chooser itself, so a change to either has to be made in both places.
    const float derating[] = {1.0f, 1.0f, 0.8f, 1.0f, 1.0f, 0.8f};
    const int conductors[] = {2, 3, 3, 3, 4, 4};
    return {percent, amperes, volts, feet, circuit, derating[circuit - 1], conductors[circuit - 1], wire, range};
}

// The figures by their place.
std::map<std::pair<int, int>, std::string> figuresOf(const PipeWireResult& r) {
    std::map<std::pair<int, int>, std::string> at;
    // Two figures at one place would collapse into a single entry, the later one winning, so a
    // count of the figures has to come from the list and not from this map.
    for (const PlacedText& t : pipeWireFigures(r)) at[{t.row, t.col}] = t.text;
    return at;
}

}  // namespace

// Each limit belongs to the lower step: 15 A still gives index 3 for copper, 15.1 A gives 4. Above
// 40 A the result is 0, which sets no lower limit on the size.
TEST(PipeWireSelector, MinimumSizeFloors) {
    struct Case {
        float amperes;
        int copper, aluminium;  // smallest index, 0 for none
    };
    // The two metals do not step together. From 20.1 to 25 A both need index 5, then aluminium
    // moves to 6 at 25.1 A and copper only at 30.1 A. Keep a value on each limit and one just
    // above it.
    const Case cases[] = {
        {0, 3, 4},     {15, 3, 4}, {15.1f, 4, 5}, {20, 4, 5}, {20.1f, 5, 5}, {25, 5, 5},
        {25.1f, 5, 6}, {30, 5, 6}, {30.1f, 6, 6}, {40, 6, 6}, {40.1f, 0, 0},
    };
    for (const Case& c : cases)
        for (int wire = 1; wire <= 6; ++wire) {
            SCOPED_TRACE(testing::Message() << c.amperes << " A on wire type " << wire);
            // Wire types 1 to 4 are copper, 5 and 6 aluminium, in the order of the wire type
            // chooser.
            EXPECT_EQ(minimumWireSize(wire, c.amperes), wire <= 4 ? c.copper : c.aluminium);
        }
}

// The adjusted figure is ampacity times correction factor times derating: 55 x 0.91 x 0.80 gives
// 40.04. It has to reach the load, and equality is enough. A percentage above zero limits the drop
// as well: 3.06 V of 120 V is 2.55 %, within the 3 % asked for, and leaves 116.94 V at the load.
// The expected texts include their padding blanks.
TEST(PipeWireSelector, WorkedExamples) {
    struct Case {
        const char* name;
        PipeWireInput in;
        const char *ampacity, *factor, *derating, *adjusted, *quantity, *size, *pipe;
        const char *drop, *atLoad, *percent;  // "" without the drop test
    };
    // clang-format off
    const Case cases[] = {
        {"14 AWG carries 20 A but the floor makes it 12", load(0, 20, 120, 100, 1, 1, 2),
         "    25", "  1.00", "  1.00", " 25.00", " 2 ", "12 awg", "1/2 Inch", "", "", ""},
        {"3 % drop: 12 and 10 AWG drop too much", load(3, 20, 120, 100, 1, 1, 2),
         "    50", "  1.00", "  1.00", " 50.00", " 2 ", "8 awg", "3/4 Inch", "  3.06", "116.94", "  2.55"},
        {"10 AWG carries 35 A exactly, the floor above 30 A makes it 8", load(0, 35, 120, 100, 1, 1, 2),
         "    50", "  1.00", "  1.00", " 50.00", " 2 ", "8 awg", "3/4 Inch", "", "", ""},
        {"derating 0.8 with the 90 C correction", load(0, 30, 240, 80, 3, 3, 4),
         "    55", "  0.91", "  0.80", " 40.04", " 3 ", "8 awg", "1/2 Inch", "", "", ""},
        {"harmonic circuit: 0.8 and four conductors", load(0, 100, 480, 60, 6, 4, 3),
         "   150", "  0.96", "  0.80", "115.20", " 4 ", "1 awg", "1 1/2 Inch", "", "", ""},
        {"40 A still gets the floor", load(0, 40, 240, 50, 1, 3, 1),
         "    55", "  1.04", "  1.00", " 57.20", " 2 ", "8 awg", "1/2 Inch", "", "", ""},
        {"above 40 A there is no floor", load(0, 40.5f, 240, 50, 1, 3, 1),
         "    40", "  1.04", "  1.00", " 41.60", " 2 ", "10 awg", "1/2 Inch", "", "", ""},
        {"aluminium below 12 AWG is never chosen", load(0, 10, 120, 20, 1, 5, 2),
         "    25", "  1.00", "  1.00", " 25.00", " 2 ", "12 awg", "1/2 Inch", "", "", ""},
        {"THHN copper at 71-80 C", load(0, 20, 120, 100, 1, 3, 10),
         "    55", "  0.41", "  1.00", " 22.55", " 2 ", "8 awg", "1/2 Inch", "", "", ""},
        // the same run on three wires: 1.732 lets 10 AWG pass where 2 needs 8 AWG
        {"three-phase drop factor 1.732", load(2, 30, 480, 150, 4, 4, 3),
         "    40", "  0.96", "  1.00", " 38.40", " 3 ", "10 awg", "1/2 Inch", "  9.43", "470.57", "  1.96"},
        {"single-phase drop factor 2", load(2, 30, 480, 150, 2, 4, 3),
         "    55", "  0.96", "  1.00", " 52.80", " 3 ", "8 awg", "3/4 Inch", "  6.88", "473.12", "  1.43"},
        // circuit type 3 is the last to drop with 2: with 1.732, 12 AWG would pass at 4.01 V
        {"circuit type 3 drops with 2", load(2, 12, 208, 100, 3, 3, 2),
         "    40", "  1.00", "  0.80", " 32.00", " 3 ", "10 awg", "1/2 Inch", "  2.90", "205.10", "  1.40"},
        {"the drop is recomputed after the floor", load(9, 20, 120, 10, 1, 5, 2),
         "    35", "  1.00", "  1.00", " 35.00", " 2 ", "10 awg", "1/2 Inch", "  0.80", "119.20", "  0.67"},
        {"kcmil sizes", load(0, 560, 480, 50, 2, 4, 2),
         "   585", "  1.00", "  1.00", "585.00", " 3 ", "900 kcmil", "3 1/2 Inch", "", "", ""},
        {"four 1750 kcmil THW fit 6 inch", load(0, 650, 480, 50, 5, 1, 2),
         "   650", "  1.00", "  1.00", "650.00", " 4 ", "1750 kcmil", "6 Inch", "", "", ""},
        {"four 2000 kcmil THW fit no conduit", load(0, 660, 480, 50, 5, 1, 2),
         "   665", "  1.00", "  1.00", "665.00", " 4 ", "2000 kcmil", " Inch", "", "", ""},
        // THWN and THHN are not made above 1000 kcmil: no area, so no pipe rather than 1/2 inch
        {"THWN 1250 kcmil has no area", load(0, 560, 480, 50, 2, 2, 2),
         "   590", "  1.00", "  1.00", "590.00", " 3 ", "1250 kcmil", " Inch", "", "", ""},
        {"THHN aluminium 2000 kcmil has no area", load(0, 620, 480, 50, 1, 5, 2),
         "   630", "  1.00", "  1.00", "630.00", " 2 ", "2000 kcmil", " Inch", "", "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PipeWireResult r = computePipeWire(c.in);
        // A failure here ends the whole test, not just this case. Without a size there are no
        // figures, and the comparisons below would only report empty texts.
        ASSERT_TRUE(r.wireSize);
        auto figures = figuresOf(r);
        // operator[] inserts an empty string for a place that has no figure. That is how the ""
        // entries of the cases without a drop test match, and why the map cannot be const.
        auto at = [&](int row, int col) { return figures[{row, col}]; };
        EXPECT_EQ(at(14, 37), c.ampacity);
        EXPECT_EQ(at(16, 37), c.factor);
        EXPECT_EQ(at(17, 37), c.derating);
        EXPECT_EQ(at(19, 37), c.adjusted);
        EXPECT_EQ(at(21, 19), c.quantity);
        EXPECT_EQ(at(21, 41), c.size);
        // When no conduit fits, the figure is still placed but holds only the unit, " Inch" with
        // nothing before it.
        EXPECT_EQ(at(21, 66), c.pipe);
        EXPECT_EQ(at(15, 69), c.drop);
        EXPECT_EQ(at(16, 69), c.atLoad);
        EXPECT_EQ(at(17, 69), c.percent);
        // For "" the first character is the terminating zero, which selects 7; the drop test adds
        // three figures to make 10. The list is fetched again because the lookups above may have
        // added empty entries to the map.
        EXPECT_EQ(pipeWireFigures(r).size(), *c.drop ? 10u : 7u);
    }
}

// The first three loads exceed the ampacity of the largest size, the last one fails on voltage
// drop. Both ways must end alike, with no size and an empty list, so that no partial figures reach
// the screen.
TEST(PipeWireSelector, OutOfRangeGivesNoSizeAndNoFigures) {
    const PipeWireInput cases[] = {
        load(0, 700, 480, 50, 1, 1, 2),    // above 2000 kcmil THW (665 A)
        load(0, 610, 480, 50, 3, 3, 2),    // 2000 kcmil THHN derated by 0.8: 600 A
        load(0, 230, 120, 20, 1, 1, 9),    // 0.33 at 61-70 C leaves 2000 kcmil THW 219.45 A
        load(1, 100, 120, 1000, 1, 1, 2),  // no size keeps the drop under 1.2 V
    };
    for (const PipeWireInput& in : cases) {
        SCOPED_TRACE(testing::Message() << in.amperes << " A, circuit " << in.circuitCode);
        const PipeWireResult r = computePipeWire(in);
        EXPECT_FALSE(r.wireSize);
        EXPECT_TRUE(pipeWireFigures(r).empty());
    }
}

// The wire's rating is compared with the upper bound of the ambient range: 75 against 80 is
// unsuitable, 75 against 70 is consistent. A missing selection gives incomplete instead of a
// verdict on the temperatures.
TEST(PipeWireSelector, ConsistencyOfTheChoices) {
    const CircuitChoice circuit{1.0f, "Single Phase 2 Wire", 1, 2};
    struct Case {
        int rating, upperBound;
        Consistency expected;
    };
    const Case cases[] = {
        {75, 80, Consistency::unsuitable},
        {75, 70, Consistency::consistent},
        {90, 80, Consistency::consistent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rating << " C wire at " << c.upperBound << " C");
        const PipeWireSelections s{circuit, WireTypeChoice{c.rating, 1, "w"}, AmbientChoice{c.upperBound, "a", 1}};
        EXPECT_EQ(checkConsistency(s), c.expected);
    }
    PipeWireSelections missing{circuit, WireTypeChoice{75, 1, "w"}, std::nullopt};
    EXPECT_EQ(checkConsistency(missing), Consistency::incomplete);
    // A 90 C wire at 30 C would pass the temperature comparison, so incomplete can only come from
    // the absent circuit type.
    missing = {std::nullopt, WireTypeChoice{90, 3, "w"}, AmbientChoice{30, "a", 2}};
    EXPECT_EQ(checkConsistency(missing), Consistency::incomplete);
}

TEST(PipeWireSelector, ParseTakesTheTextsAndTheChoices) {
    const PipeWireSelections chosen{CircuitChoice{0.8f, "c", 6, 4}, WireTypeChoice{90, 5, "w"},
                                    AmbientChoice{45, "a", 5}};
    struct Case {
        const char *percent, *amperes, *volts, *length;
        bool accepted;
    };
    // The amperage limit is inclusive: 750 is accepted and 750.5 refused. An empty text is refused
    // too, although zero is a valid value for a field.
    const Case cases[] = {
        {"3", "20", "120", "100", true},   {"0", "750", "480", "1", true},
        {"0", "750.5", "480", "1", false}, {"0", ".", "120", ".", true},  // a lone point reads as 0
        {"", "20", "120", "100", false},   {"3", "20", "120", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.percent) + "|" + c.amperes + "|" + c.volts + "|" + c.length);
        Form form = pipeWireForm();
        const char* texts[] = {c.percent, c.amperes, c.volts, c.length};
        // Form fields count from 1 and the array from 0. The array order must stay percent,
        // amperes, volts, length to match the fields.
        for (int i = 1; i <= 4; ++i) { form.field(i).text = texts[i - 1]; }
        const auto in = parsePipeWire(form, chosen);
        // This has to be an ASSERT: if a case were refused unexpectedly, the lines below would
        // dereference an empty optional.
        ASSERT_EQ(in.has_value(), c.accepted);
        if (!in) continue;
        // The expected side goes through readNumber as well, so these four lines check which field
        // feeds which member, not the conversion itself.
        EXPECT_EQ(in->percent, readNumber(c.percent));
        EXPECT_EQ(in->amperes, readNumber(c.amperes));
        EXPECT_EQ(in->volts, readNumber(c.volts));
        EXPECT_EQ(in->lengthFeet, readNumber(c.length));
        // From here on the values come from the selections, not from the texts: code, derating and
        // conductors from the circuit, then the wire type and the ambient range.
        EXPECT_EQ(in->circuitCode, 6);
        EXPECT_EQ(in->derating, 0.8f);
        EXPECT_EQ(in->conductors, 4);
        EXPECT_EQ(in->wireTypeCode, 5);
        EXPECT_EQ(in->ambientRange, 5);
    }
    Form form = pipeWireForm();
    for (int i = 1; i <= 4; ++i) form.field(i).text = "1";
    // The same form is accepted with suitable choices, so the refusal at the end of the test must
    // come from the 75 C wire in a range that reaches 80 C.
    EXPECT_TRUE(parsePipeWire(form, chosen));
    PipeWireSelections unsuitable = chosen;
    unsuitable.wire = WireTypeChoice{75, 1, "w"};
    unsuitable.ambient = AmbientChoice{80, "a", 10};
    EXPECT_FALSE(parsePipeWire(form, unsuitable));
}

namespace {

// Chooses item k of the pick list the function key opens.
void choose(Session& s, Key fkey, int k) {
    // The list opens on its first item, so item k needs k - 1 Downs: item 3 is Down, Down, Enter,
    // and item 1 is Enter alone.
    s.press(fkey);
    for (int i = 1; i < k; ++i) s.press(key::down);
    s.press(key::enter);
}

// The four fields filled in order (the cursor is back on field 1), then the three choices.
Session& selector(Session& s, const char* percent, const char* amperes, const char* volts, const char* feet,
                  int circuit, int wire, int ambient) {
    // These calls only queue keys; the screen reads them once runSelector starts. Returning the
    // session lets a test append more keys to the same script.
    s.entry(percent).entry(amperes).entry(volts).entry(feet);
    choose(s, key::f2, circuit);
    choose(s, key::f3, wire);
    // The selections are incomplete until this last choice, so an unsuitable or out-of-range set
    // beeps once for the whole script and not at the earlier passes.
    choose(s, key::f4, ambient);
    return s;
}

// True when the screen returns by itself, as after Esc; false when the script runs out while the
// screen still waits for a key.
bool runSelector(Session& s) { return s.run(runPipeWireSelector); }

const std::string noResults(10, ' ');

}  // namespace

TEST(PipeWireScreen, ResultsInTheirPlaces) {
    Session s;
    selector(s, "4", "45.5", "277", "180", 6, 4, 3);
    EXPECT_FALSE(runSelector(s));
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_TRUE(matchesGolden("pipe_wire_results", s.shown()));
    // the cursor waits after the text of field 1
    EXPECT_EQ(s.shown().row(), 5);
    // Field 1 holds the single character "4", so the cursor stands one column to the right of it.
    EXPECT_EQ(s.shown().col(), 68);
}

TEST(PipeWireScreen, ChoosersOpenAtTheirPlaces) {
    struct Case {
        Key fkey;
        int row;
        const char* title;
    };
    const Case cases[] = {{key::f2, 13, " Select Circuit Type "},
                          {key::f3, 12, " Select Wire Type "},
                          {key::f4, 11, " Select Ambient Temperature "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Session s;
        // The script ends with the chooser still open, so shown() holds the popup and not the bare
        // form.
        s.press(c.fkey);
        runSelector(s);
        EXPECT_NE(rowText(s.shown(), c.row).find(c.title), std::string::npos);
        // The title must be missing from the row above, which ties the top border to exactly this
        // row.
        EXPECT_EQ(rowText(s.shown(), c.row - 1, 2, 79).find(c.title), std::string::npos);
    }
    Session s;
    s.press(key::f2);
    runSelector(s);
    EXPECT_EQ(s.shown().at(13, 2).ch, std::uint8_t(glyph::singleTopLeft));
}

TEST(PipeWireScreen, UnsuitableWireShowsItsMessageForOnePass) {
    Session s;
    selector(s, "0", "20", "120", "100", 1, 1, 10);
    runSelector(s);
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_TRUE(matchesGolden("pipe_wire_unsuitable", s.shown()));

    Session next;  // the next return of the form blanks the message; still no results
    // The extra Enter makes the form return once more. The message row goes blank, the result
    // places stay empty and the beep count stays at 1.
    selector(next, "0", "20", "120", "100", 1, 1, 10).press(key::enter);
    runSelector(next);
    EXPECT_EQ(next.text(22, 3, 75), std::string(75, ' '));
    EXPECT_EQ(next.text(14, 37, 10), noResults);
    EXPECT_EQ(next.beeps(), 1);

    Session thhn;  // a 90 C wire suits the range: results with the 0.41 factor
    selector(thhn, "0", "20", "120", "100", 1, 1, 10);
    // Wire type 3 replaces the 75 C wire chosen before. The one beep counted below dates from that
    // first choice.
    choose(thhn, key::f3, 3);
    runSelector(thhn);
    EXPECT_EQ(thhn.beeps(), 1);
    EXPECT_EQ(thhn.text(22, 3, 75), std::string(75, ' '));
    EXPECT_EQ(thhn.text(16, 37, 6), "  0.41");
    // 8 AWG gives 55 x 0.41 = 22.55 A, enough for 20 A, while the 40 A of 10 AWG would shrink to
    // 16.4 A.
    EXPECT_EQ(thhn.text(21, 41, 10), "8 awg     ");
}

TEST(PipeWireScreen, OutOfRangeBeepsAtEveryPass) {
    Session s;
    selector(s, "0", "700", "480", "50", 1, 1, 2);
    runSelector(s);
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_TRUE(matchesGolden("pipe_wire_out_of_range", s.shown()));

    Session again;
    // One beep comes from the last choice and one from each Enter, three in all. Unlike the
    // unsuitable message, this one does not fall silent on the next pass.
    selector(again, "0", "700", "480", "50", 1, 1, 2).press({key::enter, key::enter});
    runSelector(again);
    EXPECT_EQ(again.beeps(), 3);

    Session mended;  // a smaller load gives results and clears the message
    // Down reaches the amperage field and the two Backspaces turn "700" into "7"; the "0" entered
    // next makes it 70 A.
    selector(mended, "0", "700", "480", "50", 1, 1, 2).press({key::down, key::backspace, key::backspace});
    mended.entry("0");
    runSelector(mended);
    EXPECT_EQ(mended.beeps(), 2);  // Down from field 1 was one more pass
    EXPECT_EQ(mended.text(22, 3, 75), std::string(75, ' '));
    EXPECT_EQ(mended.text(21, 41, 10), "4 awg     ");
}

TEST(PipeWireScreen, AmperageAbove750IsEmptiedWhenLeft) {
    struct Case {
        const char* amperes;
        Key leave;
        int beeps;
        const char *box, *size, *pipe;
    };
    const Case cases[] = {
        {"750.5", key::enter, 1, "      ", "          ", "          "},
        {"751", key::up, 1, "      ", "          ", "          "},
        {"9999", key::f5, 1, "      ", "          ", "          "},
        // THHN copper is not made above 1000 kcmil: no pipe size
        {"750", key::enter, 0, "750   ", "2000 kcmil", " Inch     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amperes);
        Session s;
        // The script first completes a valid set with 1 A, then goes down to the amperage field
        // and erases that digit, so the text of the case starts in an empty box.
        selector(s, "0", "1", "480", "50", 1, 3, 2).press({key::down, key::backspace});
        s.type(c.amperes).press(c.leave);
        runSelector(s);
        EXPECT_EQ(s.beeps(), c.beeps);
        EXPECT_EQ(s.text(6, 67, 6), c.box);
        // Emptying the box leaves a text that parsePipeWire refuses, so the results of the earlier
        // 1 A pass must vanish too. At exactly 750 A nothing is emptied and the largest size is
        // shown.
        EXPECT_EQ(s.text(21, 41, 10), c.size);
        EXPECT_EQ(s.text(21, 66, 10), c.pipe);
    }
}

TEST(PipeWireScreen, ChooserLeftWithEscEmptiesItsSelection) {
    struct Case {
        Key fkey;
        int row, col, width;
    };
    const Case cases[] = {{key::f2, 11, 18, 61}, {key::f3, 12, 59, 20}, {key::f4, 12, 18, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        Session s;
        // All three choices are made first, so results are already on the screen when the chooser
        // is reopened and left with Esc.
        selector(s, "0", "20", "120", "100", 2, 1, 2).press({c.fkey, key::esc});
        runSelector(s);
        EXPECT_EQ(s.text(c.row, c.col, c.width), std::string(size_t(c.width), ' '));
        // Losing one selection also blanks the results, since they no longer belong to a complete
        // set.
        EXPECT_EQ(s.text(14, 37, 10), noResults);
        EXPECT_EQ(s.text(21, 19, 10), noResults);
        // An incomplete set is silent, unlike an unsuitable or out-of-range one.
        EXPECT_EQ(s.beeps(), 0);
    }
}

TEST(PipeWireScreen, EscLeavesWithTheWindowsClosed) {
    Session s;
    selector(s, "0", "20", "120", "100", 1, 1, 2).press(key::esc);
    // Esc on the form itself ends the screen, so here the run reports true, and no window may be
    // left on the stack.
    EXPECT_TRUE(runSelector(s));
    EXPECT_TRUE(s.ui.windows.open.empty());
}
