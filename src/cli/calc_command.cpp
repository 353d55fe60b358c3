// SPDX-License-Identifier: MIT
#include "cli/calc_command.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/json_text.h"
#include "ui/calculator_description.h"
#include "ui/format.h"
#include "ui/screen_text.h"

namespace ampworks::cli {

namespace {

constexpr const char* program = "ampworks calc";
constexpr int schemaVersion = 1;
constexpr std::size_t helpWidth = 79;

// ---- texts ----------------------------------------------------------------------------

// Control characters of a text the user gave, made visible before it is echoed.
std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return out;
}

// Lower case, the degree sign dropped, blanks run together and trimmed, and "1-1/4" read as
// "1 1/4": how a typed choice is compared with an item.
std::string normalised(std::string_view s) {
    std::string out;
    bool blank = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "\xC2\xB0") == 0) {  // the degree sign in UTF-8, and its C or F
            i += (i + 2 < s.size() && std::isalpha(static_cast<unsigned char>(s[i + 2]))) ? 2 : 1;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const bool mixedHyphen = c == '-' && i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])) &&
                                 s.find_first_not_of("0123456789", i + 1) != std::string_view::npos &&
                                 s.find_first_not_of("0123456789", i + 1) > i + 1 &&
                                 s[s.find_first_not_of("0123456789", i + 1)] == '/';
        if (std::isspace(c) || mixedHyphen) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += char(std::tolower(c));
    }
    return out;
}

// Words filled into lines of at most helpWidth columns, the first after `first`, the others
// after `indent` blanks.
std::string wrapped(const std::string& first, const std::string& text, size_t indent) {
    std::string out = first, line;
    size_t column = first.size();
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        const std::string word = text.substr(from, to - from);
        from = to + 1;
        if (word.empty()) continue;
        const bool fresh = column <= indent;
        if (!fresh && column + 1 + word.size() > helpWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!fresh) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out + "\n";
}

std::string joined(const std::vector<std::string>& items, std::string_view between) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? std::string(between) : "") + items[i];
    return out;
}

// ---- options --------------------------------------------------------------------------

// The range of numbers a selection's item stands for: "1/2" is 0.5, "26-30°C" 26 to 30.
struct ItemValue {
    float low, high;
};

std::optional<ItemValue> itemValue(const std::string& item) {
    const std::string n = normalised(item);
    if (const auto v = mixedNumberValue(n)) return ItemValue{*v, *v};
    const size_t dash = n.find('-');
    if (dash == std::string::npos) return std::nullopt;
    // a range of degrees, its unit written after it
    const size_t end = n.find_first_not_of("0123456789", dash + 1);
    const std::string low = n.substr(0, dash), high = n.substr(dash + 1, end - dash - 1);
    if (low.empty() || high.empty() || low.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    if (item.find("\xC2\xB0") == std::string::npos) return std::nullopt;
    return ItemValue{float(std::atof(low.c_str())), float(std::atof(high.c_str()))};
}

// One option of a calculator's command, made from its input.
struct Option {
    const Input* input;
    std::string name;
    std::string help;                  // one line, unwrapped
    std::vector<std::string> choices;  // a selection's items in UTF-8, blanks single
    std::vector<std::optional<ItemValue>> values;
    std::vector<std::string> keys;  // the items as typed text is compared with them
    std::string preset;             // a field's default
    bool numbered() const { return !choices.empty(); }
};

std::vector<Option> optionsOf(const CalculatorDescription& d, const CalculatorCase& proto) {
    std::vector<Option> options;
    for (const Input& i : d.inputs) {
        Option o{.input = &i, .name = std::string(i.name), .help = std::string(i.help)};
        if (i.isField()) {
            const FormField& f = proto.forms[size_t(i.form)].field(i.field);
            o.help += ": " + fieldAccepts(f);
            o.preset = f.text;
        } else if (i.isSelection()) {
            for (const std::string& item : i.items()) {
                o.choices.push_back(singleSpaced(cp437ToUtf8(item)));
                o.values.push_back(itemValue(o.choices.back()));
                o.keys.push_back(normalised(o.choices.back()));
            }
            o.help +=
                ": " + joined(o.choices, ", ") + "; or #1 to #" + std::to_string(o.choices.size()) + " by position";
        }
        if (!o.preset.empty()) o.help += " [default " + o.preset + "]";
        if (i.required && o.preset.empty()) o.help += " [required]";
        options.push_back(std::move(o));
    }
    return options;
}

// The CSV column of each figure: its name with its unit ("drop_volts"), a size's its name.
std::string columnOf(const Figure& f) {
    if (!f.column.empty()) return std::string(f.column);
    std::string unit;
    for (char c : f.unit) unit += c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    const std::string name(f.name);
    if (unit.empty() || name.find(unit) != std::string::npos) return name;
    return name + "_" + unit;
}

// A calculator as the command line runs it.
struct Command {
    const CalculatorDescription& d;
    std::string summary;
    CalculatorCase proto;
    std::vector<Option> options;
    std::vector<std::string> columns;

    explicit Command(const MenuCalculator& c)
        : d(c.description), summary(summaryOf(c)), proto(d.emptyCase()), options(optionsOf(d, proto)) {
        for (const Figure& f : d.figures) columns.push_back(columnOf(f));
    }
    int optionIndex(std::string_view n) const {
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i].name == n) return int(i);
        return -1;
    }
};

// ---- one case -------------------------------------------------------------------------

// Each option's texts as given (none: not given).
using Given = std::vector<std::optional<std::vector<std::string>>>;

struct CaseResult {
    int status = 0;       // 0 answered, 1 the screen's message, 2 refused
    std::string message;  // for status 1 and 2
    Evaluation evaluation;
    std::vector<std::optional<std::string>> resolved;  // each option's text as taken, when recorded
    bool record = true;
    std::vector<std::string> repeated;
};

// A field's value as the screen's box would hold it, or why not.
std::optional<std::string> takeField(const Option& o, CalculatorCase& c, const std::string& t) {
    FormField& f = c.form(o.input->form).field(o.input->field);
    if (t.empty()) {
        f.text.clear();
        return std::nullopt;
    }
    if (auto why = putText(f, t)) return printable(t) + *why;
    return std::nullopt;
}

// The item a typed text chooses: "#7" by position; else its text (any case); else a number
// an item stands for; else the one item it begins. Zero and why not otherwise.
std::pair<int, std::string> takeSelection(const Option& o, const std::string& t) {
    const int n = int(o.choices.size());
    auto all = [&] { return "one of " + joined(o.choices, ", ") + " (or #1 to #" + std::to_string(n) + ")"; };
    if (!t.empty() && t[0] == '#') {
        const std::string digits = t.substr(1);
        const int k = digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos
                          ? 0
                          : std::atoi(digits.c_str());
        if (k >= 1 && k <= n) return {k, ""};
        return {0, printable(t) + " is no position: #1 to #" + std::to_string(n)};
    }
    const std::string want = normalised(t);
    for (int i = 0; i < n; ++i)
        if (o.keys[size_t(i)] == want) return {i + 1, ""};
    const bool valued = std::any_of(o.values.begin(), o.values.end(), [](const auto& v) { return v.has_value(); });
    if (const auto number = valued ? mixedNumberValue(want) : std::nullopt) {
        std::vector<int> within;
        for (int i = 0; i < n; ++i)
            if (o.values[size_t(i)] && *number >= o.values[size_t(i)]->low && *number <= o.values[size_t(i)]->high)
                within.push_back(i + 1);
        if (within.size() == 1) return {within.front(), ""};
        return {0, printable(t) + " is not " + all()};
    }
    // The items it begins up to a word's end ("THW" is "THW Copper", not "THWN Copper"),
    // else the items it begins at all.
    std::vector<int> words, begun;
    for (int i = 0; i < n && !want.empty(); ++i) {
        const std::string& item = o.keys[size_t(i)];
        if (item.size() <= want.size() || item.compare(0, want.size(), want) != 0) continue;
        begun.push_back(i + 1);
        if (!std::isalnum(static_cast<unsigned char>(item[want.size()]))) words.push_back(i + 1);
    }
    const std::vector<int>& candidates = words.empty() ? begun : words;
    if (candidates.size() == 1) return {candidates.front(), ""};
    if (candidates.empty()) return {0, printable(t) + " is not " + all()};
    std::vector<std::string> could;
    for (int k : candidates) could.push_back(o.choices[size_t(k - 1)]);
    return {0, printable(t) + " could be " + joined(could, " or ")};
}

// Reads a case's options into the calculator's case as the screen would take them, then
// lets the calculator answer. Every missing required option is named at once; any other
// refusal is the first found.
void runCase(const Command& command, const Given& given, CalculatorCase& c, CaseResult& result) {
    result.status = 0;
    result.message.clear();
    if (result.record) result.resolved.assign(command.options.size(), std::nullopt);
    std::vector<std::string> missing;
    std::optional<std::string> refusal;
    auto refuse = [&](const Option& o, const std::string& what) {
        if (!refusal) refusal = "--" + o.name + ": " + what;
    };
    for (size_t i = 0; i < command.options.size(); ++i) {
        const Option& o = command.options[i];
        const Input& in = *o.input;
        const std::vector<std::string>* texts = given[i] ? &*given[i] : nullptr;
        if (texts && texts->size() > 1 && !in.repeated) {
            refuse(o, "given more than once");
            continue;
        }
        if (in.repeated) {
            std::vector<std::string> values;
            if (texts)
                for (const std::string& t : *texts)
                    if (!t.empty()) values.push_back(t);
            if (values.empty() && in.required) missing.push_back("--" + o.name);
            c.repeated = values;
            result.repeated = std::move(values);
            continue;
        }
        const std::string& text = texts ? texts->front() : o.preset;
        if (text.empty()) {
            if (in.required) missing.push_back("--" + o.name);
            if (in.isField()) takeField(o, c, text);
            continue;
        }
        if (in.isField()) {
            if (auto why = takeField(o, c, text))
                refuse(o, *why);
            else if (result.record)
                result.resolved[i] = text;
        } else if (in.isSelection()) {
            const auto [k, why] = takeSelection(o, text);
            if (k == 0) refuse(o, why);
            c.chosen[size_t(in.selection - 1)] = k;
            if (k && result.record) result.resolved[i] = o.choices[size_t(k - 1)];
        }
    }
    if (!missing.empty() || refusal) {
        result.status = 2;
        result.message = refusal ? *refusal : "missing " + joined(missing, ", ") + " (see --help)";
        if (refusal && !missing.empty()) result.message += "; missing " + joined(missing, ", ");
        result.evaluation = {};
        return;
    }
    result.evaluation = command.d.evaluate(c);
    if (const auto& r = result.evaluation.refusal) {
        result.status = r->status;
        result.message = r->input.empty() ? r->what : "--" + r->input + ": " + r->what;
        result.message = printable(result.message);
        // A status-1 message may hold line breaks of its own: one per message.
        if (r->status == 1) result.message = r->what;
    }
}

// The case as it was before: every form field back to its default, nothing chosen.
void resetCase(CalculatorCase& c, const CalculatorCase& proto) {
    for (size_t f = 0; f < c.forms.size(); ++f)
        for (size_t i = 0; i < c.forms[f].fields().size(); ++i) {
            FormField& field = c.forms[f].fields()[i];
            const FormField& fresh = proto.forms[f].fields()[i];
            field.text = fresh.text;
        }
    std::fill(c.chosen.begin(), c.chosen.end(), 0);
    c.repeated.clear();
}

// The resolved selections as one line, in the screen's texts ("volts 230; hp 1/2").
std::string selectionsLine(const Command& command, const CaseResult& r) {
    std::vector<std::string> parts;
    for (size_t i = 0; i < command.options.size(); ++i)
        if (command.options[i].input->isSelection() && r.resolved[i])
            parts.push_back(command.options[i].name + " " + *r.resolved[i]);
    return parts.empty() ? "" : "Selected: " + joined(parts, "; ");
}

std::string numberText(const FigureValue& v) {
    if (const float* f = std::get_if<float>(&v.number)) return shortestFloatText(*f);
    if (const double* d = std::get_if<double>(&v.number)) return doubleText(*d);
    return "";
}

JsonValue caseJson(const Command& command, const CaseResult& r) {
    JsonValue doc = JsonValue::object();
    doc.add("schema", JsonValue::raw(std::to_string(schemaVersion)));
    doc.add("calculator", JsonValue::string(command.d.name));
    JsonValue inputs = JsonValue::object();
    for (size_t i = 0; i < command.options.size(); ++i) {
        const Option& o = command.options[i];
        if (o.input->repeated && !r.repeated.empty()) {
            JsonValue list = JsonValue::array();
            for (const std::string& t : r.repeated) list.push(JsonValue::string(t));
            inputs.add(o.name, std::move(list));
        } else if (r.resolved[i]) {
            inputs.add(o.name, JsonValue::string(*r.resolved[i]));
        }
    }
    doc.add("inputs", std::move(inputs));
    if (r.status != 0) {
        doc.add("error", JsonValue::string(r.message));
        doc.add("status", JsonValue::raw(std::to_string(r.status)));
        return doc;
    }
    JsonValue results = JsonValue::object();
    const auto& figures = r.evaluation.figures;
    for (size_t i = 0; i < command.d.figures.size() && i < figures.size(); ++i) {
        if (!figures[i]) continue;
        const Figure& f = command.d.figures[i];
        const FigureValue& v = *figures[i];
        const std::string number = numberText(v);
        JsonValue entry = JsonValue::object();
        entry.add("value", JsonValue::raw(number.empty() ? "null" : number));
        if (!f.unit.empty() && !number.empty()) entry.add("unit", JsonValue::string(f.unit));
        if (!v.label.empty()) entry.add("label", JsonValue::string(v.label));
        entry.add("text", JsonValue::string(cp437ToUtf8(v.text)));
        results.add(std::string(f.name), std::move(entry));
    }
    doc.add("results", std::move(results));
    return doc;
}

// ---- output ---------------------------------------------------------------------------

// What goes to standard output and standard error, written in large pieces; a failed
// write of standard output is remembered and ends the run.
class Output {
public:
    // Standard error is written in pieces of its own, so it need not flush standard output
    // before each (the stream it is tied to); the tie comes back at the end.
    Output(std::ostream& out, std::ostream& err) : out_(out), err_(err), tied_(err.tie(nullptr)) {}
    ~Output() {
        flushErr();
        err_.tie(tied_);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    std::string& text() { return text_; }
    void error(const std::string& line) {
        errors_ += line + "\n";
        if (errors_.size() > 16384) flushErr();
    }
    bool flush() {
        if (!text_.empty() && !failed_) {
            out_.write(text_.data(), std::streamsize(text_.size()));
            failed_ = !out_;
        }
        text_.clear();
        return !failed_;
    }
    bool flushIfFull() { return text_.size() < 65536 || flush(); }
    bool finish() {
        flush();
        if (!failed_) {
            out_.flush();
            failed_ = !out_;
        }
        flushErr();
        return !failed_;
    }
    bool failed() const { return failed_; }
    void flushErr() {
        if (errors_.empty()) return;
        err_ << errors_;
        err_.flush();
        errors_.clear();
    }

private:
    std::ostream& out_;
    std::ostream& err_;
    std::ostream* tied_;
    std::string text_, errors_;
    bool failed_ = false;
};

int writeFailed(Output& o) {
    o.error(std::string(program) + ": could not write to standard output");
    o.flushErr();
    return 1;
}

int usageError(Output& o, bool json, const std::string& what, const std::string& name = "") {
    const std::string who = std::string(program) + (name.empty() ? "" : " " + name);
    if (json) {
        JsonValue doc = JsonValue::object();
        doc.add("schema", JsonValue::raw(std::to_string(schemaVersion)));
        if (!name.empty()) doc.add("calculator", JsonValue::string(name));
        doc.add("error", JsonValue::string(printable(what)));
        doc.add("status", JsonValue::raw("2"));
        o.text() += doc.dump(2) + "\n";
    }
    o.error(who + ": " + printable(what));
    o.error("Try '" + who + " --help' for more information.");
    if (!o.finish()) return writeFailed(o);
    return 2;
}

std::string listOfCalculators(Calculators calculators) {
    std::string text =
        "Usage: ampworks calc NAME [--OPTION VALUE]... [--json] [--csv FILE]\n"
        "       ampworks calc NAME --help          the options of one calculator\n"
        "       ampworks calc --completion SHELL   completion for bash, zsh or fish\n\n";
    text += wrapped("",
                    "Prints the figures a calculator's screen shows, for the inputs given as options. --json prints "
                    "them as an object, --csv FILE (or - for standard input) takes one case per row and writes one "
                    "row per case, or one JSON object per line with --json.",
                    0);
    text += "\nCalculators:\n";
    for (const MenuCalculator& c : calculators) {
        std::string name = "  " + std::string(c.description.name);
        name.resize(16, ' ');
        text += wrapped(name, summaryOf(c), 16);
    }
    return text;
}

std::string helpOf(const Command& command) {
    std::string text =
        "Usage: ampworks calc " + std::string(command.d.name) + " [--OPTION VALUE]... [--json] [--csv FILE]\n";
    text += wrapped("", command.summary + ".", 0) + "\nOptions:\n";
    auto entry = [&](const std::string& left, const std::string& help) {
        std::string head = "  " + left;
        if (head.size() + 2 > 26) {
            text += head + "\n";
            head.clear();
        }
        head.resize(26, ' ');
        text += wrapped(head, help, 26);
    };
    for (const Option& o : command.options) entry("--" + o.name + (o.input->repeated ? " VALUE..." : " VALUE"), o.help);
    entry("--json", "print the inputs and every result as a JSON object");
    entry("--csv FILE",
          "one case per row from FILE (- for standard input): the header names the options, other columns pass "
          "through, options given here stand for columns the file lacks");
    entry("--help", "print this help");
    return text;
}

// ---- CSV ------------------------------------------------------------------------------

// Whether the input and standard output are one file: the output would be read again.
bool sameFileAsOutput(const std::string& path) {
    std::error_code e;
    const std::filesystem::path input = path == "-" ? "/dev/stdin" : path;
    if (!std::filesystem::is_regular_file(input, e) || !std::filesystem::is_regular_file("/dev/stdout", e))
        return false;
    return std::filesystem::equivalent(input, "/dev/stdout", e);
}

struct CsvPlan {
    std::vector<int> optionOf;      // by column: the option it names, or -1
    std::vector<bool> kept;         // by column: written back (a result column is not)
    std::vector<std::string> head;  // the output header
};

int runCsv(const Command& command, const Given& defaults, std::istream& source, const std::string& sourceName,
           bool json, Output& o) {
    const std::string who = std::string(program) + " " + std::string(command.d.name);
    CsvReader csv(source);
    std::vector<std::string> header;
    if (!csv.next(header)) {
        if (csv.error() == CsvReader::Error::readFailed || csv.error() == CsvReader::Error::none) {
            o.error(who + ": " +
                    (csv.error() == CsvReader::Error::none ? "the CSV has no header row"
                                                           : "cannot read " + printable(sourceName)));
        } else {
            o.error(who + ": row 1: " + csv.errorText());
        }
        return o.finish() ? 1 : writeFailed(o);
    }
    while (header.size() > 1 && header.back().empty()) header.pop_back();  // a trailing comma
    CsvPlan plan;
    std::vector<bool> seen(command.options.size(), false);
    for (const std::string& column : header) {
        std::string name;
        for (char ch : trimBlanks(column)) name += char(std::tolower(static_cast<unsigned char>(ch)));
        const int k = command.optionIndex(name);
        if (k >= 0 && seen[size_t(k)])
            return usageError(o, json, "the CSV names --" + name + " twice", std::string(command.d.name));
        if (k >= 0) seen[size_t(k)] = true;
        const bool result =
            k < 0 && (std::find(command.columns.begin(), command.columns.end(), name) != command.columns.end() ||
                      name == "error");
        plan.optionOf.push_back(k);
        plan.kept.push_back(!result);
        if (!result) plan.head.push_back(column);
    }
    for (const std::string& c : command.columns) plan.head.push_back(c);
    plan.head.push_back("error");
    if (!json) appendCsvRow(o.text(), plan.head);

    int status = 0;
    CalculatorCase c = command.proto;
    c.wantLines = false;
    c.wantTexts = json;
    // The options' texts: the file's cells where it has the column, else what the command
    // line gave; each kept from row to row so that a row costs no allocation of its own.
    Given given(command.options.size());
    for (size_t i = 0; i < given.size(); ++i)
        if (!seen[i])
            given[i] = defaults[i];
        else
            given[i].emplace();
    std::vector<std::string> row;
    CaseResult r;
    r.record = json;
    for (long number = 2; csv.next(row); ++number) {
        if (row.size() == 1 && row[0].empty()) continue;  // a blank line
        bool extra = false;
        for (size_t i = header.size(); i < row.size(); ++i) extra = extra || !row[i].empty();
        for (size_t i = 0; i < header.size(); ++i) {
            const int k = plan.optionOf[i];
            if (k < 0) continue;
            std::vector<std::string>& texts = *given[size_t(k)];
            const std::string_view cell = i < row.size() ? std::string_view(row[i]) : std::string_view();
            if (command.options[size_t(k)].input->repeated) {
                texts = splitRepeated(cell);
            } else {
                texts.resize(1);
                texts[0].assign(cell);
            }
        }
        resetCase(c, command.proto);
        runCase(command, given, c, r);
        if (extra) {
            r.status = 2;
            r.message = "more cells than the header has columns";
        }
        if (r.status != 0) {
            std::string line = r.message;
            std::replace(line.begin(), line.end(), '\n', ' ');
            o.error(who + ": row " + std::to_string(number) + ": " + line);
            status = 1;
            r.message = line;
        }
        if (json) {
            JsonValue doc = caseJson(command, r);
            doc.add("row", JsonValue::raw(std::to_string(number)));
            JsonValue passed = JsonValue::object();
            for (size_t i = 0; i < header.size(); ++i)
                if (plan.optionOf[i] < 0 && plan.kept[i])
                    passed.add(header[i], JsonValue::string(i < row.size() ? row[i] : ""));
            doc.add("columns", std::move(passed));
            o.text() += doc.dump() + "\n";
        } else {
            std::string& out = o.text();
            bool first = true;
            auto cell = [&](std::string_view text) {
                appendCsvCell(out, text, first);
                first = false;
            };
            for (size_t i = 0; i < header.size(); ++i)
                if (plan.kept[i]) cell(i < row.size() ? std::string_view(row[i]) : std::string_view());
            const auto& figures = r.evaluation.figures;
            for (size_t i = 0; i < command.d.figures.size(); ++i) {
                if (r.status != 0 || i >= figures.size() || !figures[i])
                    cell("");
                else if (!figures[i]->label.empty())
                    cell(figures[i]->label);
                else if (const float* f = std::get_if<float>(&figures[i]->number)) {
                    appendCsvCell(out, "", first);  // a number needs no quoting
                    first = false;
                    appendShortestFloat(out, *f);
                } else
                    cell(numberText(*figures[i]));
            }
            cell(r.status ? std::string_view(r.message) : std::string_view());
            out += '\n';
        }
        if (!o.flushIfFull()) return writeFailed(o);
    }
    if (csv.error() != CsvReader::Error::none) {
        const bool unreadable = csv.error() == CsvReader::Error::readFailed;
        o.error(who + ": " + (unreadable ? "could not read " + printable(sourceName) : csv.errorText()));
        status = 1;
    }
    if (!o.finish()) return writeFailed(o);
    return status;
}

// ---- completion -----------------------------------------------------------------------

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What bash and zsh offer after a calculator's word: "NAME:--OPTION" (the word before the
// cursor) and its listed values, quoted for the shell; "NAME:*" and the calculator's options.
std::vector<std::pair<std::string, std::string>> completionCases(Calculators calculators) {
    std::vector<std::pair<std::string, std::string>> cases;
    for (const MenuCalculator& calculator : calculators) {
        const Command command(calculator);
        std::vector<std::string> flags;
        for (const Option& o : command.options) {
            flags.push_back("--" + o.name);
            if (!o.numbered()) continue;
            std::vector<std::string> quoted;
            for (const std::string& c : o.choices) quoted.push_back(shellQuoted(c));
            cases.emplace_back(std::string(command.d.name) + ":--" + o.name, joined(quoted, " "));
        }
        flags.insert(flags.end(), {"--json", "--csv", "--help"});
        cases.emplace_back(std::string(command.d.name) + ":*", joined(flags, " "));
    }
    return cases;
}

std::string bashCompletion(Calculators calculators) {
    std::string s =
        "# bash completion for ampworks, written by `ampworks calc --completion bash`\n"
        "_ampworks() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} at=0 i\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do [[ ${COMP_WORDS[i]} == calc ]] && { at=$i; break; }; done\n"
        "    if ((at == 0)); then COMPREPLY=($(compgen -W 'calc --ascii --help --version' -- \"$cur\")); return; fi\n"
        "    if ((COMP_CWORD == at + 1)); then\n"
        "        COMPREPLY=($(compgen -W '" +
        joined(calculatorNames(calculators), " ") +
        " --help --completion' -- \"$cur\")); return\n"
        "    fi\n"
        "    local IFS=$'\\n' words=()\n"
        "    case \"${COMP_WORDS[at+1]}:$prev\" in\n"
        "    --completion:--completion) words=(bash zsh fish) ;;\n"
        "    *:--csv) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
    for (const auto& [pattern, words] : completionCases(calculators))
        s += "    " + pattern + ") words=(" + words + ") ;;\n";
    s += "    esac\n"
         "    local w\n"
         "    COMPREPLY=()\n"
         "    for w in \"${words[@]}\"; do [[ $w == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' \"$w\")\"); done\n"
         "}\n"
         "complete -F _ampworks ampworks\n";
    return s;
}

std::string zshCompletion(Calculators calculators) {
    std::string s =
        "#compdef ampworks\n"
        "# zsh completion for ampworks, written by `ampworks calc --completion zsh`\n"
        "_ampworks() {\n"
        "    if (( CURRENT == 2 )); then compadd -- calc --ascii --help --version; return; fi\n"
        "    [[ $words[2] == calc ]] || return 1\n"
        "    if (( CURRENT == 3 )); then compadd -- " +
        joined(calculatorNames(calculators), " ") +
        " --help --completion; return; fi\n"
        "    case \"$words[3]:$words[CURRENT-1]\" in\n"
        "    --completion:--completion) compadd -- bash zsh fish ;;\n"
        "    *:--csv) _files ;;\n";
    for (const auto& [pattern, words] : completionCases(calculators))
        s += "    " + pattern + ") compadd -- " + words + " ;;\n";
    s += "    esac\n"
         "}\n"
         "_ampworks \"$@\"\n";
    return s;
}

std::string fishCompletion(Calculators calculators) {
    const std::string names = joined(calculatorNames(calculators), " ");
    std::string s =
        "# fish completion for ampworks, written by `ampworks calc --completion fish`\n"
        "complete -c ampworks -f\n"
        "complete -c ampworks -n __fish_use_subcommand -a calc -d 'a calculator without the full screen'\n"
        "complete -c ampworks -n '__fish_seen_subcommand_from calc; and not __fish_seen_subcommand_from " +
        names + "' -a '" + names + "'\n" +
        "complete -c ampworks -n '__fish_seen_subcommand_from calc; and not __fish_seen_subcommand_from " + names +
        "' -l completion -x -a 'bash zsh fish'\n";
    for (const MenuCalculator& c : calculators) {
        const Command command(c);
        const std::string when = "-n '__fish_seen_subcommand_from " + std::string(command.d.name) + "'";
        for (const Option& o : command.options) {
            std::string help = o.input->help.empty() ? o.name : std::string(o.input->help);
            s += "complete -c ampworks " + when + " -l " + o.name + " -x -d " + shellQuoted(help);
            if (o.numbered()) s += " -a " + shellQuoted(joined(o.choices, "\n"));
            s += "\n";
        }
        s += "complete -c ampworks " + when + " -l json -d 'the inputs and results as JSON'\n";
        s += "complete -c ampworks " + when + " -l csv -r -F -d 'one case per row from a CSV file'\n";
    }
    return s;
}

// ---- manual page ----------------------------------------------------------------------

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

std::string manPageCalculators(Calculators calculators) {
    std::string page;
    for (const MenuCalculator& c : calculators) {
        const Command command(c);
        const CalculatorDescription& d = command.d;
        page += ".SS " + std::string(d.name) + "\n" + roff(command.summary) + ".\n";
        for (const Option& o : command.options)
            page += ".TP\n.BI \\-\\-" + roff(o.name) + " \" value" + (o.input->repeated ? " ..." : "") + "\"\n" +
                    roff(o.help) + "\n";
        page += ".PP\nResults (JSON key, CSV column, unit):\n.RS\n.nf\n";
        for (size_t i = 0; i < d.figures.size(); ++i) {
            const Figure& f = d.figures[i];
            page += roff(std::string(f.name) + ", " + command.columns[i] +
                         (f.unit.empty() ? "" : ", " + std::string(f.unit))) +
                    "\n";
        }
        page += ".fi\n.RE\n";
    }
    return page;
}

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
    const std::string name(command.d.name);

    // The words: --NAME VALUE or --NAME=VALUE for each option, --json, --csv FILE, --help.
    Given given(command.options.size());
    bool json = false;
    std::optional<std::string> csvFile;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--help" || word == "-h") {
            o.text() = helpOf(command);
            return o.finish() ? 0 : writeFailed(o);
        }
        if (word == "--json") {
            json = true;
            continue;
        }
        if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
            std::string last;
            for (size_t j = i; j-- > 1;)
                if (args[j].compare(0, 2, "--") == 0) {
                    last = args[j].substr(0, args[j].find('='));
                    break;
                }
            return usageError(o, anyJson,
                              "stray word '" + word + "'" +
                                  (last.empty() || last == "--json"
                                       ? ""
                                       : " after " + last + " (an option takes one value; give it again for another)"),
                              name);
        }
        const size_t equals = word.find('=');
        const std::string option = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const int k = option == "csv" ? -2 : command.optionIndex(option);
        if (k == -1) return usageError(o, anyJson, "no option --" + option, name);
        std::string value;
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return usageError(o, anyJson, "--" + option + " needs a value", name);
        }
        if (k == -2) {
            if (csvFile) return usageError(o, anyJson, "--csv given more than once", name);
            csvFile = value;
            continue;
        }
        if (!given[size_t(k)]) given[size_t(k)].emplace();
        given[size_t(k)]->push_back(value);
    }

    if (csvFile) {
        if (csvFile->empty()) return usageError(o, json, "--csv needs a file name", name);
        if (sameFileAsOutput(*csvFile)) {
            o.error(std::string(program) + " " + name + ": " + printable(*csvFile) +
                    " is also standard output: it would read what it writes");
            return o.finish() ? 1 : writeFailed(o);
        }
        if (*csvFile == "-") return runCsv(command, given, in, "standard input", json, o);
        std::ifstream file(*csvFile, std::ios::binary);
        if (!file) {
            o.error(std::string(program) + " " + name + ": cannot read " + printable(*csvFile));
            return o.finish() ? 1 : writeFailed(o);
        }
        return runCsv(command, given, file, *csvFile, json, o);
    }

    CalculatorCase c = command.proto;
    CaseResult r;
    runCase(command, given, c, r);
    if (json) {
        o.text() = caseJson(command, r).dump(2) + "\n";
    } else {
        const std::string selected = selectionsLine(command, r);
        if (r.status != 2 && !selected.empty()) o.text() += selected + "\n";
        for (const std::string& line : r.evaluation.lines) o.text() += cp437ToUtf8(line) + "\n";
    }
    if (r.status == 2) o.error(std::string(program) + " " + name + ": " + r.message);
    if (r.status == 1 && !json) o.error(r.message);
    if (!o.finish()) return writeFailed(o);
    return r.status;
}

std::string completionScript(Calculators calculators, const std::string& shell) {
    return shell == "bash"  ? bashCompletion(calculators)
           : shell == "zsh" ? zshCompletion(calculators)
                            : fishCompletion(calculators);
}

}  // namespace ampworks::cli
