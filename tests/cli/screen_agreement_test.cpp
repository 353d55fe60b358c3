// SPDX-License-Identifier: MIT
// The command line must answer with the very figures the screens show: each case runs once
// through `ampworks calc` and once through the screen on the headless console, and every line
// the command line prints must stand on the screen as it is.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "general/box_fill.h"
#include "general/cost_to_operate.h"
#include "general/general_calc.h"
#include "general/pull_box.h"
#include "general/voltage_drop.h"
#include "lighting/lighting_calc.h"
#include "motor/motor_calc.h"
#include "pipewire/conduit_selector.h"
#include "pipewire/pipe_wire_selector.h"
#include "support/calculators.h"
#include "support/session.h"
#include "ui/screen_text.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Keys for a pick list: item k of the list, then Enter.
std::vector<Key> pick(int k) {
    // The list opens on item 1, so item k is k - 1 Downs away and pick(1) is Enter alone. k must
    // be at least 1, since 0 would wrap to a huge count.
    std::vector<Key> keys(size_t(k - 1), key::down);
    keys.push_back(key::enter);
    return keys;
}

// One calculation given twice: args for the command line, and keys with screen for the console.
// Both must describe the same inputs, so a change to one needs the same change to the other.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::function<void(Session&)> keys;
    std::function<void(Ui&)> screen;
};

std::vector<std::string> printed(const std::vector<std::string>& args) {
    // An empty input stream, so the command has only its arguments to work from.
    std::istringstream in;
    std::ostringstream out, err;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. If the command fails, its error text becomes the message.
    EXPECT_EQ(cli::runCalc(test::menuCalculators(), args, in, out, err), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    // The selections line names what was chosen; the screen shows each beside its label.
    for (std::string line; std::getline(text, line);)
        if (line.rfind("Selected: ", 0) != 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(CalcAgreesWithTheScreens, EveryCalculator) {
    // The command line names each selection by its text, while the keys reach it by position in a
    // list. A list whose order changes therefore breaks the keys but not the arguments.
    const Case cases[] = {
        {"lighting",
         {"lighting",
          "--length",
          "42",
          "--width",
          "26.5",
          "--ceiling-height",
          "11",
          "--fixture-height",
          "9.5",
          "--work-height",
          "3",
          "--footcandles",
          "65",
          "--ceiling-reflectance",
          "75",
          "--wall-reflectance",
          "45",
          "--floor-reflectance",
          "15",
          "--maintenance-factor",
          ".7",
          "--fixture",
          "2 Lamp F96 Surface Mount"},
         [](Session& s) {
             for (const char* t : {"42", "26.5", "11", "9.5", "3", "65", "75", "45", "15"}) s.entry(t);
             s.press({key::home, key::ctrlEnd}).entry(".7");
             // Three lists in turn lead to the fixture that the command line names in one
             // argument.
             s.press(key::f2).press(pick(1)).press(pick(2)).press(pick(5));
         },
         runLightingCalc},
        {"vdrop",
         {"vdrop", "--length", "175", "--volts", "208", "--amps", "45", "--size", "3/0", "--material", "a"},
         [](Session& s) { s.entry("175").entry("208").entry("45").entry("3/0").entry("a"); },
         runVoltageDrop},
        {"motor",
         {"motor", "--amps", "7.4", "--service-factor", "1.0", "--temperature-rise", "50", "--power-factor", "85",
          "--volts", "230", "--hp", "1/2", "--code-letter", "B To E", "--wire-type", "XHHW Aluminum", "--device",
          "Inverse Time Cct. Breaker"},
         [](Session& s) {
             s.entry("7.4").entry("1.0").entry("50").entry("85");
             // The picks stand for the named options in the same order: item 6 is 230 volts, item
             // 4 is 1/2 hp and item 3 is code letters B To E.
             s.press(key::f4).press(pick(6)).press(key::f5).press(pick(4)).press(key::f6).press(pick(3));
             s.press(key::f7).press(pick(6)).press(key::f8).press(pick(4));
         },
         runMotorCalculator},
        {"boxfill",
         {"boxfill", "--wires-14", "6", "--wires-10", "3", "--straps", "2", "--hickeys", "y", "--isolated", "Y"},
         [](Session& s) {
             // Blank fields need an empty text here, whereas the command line just leaves their
             // options out.
             for (const char* t : {"", "", "6", "", "3", "", "", "2", "y", "", "", "", "Y"}) s.entry(t);
         },
         [](Ui& ui) { runGeneralCalc(ui, runBoxFill); }},
        {"straightpull",
         {"straightpull", "--conduit", "2 1/2"},
         [](Session& s) { s.press(pick(7)); },
         [](Ui& ui) { runGeneralCalc(ui, runStraightPull); }},
        {"anglepull",
         {"anglepull", "--raceways", "3:3/4", "--raceways", "3:3-1/2"},
         [](Session& s) {
             // The second and ninth fields are the 3/4 and 3 1/2 sizes, which the arguments write
             // as 3:3/4 and 3:3-1/2.
             for (const char* t : {"", "3", "", "", "", "", "", "", "3"}) s.entry(t);
         },
         [](Ui& ui) { runGeneralCalc(ui, runAnglePull); }},
        {"cost",
         {"cost", "--watts", "2750", "--hours", "14", "--days", "45", "--price", ".137"},
         [](Session& s) {
             s.entry("2750").entry("14").entry("45");
             s.press(key::home).press(key::ctrlEnd).entry(".137");
         },
         [](Ui& ui) { runGeneralCalc(ui, runCostToOperate); }},
        {"pipewire",
         {"pipewire", "--percent", "2", "--amps", "83", "--volts", "480", "--length", "420", "--circuit",
          "3 Phase 3 Wire Cct. (3 phase conductors)", "--wire-type", "THHN Aluminum", "--ambient", "41-45"},
         [](Session& s) {
             s.entry("2").entry("83").entry("480").entry("420");
             s.press(key::f2).press(pick(4)).press(key::f3).press(pick(5)).press(key::f4).press(pick(5));
         },
         runPipeWireSelector},
        {"conduit",
         {"conduit", "--conductors", "4:10:THHN", "--conductors", "2:350:XHHW"},
         [](Session& s) {
             // field 20 (THWN/THHN 10 AWG), then field 108 (XHHW 350 kcmil)
             s.press(key::tab).press({key::down, key::down, key::down, key::down}).type("4");
             // From field 20, 88 Downs reach field 108.
             for (int i = 0; i < 88; ++i) s.press(key::down);
             // F2 goes on from the grid to the result, where the figures to compare stand.
             s.type("2").press(key::f2);
         },
         runConduitSelector},
    };
    for (const Case& c : cases) {
        // Names the calculator in every failure message from the loop, since all cases share the
        // same checks.
        SCOPED_TRACE(c.name);
        Session s;
        // All keys are queued before the screen runs; the run then works through them, and what is
        // left showing is the result.
        c.keys(s);
        s.run(c.screen);
        const std::string shown = screenText(s.shown());
        const std::vector<std::string> lines = printed(c.args);
        // With no lines the loop below would check nothing and pass.
        ASSERT_FALSE(lines.empty());
        // Each printed line must appear on the screen character for character, so label, spacing
        // and figure all count. A missing line does not stop the loop, so all the differences of a
        // case are reported together.
        for (const std::string& line : lines) EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    }
}
