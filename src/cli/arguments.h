// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ampworks::cli {

// An option a command takes: --name (and -letter, where it has one), a flag or with a value
// given as --name VALUE or --name=VALUE.
struct OptionDef {
    std::string_view name;
    char letter = 0;                            // 0: none
    std::string_view value;                     // what the value is, for the help ("FILE"); "": a flag
    std::span<const std::string_view> choices;  // the values it takes; any when empty
    std::string_view help;
    bool takesValue() const { return !value.empty(); }
};

// A word read: an option with its value, or a word that is no option.
struct Argument {
    std::optional<std::size_t> option;  // which of the options; none for a word
    std::string value;                  // the option's value, or the word
};

struct Arguments {
    std::vector<Argument> read;
    std::optional<std::string> wrong;  // why the words are wrong, control characters shown as '?'
};

// Reads the words in order. Flags' letters may go together ("-hV"). A value that begins with
// "--" is taken only after '=' (--length=--x): --length --volts is --length without one.
// After "--" every word is no option. Stops at the first wrong word.
Arguments readArguments(std::span<const std::string> words, std::span<const OptionDef> defs);

}  // namespace ampworks::cli
