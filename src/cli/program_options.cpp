// SPDX-License-Identifier: MIT
#include "cli/program_options.h"

#include <iterator>
#include <string_view>

namespace ampworks::cli {

namespace {

// The same words stand in the palette option's `.value` below, so a new palette goes in both
// places.
constexpr std::string_view palettes[] = {"text", "terminal"};

// Kept in the order of `ProgramOption`, so that an entry's index is its enumerator's value:
// `palette` is 4 in both.
constexpr OptionDef options[] = {
    {.name = "help", .letter = 'h', .help = "print this help and exit"},
    {.name = "version", .letter = 'V', .help = "print the name and version and exit"},
    {.name = "ascii", .help = "boxes and arrows in ASCII, for a terminal without UTF-8"},
    {.name = "no-mouse", .help = "no pointing: the mouse selects text as the terminal does"},
    {.name = "palette",
     .value = "text|terminal",
     .choices = palettes,
     .help = "text: the text-mode colours, with 256 or direct colours (the default); terminal: the terminal's own "
             "sixteen"},
    {.name = "settings",
     .value = "FILE",
     .help = "the settings file to read and write, in place of the one in the current folder"},
};
// `settings` is 5, so there must be six entries. This compares the number only; two entries
// swapped would still build.
static_assert(std::size(options) == std::size_t(ProgramOption::settings) + 1);

}  // namespace

std::span<const OptionDef> programOptions() { return options; }

}  // namespace ampworks::cli
