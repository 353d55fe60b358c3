// SPDX-License-Identifier: MIT
#include "cli/man_page.h"

#include "cli/commands.h"
#include "cli/options.h"

namespace ampworks::cli {

namespace {

// Text for roff: backslashes and hyphens escaped, no line starting with a control character.
std::string roff(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The degree sign is two bytes in UTF-8, so the extra step skips the second: "75°C"
        // becomes "75\(deC".
        if (text.compare(i, 2, "\xC2\xB0") == 0) {
            out += "\\(de";
            ++i;
        } else if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // Only the first character is checked, so a call should get one line of text. The \& prints
    // nothing but keeps a leading dot or quote from starting a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string manPageCalculators(Calculators calculators) {
    std::string page;
    for (const MenuCalculator& calculator : calculators) {
        // Building the Command gives the page the same options and column names as the calculator
        // itself.
        const Command command(calculator);
        const CalculatorDescription* d = &command.d;
        page += ".SS " + std::string(d->name) + "\n" + roff(command.summary) + ".\n";
        for (const Option& o : command.options)
            page += ".TP\n.BI \\-\\-" + roff(o.name) + " \" value\"\n" + roff(o.help) + "\n";
        // The .nf keeps one result to a line; .fi and .RE below must close it before the next
        // calculator.
        page += ".PP\nResults (JSON key, CSV column, unit):\n.RS\n.nf\n";
        for (size_t i = 0; i < d->figures.size(); ++i) {
            const Figure& f = d->figures[i];
            // The constructor of Command makes one column per figure in the same order, so one
            // index serves both.
            page += roff(std::string(f.name) + ", " + command.columns[i] +
                         (f.unit.empty() ? "" : ", " + std::string(f.unit))) +
                    "\n";
        }
        page += ".fi\n.RE\n";
    }
    return page;
}

}  // namespace ampworks::cli
