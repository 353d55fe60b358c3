// SPDX-License-Identifier: MIT
#include "cli/calc_command.h"

#include <algorithm>
#include <optional>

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
    bool help = false;               // --help
    std::optional<std::string> csv;  // --csv FILE
};

// The words: --NAME VALUE or --NAME=VALUE for each option, --json, --csv FILE, --help; on a
// wrong word, the message (the calculator's name is put before it).
std::optional<std::string> readRequest(const Command& command, const std::vector<std::string>& args, Request& request) {
    request.given.assign(command.options.size(), std::nullopt);
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--help" || word == "-h") {
            request.help = true;
            return std::nullopt;
        }
        if (word == "--json") {
            request.json = true;
            continue;
        }
        if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
            std::string last;
            for (size_t j = i; j-- > 1;)
                if (args[j].compare(0, 2, "--") == 0) {
                    last = args[j].substr(0, args[j].find('='));
                    break;
                }
            return "stray word '" + word + "'" +
                   (last.empty() || last == "--json"
                        ? ""
                        : " after " + last + " (an option takes one value; give it again for another)");
        }
        const size_t equals = word.find('=');
        const std::string option = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const bool csv = option == "csv";
        const std::optional<std::size_t> k = csv ? std::nullopt : command.optionIndex(option);
        if (!csv && !k) return "no option --" + option;
        std::string value;
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return "--" + option + " needs a value";
        }
        if (csv) {
            if (request.csv) return std::string("--csv given more than once");
            request.csv = value;
            continue;
        }
        if (!request.given[*k]) request.given[*k].emplace();
        request.given[*k]->push_back(value);
    }
    return std::nullopt;
}

// One case from the options: the screen's lines (or JSON), its message or refusal.
int runOne(const Command& command, const Request& request, Output& o) {
    CalculatorCase c = command.proto;
    CaseResult r;
    runCase(command, request.given, c, r);
    if (request.json) {
        o.text() = caseJson(command, r).dump(2) + "\n";
    } else {
        const std::string selected = selectionsLine(command, r);
        if (r.status != CaseStatus::refused && !selected.empty()) o.text() += selected + "\n";
        for (const std::string& line : r.evaluation.lines) o.text() += cp437ToUtf8(line) + "\n";
    }
    if (r.status == CaseStatus::refused)
        o.error(std::string(program) + " " + std::string(command.d.name) + ": " + r.message);
    if (r.status == CaseStatus::shownMessage && !request.json) o.error(r.message);
    if (!o.finish()) return writeFailed(o);
    return int(r.status);
}

}  // namespace

int runCalc(Calculators calculators, const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    Output o(out, err);
    const bool anyJson = std::find(args.begin(), args.end(), "--json") != args.end();
    if (args.empty()) {
        o.error(listOfCalculators(calculators));
        o.flushErr();
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        o.text() = listOfCalculators(calculators);
        return o.finish() ? 0 : writeFailed(o);
    }
    if (args[0] == "--completion") {
        const std::string shell = args.size() > 1 ? args[1] : "";
        if (args.size() != 2 || (shell != "bash" && shell != "zsh" && shell != "fish"))
            return usageError(o, false, "--completion takes one of bash, zsh, fish");
        o.text() = completionScript(calculators, shell);
        return o.finish() ? 0 : writeFailed(o);
    }
    const MenuCalculator* found = calculatorNamed(calculators, args[0]);
    if (!found)
        return usageError(
            o, anyJson,
            "no calculator named '" + args[0] + "' (one of " + joined(calculatorNames(calculators), ", ") + ")");
    const Command command(*found);
    Request request;
    if (auto wrong = readRequest(command, args, request))
        return usageError(o, anyJson, *wrong, std::string(command.d.name));
    if (request.help) {
        o.text() = helpOf(command);
        return o.finish() ? 0 : writeFailed(o);
    }
    if (request.csv) return runCsv(command, request.given, *request.csv, request.json, in, o);
    return runOne(command, request, o);
}

}  // namespace ampworks::cli
