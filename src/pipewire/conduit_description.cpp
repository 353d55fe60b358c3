// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>

#include "pipewire/conduit_selector.h"
#include "tables/electrical.h"

namespace ampworks {

namespace {

// The insulation words of the grid's four columns.
int insulationColumn(std::string word) {
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (word == "TW" || word == "THW") return 0;
    if (word == "THWN" || word == "THHN") return 1;
    if (word == "RHW" || word == "RHN" || word == "RHH" || word == "USE") return 2;
    if (word == "XHHW") return 3;
    return -1;
}

constexpr Input inputs[] = {
    {.name = "conductors",
     .help = "QTY:SIZE:INSULATION, conductors of one size and insulation (3:12:THW, 2:1/0:THHN, "
             "1:500:XHHW; TW or THW, THWN or THHN, RHW RHH or USE, XHHW); repeat for each",
     .repeated = true,
     .required = true},
};

Evaluation evaluate(CalculatorCase& c) {
    Form& form = c.form();
    const std::string_view name = inputs[0].name;
    for (const std::string& given : c.repeated) {
        const auto first = given.find(':'), second = given.find(':', first + 1);
        const bool split = first != std::string::npos && second != std::string::npos;
        const int index = split ? wireSizeIndexOf(given.substr(first + 1, second - first - 1)).value_or(0) : 0;
        const int column = split ? insulationColumn(given.substr(second + 1)) : -1;
        if (index == 0 || column < 0)
            return refused(refusedInput(name, given + " is not QTY:SIZE:INSULATION (3:12:THW)"));
        const bool kcmil = index > lastAwgIndex;
        const int field = gridField({.group = column + (kcmil ? 4 : 0), .row = index - (kcmil ? lastAwgIndex + 1 : 1)});
        if (gridNotAvailable(field))
            return refused(refusedInput(name, given + ": that size is not made in that insulation"));
        if (!form.field(field).text.empty())
            return refused(refusedInput(name, given + ": that size and insulation are given more than once"));
        const std::string quantity = given.substr(0, first);
        if (quantity.empty()) return refused(refusedInput(name, given + " has no quantity"));
        if (auto why = putText(form.field(field), quantity)) return refused(refusedInput(name, quantity + *why));
    }
    const auto input = parseConduit(form);
    if (!input) return refused(refusedInput(name, "no conductors given"));
    const ConduitResult r = computeConduit(*input);
    Evaluation e;
    if (!c.wantLines && !c.wantTexts && r.tradeSize) {
        e.figures = {FigureValue{float(r.conductorCount)}, FigureValue{r.totalArea},
                     sizeFigure(std::string(tradeSizeLabel(*r.tradeSize)), ""), FigureValue{r.conduitArea},
                     FigureValue{r.percentFill}};
        return e;
    }
    std::vector<PlacedText> summary = conduitSummary(r);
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
    e.figures = {
        FigureValue{float(r.conductorCount), std::to_string(r.conductorCount)},
        FigureValue{r.totalArea, summary[0].text},
        sizeFigure(std::string(tradeSizeLabel(*r.tradeSize)), std::string(tradeSizeLabel(*r.tradeSize)) + " Inch"),
        FigureValue{r.conduitArea, summary[1].text},
        FigureValue{r.percentFill, summary[2].text},
    };
    return e;
}

std::vector<Form> forms() { return {conduitSelectorForm()}; }

}  // namespace

const CalculatorDescription conduitDescription{
    .name = "conduit",
    .summary = "conduit trade size for a mix of conductors",
    .forms = forms,
    .inputs = inputs,
    .figures = conduitFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
