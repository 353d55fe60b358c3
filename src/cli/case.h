// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cli/json_text.h"
#include "cli/options.h"

namespace ampworks::cli {

// Each option's texts as given (none: not given).
using Given = std::vector<std::optional<std::vector<std::string>>>;

struct CaseResult {
    CaseStatus status = CaseStatus::answered;
    std::string message;  // why not answered
    Evaluation evaluation;
    std::vector<std::optional<std::string>> resolved;  // each option's text as taken, when recorded
    bool record = true;
    std::vector<std::string> repeated;
    // By option, what its listed texts gave earlier in the run (a box's text, a selection's
    // item), since that depends on the text alone: rows that repeat a size or a voltage do not
    // look it up in the list again. Each holds a few hundred texts at most.
    std::vector<std::unordered_map<std::string, std::string>> boxTexts;
    std::vector<std::unordered_map<std::string, int>> items;
};

// Reads a case's options into the calculator's case as the screen would take them, then
// lets the calculator answer. Every missing required option is named at once; any other
// refusal is the first found. The result is filled in afresh (its storage kept for the
// next case).
void runCase(const Command& command, const Given& given, CalculatorCase& c, CaseResult& result);
// Puts back what runCase does not set afresh, for the next case in c: the fields no option
// stands for (which the calculator may fill in itself, as the conduit's grid), at their
// defaults. Holds on to c's fields: made once for a run of cases.
class Reset {
public:
    Reset(const Command& command, CalculatorCase& c);
    void operator()() const;

private:
    std::vector<std::pair<std::string*, const std::string*>> fields_;
};

// The resolved selections as one line, in the screen's texts ("Selected: volts 230; hp 1/2"),
// or nothing when there are none.
std::string selectionsLine(const Command& command, const CaseResult& r);
// A figure's number as JSON and CSV write it; "" for a figure that is no number.
std::string numberText(const FigureValue& v);
// The case as a JSON object: its inputs and every result, or its error and status.
JsonValue caseJson(const Command& command, const CaseResult& r);
// The working as a JSON array: each step's kind and text, and where it has them its value,
// unit, table, and the figure it prints with the text the screen shows for it.
JsonValue workingJson(const Working& working);

}  // namespace ampworks::cli
