// SPDX-License-Identifier: MIT
#include "cli/csv_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>

#include "cli/csv.h"
#include "cli/text.h"
#include "ui/format.h"

namespace ampworks::cli {

namespace {

// Whether the input and standard output are one file: the output would be read again.
bool sameFileAsOutput(const std::string& path) {
    std::error_code e;
    const std::filesystem::path input = path == "-" ? "/dev/stdin" : path;
    if (!std::filesystem::is_regular_file(input, e) || !std::filesystem::is_regular_file("/dev/stdout", e))
        return false;
    return std::filesystem::equivalent(input, "/dev/stdout", e);
}

// The most a cell of a number takes: a comma and the longest number text, float or double.
constexpr std::size_t numberCellMax = 1 + std::max(shortestFloatMax, std::size_t(32));

struct CsvPlan {
    std::vector<std::optional<std::size_t>> optionOf;  // by column: the option it names, if any
    std::vector<char> kept;                            // by column: written back (a result column is not)
    std::vector<std::string> head;                     // the output header
    std::vector<bool> seen;                            // by option: named by a column
};

// The edits that make one name the other (a letter added, dropped or changed).
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// What each column of the header is: an option (named in any case, '_' for '-'), a result of
// an earlier run (replaced by this run's), or a column to pass through. Says once on standard
// error what it replaces and what looks like a misspelt option; none when the header names an
// option twice or one the command line gives too (then the run is a usage error).
std::optional<CsvPlan> planColumns(const Command& command, const std::vector<std::string>& header, const Given& given,
                                   bool json, Output& o, int& status) {
    const std::string name(command.d.name), who = std::string(program) + " " + name;
    CsvPlan plan;
    plan.seen.assign(command.options.size(), false);
    for (const std::string& column : header) {
        std::string key;
        for (char ch : trimBlanks(column)) key += ch == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(ch)));
        const std::optional<std::size_t> k = command.optionIndex(key);
        if (k && plan.seen[*k]) {
            status = usageError(o, json, "the CSV names --" + key + " twice", name);
            return std::nullopt;
        }
        if (k && given[*k]) {
            status = usageError(o, json,
                                "--" + key + " is given both on the command line and as the CSV's column " +
                                    printable(column) + ": give it one way",
                                name);
            return std::nullopt;
        }
        if (k) plan.seen[*k] = true;
        std::string asResult = key;
        std::replace(asResult.begin(), asResult.end(), '-', '_');
        const bool result =
            !k && (std::find(command.columns.begin(), command.columns.end(), asResult) != command.columns.end() ||
                   asResult == "error");
        if (result)
            o.error(who + ": column " + printable(column) + " holds an earlier run's " +
                    (asResult == "error" ? "errors" : "results") + ": this run's replace it");
        if (!k && !result && key.size() > 3) {
            for (const Option& option : command.options)
                if (editDistance(key, option.name) <= 2) {
                    o.error(who + ": column " + printable(column) + " names no option (did you mean --" + option.name +
                            "?): it passes through");
                    break;
                }
        }
        plan.optionOf.push_back(k);
        plan.kept.push_back(!result);
        if (!result) plan.head.push_back(column);
    }
    for (const std::string& c : command.columns) plan.head.push_back(c);
    plan.head.push_back("error");
    return plan;
}

int runRows(const Command& command, const Given& defaults, std::istream& source, const std::string& sourceName,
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
    int status = 0;
    const std::optional<CsvPlan> planned = planColumns(command, header, defaults, json, o, status);
    if (!planned) return status;
    const CsvPlan& plan = *planned;
    const std::vector<bool>& seen = plan.seen;
    if (!json) appendCsvRow(o.text(), plan.head);
    CalculatorCase c = command.proto;
    c.wantLines = false;
    c.wantTexts = json;
    const Reset reset(command, c);
    // The options' texts: the file's cells where it has the column, else what the command
    // line gave; each kept from row to row so that a row costs no allocation of its own.
    Given given(command.options.size());
    for (size_t i = 0; i < given.size(); ++i)
        if (!seen[i])
            given[i] = defaults[i];
        else
            given[i].emplace();
    std::vector<std::string_view> row;  // views into the reader, good for this row
    std::vector<char> rowText;          // one output row
    std::string errorLine;              // one row's line on standard error
    CaseResult r;
    r.record = json;
    long number = 2;
    for (; csv.next(row); ++number) {
        if (row.size() == 1 && row[0].empty()) continue;  // a blank line
        bool extra = false;
        for (size_t i = header.size(); i < row.size(); ++i) extra = extra || !row[i].empty();
        const bool few = row.size() < header.size();
        for (size_t i = 0; i < header.size(); ++i) {
            const std::optional<std::size_t> k = plan.optionOf[i];
            if (!k) continue;
            std::vector<std::string>& texts = *given[*k];
            const std::string_view cell = i < row.size() ? std::string_view(row[i]) : std::string_view();
            if (command.options[*k].input->repeated) {
                splitRepeated(cell, texts);
            } else {
                texts.resize(1);
                // A cell as long as the last row's is copied over it: most rows' cells are.
                if (std::string& text = texts[0]; text.size() == cell.size())
                    std::copy(cell.begin(), cell.end(), text.begin());
                else
                    text.assign(cell);
            }
        }
        reset();
        runCase(command, given, c, r);
        if (extra || few) {
            r.status = CaseStatus::refused;
            r.message = extra ? "more cells than the header has columns"
                              : std::to_string(row.size()) + (row.size() == 1 ? " cell" : " cells") +
                                    " where the header has " + std::to_string(header.size()) + " columns";
            r.evaluation = {};
        }
        if (r.status != CaseStatus::answered) {
            std::replace(r.message.begin(), r.message.end(), '\n', ' ');
            errorLine.assign(who).append(": row ").append(std::to_string(number)).append(": ").append(r.message);
            o.error(errorLine);
            status = 1;
        }
        if (json) {
            JsonValue doc = caseJson(command, r);
            doc.add("row", JsonValue::raw(std::to_string(number)));
            JsonValue passed = JsonValue::object();
            for (size_t i = 0; i < header.size(); ++i)
                if (!plan.optionOf[i] && plan.kept[i])
                    passed.add(header[i], JsonValue::string(i < row.size() ? row[i] : ""));
            doc.add("columns", std::move(passed));
            o.text() += doc.dump() + "\n";
        } else {
            // The row is written into rowText, sized for the most it can take, and appended at once.
            const bool answered = r.status == CaseStatus::answered;
            const auto& figures = r.evaluation.figures;
            auto figureOf = [&](size_t i) -> const FigureValue* {
                return answered && i < figures.size() && figures[i] ? &*figures[i] : nullptr;
            };
            std::size_t room = 1 + csvCellMax(answered ? std::string_view() : std::string_view(r.message));
            for (size_t i = 0; i < header.size(); ++i)
                if (plan.kept[i]) room += csvCellMax(i < row.size() ? std::string_view(row[i]) : std::string_view());
            for (size_t i = 0; i < command.d.figures.size(); ++i) {
                const FigureValue* v = figureOf(i);
                room += std::max(numberCellMax, v ? csvCellMax(v->label) : 0);
            }
            if (rowText.size() < room) rowText.resize(room);
            char* at = rowText.data();
            bool first = true;
            auto cell = [&](std::string_view text) {
                at = putCsvCell(at, text, first);
                first = false;
            };
            for (size_t i = 0; i < header.size(); ++i)
                if (plan.kept[i]) cell(i < row.size() ? std::string_view(row[i]) : std::string_view());
            for (size_t i = 0; i < command.d.figures.size(); ++i) {
                const FigureValue* v = figureOf(i);
                if (!v)
                    cell("");
                else if (!v->label.empty())
                    cell(v->label);
                else if (const float* f = std::get_if<float>(&v->number)) {
                    if (!first) *at++ = ',';  // a number needs no quoting
                    first = false;
                    at = putShortestFloat(at, *f);
                } else
                    cell(numberText(*v));
            }
            cell(answered ? std::string_view() : std::string_view(r.message));
            *at++ = '\n';
            o.text().append(rowText.data(), at);
        }
        if (!o.flushIfFull()) return writeFailed(o);
    }
    if (csv.error() != CsvReader::Error::none) {
        const bool unreadable = csv.error() == CsvReader::Error::readFailed;
        o.error(who + ": " +
                (unreadable ? "could not read " + printable(sourceName)
                            : "row " + std::to_string(number) + ": " + csv.errorText()));
        status = 1;
    }
    if (!o.finish()) return writeFailed(o);
    return status;
}

}  // namespace

int runCsv(const Command& command, const Given& given, const std::string& file, bool json, std::istream& in,
           Output& o) {
    const std::string name(command.d.name);
    if (file.empty()) return usageError(o, json, "--csv needs a file name", name);
    if (sameFileAsOutput(file)) {
        o.error(std::string(program) + " " + name + ": " + printable(file) +
                " is also standard output: it would read what it writes");
        return o.finish() ? 1 : writeFailed(o);
    }
    if (file == "-") return runRows(command, given, in, "standard input", json, o);
    std::ifstream source(file, std::ios::binary);
    if (!source) {
        o.error(std::string(program) + " " + name + ": cannot read " + printable(file));
        return o.finish() ? 1 : writeFailed(o);
    }
    return runRows(command, given, source, file, json, o);
}

}  // namespace ampworks::cli
