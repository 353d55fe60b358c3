// SPDX-License-Identifier: MIT
#include "general/pull_box.h"
#include "tables/electrical.h"
#include "ui/case_working.h"
#include "ui/format.h"

namespace ampworks {

namespace {

// Each trade size stands for its inches.
std::vector<SelectionItem> tradeSizes() {
    std::vector<std::string> sizes;
    for (int i = 1; i <= pullBoxTradeSizes; ++i) sizes.emplace_back(tradeSizeLabel(i));
    return numberItems(sizes);
}

// The input is picked from a numbered list rather than typed into a form field: tradeSizes
// supplies the items, and evaluateStraight reads the pick back as c.choice(1), matching the
// selection number here.
constexpr Input straightInputs[] = {
    {.name = "conduit",
     .help = "largest conduit in one end of the box, trade size in inches",
     .unit = "inches",
     .selection = 1,
     .items = tradeSizes},
};

// Computes the box length for the chosen trade size. The working collects the calculation steps
// first and then the two result lines, so computeStraightPull has to run before the figureInLine
// calls.
Evaluation evaluateStraight(CalculatorCase& c) {
    Evaluation e;
    const StraightPullResult r = computeStraightPull(c.choice(1), c.wantWorking ? &e.working : nullptr);
    const auto lines = straightPullLines(r);
    if (c.wantLines)
        for (const std::string& line : lines) e.lines.push_back(line);
    if (c.wantWorking) {
        // The positions are fixed by straightPullLines: its first line carries the trade size and
        // its second the box length, so a change of order there must be matched here.
        e.working.figureInLine(straightPullFigureTable[StraightPullFigure::tradeSize].name, lines[0], r.tradeSize);
        e.working.figureInLine(straightPullFigureTable[StraightPullFigure::boxLength].name, lines[1], r.boxLength);
    }
    e.set(StraightPullFigure::tradeSize, sizeFigure(std::string(r.tradeSize), std::string(r.tradeSize)));
    // The number is read back from the result's own text, so the value and the text of this figure
    // come from one source.
    e.set(StraightPullFigure::boxLength, FigureValue{readNumber(r.boxLength), std::string(r.boxLength)});
    return e;
}

constexpr Input angleInputs[] = {
    {.name = "raceways",
     .help = "QTY:SIZE, raceways of one trade size on one side of the box (3:2, \"1:1 1/4\" or "
             "1:1-1/4)",
     .repeated = true,
     .required = true},
};

// Turns each QTY:SIZE into a quantity in the form field whose number is the position of that size
// in the trade size list, then computes from the filled form. A bad entry returns a refusal at
// once, before anything is computed.
Evaluation evaluateAngle(CalculatorCase& c) {
    Form& form = c.form();
    const std::string_view name = angleInputs[0].name;
    for (const std::string& given : c.repeated) {
        const auto colon = given.find(':');
        // With "1:1-1/4" the size starts as "1-1/4", the hyphen becomes a space, and "1 1/4" is
        // compared with the labels. Without a colon the size is empty and goes through the same
        // search, so both mistakes share one refusal.
        std::string size = colon == std::string::npos ? "" : given.substr(colon + 1);
        for (char& ch : size)
            if (ch == '-') ch = ' ';
        size = singleSpaced(size);
        int item = 0;
        for (int i = 1; i <= pullBoxTradeSizes; ++i)
            if (size == tradeSizeLabel(i)) item = i;
        if (item == 0) return refused(refusedInput(name, given + " is not QTY:SIZE with a size from 1/2 to 4 inch"));
        // A filled field means an earlier entry had this size. Quantities for one size are refused
        // rather than added together.
        if (!form.field(item).text.empty())
            return refused(refusedInput(name, "the size " + size + " is given more than once"));
        const std::string quantity = given.substr(0, colon);
        if (quantity.empty()) return refused(refusedInput(name, given + " has no quantity"));
        // putText hands back a reason when it does not accept the text, and that reason is
        // appended to the quantity to form the message.
        if (auto why = putText(form.field(item), quantity)) return refused(refusedInput(name, quantity + *why));
    }
    Working working;
    const AnglePullResult r = computeAnglePull(*parseAnglePull(form), c.wantWorking ? &working : nullptr);
    const std::string figure = anglePullFigure(r);
    if (c.wantWorking && r) figureAfterLabel(working, anglePullFigureTable[AnglePullFigure::boxSize], figure);
    // When the result holds no number, the figure still carries the text from anglePullFigure but
    // its number is left empty.
    Evaluation e = labelledFigures(c, anglePullFigureTable, [&](AnglePullFigure) {
        return r ? FigureValue{*r, figure} : FigureValue{{}, figure};
    });
    // The steps were gathered in a separate object because the evaluation is only created by
    // labelledFigures; they are moved in once it exists.
    e.working = std::move(working);
    return e;
}

// One form without fields, not an empty list: the straight pull takes its only input from a
// selection.
std::vector<Form> noForms() { return {Form({}, {})}; }
std::vector<Form> angleForms() { return {anglePullForm()}; }

}  // namespace

const CalculatorDescription straightPullDescription{
    .name = "straightpull",
    .summary = "box length for a straight pull",
    .manual = "The least length of a pull or junction box for a straight pull, from the largest conduit in one end.",
    .forms = noForms,
    .inputs = straightInputs,
    .figures = straightPullFigureTable,
    .evaluate = evaluateStraight,
};

const CalculatorDescription anglePullDescription{
    .name = "anglepull",
    .summary = "box size for an angle or U pull",
    .manual = "The least size of a pull or junction box for an angle or U pull; F2 shows the standard box table.",
    .forms = angleForms,
    .inputs = angleInputs,
    .figures = anglePullFigureTable,
    .evaluate = evaluateAngle,
};

}  // namespace ampworks
