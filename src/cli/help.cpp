// SPDX-License-Identifier: MIT
#include "cli/help.h"

#include "cli/commands.h"
#include "cli/text.h"

namespace ampworks::cli {

// Puts the usage first, then one entry per calculator in the order given. Each entry is wrapped
// separately, so a long summary cannot disturb the name that follows.
std::string listOfCalculators(Calculators calculators) {
    std::string text =
        "Usage: ampworks calc NAME [--OPTION VALUE]... [--json] [--explain] [--csv FILE]\n"
        "       ampworks calc NAME --help          the options of one calculator\n"
        "       ampworks calc --completion SHELL   completion for bash, zsh or fish\n\n";
    text += wrapped(
        "",
        "Prints the figures a calculator's screen shows, for the inputs given as options. --json prints "
        "them as an object, --csv FILE (or - for standard input) takes one case per row and writes one "
        "row per case, or one JSON object per line with --json. --explain prints after the figures how they were "
        "found (the JSON object holds it as \"working\").",
        0);
    text += "\nCalculators:\n";
    for (const MenuCalculator& c : calculators) {
        std::string name = "  " + std::string(c.description.name);
        // Pads the name to the 16 columns also passed to wrapped below, but cuts it there too.
        // With the two leading spaces, a name of 13 characters keeps one space before its summary,
        // one of 14 keeps none, and a longer one loses its end.
        name.resize(16, ' ');
        text += wrapped(name, summaryOf(c), 16);
    }
    return text;
}

std::string helpOf(const Command& command) {
    std::string text = "Usage: ampworks calc " + std::string(command.d.name) +
                       " [--OPTION VALUE]... [--json] [--explain] [--csv FILE]\n";
    text += wrapped("", command.summary + ".", 0) + "\nOptions:\n";
    auto entry = [&](const std::string& left, const std::string& help) {
        std::string head = "  " + left;
        // Two spaces at least must part an option from its help. "--service-factor VALUE" makes a
        // head of 24 and fits; "--temperature-rise VALUE" makes 26, so it gets a line of its own
        // and the help follows beside a blank head.
        if (head.size() + 2 > 26) {
            text += head + "\n";
            head.clear();
        }
        head.resize(26, ' ');
        text += wrapped(head, help, 26);
    };
    for (const Option& o : command.options) entry("--" + o.name + " VALUE", o.help);
    entry("--json", "print the inputs and every result as a JSON object, with the working");
    entry("--explain",
          "print after the figures how they were found: each input, each table value with its table, each "
          "formula with its numbers, each size tried");
    entry("--csv FILE",
          "one case per row from FILE (- for standard input): the header names the options, other columns pass "
          "through, options given here stand for columns the file lacks");
    entry("--help", "print this help");
    return text;
}

}  // namespace ampworks::cli
