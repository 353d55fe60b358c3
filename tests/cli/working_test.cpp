// SPDX-License-Identifier: MIT
// The working behind every calculator's figures: it ends on the figures exactly as the
// evaluation (and so the screen) prints them, it quotes each table value as the table holds
// it, and its wording is pinned by one published case per calculator (each calculator's
// cases are in a file of its folder's name). Here: the working through the command line's
// --explain and --json, and what a case's working says when there is no figure.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "cli/working_checks.h"
#include "general/voltage_drop.h"
#include "support/calculators.h"
#include "ui/case_working.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// The command line's --explain prints the working after the figures, and --json holds the
// same steps, each figure's step with the text its result has.
TEST(CalcWorking, ExplainAndJsonHoldTheSameWorking) {
    const std::vector<std::vector<std::string>> cases = {
        {"vdrop", "--length", "175", "--volts", "208", "--amps", "45", "--size", "3/0", "--material", "a"},
        {"motor", "--amps", "7.4", "--service-factor", "1.0", "--temperature-rise", "50", "--power-factor", "85",
         "--volts", "230", "--hp", "1/2", "--code-letter", "B To E", "--wire-type", "XHHW Aluminum", "--device",
         "Inverse Time Cct. Breaker"},
        {"boxfill", "--wires-14", "6", "--wires-10", "3", "--straps", "2", "--hickeys", "y", "--isolated", "Y"},
        {"straightpull", "--conduit", "2 1/2"},
        {"anglepull", "--raceways", "3:3/4", "--raceways", "3:3-1/2"},
        {"cost", "--watts", "2750", "--hours", "14", "--days", "45", "--price", ".137"},
        {"pipewire", "--percent", "2", "--amps", "83", "--volts", "480", "--length", "420", "--circuit",
         "3 Phase 3 Wire Cct. (3 phase conductors)", "--wire-type", "THHN Aluminum", "--ambient", "41-45"},
        {"conduit", "--conductors", "4:10:THHN", "--conductors", "2:350:XHHW"},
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
        // no figures: the working ends on why
        {"motor", "--amps", "90", "--service-factor", "1.0", "--temperature-rise", "50", "--power-factor", "70",
         "--volts", "115", "--hp", "10", "--code-letter", "A", "--wire-type", "THW", "--device", "#1"},
    };
    auto run = [](std::vector<std::string> args, const char* flag) {
        if (*flag) args.push_back(flag);
        std::istringstream in;
        std::ostringstream out, err;
        cli::runCalc(menuCalculators(), args, in, out, err);
        return out.str();
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        const std::string explained = run(args, "--explain");
        const auto doc = nlohmann::json::parse(run(args, "--json"));
        ASSERT_TRUE(doc.contains("working"));
        const std::string heading = "How these figures were found:\n";
        const size_t at = explained.find(heading);
        ASSERT_NE(at, std::string::npos) << explained;
        std::string listed;
        for (const auto& step : doc["working"]) {
            listed += step["text"].get<std::string>() + "\n";
            if (step["kind"] == "figure") {
                EXPECT_EQ(step["shown"], doc["results"][step["figure"].get<std::string>()]["text"]) << step;
            }
            if (step.contains("table")) { EXPECT_TRUE(step.contains("value")) << step; }
        }
        EXPECT_EQ(explained.substr(at + heading.size()), listed);
        // the figures come first, as without --explain
        const std::string plain = run(args, "");
        EXPECT_EQ(explained.substr(0, at), plain.empty() ? "" : plain + "\n");
    }
}

using VD = VoltageDropField;

TEST(CaseWorking, SaysWhatIsMissingAndWhyThereIsNoFigure) {
    CalculatorCase c = caseOf(voltageDropDescription, {{int(VD::length), "250"}, {int(VD::volts), "240"}});
    EXPECT_EQ(caseWorking(voltageDropDescription, c).text(),
              "No figures yet.\n"
              "Not given yet: current of the load in amperes\n"
              "Not given yet: wire size, AWG or kcmil\n"
              "Not given yet: C copper or A aluminum\n");
    c = caseOf(voltageDropDescription, {{int(VD::length), "250"},
                                        {int(VD::volts), "240"},
                                        {int(VD::amps), "30"},
                                        {int(VD::size), "7"},
                                        {int(VD::material), "A"}});
    EXPECT_EQ(caseWorking(voltageDropDescription, c).text(),
              "No figures from these inputs: 7 is no wire size.\n"
              "Any figures still on the screen stand from an earlier pass.\n");
}

}  // namespace
