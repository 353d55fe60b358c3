// SPDX-License-Identifier: MIT
#include "cli/calc_command.h"

#include <algorithm>
#include <optional>
#include <span>

#include "cli/arguments.h"
#include "cli/case.h"
#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/csv_run.h"
#include "cli/help.h"
#include "cli/output.h"
#include "cli/text.h"
#include "ui/screen_text.h"

namespace ampworks::cli {

namespace {

// What the words after "calc NAME" ask for.
struct Request {
    Given given;                     // each option's texts
    bool json = false;               // --json
    bool explain = false;            // --explain
    bool help = false;               // --help
    std::optional<std::string> csv;  // --csv FILE
};

// The words after the calculator's name: --NAME VALUE or --NAME=VALUE for each option,
// --json, --explain, --csv FILE, --help; on a wrong word, why.
std::optional<std::string> readRequest(const Command& command, std::span<const std::string> words, Request& request) {
    std::vector<OptionDef> defs;
    for (const Option& o : command.options) defs.push_back({.name = o.name, .value = "VALUE"});
    // The calculator's own options come first, so an index below their count is also the index
    // into request.given. The four fixed ones follow in the order they are pushed below: with five
    // options, json is 5, csv 6, help 7 and explain 8. A change to that order must be made in both
    // places.
    const std::size_t json = defs.size(), csv = json + 1, help = json + 2, explain = json + 3;
    defs.push_back({.name = "json"});
    defs.push_back({.name = "csv", .value = "FILE"});
    defs.push_back({.name = "help", .letter = 'h'});
    defs.push_back({.name = "explain"});
    const Arguments arguments = readArguments(words, defs);
    if (arguments.wrong) return arguments.wrong;
    request.given.assign(command.options.size(), std::nullopt);
    for (std::size_t i = 0; i < arguments.read.size(); ++i) {
        const Argument& a = arguments.read[i];
        if (!a.option) {
            // For "--size 12 14" the entry before "14" is --size, so the message can say which
            // option already has its value. After a flag or another calculator option's absence it
            // names the word alone.
            const Argument* before = i ? &arguments.read[i - 1] : nullptr;
            const bool valued = before && before->option && defs[*before->option].takesValue();
            return "stray word '" + printable(a.value) + "'" +
                   (valued ? " after --" + std::string(defs[*before->option].name) +
                                 " (an option takes one value; give it again for another)"
                           : "");
        }
        const std::size_t k = *a.option;
        if (k == help) {
            request.help = true;
        } else if (k == json) {
            request.json = true;
        } else if (k == explain) {
            request.explain = true;
        } else if (k == csv) {
            if (request.csv) return std::string("--csv given more than once");
            request.csv = a.value;
        } else {
            // Repeats are gathered in the order given and not judged here: runCase knows which
            // inputs may have several texts and refuses the others.
            if (!request.given[k]) request.given[k].emplace();
            request.given[k]->push_back(a.value);
        }
    }
    return std::nullopt;
}

// One case from the options: the screen's lines (or JSON), its message or refusal; with
// --explain the working after them (JSON always holds it).
int runOne(const Command& command, const Request& request, Output& o) {
    // Works on a copy of the prototype, which holds the calculator's defaults, so the command
    // itself stays unchanged.
    CalculatorCase c = command.proto;
    // Must be set before runCase, since the calculator reads the case while it answers.
    c.wantWorking = request.json || request.explain;
    CaseResult r;
    runCase(command, request.given, c, r);
    if (request.json) {
        o.text() = caseJson(command, r).dump(2) + "\n";
    } else {
        const std::string selected = selectionsLine(command, r);
        if (r.status != CaseStatus::refused && !selected.empty()) o.text() += selected + "\n";
        for (const std::string& line : r.evaluation.lines) o.text() += cp437ToUtf8(line) + "\n";
        // An empty line parts the working from the lines above it, when there are any.
        if (request.explain && !r.evaluation.working.empty())
            o.text() += std::string(o.text().empty() ? "" : "\n") + "How these figures were found:\n" +
                        r.evaluation.working.utf8Text();
    }
    if (r.status == CaseStatus::refused)
        o.error(std::string(program) + " " + std::string(command.d.name) + ": " + r.message);
    // In JSON this message is already in the document under "error", so it is not repeated. A
    // refusal, above, goes to the error output in both forms.
    if (r.status == CaseStatus::shownMessage && !request.json) o.error(r.message);
    // The output is finished before the status is returned, so a failed write takes the place of
    // the case's own status.
    if (!o.finish()) return writeFailed(o);
    return int(r.status);
}

}  // namespace

// The first word picks the path. With none, the list of calculators goes out as an error with
// status 2; one that begins with '-' asks for help or a completion script; any other must name a
// calculator, whose remaining words readRequest sorts before runOne or runCsv answers them.
int runCalc(Calculators calculators, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    Output o(out, err);
    // Looked for in the raw words, because a wrong word ends the reading before request.json is
    // set, and the usage error still has to know which form was asked for.
    const bool anyJson = std::find(args.begin(), args.end(), "--json") != args.end();
    if (args.empty()) {
        o.error(listOfCalculators(calculators));
        o.flushErr();
        return 2;
    }
    if (!args[0].empty() && args[0][0] == '-') {
        // --help or --completion SHELL, before any calculator's name.
        constexpr std::string_view shells[] = {"bash", "zsh", "fish"};
        const OptionDef defs[] = {{.name = "help", .letter = 'h'},
                                  {.name = "completion", .value = "SHELL", .choices = shells}};
        const Arguments arguments = readArguments(args, defs);
        if (arguments.wrong) return usageError(o, anyJson, *arguments.wrong);
        std::optional<std::string> shell;
        for (const Argument& a : arguments.read) {
            if (!a.option) return usageError(o, anyJson, "stray word '" + a.value + "'");
            // 1 is the place of "completion" in defs above. The last one given counts, and a shell
            // given along with --help prints the script.
            if (*a.option == 1) shell = a.value;
        }
        o.text() = shell ? completionScript(calculators, *shell) : listOfCalculators(calculators);
        return o.finish() ? 0 : writeFailed(o);
    }
    const MenuCalculator* found = calculatorNamed(calculators, args[0]);
    if (!found)
        return usageError(
            o, anyJson,
            "no calculator named '" + args[0] + "' (one of " + joined(calculatorNames(calculators), ", ") + ")");
    const Command command(*found);
    Request request;
    if (auto wrong = readRequest(command, std::span(args).subspan(1), request))
        return usageError(o, anyJson, *wrong, std::string(command.d.name));
    // Help is answered before the options are checked against each other, so --help with both
    // --csv and --explain still prints it. A wrong word has been refused by then.
    if (request.help) {
        o.text() = helpOf(command);
        return o.finish() ? 0 : writeFailed(o);
    }
    if (request.csv && request.explain)
        return usageError(o, anyJson, "--explain takes one case, not --csv", std::string(command.d.name));
    if (request.csv) return runCsv(command, request.given, *request.csv, request.json, in, o);
    return runOne(command, request, o);
}

}  // namespace ampworks::cli
