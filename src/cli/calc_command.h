#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/form.h"
#include "ui/table_layout.h"

namespace ampworks::cli {

// One option of a calculator's command: a field of its form, a choice from one of its pick
// lists, or a repeated value of its own reading.
struct OptionSpec {
    std::string name;                  // "length" is --length, and the CSV column "length"
    std::string help;                  // what it is and what it accepts
    std::optional<FormField> field;    // the form field it fills, refused as the form refuses
    std::vector<std::string> choices;  // the items of a pick list, chosen by text or number
    bool repeated = false;             // may be given more than once
    bool required = true;
    std::string preset;  // the text when not given ("" none)
};

// One case: each option's texts as given.
using CaseValues = std::map<std::string, std::vector<std::string>>;

// What a calculator answers: the lines its screen shows and every result by name, each
// with its number (or null) and the screen's text for it.
struct Answer {
    std::vector<std::string> lines;
    nlohmann::ordered_json results = nlohmann::ordered_json::object();
};

// A case that got no answer: status 2 for a value the form would refuse, 1 for a message
// the screen shows instead of results.
struct Failure {
    int status;
    std::string message;
};

using Outcome = std::variant<Answer, Failure>;

// Reads one case's options for a calculator: checks them as the screen would and gives
// them in the calculator's own terms. The first refusal is kept and ends the case.
class CaseReader {
public:
    CaseReader(const std::vector<OptionSpec>& options, const CaseValues& values);

    // Puts the option's text (or its preset) into form field n. An option not given leaves
    // the field empty.
    void field(Form& form, int n, std::string_view option);
    template <typename E>
    requires std::is_enum_v<E>
    void field(Form& form, E n, std::string_view option) { field(form, int(n), option); }
    // The item number (1-based) chosen by a pick-list option; 0 when not given or refused.
    int choice(std::string_view option);
    // Every text given for a repeated option.
    std::vector<std::string> all(std::string_view option) const;
    // Puts text into form field n as the option's value, refused as the form refuses it.
    void put(Form& form, int n, std::string_view option, const std::string& text);
    // Refuses the case with a message naming the option.
    void refuse(std::string_view option, const std::string& what);

    bool ok() const { return !failure_; }
    const Failure& failure() const { return *failure_; }
    // The options given, by name, for the JSON output.
    const nlohmann::ordered_json& inputs() const { return inputs_; }

private:
    const OptionSpec* optionNamed(std::string_view option) const;
    std::string text(std::string_view option) const;

    const std::vector<OptionSpec>& options_;
    const CaseValues& values_;
    std::optional<Failure> failure_;
    nlohmann::ordered_json inputs_ = nlohmann::ordered_json::object();
};

struct CalcCommand {
    std::string name;
    std::string summary;
    std::vector<OptionSpec> options;
    std::vector<std::string> resultNames;  // the CSV's result columns, in order
    std::function<Outcome(CaseReader&)> run;
};

// An option for form field n of form, its help from the field's own rules.
OptionSpec fieldOption(std::string name, const Form& form, int n, std::string what);
template <typename E>
requires std::is_enum_v<E> OptionSpec fieldOption(std::string name, const Form& form, E n, std::string what) {
    return fieldOption(std::move(name), form, int(n), std::move(what));
}
// An option choosing one of a pick list's items, by its text or its number.
OptionSpec choiceOption(std::string name, std::vector<std::string> items, std::string what);

// A result for the JSON and CSV outputs: the number and the text the screen shows.
nlohmann::ordered_json result(float value, std::string text);
nlohmann::ordered_json textResult(std::string text);

// Texts at their screen places as the lines of those rows, each cut after its last
// character and all moved left together so that the leftmost starts the line.
std::vector<std::string> placedLines(const std::vector<PlacedText>& texts);
// A label and its figure as the screen shows them on one row.
std::string labelled(std::string_view label, int labelCol, std::string_view figure, int figureCol);

// Blanks run together and trimmed ("THW  Copper" gives "THW Copper").
std::string normalisedSpacing(std::string_view s);

// The calculators, in the menu's order.
const std::vector<CalcCommand>& calcCommands();

// `ampworks calc NAME [options]`: args are the words after "calc". One case from the options,
// or many from --csv FILE (or - for standard input). Returns the exit status.
int runCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace ampworks::cli
