// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ampworks {

// How a figure was found, one step at a time, in the order the calculator works: the inputs
// it used, each table value with the table, row and column it came from, each formula with
// its numbers, each candidate tried while a table is walked, and each figure as the screen
// prints it. A calculator's evaluation writes the steps while it computes, from the values its
// figures are made of; every front end prints the one list.
enum class StepKind {
    input,      // a value as typed or chosen
    table,      // a value looked up in a table
    formula,    // a formula with its numbers and its result
    candidate,  // one entry of a table tried against a rule
    rule,       // the rule applied, or why a pass stopped
    figure,     // a figure as the screen prints it
    note,       // a remark: a heading, what stands from an earlier pass
};

struct WorkingStep {
    StepKind kind = StepKind::note;
    std::string text;            // the whole line as it is shown
    std::optional<float> value;  // the value it gives, as the program holds it
    std::string unit;            // "" for none
    std::string source;          // the table the value comes from, "" for none
    std::string figure;          // for a figure: its name in the description
    std::string shown;           // for a figure: its text exactly as the screen prints it
};

// The working of a case, and the writer a calculator fills it with.
struct Working {
    std::vector<WorkingStep> steps;

    bool empty() const { return steps.empty(); }
    // "Length of run: 250 feet" (the value as the program holds it).
    Working& input(std::string_view what, float value, std::string_view unit);
    // "Wire size: 8" (a text as typed or chosen).
    Working& input(std::string_view what, std::string_view text);
    // "Conductor resistance, 8 AWG Copper: 0.778 ohms per 1000 ft" from the named table.
    Working& table(std::string_view table, std::string_view entry, float value, std::string_view unit);
    // "drop = 2 x 250 x 30 x 0.00126 = 18.9 volts".
    Working& formula(std::string_view text, float value, std::string_view unit);
    Working& candidate(std::string_view text, std::optional<float> value = std::nullopt, std::string_view unit = "",
                       std::string_view source = "");
    Working& rule(std::string_view text);
    // A figure after the screen's label for it, as many blanks between them as the screen
    // leaves ("Voltage Drop ..... :   18.90 Volts").
    Working& figure(std::string_view name, std::string_view label, std::string_view shown, int blanks = 1);
    // A figure within a line the screen prints ("Minimum Box Length ... = 20 Inches.").
    Working& figureInLine(std::string_view name, std::string_view line, std::string_view shown);
    Working& note(std::string_view text);
    // Where a value printed to `decimals` places lies on a half of the last place, or within
    // a thousandth of one, the rounding decides the figure: a rule says so ("7.875 is on a half
    // at the last place shown: it prints as 7.88"). Nothing otherwise.
    Working& rounding(float value, int decimals, std::string_view shown);

    // Every step's text, one line each.
    std::vector<std::string> lines() const;
    // The whole working as text, each line ended by a newline: as the screen holds it (code
    // page 437), or in UTF-8 for a file or another program.
    std::string text() const;
    std::string utf8Text() const;
    // In the ASCII stand-ins a terminal without UTF-8 is shown ("o" for the degree sign).
    std::string asciiText() const;
};

// A value as the program holds it in single precision, in the shortest text that reads back
// as the same value ("0.00126", "18.9", "1.25", "16"); never in exponent form for the values
// the calculators meet.
std::string valueText(float value);
// The blanks a screen leaves between a label at labelCol and a figure at figureCol.
int blanksBetween(int labelCol, std::string_view label, int figureCol);

// valueText and the unit after a blank ("18.9 volts"); the value alone with no unit.
std::string withUnit(float value, std::string_view unit);

}  // namespace ampworks
