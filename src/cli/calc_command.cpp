#include "cli/calc_command.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>

#include "cli/csv.h"
#include "ui/format.h"
#include "ui/screen_text.h"

namespace ampworks::cli {

std::string normalisedSpacing(std::string_view s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

namespace {

// Lower case, the degree sign dropped, blanks run together and trimmed: how a typed
// choice is compared with an item.
std::string normalised(std::string_view s) {
    std::string out;
    bool blank = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "\xC2\xB0") == 0) {  // the degree sign in UTF-8, and its C or F
            i += (i + 2 < s.size() && std::isalpha(static_cast<unsigned char>(s[i + 2]))) ? 2 : 1;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += char(std::tolower(c));
    }
    return out;
}

std::string accepts(const FormField& f) {
    if (!f.choices.empty()) {
        std::string list;
        for (const std::string& v : choiceValues(f.choices)) list += (list.empty() ? "" : " ") + v;
        return "one of " + list;
    }
    const std::string w = std::to_string(f.width);
    switch (f.type) {
    case FieldType::digits: return "a whole number of up to " + w + " digits";
    case FieldType::decimal: return "a number of up to " + w + " characters, digits and points";
    case FieldType::letters: return "up to " + w + " letters";
    case FieldType::any: break;
    }
    return "up to " + w + " characters";
}

std::string itemList(const std::vector<std::string>& items) {
    std::string list;
    for (size_t i = 0; i < items.size(); ++i)
        list += (i ? ", " : "") + std::to_string(i + 1) + " " + normalisedSpacing(items[i]);
    return list;
}

}  // namespace

std::vector<std::string> placedLines(const std::vector<PlacedText>& texts) {
    std::map<int, std::string> rows;
    for (const PlacedText& t : texts) {
        std::string& row = rows[t.row];
        const size_t at = size_t(std::max(0, t.col - 1));
        if (row.size() < at + t.text.size()) row.resize(at + t.text.size(), ' ');
        row.replace(at, t.text.size(), t.text);
    }
    size_t margin = std::string::npos;
    for (auto& [r, row] : rows) {
        row.erase(row.find_last_not_of(' ') + 1);
        if (!row.empty()) margin = std::min(margin, row.find_first_not_of(' '));
    }
    std::vector<std::string> lines;
    for (auto& [r, row] : rows)
        if (!row.empty()) lines.push_back(row.substr(std::min(margin, row.size())));
    return lines;
}

std::string labelled(std::string_view label, int labelCol, std::string_view figure, int figureCol) {
    return placedLines({{1, labelCol, std::string(label)}, {1, figureCol, std::string(figure)}}).front();
}

OptionSpec fieldOption(std::string name, const Form& form, int n, std::string what) {
    const FormField& f = form.field(n);
    OptionSpec o{.name = std::move(name), .help = what + ": " + accepts(f), .field = f};
    o.preset = f.text;
    return o;
}

OptionSpec choiceOption(std::string name, std::vector<std::string> items, std::string what) {
    for (std::string& item : items) item = cp437ToUtf8(item);
    std::string help = what + ": the item's text, or its number where no item reads so (" + itemList(items) + ")";
    return {.name = std::move(name), .help = std::move(help), .choices = std::move(items)};
}

nlohmann::ordered_json result(float value, std::string text) {
    // The shortest decimal that reads back as the same single-precision value.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    nlohmann::ordered_json number = nullptr;
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f)
        number = std::int64_t(value);
    else if (std::isfinite(value))
        number = std::stod(std::string(digits, end));
    return {{"value", number}, {"text", cp437ToUtf8(text)}};
}

nlohmann::ordered_json textResult(std::string text) { return {{"value", nullptr}, {"text", cp437ToUtf8(text)}}; }

CaseReader::CaseReader(const std::vector<OptionSpec>& options, const CaseValues& values)
    : options_(options), values_(values) {
    for (const auto& [name, texts] : values_) {
        const OptionSpec* s = optionNamed(name);
        if (!s) continue;
        if (!s->repeated && texts.size() > 1) refuse(name, "given more than once");
        if (s->repeated) inputs_[name] = texts;
    }
}

const OptionSpec* CaseReader::optionNamed(std::string_view option) const {
    for (const OptionSpec& s : options_)
        if (s.name == option) return &s;
    return nullptr;
}

std::string CaseReader::text(std::string_view option) const {
    const auto it = values_.find(std::string(option));
    if (it != values_.end() && !it->second.empty()) return it->second.back();
    const OptionSpec* s = optionNamed(option);
    return s ? s->preset : std::string();
}

void CaseReader::refuse(std::string_view option, const std::string& what) {
    if (!failure_) failure_ = Failure{2, "--" + std::string(option) + ": " + what};
}

void CaseReader::field(Form& form, int n, std::string_view option) {
    const OptionSpec* s = optionNamed(option);
    const std::string t = text(option);
    if (!s || !ok()) return;
    if (t.empty()) {
        if (s->required) refuse(option, "missing (" + s->help + ")");
        return;
    }
    put(form, n, option, t);
}

void CaseReader::put(Form& form, int n, std::string_view option, const std::string& t) {
    if (!ok()) return;
    FormField& f = form.field(n);
    bool takes = matchesChoiceList(t, f.choices);
    for (char c : t) takes = takes && fieldTypeTakes(f.type, static_cast<unsigned char>(c));
    if (!takes || int(t.size()) > f.width) {
        // A listed value longer than its box (10 in a box of one) is refused for its length.
        const bool listed = !f.choices.empty() && takes;
        refuse(option, t + (listed ? " does not fit the field's " + std::to_string(f.width) + " character" +
                                         (f.width == 1 ? "" : "s")
                                   : " is not " + accepts(f)));
        return;
    }
    f.text = t;
    f.value = readNumber(t);
    if (!optionNamed(option) || !optionNamed(option)->repeated) inputs_[std::string(option)] = t;
}

int CaseReader::choice(std::string_view option) {
    const OptionSpec* s = optionNamed(option);
    const std::string t = text(option);
    if (!s || !ok()) return 0;
    if (t.empty()) {
        if (s->required) refuse(option, "missing (" + s->help + ")");
        return 0;
    }
    // The item of that text; else the item of that number; else the one item it begins
    // (up to a word's end: "THW" is "THW Copper", not "THWN Copper").
    const std::string want = normalised(t);
    int k = 0;
    std::vector<int> begun;
    for (size_t i = 0; i < s->choices.size(); ++i) {
        const std::string item = normalised(s->choices[i]);
        if (item == want && !k) k = int(i + 1);
        if (item.size() > want.size() && item.compare(0, want.size(), want) == 0 &&
            !std::isalnum(static_cast<unsigned char>(item[want.size()])))
            begun.push_back(int(i + 1));
    }
    const bool number = !want.empty() && want.find_first_not_of("0123456789") == std::string::npos;
    if (!k && number && std::atoi(want.c_str()) >= 1 && std::atoi(want.c_str()) <= int(s->choices.size()))
        k = std::atoi(want.c_str());
    if (!k && begun.size() == 1) k = begun.front();
    if (!k) {
        std::string could;
        for (size_t i = 0; i < begun.size(); ++i)
            could += (i == 0                  ? ""
                      : i + 1 == begun.size() ? " or "
                                              : ", ") +
                     std::to_string(begun[i]) + " " + normalisedSpacing(s->choices[size_t(begun[i] - 1)]);
        refuse(option, t + (begun.empty() ? " is not one of " + itemList(s->choices) : " could be " + could));
        return 0;
    }
    inputs_[std::string(option)] = normalisedSpacing(s->choices[size_t(k - 1)]);
    return k;
}

std::vector<std::string> CaseReader::all(std::string_view option) const {
    const auto it = values_.find(std::string(option));
    return it == values_.end() ? std::vector<std::string>{} : it->second;
}

namespace {

constexpr const char* program = "ampworks calc";

int wrong(std::ostream& err, const std::string& what, const std::string& name = "") {
    err << program << (name.empty() ? "" : " " + name) << ": " << what << "\n"
        << "Try '" << program << (name.empty() ? "" : " " + name) << " --help' for more information.\n";
    return 2;
}

Outcome runCase(const CalcCommand& command, const CaseValues& values, nlohmann::ordered_json* inputs = nullptr) {
    CaseReader reader(command.options, values);
    Outcome outcome = reader.ok() ? command.run(reader) : Outcome{reader.failure()};
    if (std::holds_alternative<Answer>(outcome) && !reader.ok()) outcome = reader.failure();
    if (inputs) *inputs = reader.inputs();
    return outcome;
}

std::string listOfCalculators() {
    std::string text =
        "Usage: ampworks calc NAME [options]   (ampworks calc NAME --help lists NAME's options)\n"
        "Prints the figures a calculator's screen shows, for the inputs given as options;\n"
        "--json prints them as an object, --csv FILE (or -) takes one case per row.\n\nCalculators:\n";
    for (const CalcCommand& c : calcCommands()) {
        std::string name = c.name;
        name.resize(14, ' ');
        text += "  " + name + c.summary + "\n";
    }
    return text;
}

int runCsv(const CalcCommand& command, std::istream& source, std::ostream& out, std::ostream& err) {
    CsvReader csv(source);
    std::vector<std::string> header;
    if (!csv.next(header)) {
        err << program << " " << command.name << ": the CSV has no header row\n";
        return 1;
    }
    for (const std::string& column : header) {
        const bool known = std::any_of(command.options.begin(), command.options.end(),
                                       [&](const OptionSpec& o) { return o.name == column; });
        if (!known) return wrong(err, "the CSV column '" + column + "' names no option", command.name);
    }
    std::vector<std::string> outHeader = header;
    outHeader.insert(outHeader.end(), command.resultNames.begin(), command.resultNames.end());
    outHeader.push_back("error");
    writeCsvRow(out, outHeader);

    int status = 0;
    std::vector<std::string> row;
    for (int number = 2; csv.next(row); ++number) {
        if (row.size() == 1 && row[0].empty()) continue;  // a blank line
        CaseValues values;
        for (size_t i = 0; i < header.size() && i < row.size(); ++i) {
            if (row[i].empty()) continue;
            const auto& named = *std::find_if(command.options.begin(), command.options.end(),
                                              [&](const OptionSpec& o) { return o.name == header[i]; });
            if (named.repeated)
                for (const std::string& part : splitRepeated(row[i])) values[header[i]].push_back(part);
            else
                values[header[i]].push_back(row[i]);
        }
        std::vector<std::string> cells = row;
        cells.resize(header.size());
        const Outcome outcome = runCase(command, values);
        if (const auto* answer = std::get_if<Answer>(&outcome)) {
            for (const std::string& name : command.resultNames) {
                const auto it = answer->results.find(name);
                // The screen's text without the blanks that align it in its place.
                cells.push_back(
                    it == answer->results.end() ? "" : std::string(trimBlanks(it->at("text").get<std::string>())));
            }
            cells.emplace_back();
        } else {
            const Failure& f = std::get<Failure>(outcome);
            err << program << " " << command.name << ": row " << number << ": " << f.message << "\n";
            cells.resize(header.size() + command.resultNames.size());
            cells.push_back(f.message);
            status = 1;
        }
        writeCsvRow(out, cells);
    }
    if (csv.broken()) {
        err << program << " " << command.name << ": the CSV ends inside a quoted cell\n";
        status = 1;
    }
    return status;
}

}  // namespace

int runCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << listOfCalculators();
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        out << listOfCalculators();
        return 0;
    }
    const auto command = std::find_if(calcCommands().begin(), calcCommands().end(),
                                      [&](const CalcCommand& c) { return c.name == args[0]; });
    if (command == calcCommands().end()) {
        std::string names;
        for (const CalcCommand& c : calcCommands()) names += (names.empty() ? "" : ", ") + c.name;
        return wrong(err, "no calculator named '" + args[0] + "' (one of " + names + ")");
    }

    CLI::App app{command->summary, std::string(program) + " " + command->name};
    app.get_formatter()->column_width(24);
    CaseValues values;
    bool json = false;
    std::string csvFile;
    for (const OptionSpec& o : command->options) {
        CLI::Option* opt = app.add_option("--" + o.name, values[o.name], o.help);
        // Every occurrence is kept; the case reader refuses a second one where only one is taken.
        opt->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->type_name(o.repeated ? "VALUE..." : "VALUE");
    }
    app.add_flag("--json", json, "print the inputs and every result as a JSON object");
    app.add_option("--csv", csvFile, "one case per row from FILE (- for standard input); the header names the options")
        ->type_name("FILE");

    std::vector<std::string> reversed(args.rbegin(), args.rend() - 1);
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) { return wrong(err, e.what(), command->name); }
    for (auto it = values.begin(); it != values.end();) it = it->second.empty() ? values.erase(it) : std::next(it);

    if (!csvFile.empty()) {
        if (!values.empty()) return wrong(err, "--csv takes its cases from the file, not from options", command->name);
        if (csvFile == "-") return runCsv(*command, in, out, err);
        std::ifstream file(csvFile, std::ios::binary);
        if (!file) {
            err << program << " " << command->name << ": cannot read " << csvFile << "\n";
            return 1;
        }
        return runCsv(*command, file, out, err);
    }

    nlohmann::ordered_json inputs;
    const Outcome outcome = runCase(*command, values, &inputs);
    if (const auto* f = std::get_if<Failure>(&outcome)) {
        err << (f->status == 2 ? std::string(program) + " " + command->name + ": " : "") << f->message << "\n";
        return f->status;
    }
    const Answer& answer = std::get<Answer>(outcome);
    if (json) {
        nlohmann::ordered_json doc = {{"calculator", command->name}, {"inputs", inputs}, {"results", answer.results}};
        out << doc.dump(2) << "\n";
    } else {
        for (const std::string& line : answer.lines) out << cp437ToUtf8(line) << "\n";
    }
    out.flush();
    if (!out) {
        err << program << ": could not write to standard output\n";
        return 1;
    }
    return 0;
}

}  // namespace ampworks::cli
