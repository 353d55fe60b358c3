// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "pipewire/conduit_selector.h"
#include "tables/electrical.h"
#include "ui/format.h"

namespace ampworks {

namespace {

// The insulation words, each with the grid's column it is counted in: what --conductors takes
// and what its help names.
struct InsulationWord {
    std::string_view word;
    int column;
};
constexpr InsulationWord insulationWords[] = {
    {"TW", 0}, {"THW", 0}, {"THWN", 1}, {"THHN", 1}, {"RHW", 2}, {"RHN", 2}, {"RHH", 2}, {"USE", 2}, {"XHHW", 3},
};

int insulationColumn(std::string word) {
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const InsulationWord& w : insulationWords)
        if (w.word == word) return w.column;
    return -1;
}

// "TW or THW, THWN or THHN, RHW, RHN, RHH or USE, XHHW": the words column by column.
std::string insulationList() {
    std::string list;
    for (std::size_t i = 0; i < std::size(insulationWords); ++i) {
        const bool first = i == 0 || insulationWords[i - 1].column != insulationWords[i].column;
        const bool last =
            i + 1 == std::size(insulationWords) || insulationWords[i + 1].column != insulationWords[i].column;
        list += (first ? (i ? ", " : "") : last ? " or " : ", ") + std::string(insulationWords[i].word);
    }
    return list;
}

// A size as electricians write it: "10", "#10", "10 AWG", "500 kcmil", "500MCM" (the unit
// only with sizes of its kind); the wire size table's index, or none.
std::optional<int> sizeIndexOf(std::string_view text) {
    auto lower = [](std::string_view t) {
        std::string out(t);
        for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    auto trimmed = [](std::string_view t) {
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        return t;
    };
    text = trimmed(text);
    std::optional<bool> awg;  // the kind the text names, if it names one
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        awg = true;
    }
    const bool unitLast = !text.empty() && std::isalpha(static_cast<unsigned char>(text.back()));
    const std::string l = unitLast ? lower(text) : std::string();  // a size alone ends in a digit
    for (const auto& [unit, isAwg] : {std::pair<std::string_view, bool>{"awg", true}, {"kcmil", false}, {"mcm", false}})
        if (unitLast && !awg && l.size() > unit.size() && l.compare(l.size() - unit.size(), unit.size(), unit) == 0) {
            text = trimmed(text.substr(0, text.size() - unit.size()));
            awg = isAwg;
        }
    const std::optional<int> index = wireSizeIndexOf(text);
    if (!index || (awg && *awg != (*index <= lastAwgIndex))) return std::nullopt;
    return index;
}

const std::string conductorsHelp =
    "QTY:SIZE:INSULATION, conductors of one size and insulation (3:12:THW, "
    "2:1/0:THHN, 1:500:XHHW, #10 or 10 AWG, 500 kcmil or 500MCM; " +
    insulationList() + "; the same size and insulation given again add up)";

const Input inputs[] = {
    {.name = "conductors", .help = conductorsHelp, .repeated = true, .required = true},
};

Evaluation evaluate(CalculatorCase& c) {
    Form& form = c.form();
    const std::string_view name = inputs[0].name;
    for (const std::string& given : c.repeated) {
        const auto first = given.find(':'), second = given.find(':', first + 1);
        const bool split = first != std::string::npos && second != std::string::npos;
        const int index =
            split ? sizeIndexOf(std::string_view(given).substr(first + 1, second - first - 1)).value_or(0) : 0;
        const int column = split ? insulationColumn(given.substr(second + 1)) : -1;
        if (index == 0 || column < 0)
            return refused(refusedInput(name, given + " is not QTY:SIZE:INSULATION (3:12:THW)"));
        const bool kcmil = index > lastAwgIndex;
        const int field = gridField({.group = column + (kcmil ? 4 : 0), .row = index - (kcmil ? lastAwgIndex + 1 : 1)});
        if (gridNotAvailable(field))
            return refused(refusedInput(name, given + ": that size is not made in that insulation"));
        const std::string quantity = given.substr(0, first);
        if (quantity.empty()) return refused(refusedInput(name, given + " has no quantity"));
        FormField& box = form.field(field);
        if (auto why = fieldRefusal(box, quantity)) return refused(refusedInput(name, quantity + *why));
        // The same size and insulation again (a ground of the phase conductors' size): one more
        // quantity for the same box.
        const std::string total =
            box.text.empty() ? quantity : std::to_string(std::atoi(box.text.c_str()) + std::atoi(quantity.c_str()));
        if (auto why = putText(box, total)) return refused(refusedInput(name, given + ": " + total + " in all" + *why));
    }
    const auto input = parseConduit(form);
    if (!input) return refused(refusedInput(name, "no conductors given"));
    Evaluation e;
    const ConduitResult r = computeConduit(*input, c.wantWorking ? &e.working : nullptr);
    // The texts only where the case wants them (or its working) or the screen's message is one
    // of them: a run of many cases may take the numbers alone.
    const bool texts = c.wantLines || c.wantTexts || c.wantWorking || !r.tradeSize;
    std::vector<PlacedText> summary = texts ? conduitSummary(r) : std::vector<PlacedText>{};
    std::sort(summary.begin(), summary.end(), [](const auto& x, const auto& y) { return x.row < y.row; });

    // As the result screen shows them, from its second column; with no conduit large enough
    // the screen still lists the entries and their total before its message.
    if (c.wantLines) {
        std::vector<PlacedText> list{{conduitHeadingRow, conduitHeadingCol, conduitListHeading}};
        int row = conduitEntryRow;
        for (const std::string& line : conduitEntryLines(r)) list.push_back({row++, conduitEntryCol, line});
        e.lines = placedLines(list, conduitEntryCol);
        const auto shown =
            placedLines(r.tradeSize ? summary : std::vector<PlacedText>{summary.front()}, conduitEntryCol);
        e.lines.insert(e.lines.end(), shown.begin(), shown.end());
    }
    if (!r.tradeSize) {
        e.refusal = shownMessage(summary.back().text);
        return e;
    }
    using G = ConduitFigure;
    // A figure of the summary is the line on its row.
    auto line = [&](G figure) {
        for (const PlacedText& t : summary)
            if (t.row == conduitFigureTable[figure].row) return t.text;
        return std::string();
    };
    const std::string size(tradeSizeLabel(*r.tradeSize));
    // Each figure made in its place, with its text where the case wants texts.
    e.figures.resize(std::size(conduitFigureTable.figures));
    auto put = [&](G figure, float value) -> FigureValue& {
        FigureValue& f = e.figures[size_t(figure)].emplace();
        f.number = value;
        if (texts) f.text = line(figure);
        return f;
    };
    put(G::conductorCount, float(r.conductorCount)).text = texts ? std::to_string(r.conductorCount) : "";
    put(G::totalArea, r.totalArea);
    e.figures[size_t(G::tradeSize)] = sizeFigure(size, texts ? size + " Inch" : "");
    put(G::conduitArea, r.conduitArea);
    put(G::percentFill, r.percentFill);
    if (c.wantWorking) {
        Working& w = e.working;
        w.rounding(r.totalArea, 4, formatPicture("##.####", r.totalArea));
        w.rounding(r.percentFill, 2, formatPicture("##.##", r.percentFill));
        const std::string& count = e.figures[size_t(G::conductorCount)]->text;
        w.figureInLine(conduitFigureTable[G::conductorCount].name, "Conductors: " + count, count);
        for (const G figure : {G::totalArea, G::conduitArea, G::percentFill})
            w.figure(conduitFigureTable[figure].name, "", line(figure));
        // the trade size stands in the line after the fill
        w.figureInLine(conduitFigureTable[G::tradeSize].name, summary[3].text, e.figures[size_t(G::tradeSize)]->text);
    }
    return e;
}

std::vector<Form> forms() { return {conduitSelectorForm()}; }

}  // namespace

const CalculatorDescription conduitDescription{
    .name = "conduit",
    .summary = "conduit trade size for a mix of conductors",
    .manual = "Which conduit trade size a mix of conductors needs.",
    .forms = forms,
    .inputs = inputs,
    .figures = conduitFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
