#include "cli/calc_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <variant>

#include "cli/commands.h"
#include "cli/csv.h"
#include "ui/format.h"
#include "ui/calculator_description.h"
#include "ui/screen_text.h"

namespace ampworks::cli {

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

std::string itemList(const std::vector<std::string>& items) {
    std::string list;
    for (size_t i = 0; i < items.size(); ++i)
        list += (i ? ", " : "") + std::to_string(i + 1) + " " + singleSpaced(items[i]);
    return list;
}

// One option of a calculator's command, made from its input: the help the command line
// shows, a selection's items in UTF-8 and a field's default.
struct Option {
    const Input* input;
    std::string help;
    std::vector<std::string> choices;
    std::string preset;
};

std::vector<Option> optionsOf(const CalculatorDescription& d) {
    const std::vector<Form> forms = d.forms();
    std::vector<Option> options;
    for (const Input& i : d.inputs) {
        Option o{.input = &i, .help = std::string(i.help)};
        if (i.isField()) {
            const FormField& f = forms[size_t(i.form)].field(i.field);
            o.help += ": " + fieldAccepts(f);
            o.preset = f.text;
        } else if (i.isSelection()) {
            for (const std::string& item : i.items()) o.choices.push_back(cp437ToUtf8(item));
            o.help += ": the item's text, or its number where no item reads so (" + itemList(o.choices) + ")";
        }
        options.push_back(std::move(o));
    }
    return options;
}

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

// Reads one case's options into the calculator's case, checking them as the screen would:
// the repeated values, then the fields, then the selections. The first refusal is kept.
class CaseReader {
public:
    CaseReader(const std::vector<Option>& options, const CaseValues& values, CalculatorCase& c);

    bool ok() const { return !failure_; }
    const Failure& failure() const { return *failure_; }
    // The options given, by name, for the JSON output.
    const nlohmann::ordered_json& inputs() const { return inputs_; }

private:
    std::string text(const Option& o) const;
    void refuse(std::string_view option, const std::string& what);
    void field(const Option& o, CalculatorCase& c);
    void choice(const Option& o, CalculatorCase& c);

    const CaseValues& values_;
    std::optional<Failure> failure_;
    nlohmann::ordered_json inputs_ = nlohmann::ordered_json::object();
};

CaseReader::CaseReader(const std::vector<Option>& options, const CaseValues& values, CalculatorCase& c)
    : values_(values) {
    for (const auto& [name, texts] : values_) {
        const auto o =
            std::find_if(options.begin(), options.end(), [&](const Option& x) { return x.input->name == name; });
        if (o == options.end()) continue;
        if (!o->input->repeated && texts.size() > 1) refuse(name, "given more than once");
        if (o->input->repeated) {
            inputs_[name] = texts;
            c.repeated = texts;
        }
    }
    for (const Option& o : options)
        if (o.input->isField()) field(o, c);
    for (const Option& o : options)
        if (o.input->isSelection()) choice(o, c);
}

std::string CaseReader::text(const Option& o) const {
    const auto it = values_.find(std::string(o.input->name));
    if (it != values_.end() && !it->second.empty()) return it->second.back();
    return o.preset;
}

void CaseReader::refuse(std::string_view option, const std::string& what) {
    if (!failure_) failure_ = Failure{2, "--" + std::string(option) + ": " + what};
}

void CaseReader::field(const Option& o, CalculatorCase& c) {
    const std::string t = text(o);
    if (!ok()) return;
    if (t.empty()) {
        if (o.input->required) refuse(o.input->name, "missing (" + o.help + ")");
        return;
    }
    if (auto why = putText(c.form(o.input->form).field(o.input->field), t)) return refuse(o.input->name, t + *why);
    inputs_[std::string(o.input->name)] = t;
}

void CaseReader::choice(const Option& o, CalculatorCase& c) {
    const std::string t = text(o);
    if (!ok()) return;
    if (t.empty()) {
        if (o.input->required) refuse(o.input->name, "missing (" + o.help + ")");
        return;
    }
    // The item of that text; else the item of that number; else the one item it begins
    // (up to a word's end: "THW" is "THW Copper", not "THWN Copper").
    const std::string want = normalised(t);
    int k = 0;
    std::vector<int> begun;
    for (size_t i = 0; i < o.choices.size(); ++i) {
        const std::string item = normalised(o.choices[i]);
        if (item == want && !k) k = int(i + 1);
        if (item.size() > want.size() && item.compare(0, want.size(), want) == 0 &&
            !std::isalnum(static_cast<unsigned char>(item[want.size()])))
            begun.push_back(int(i + 1));
    }
    const bool number = !want.empty() && want.find_first_not_of("0123456789") == std::string::npos;
    if (!k && number && std::atoi(want.c_str()) >= 1 && std::atoi(want.c_str()) <= int(o.choices.size()))
        k = std::atoi(want.c_str());
    if (!k && begun.size() == 1) k = begun.front();
    if (!k) {
        std::string could;
        for (size_t i = 0; i < begun.size(); ++i)
            could += (i == 0                  ? ""
                      : i + 1 == begun.size() ? " or "
                                              : ", ") +
                     std::to_string(begun[i]) + " " + singleSpaced(o.choices[size_t(begun[i] - 1)]);
        refuse(o.input->name, t + (begun.empty() ? " is not one of " + itemList(o.choices) : " could be " + could));
        return;
    }
    c.chosen[size_t(o.input->selection - 1)] = k;
    inputs_[std::string(o.input->name)] = singleSpaced(o.choices[size_t(k - 1)]);
}

// A result for the JSON and CSV outputs: the number and the text the screen shows.
nlohmann::ordered_json resultOf(const FigureValue& v) {
    nlohmann::ordered_json number = nullptr;
    if (const float* f = std::get_if<float>(&v.number)) {
        const float value = *f;
        // The shortest decimal that reads back as the same single-precision value.
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f)
            number = std::int64_t(value);
        else if (std::isfinite(value))
            number = std::stod(std::string(digits, end));
    } else if (const double* d = std::get_if<double>(&v.number)) {
        number = *d;
    }
    return {{"value", number}, {"text", cp437ToUtf8(v.text)}};
}

}  // namespace

namespace {

constexpr const char* program = "ampworks calc";

// A calculator as the command line runs it: its description and its options.
struct Command {
    const CalculatorDescription& d;
    std::vector<Option> options;
    std::string name() const { return std::string(d.name); }
    const Option* option(std::string_view n) const {
        for (const Option& o : options)
            if (o.input->name == n) return &o;
        return nullptr;
    }
};

int wrong(std::ostream& err, const std::string& what, const std::string& name = "") {
    err << program << (name.empty() ? "" : " " + name) << ": " << what << "\n"
        << "Try '" << program << (name.empty() ? "" : " " + name) << " --help' for more information.\n";
    return 2;
}

Outcome runCase(const Command& command, const CaseValues& values, nlohmann::ordered_json* inputs = nullptr) {
    CalculatorCase c = command.d.emptyCase();
    CaseReader reader(command.options, values, c);
    if (inputs) *inputs = reader.inputs();
    if (!reader.ok()) return reader.failure();
    const Evaluation e = command.d.evaluate(c);
    if (e.refusal) {
        const Refusal& r = *e.refusal;
        return Failure{r.status, r.input.empty() ? r.what : "--" + r.input + ": " + r.what};
    }
    Answer a{.lines = e.lines};
    for (size_t i = 0; i < command.d.figures.size() && i < e.figures.size(); ++i)
        if (e.figures[i]) a.results[std::string(command.d.figures[i].name)] = resultOf(*e.figures[i]);
    return a;
}

std::string listOfCalculators() {
    std::string text =
        "Usage: ampworks calc NAME [options]   (ampworks calc NAME --help lists NAME's options)\n"
        "Prints the figures a calculator's screen shows, for the inputs given as options;\n"
        "--json prints them as an object, --csv FILE (or -) takes one case per row.\n\nCalculators:\n";
    for (const CalculatorDescription* c : calculators()) {
        std::string name(c->name);
        name.resize(14, ' ');
        text += "  " + name + std::string(c->summary) + "\n";
    }
    return text;
}

int runCsv(const Command& command, std::istream& source, std::ostream& out, std::ostream& err) {
    CsvReader csv(source);
    std::vector<std::string> header;
    if (!csv.next(header)) {
        err << program << " " << command.name() << ": the CSV has no header row\n";
        return 1;
    }
    for (const std::string& column : header)
        if (!command.option(column))
            return wrong(err, "the CSV column '" + column + "' names no option", command.name());
    std::vector<std::string> outHeader = header;
    for (const Figure& f : command.d.figures) outHeader.emplace_back(f.name);
    outHeader.push_back("error");
    writeCsvRow(out, outHeader);

    int status = 0;
    std::vector<std::string> row;
    for (int number = 2; csv.next(row); ++number) {
        if (row.size() == 1 && row[0].empty()) continue;  // a blank line
        CaseValues values;
        for (size_t i = 0; i < header.size() && i < row.size(); ++i) {
            if (row[i].empty()) continue;
            if (command.option(header[i])->input->repeated)
                for (const std::string& part : splitRepeated(row[i])) values[header[i]].push_back(part);
            else
                values[header[i]].push_back(row[i]);
        }
        std::vector<std::string> cells = row;
        cells.resize(header.size());
        const Outcome outcome = runCase(command, values);
        if (const auto* answer = std::get_if<Answer>(&outcome)) {
            for (const Figure& f : command.d.figures) {
                const auto it = answer->results.find(std::string(f.name));
                // The screen's text without the blanks that align it in its place.
                cells.push_back(
                    it == answer->results.end() ? "" : std::string(trimBlanks(it->at("text").get<std::string>())));
            }
            cells.emplace_back();
        } else {
            const Failure& f = std::get<Failure>(outcome);
            err << program << " " << command.name() << ": row " << number << ": " << f.message << "\n";
            cells.resize(header.size() + command.d.figures.size());
            cells.push_back(f.message);
            status = 1;
        }
        writeCsvRow(out, cells);
    }
    if (csv.broken()) {
        err << program << " " << command.name() << ": the CSV ends inside a quoted cell\n";
        status = 1;
    }
    return status;
}

// Text for roff: backslashes and hyphens escaped, no line starting with a control character.
std::string roff(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string manPageCalculators() {
    std::string page;
    for (const CalculatorDescription* d : calculators()) {
        page += ".SS " + std::string(d->name) + "\n" + roff(d->summary) + ".\n";
        for (const Option& o : optionsOf(*d)) {
            page += ".TP\n.BI \\-\\-" + roff(o.input->name) + " \" value" + (o.input->repeated ? " ..." : "") + "\"\n" +
                    roff(o.help);
            std::string notes;
            if (!o.input->unit.empty()) notes += std::string(o.input->unit);
            if (!o.preset.empty()) notes += (notes.empty() ? "" : "; ") + std::string("default ") + o.preset;
            if (o.input->required && o.preset.empty()) notes += (notes.empty() ? "" : "; ") + std::string("required");
            page += (notes.empty() ? "" : " (" + roff(notes) + ")") + "\n";
        }
        page += ".PP\nResults:";
        for (size_t i = 0; i < d->figures.size(); ++i) {
            const Figure& f = d->figures[i];
            page += std::string(i ? "," : "") + "\n.B " + roff(f.name);
            if (!f.unit.empty()) page += "\n(" + roff(f.unit) + ")";
        }
        page += ".\n";
    }
    return page;
}

int runCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << listOfCalculators();
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        out << listOfCalculators();
        return 0;
    }
    const auto found = std::find_if(calculators().begin(), calculators().end(),
                                    [&](const CalculatorDescription* c) { return c->name == args[0]; });
    if (found == calculators().end()) {
        std::string names;
        for (const CalculatorDescription* c : calculators())
            names += (names.empty() ? "" : ", ") + std::string(c->name);
        return wrong(err, "no calculator named '" + args[0] + "' (one of " + names + ")");
    }
    const Command command{**found, optionsOf(**found)};

    CLI::App app{std::string(command.d.summary), std::string(program) + " " + command.name()};
    app.get_formatter()->column_width(24);
    CaseValues values;
    bool json = false;
    std::string csvFile;
    for (const Option& o : command.options) {
        const std::string name(o.input->name);
        CLI::Option* opt = app.add_option("--" + name, values[name], o.help);
        // Every occurrence is kept; the case reader refuses a second one where only one is taken.
        opt->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->type_name(o.input->repeated ? "VALUE..." : "VALUE");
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
    } catch (const CLI::ParseError& e) { return wrong(err, e.what(), command.name()); }
    for (auto it = values.begin(); it != values.end();) it = it->second.empty() ? values.erase(it) : std::next(it);

    if (!csvFile.empty()) {
        if (!values.empty()) return wrong(err, "--csv takes its cases from the file, not from options", command.name());
        if (csvFile == "-") return runCsv(command, in, out, err);
        std::ifstream file(csvFile, std::ios::binary);
        if (!file) {
            err << program << " " << command.name() << ": cannot read " << csvFile << "\n";
            return 1;
        }
        return runCsv(command, file, out, err);
    }

    nlohmann::ordered_json inputs;
    const Outcome outcome = runCase(command, values, &inputs);
    if (const auto* f = std::get_if<Failure>(&outcome)) {
        err << (f->status == 2 ? std::string(program) + " " + command.name() + ": " : "") << f->message << "\n";
        return f->status;
    }
    const Answer& answer = std::get<Answer>(outcome);
    if (json) {
        nlohmann::ordered_json doc = {{"calculator", command.name()}, {"inputs", inputs}, {"results", answer.results}};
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
