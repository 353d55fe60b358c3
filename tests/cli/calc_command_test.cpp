// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/calc_command.h"
#include "cli/csv.h"
#include "cli/program_options.h"
#include "support/calculators.h"

using namespace ampworks::cli;

namespace {

// What one run leaves behind: its exit status and everything it wrote to each of the two streams,
// kept apart so that a case can say which stream a text belongs on.
struct CalcRun {
    int status;
    std::string out, err;
};

// Runs the command in this process with string streams in place of the standard ones. The words
// begin with the calculator's name or an option, without the program's own name; input is what the
// run reads where a case gives "--csv -".
CalcRun calc(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = runCalc(ampworks::test::menuCalculators(), args, in, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

// Pins the whole output, blanks included. The three lines hang together: 240 - 18.90 = 221.10, and
// 18.90 / 240 is 7.875 percent, shown as 7.88. The CSV test below runs the same inputs and gets
// the percentage unrounded.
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

// Values that can be refused before any calculation: status 2, a message that begins with the
// option at fault, and nothing on standard output.
TEST(CalcCommand, RefusedValuesNameTheOptionAndWhatItTakes) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A full set of vdrop options but for --volts, so that a case can add a voltage of its own;
    // adding none gives the case of one missing option.
    const std::vector<std::string> good = {"--length", "100", "--amps", "20", "--size", "12", "--material", "c"};
    // Puts the calculator's name first, then the good options, then the case's own. An option
    // already in good can't be replaced this way, since giving it twice is itself refused; cases
    // that need another length or size are written out in full.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = {"vdrop"};
        a.insert(a.end(), good.begin(), good.end());
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    };
    // Several messages are given only as far as they matter: the list after "13 is not one of 18,
    // 16, 14" goes on, since 12 and 8 are taken elsewhere. The length cases tell a word that is no
    // number (1.2.0) from numbers the field can't take: 1.5 has a fraction and 1000 is one past
    // the top of 0 to 999.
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
        // Looked for as a part of standard error, so that other text may stand around the message.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// The value 10 has two characters where the field holds one. The message must speak of the length,
// so that check has to come before the one against the list of choices.
TEST(CalcCommand, AListedValueTooLongForItsBoxIsRefusedForItsLength) {
    const CalcRun r = calc({"pipewire", "--percent", "10", "--amps", "40", "--volts", "240", "--length", "150",
                            "--circuit", "1", "--wire-type", "1", "--ambient", "2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--percent: 10 does not fit the field's 1 character"), std::string::npos) << r.err;
}

// Here each value is acceptable by itself and the calculation is what fails, which gives status 1;
// status 2 is kept for words and values that are refused before it.
TEST(CalcCommand, TheScreensMessagesComeOutOnStandardErrorWithStatusOne) {
    // A room without --fixture-height and --fixture, which the cases add. Its ceiling at 10 and
    // work height at 2.5 are what the added heights are measured against: 11 is above the ceiling
    // and 2 is below the work.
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
    // The pipewire options that stay the same; amps, wire type and ambient come from each case, as
    // those decide which message appears.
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
    // The last two lighting cases are spelled out because they change options the shared room
    // already has, and a repeated option would be refused with status 2 before the calculation.
    // One raises the ceiling to 40 over a fixture at 9, leaving 31 between them; the other asks
    // for 1 footcandle where the room asks for 50.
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
        // Compared whole: the screen's message stands alone on its line, without the "ampworks
        // calc" prefix that usage errors carry.
        EXPECT_EQ(r.err, std::string(c.message) + "\n");
        // Only what the screen shows before its message: the selections, the conduit's entries.
        const bool before =
            r.out.empty() || r.out.rfind("Selected: ", 0) == 0 || r.out.find("TOTAL AREA") != std::string::npos;
        EXPECT_TRUE(before) << r.out;
    }
}

// A wrong name or option gives status 2 and is named on standard error. Asked-for help is a
// success on standard output, even though the calculator's required options are absent.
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

// Each result comes twice: as a number to compute with and as the text of the screen's field.
// Inputs stay strings, so size is "12" and not 12, which leaves room for sizes that are no plain
// numbers.
TEST(CalcCommand, JsonHasTheInputsAndEveryResultAsNumberAndText) {
    const CalcRun r = calc(
        {"vdrop", "--json", "--length", "100", "--volts", "120", "--amps", "20", "--size", "12", "--material", "c"});
    // Stops the test here on failure, as parsing an empty output would throw and hide the error
    // text.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["calculator"], "vdrop");
    EXPECT_EQ(doc["inputs"]["size"], "12");
    // The comparison allows only a few units in the last place of a double, so the JSON has to
    // carry the decimal 7.72. A single-precision 7.72 widened to double would be off by far more
    // and fail.
    EXPECT_DOUBLE_EQ(doc["results"]["drop"]["value"].get<double>(), 7.72);
    // The leading blanks belong to the field's fixed width and have to survive into the text.
    EXPECT_EQ(doc["results"]["drop"]["text"], "   7.72 Volts");
    EXPECT_EQ(doc["results"]["percent_drop"]["text"], "   6.43 Percent");
}

// A bad row doesn't end the batch: it keeps its place in the output with empty results and its
// reason in the last column, and the run ends with status 1.
TEST(CalcCommand, CsvComputesGoodRowsAndReportsBadOnesByNumber) {
    // The rows mix line ends (LF and CRLF) and hold a quoted number. Rows are counted from the
    // header as row 1, so the voltage of 125 is in row 3 and the size "1/0 x" in row 5.
    const std::string input =
        "length,volts,amps,size,material\n"
        "100,120,20,12,c\r\n"
        "100,125,20,12,c\n"
        "\"250\",240,30,8,A\n"
        "10,120,5,1/0 x,C\n";
    const CalcRun r = calc({"vdrop", "--csv", "-"}, input);
    EXPECT_EQ(r.status, 1);
    // The output is read back through the reader instead of being compared as text, so the checks
    // don't depend on which cells the writer quotes.
    std::istringstream out(r.out);
    CsvReader rows(out);
    std::vector<std::string> row;
    ASSERT_TRUE(rows.next(row));
    // The input columns come first in their own order, then the results, then error. The indexes
    // below follow from this: 5 is drop_volts, 7 is percent_drop and 8 is error.
    EXPECT_EQ(row, (std::vector<std::string>{"length", "volts", "amps", "size", "material", "drop_volts",
                                             "volts_at_load", "percent_drop", "error"}));
    ASSERT_TRUE(rows.next(row));
    EXPECT_EQ(row[5], "7.72");
    EXPECT_EQ(row[8], "");
    ASSERT_TRUE(rows.next(row));
    EXPECT_EQ(row[5], "");
    EXPECT_NE(row[8].find("--volts: 125"), std::string::npos);
    ASSERT_TRUE(rows.next(row));
    // A CSV result isn't rounded to the screen's two decimals: the screen shows 7.88 for this same
    // case.
    EXPECT_EQ(row[7], "7.8750005");
    ASSERT_TRUE(rows.next(row));
    EXPECT_FALSE(rows.next(row));
    EXPECT_NE(r.err.find("row 3: --volts: 125"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("row 5: --size"), std::string::npos) << r.err;
    // A good row leaves nothing on standard error.
    EXPECT_EQ(r.err.find("row 2"), std::string::npos);
}

// Covers the quoting rules both ways, then the splitting of one cell into an option's repeated
// values.
TEST(Csv, QuotedCellsAndRepeatedValues) {
    // A doubled quote inside quotes stands for one quote, a line break inside quotes belongs to
    // the cell, two commas in a row make an empty cell, and the last row counts without a line
    // end.
    std::istringstream in("a,\"b,c\",\"say \"\"hi\"\"\"\n\"two\nlines\",,x");
    CsvReader csv(in);
    std::vector<std::string> row;
    ASSERT_TRUE(csv.next(row));
    EXPECT_EQ(row, (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
    ASSERT_TRUE(csv.next(row));
    EXPECT_EQ(row, (std::vector<std::string>{"two\nlines", "", "x"}));
    EXPECT_FALSE(csv.next(row));
    // next() gives false both at the end of the input and on a failure; error() is what tells them
    // apart.
    EXPECT_EQ(csv.error(), CsvReader::Error::none);

    std::ostringstream out;
    // Besides commas and quotes, leading blanks also make the writer quote a cell, which protects
    // the padded texts of the screen's fields.
    writeCsvRow(out, {"plain", "  7.72 Volts", "a,b", "q\"q"});
    EXPECT_EQ(out.str(), "plain,\"  7.72 Volts\",\"a,b\",\"q\"\"q\"\n");
    // Splits at semicolons, trims each piece and drops empty ones, while a blank inside a piece
    // stays: "1:1 1/2:XHHW" is one value.
    EXPECT_EQ(splitRepeated(" 3:12:THW; 2:10:THHN;;1:1 1/2:XHHW ;"),
              (std::vector<std::string>{"3:12:THW", "2:10:THHN", "1:1 1/2:XHHW"}));
}

// The views a batch reads (plain rows straight from the buffer) are the rows read cell by cell,
// wherever a row falls against the reader's buffer and whatever line end or quote it has, and
// the limits end the reading at the same row with the same error.
TEST(Csv, RowsAsViewsAreTheRowsReadCellByCell) {
    // Begins with a UTF-8 byte order mark, which both ways of reading have to treat alike.
    std::string text = "\xEF\xBB\xBFhead,er\n";
    // A plain row, a quoted comma with CRLF, an empty line, a lone CR as line end, a quote in the
    // middle of an unquoted cell, and a plain row with CRLF.
    const char* const rows[] = {"1,22,333\n", "a,\"b,c\",d\r\n", "\n", "x,,y\r", "p,q\"q,r\n", "7,8,9\r\n"};
    // Each step adds one of the six rows and then a line of 0 to 6 letters and ",end". As 6 and 7
    // share no factor, a pairing comes back only after 42 steps, so the rows drift to many
    // different offsets within the 300000 bytes.
    for (int i = 0; text.size() < 300000; ++i) text += rows[i % 6] + std::string(size_t(i % 7), 'z') + ",end\n";
    text += "last,row";  // no line end
    // Reads the whole input with the kind of row that the last argument has; only its type is
    // used. Every row is copied into strings before the next call, so nothing here rests on how
    // long a view into the buffer lasts, and both kinds come back comparable.
    auto read = [](const std::string& input, CsvLimits limits, auto rowType) {
        std::istringstream in(input);
        CsvReader csv(in, limits);
        std::vector<std::vector<std::string>> all;
        decltype(rowType) row;
        while (csv.next(row)) all.emplace_back(row.begin(), row.end());
        return std::pair(all, csv.error());
    };
    // The default limits first, then one tightened at a time. With rowCells at 2, for example, the
    // header has two cells but the row 1,22,333 has three.
    for (const CsvLimits limits :
         {CsvLimits{}, CsvLimits{.cellBytes = 5}, CsvLimits{.rowBytes = 8}, CsvLimits{.rowCells = 2}}) {
        const auto cells = read(text, limits, std::vector<std::string>());
        const auto views = read(text, limits, std::vector<std::string_view>());
        // Compares the rows and the final error together, so stopping at the same row for a
        // different reason fails too.
        EXPECT_EQ(views, cells);
        if (limits.cellBytes == CsvLimits{}.cellBytes && limits.rowBytes == CsvLimits{}.rowBytes &&
            limits.rowCells == CsvLimits{}.rowCells) {
            // Two readers that both gave up early would also agree, so the untightened run must be
            // seen to reach the end, including the last row that has no line end.
            EXPECT_GT(cells.first.size(), 10000u);
            EXPECT_EQ(cells.first.back(), (std::vector<std::string>{"last", "row"}));
        } else {
            EXPECT_NE(cells.second, CsvReader::Error::none);
        }
    }
}

// The words are read as `ampworks` reads its own: --opt=value everywhere, a value that begins
// with -- only after '=', a stray word named, control characters never echoed.
TEST(CalcCommand, WordsAreReadAsTheProgramReadsItsOwn) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;  // on standard output for status 0, else on standard error
    };
    // Everything vdrop needs except --length, which is the option the cases try out.
    const std::vector<std::string> rest = {"--volts", "240", "--amps", "20", "--size", "12", "--material", "c"};
    // The case's words go in front of the rest, so a bare "--length" is followed directly by
    // "--volts". That is what makes it an option without a value instead of one that takes the
    // next word.
    auto vdrop = [&](std::vector<std::string> first) {
        first.insert(first.begin(), "vdrop");
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    // A control character comes back as a question mark and the rest of the word is kept: ESC
    // followed by [2J is reported as ?[2J. This holds for option names, values, stray words and
    // calculator names alike.
    const Case cases[] = {
        {{"--completion=bash"}, 0, "complete -F _ampworks ampworks"},
        {{"--completion", "zsh"}, 0, "#compdef ampworks"},
        {{"--completion", "bash", "extra"}, 2, "ampworks calc: stray word 'extra'\n"},
        {{"--completion"}, 2, "ampworks calc: --completion needs a value\n"},
        {{"--completion", "tcsh"}, 2, "--completion: tcsh is not one of bash, zsh, fish\n"},
        {vdrop({"--length"}), 2,
         "ampworks calc vdrop: --length needs a value (--volts is an option; a value that begins with -- is given as "
         "--length=VALUE)\n"},
        {vdrop({"--length=--x"}), 2, "--length: --x is not a whole number, 0 to 999"},
        {vdrop({"--length=100"}), 0, "Voltage Drop"},
        {vdrop({"--\x1b[2J"}), 2, "ampworks calc vdrop: no option --?[2J\n"},
        {vdrop({"--length", "1\x1b[2J"}), 2, "--length: 1?[2J is not"},
        {{"vdrop", "\x1b]0;x\x07"}, 2, "stray word '?]0;x?'\n"},
        {{"no\x1b[2Jthing"}, 2, "no calculator named 'no?[2Jthing'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE((c.status ? r.err : r.out).find(c.says), std::string::npos) << r.err;
        // Checked for every case, so an escape character echoed anywhere else in the message is
        // caught as well.
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    }
}

// A CSV fed back with the results of an earlier run, an option given twice over, short rows
// and rows that end the reading: nothing lost or overridden without a word.
TEST(CalcCommand, CsvSaysWhatItReplacesAndRefusesWhatItCannotDecide) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;                  // the whole standard output, unless "*"
        std::vector<std::string> errors;  // each once on standard error
    };
    // One byte more than the 10000 that the message names as the limit.
    const std::string longCell(10001, '7');
    // In the first case 100 watts for 5 hours on 30 days make 15 kilowatt hours, at 0.1 dollars
    // 1.5; the old X, Y and Z are gone and the result columns stand in their usual order. A short
    // row is padded with empty cells so its message still lands under error. An empty line counts
    // as a row, which puts the unclosed quote in row 4. An option given both ways ends the run
    // before any output.
    const Case cases[] = {
        {{"cost", "--csv", "-"},
         "watts,hours,days,cost_dollars,price_per_kwh_dollars,Error\n100,5,30,X,Y,Z\n200,5,30,X,Y,Z\n",
         0,
         "watts,hours,days,kilowatt_hours,price_per_kwh_dollars,cost_dollars,error\n100,5,30,15,0.1,1.5,\n"
         "200,5,30,30,0.1,3,\n",
         {"ampworks calc cost: column cost_dollars holds an earlier run's results: this run's replace it\n",
          "column price_per_kwh_dollars holds an earlier run's results", "column Error holds an earlier run's errors"}},
        {{"cost", "--watts", "200", "--csv", "-"},
         "watts,hours,days\n100,5,30\n",
         2,
         "",
         {"ampworks calc cost: --watts is given both on the command line and as the CSV's column watts: give it one "
          "way\n"}},
        {{"cost", "--csv", "-"},
         "watts,hours,days\n100,5\n100,5,30\n",
         1,
         "watts,hours,days,kilowatt_hours,price_per_kwh_dollars,cost_dollars,error\n"
         "100,5,,,,,2 cells where the header has 3 columns\n100,5,30,15,0.1,1.5,\n",
         {"ampworks calc cost: row 2: 2 cells where the header has 3 columns\n"}},
        {{"cost", "--csv", "-"},
         "watts,hours,days\n100,5,30\n1,2," + longCell + "\n",
         1,
         "*",
         {"ampworks calc cost: row 3: a cell longer than 10000 bytes\n"}},
        {{"cost", "--csv", "-"}, "watts,hours,days\n100,5,30\n\n\"1,2,3\n", 1, "*", {"row 4: "}},
        {{"motor", "--amps", "12", "--temperature-rise", "40", "--power-factor", "100", "--volts", "115", "--hp", "1",
          "--code-letter", "#1", "--wire-type", "THW", "--device", "#2", "--csv", "-"},
         "Service_Factor,power-factr\n1.15,x\n",
         0,
         "*",
         {"ampworks calc motor: column power-factr names no option (did you mean --power-factor?): it passes "
          "through\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const CalcRun r = calc(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.out != "*") { EXPECT_EQ(r.out, c.out); }
        for (const std::string& e : c.errors) {
            const size_t at = r.err.find(e);
            EXPECT_NE(at, std::string::npos) << r.err;
            // Searches again from just past the first find, as a warning about a column must come
            // once and not for each row. If the text wasn't found at all, at + 1 wraps to 0 and
            // this search finds nothing either, so only the check above fails.
            EXPECT_EQ(r.err.find(e, at + 1), std::string::npos) << "said twice: " << r.err;
        }
    }
}

// Sizes, quantities, numbers and words as electricians write them.
TEST(CalcCommand, TheWaysElectriciansWriteThingsAreTaken) {
    struct Case {
        std::vector<std::string> args, same;  // the same case written the program's way
    };
    // Everything vdrop needs except the material, whose spellings are under test.
    const std::vector<std::string> load = {"--length", "100", "--volts", "120", "--amps", "20", "--size", "12"};
    auto vdrop = [&](const char* material) {
        std::vector<std::string> a = {"vdrop"};
        a.insert(a.end(), load.begin(), load.end());
        a.insert(a.end(), {"--material", material});
        return a;
    };
    // Entries of the same size add up: three THHN and one THWN of size 10 print the same as four
    // THHN. RHN and USE print as RHW, in whatever case they are written. A size may carry a # or
    // its unit, and a price may have a zero before the point.
    const Case cases[] = {
        {{"conduit", "--conductors", "3:10:THHN", "--conductors", "1:10:THWN"},
         {"conduit", "--conductors", "4:10:THHN"}},
        {{"conduit", "--conductors", "3:#10:THHN", "--conductors", "2:10 AWG:RHN", "--conductors", "1:500 kcmil:XHHW",
          "--conductors", "1:250MCM:use"},
         {"conduit", "--conductors", "3:10:THHN", "--conductors", "2:10:RHW", "--conductors", "1:500:XHHW",
          "--conductors", "1:250:RHW"}},
        {{"cost", "--watts", "100", "--hours", "5", "--days", "30", "--price", "0.145"},
         {"cost", "--watts", "100", "--hours", "5", "--days", "30", "--price", ".145"}},
        {vdrop("copper"), vdrop("C")},
        {vdrop("Aluminum"), vdrop("a")},
        {vdrop("aluminium"), vdrop("A")},
        {{"boxfill", "--wires-14", "6", "--hickeys", "yes", "--isolated", "No"},
         {"boxfill", "--wires-14", "6", "--hickeys", "y", "--isolated", "n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[2]);
        const CalcRun r = calc(c.args), same = calc(c.same);
        // Status 0 is needed beside the comparison: two refused runs would both have an empty
        // output and look equal.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, same.out);
        EXPECT_EQ(r.err, "");
    }
    struct Refused {
        std::vector<std::string> args;
        const char* message;
    };
    // The limits of that leniency. Two entries of 600 are refused for their sum of 1200, not for
    // either one. The marks must suit the size: # isn't taken with 500, nor kcmil with 10. The
    // zero in 0.145 is forgiven, but 0.1455 has a digit too many.
    const Refused refused[] = {
        {{"conduit", "--conductors", "600:10:THW", "--conductors", "600:10:TW"}, "600:10:TW: 1200 in all is not"},
        {{"conduit", "--conductors", "1:#500:THW"}, "1:#500:THW is not QTY:SIZE:INSULATION"},
        {{"conduit", "--conductors", "1:10 kcmil:THW"}, "1:10 kcmil:THW is not QTY:SIZE:INSULATION"},
        {{"cost", "--watts", "100", "--hours", "5", "--days", "30", "--price", "0.1455"}, "--price: 0.1455 is not"},
        {vdrop("copperish"), "--material: copperish is not one of C, A"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.message);
        const CalcRun r = calc(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Every insulation the conduit's --conductors takes is named in its help.
    const std::string help = std::regex_replace(calc({"conduit", "--help"}).out, std::regex("\\s+"), " ");
    for (const char* word : {"TW", "THW", "THWN", "THHN", "RHW", "RHN", "RHH", "USE", "XHHW"}) {
        // Needs word boundaries, as THW would otherwise be found inside THWN.
        EXPECT_TRUE(std::regex_search(help, std::regex(std::string("\\b") + word + "\\b"))) << word;
        // Taking either size 10 or size 4 is enough, since an insulation need not come in both.
        EXPECT_EQ(calc({"conduit", "--conductors", std::string("1:10:") + word}).status == 0 ||
                      calc({"conduit", "--conductors", std::string("1:4:") + word}).status == 0,
                  true)
            << word;
    }
    EXPECT_NE(help.find("repeat --conductors for each"), std::string::npos);
    EXPECT_NE(calc({"--help"}).out.find("minimum device box volume in cubic inches"), std::string::npos);
}

// After `ampworks` every shell is offered each of the program's own options, from their one list.
TEST(CalcCommand, CompletionOffersEveryOptionOfTheProgram) {
    for (const char* shell : {"bash", "zsh", "fish"}) {
        const CalcRun r = calc({"--completion", shell});
        ASSERT_EQ(r.status, 0) << shell;
        for (const OptionDef& o : programOptions()) {
            // The fish script names a long option as "-l name", without the dashes that the bash
            // and zsh scripts write.
            const std::string word =
                std::string(shell) == "fish" ? "-l " + std::string(o.name) : "--" + std::string(o.name);
            EXPECT_NE(r.out.find(word), std::string::npos) << shell << " lacks " << o.name;
        }
        EXPECT_NE(r.out.find("text terminal"), std::string::npos) << shell;
    }
}
