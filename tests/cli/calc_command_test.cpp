// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "cli/csv.h"
#include "support/calculators.h"

using namespace ampworks::cli;

namespace {

struct CalcRun {
    int status;
    std::string out, err;
};

CalcRun calc(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = runCalc(ampworks::test::menuCalculators(), args, in, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(CalcCommand, VoltageDropPrintsTheScreensLines) {
    const CalcRun r =
        calc({"vdrop", "--length", "250", "--volts", "240", "--amps", "30", "--size", "8", "--material", "A"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Voltage Drop ..... :   18.90 Volts\n"
              "Volts at Load .... :  221.10 Volts\n"
              "Percent Drop ..... :    7.88 Percent\n");
    EXPECT_EQ(r.err, "");
}

TEST(CalcCommand, RefusedValuesNameTheOptionAndWhatItTakes) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<std::string> good = {"--length", "100", "--amps", "20", "--size", "12", "--material", "c"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = {"vdrop"};
        a.insert(a.end(), good.begin(), good.end());
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    const Case cases[] = {
        {with({"--volts", "125"}),
         "--volts: 125 is not one of 12, 24, 110, 115, 120, 208, 220, 230, 240, 277, 440, 460, 480"},
        {with({"--volts", "120", "--volts", "240"}), "--volts: given more than once"},
        {with({}), "missing --volts"},
        {{"vdrop", "--size", "12"}, "missing --length, --volts, --amps, --material"},
        {{"vdrop", "--length", "1.2.0", "--volts", "120", "--amps", "20", "--size", "12", "--material", "c"},
         "--length: 1.2.0 is not a whole number"},
        {{"cost", "--watts", "4.5.0"}, "--watts: 4.5.0 is not a number"},
        {{"cost", "--watts", "..."}, "--watts: ... is not a number"},
        {{"vdrop", "--length", "1.5", "--volts", "120", "--amps", "20", "--size", "12", "--material", "c"},
         "--length: 1.5 is not a whole number, 0 to 999"},
        {{"vdrop", "--length", "1000", "--volts", "120", "--amps", "20", "--size", "12", "--material", "c"},
         "--length: 1000 is not a whole number, 0 to 999"},
        {{"vdrop", "--length", "10", "--volts", "120", "--amps", "20", "--size", "13", "--material", "c"},
         "--size: 13 is not one of 18, 16, 14"},
        {{"vdrop", "--length", "10", "--volts", "120", "--amps", "20", "--size", "12", "--material", "b"},
         "--material: b is not one of C, A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CalcCommand, AListedValueTooLongForItsBoxIsRefusedForItsLength) {
    const CalcRun r = calc({"pipewire", "--percent", "10", "--amps", "40", "--volts", "240", "--length", "150",
                            "--circuit", "1", "--wire-type", "1", "--ambient", "2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--percent: 10 does not fit the field's 1 character"), std::string::npos) << r.err;
}

TEST(CalcCommand, TheScreensMessagesComeOutOnStandardErrorWithStatusOne) {
    const std::vector<std::string> room = {"--length",
                                           "30",
                                           "--width",
                                           "20",
                                           "--ceiling-height",
                                           "10",
                                           "--work-height",
                                           "2.5",
                                           "--footcandles",
                                           "50",
                                           "--ceiling-reflectance",
                                           "80",
                                           "--wall-reflectance",
                                           "50",
                                           "--floor-reflectance",
                                           "20"};
    auto lighting = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = {"lighting"};
        a.insert(a.end(), room.begin(), room.end());
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    const std::vector<std::string> load = {"--percent", "0", "--volts", "240", "--length", "100", "--circuit", "#1"};
    auto pipewire = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = {"pipewire"};
        a.insert(a.end(), load.begin(), load.end());
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {pipewire({"--amps", "700", "--wire-type", "THW", "--ambient", "61-70"}),
         "ERROR: Required Wire Size Is Out Of Program Range"},
        {pipewire({"--amps", "20", "--wire-type", "THWN", "--ambient", "71-80"}),
         "ERROR: Chosen Wire Type Is Not Suitable For This Ambient Temperature."},
        {{"conduit", "--conductors", "999:2000:THW"}, "Total Conductor Cross Sectional Area Too Large For 1 Conduit."},
        {lighting({"--fixture-height", "11", "--fixture", "#7"}),
         "Fixture Height Cannot Be Greater Than Ceiling Height"},
        {lighting({"--fixture-height", "2", "--fixture", "#7"}), "Work Height Must Be Less Than Fixture Height"},
        {{"lighting", "--length",
          "30",       "--width",
          "20",       "--ceiling-height",
          "40",       "--fixture-height",
          "9",        "--work-height",
          "2.5",      "--footcandles",
          "50",       "--ceiling-reflectance",
          "80",       "--wall-reflectance",
          "50",       "--floor-reflectance",
          "20",       "--fixture",
          "#7"},
         "Ceiling Cavity Ratio ................ :  ERROR"},
        {{"lighting", "--length",
          "30",       "--width",
          "20",       "--ceiling-height",
          "10",       "--fixture-height",
          "10",       "--work-height",
          "2.5",      "--footcandles",
          "1",        "--ceiling-reflectance",
          "80",       "--wall-reflectance",
          "50",       "--floor-reflectance",
          "20",       "--fixture",
          "#11"},
         "ERROR: Calculation Results In Less Than 1 Fixture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string(c.message) + "\n");
        // Only what the screen shows before its message: the selections, the conduit's entries.
        const bool before =
            r.out.empty() || r.out.rfind("Selected: ", 0) == 0 || r.out.find("TOTAL AREA") != std::string::npos;
        EXPECT_TRUE(before) << r.out;
    }
}

TEST(CalcCommand, UnknownCalculatorsAndOptionsAreUsageErrors) {
    EXPECT_EQ(calc({"nothing"}).status, 2);
    EXPECT_NE(calc({"nothing"}).err.find("no calculator named 'nothing'"), std::string::npos);
    const CalcRun r = calc({"vdrop", "--colour", "red"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--colour"), std::string::npos);
    const CalcRun help = calc({"vdrop", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--length"), std::string::npos);
    EXPECT_NE(help.out.find("a whole number, 0 to 999"), std::string::npos);
    EXPECT_NE(calc({"--help"}).out.find("vdrop"), std::string::npos);
}

TEST(CalcCommand, JsonHasTheInputsAndEveryResultAsNumberAndText) {
    const CalcRun r = calc(
        {"vdrop", "--json", "--length", "100", "--volts", "120", "--amps", "20", "--size", "12", "--material", "c"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["calculator"], "vdrop");
    EXPECT_EQ(doc["inputs"]["size"], "12");
    EXPECT_DOUBLE_EQ(doc["results"]["drop"]["value"].get<double>(), 7.72);
    EXPECT_EQ(doc["results"]["drop"]["text"], "   7.72 Volts");
    EXPECT_EQ(doc["results"]["percent_drop"]["text"], "   6.43 Percent");
}

TEST(CalcCommand, CsvComputesGoodRowsAndReportsBadOnesByNumber) {
    const std::string input =
        "length,volts,amps,size,material\n"
        "100,120,20,12,c\r\n"
        "100,125,20,12,c\n"
        "\"250\",240,30,8,A\n"
        "10,120,5,1/0 x,C\n";
    const CalcRun r = calc({"vdrop", "--csv", "-"}, input);
    EXPECT_EQ(r.status, 1);
    std::istringstream out(r.out);
    CsvReader rows(out);
    std::vector<std::string> row;
    ASSERT_TRUE(rows.next(row));
    EXPECT_EQ(row, (std::vector<std::string>{"length", "volts", "amps", "size", "material", "drop_volts",
                                             "volts_at_load", "percent_drop", "error"}));
    ASSERT_TRUE(rows.next(row));
    EXPECT_EQ(row[5], "7.72");
    EXPECT_EQ(row[8], "");
    ASSERT_TRUE(rows.next(row));
    EXPECT_EQ(row[5], "");
    EXPECT_NE(row[8].find("--volts: 125"), std::string::npos);
    ASSERT_TRUE(rows.next(row));
    EXPECT_EQ(row[7], "7.8750005");
    ASSERT_TRUE(rows.next(row));
    EXPECT_FALSE(rows.next(row));
    EXPECT_NE(r.err.find("row 3: --volts: 125"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("row 5: --size"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("row 2"), std::string::npos);
}

TEST(Csv, QuotedCellsAndRepeatedValues) {
    std::istringstream in("a,\"b,c\",\"say \"\"hi\"\"\"\n\"two\nlines\",,x");
    CsvReader csv(in);
    std::vector<std::string> row;
    ASSERT_TRUE(csv.next(row));
    EXPECT_EQ(row, (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
    ASSERT_TRUE(csv.next(row));
    EXPECT_EQ(row, (std::vector<std::string>{"two\nlines", "", "x"}));
    EXPECT_FALSE(csv.next(row));
    EXPECT_EQ(csv.error(), CsvReader::Error::none);

    std::ostringstream out;
    writeCsvRow(out, {"plain", "  7.72 Volts", "a,b", "q\"q"});
    EXPECT_EQ(out.str(), "plain,\"  7.72 Volts\",\"a,b\",\"q\"\"q\"\n");
    EXPECT_EQ(splitRepeated(" 3:12:THW; 2:10:THHN;;1:1 1/2:XHHW ;"),
              (std::vector<std::string>{"3:12:THW", "2:10:THHN", "1:1 1/2:XHHW"}));
}
