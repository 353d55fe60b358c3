// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "ui/calculator_description.h"

namespace ampworks::cli {

// An item of a selection as the command line takes it.
struct Choice {
    std::string text;                           // in UTF-8, blanks single
    std::string key;                            // as typed text is compared with it
    std::optional<SelectionItem::Range> value;  // the numbers it stands for
};

// One option of a calculator's command, made from its input.
struct Option {
    const Input* input;
    std::string name;
    std::string help;             // one line, unwrapped
    std::vector<Choice> choices;  // a selection's items
    std::string preset;           // a field's default
    bool numbered() const { return !choices.empty(); }
    std::vector<std::string> choiceTexts() const;
};

// A calculator as the command line runs it: its options, and the CSV column of each figure.
struct Command {
    const CalculatorDescription& d;
    std::string summary;  // with the menu path to its screen
    CalculatorCase proto;
    std::vector<Option> options;
    std::vector<std::string> columns;
    std::vector<std::pair<int, int>> unexposed;  // the form and index of each field no option stands for

    explicit Command(const MenuCalculator& calculator);
    // The option of that name, if any.
    std::optional<std::size_t> optionIndex(std::string_view name) const;
};

// A field's value as the screen's box would hold it, or why not.
std::optional<std::string> takeField(const Option& o, CalculatorCase& c, const std::string& text);

// The item a typed text chooses (1-based), or why it chooses none.
struct Selected {
    std::optional<int> item;
    std::string why;
};
// "#7" by position; else its text (any case); else a number an item stands for; else the
// one item it begins.
Selected takeSelection(const Option& o, const std::string& text);

}  // namespace ampworks::cli
