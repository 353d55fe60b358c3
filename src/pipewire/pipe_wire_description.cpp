// SPDX-License-Identifier: MIT
#include "pipewire/pipe_wire_selector.h"
#include "tables/electrical.h"
#include "ui/case_working.h"
#include "ui/format.h"

namespace ampworks {

namespace {

using F = PipeWireField;
using S = PipeWireSelection;

// The ambient list's items, each with the degrees C it stands for: from one above the range
// before it (21 for the first) to its own upper bound.
std::vector<SelectionItem> ambientSelection() {
    std::vector<SelectionItem> items = textItems(ambientItems());
    // Ranges count from 1 while the items count from 0. The first range has its start written out
    // because there is no range 0 to ask; if range 1 ended at 25, range 2 would begin at 26.
    for (int k = 1; k <= int(items.size()); ++k)
        items[size_t(k - 1)].value =
            SelectionItem::Range{k == 1 ? 21.0f : float(ambientUpperBound(k - 1) + 1), float(ambientUpperBound(k))};
    return items;
}

// Each entry names its source either as a form field or as a selection, never both: the first four
// read boxes of pipeWireForm, the last three pick from a list.
constexpr Input inputs[] = {
    {.name = "percent",
     .help = "largest voltage drop in percent, 0 for none",
     .unit = "percent",
     .field = int(F::percent)},
    {.name = "amps", .help = "full-load current of the load in amperes", .unit = "amps", .field = int(F::amperes)},
    {.name = "volts", .help = "source voltage", .unit = "volts", .field = int(F::volts)},
    {.name = "length", .help = "length of the run in feet", .unit = "feet", .field = int(F::length)},
    {.name = "circuit",
     .help = "circuit type",
     .selection = int(S::circuit),
     .items = [] { return textItems(circuitItems()); }},
    {.name = "wire-type",
     .help = "wire type",
     .selection = int(S::wireType),
     .items = [] { return textItems(wireTypeItems()); }},
    {.name = "ambient",
     .help = "ambient temperature",
     .unit = "degrees C",
     .selection = int(S::ambient),
     .items = ambientSelection},
};

// Reads the three choices without testing them, so it may run only after parsePipeWire has
// returned an input, which proves that all three are set.
void explainInputs(Working& w, const PipeWireInput& in, const PipeWireSelections& chosen) {
    w.input("Largest voltage drop", in.percent, "percent")
        .input("Full-load current", in.amperes, "amps")
        .input("Source voltage", in.volts, "volts")
        .input("Length of run", in.lengthFeet, "feet")
        .input("Circuit type", chosen.circuit->text + ": " + std::to_string(in.conductors) +
                                   " current-carrying conductors, derating factor " + valueText(in.derating))
        .input("Wire type", chosen.wire->text + ", rated " + std::to_string(chosen.wire->rating) + " C")
        .input("Ambient temperature", chosen.ambient->text);
}

Evaluation evaluate(CalculatorCase& c) {
    const Form& form = c.form();
    const PipeWireSelections chosen{circuitChoice(c.choice(S::circuit)), wireTypeChoice(c.choice(S::wireType)),
                                    ambientChoice(c.choice(S::ambient))};
    // This test and the next come before parsePipeWire because that gives the same empty answer
    // for every failure; here each gets its own message. The text spells out 750 itself, so a
    // change of maxLoadAmperes has to be made here too.
    if (form.field(F::amperes).value() > maxLoadAmperes)
        return refused(refusedInput("amps", form.field(F::amperes).text + " is above 750"));
    if (checkConsistency(chosen) == Consistency::unsuitable)
        return refused(shownMessage(std::string(unsuitableWireMessage)));
    const auto input = parsePipeWire(form, chosen);
    // Catches an empty box or a missing choice; checkConsistency calls the latter incomplete, not
    // unsuitable, so it passes the test above.
    if (!input) return refused({.what = "the inputs do not make a case"});
    Evaluation e;
    // Points into e, so nothing may be recorded through it once e.working has been moved away.
    Working* w = c.wantWorking ? &e.working : nullptr;
    if (w) explainInputs(*w, *input, chosen);
    const PipeWireResult r = computePipeWire(*input, w);
    if (!r.wireSize) {
        Evaluation none = refused(shownMessage(std::string(outOfRangeMessage)));
        // The refusal takes over the record of the sizes tried, so a reader can still see why none
        // was enough.
        none.working = std::move(e.working);
        return none;
    }

    e.figures = pipeWireFigureValues(r);
    if (w) {
        for (size_t i = 0; i < e.figures.size(); ++i)
            if (e.figures[i]) noteFigureRounding(*w, *e.figures[i]);
        // A figure without a value, such as the drop figures when the limit is 0 percent, is
        // passed over; the size test guards against a list shorter than the table.
        for (const PipeWireFigure name : pipeWireFigureTable.names())
            if (const size_t i = size_t(name); i < e.figures.size() && e.figures[i])
                figureAfterLabel(*w, pipeWireFigureTable[name], e.figures[i]->text);
    }
    if (!c.wantLines) return e;
    // Fixed labels go in first, then the chosen items, then the figures, each with its own screen
    // place.
    std::vector<PlacedText> shown = pipeWireLabelTexts();
    auto select = [&](S selection, const std::string& text) {
        const PipeWireSelectionPlace p = pipeWireSelectionPlace(selection);
        shown.push_back({p.row, p.col, text});
    };
    select(S::circuit, chosen.circuit->text);
    select(S::wireType, chosen.wire->text);
    select(S::ambient, chosen.ambient->text);
    const std::vector<PlacedText> figures = placedFigures(pipeWireFigureTable, e.figures);
    shown.insert(shown.end(), figures.begin(), figures.end());
    e.lines = placedLines(shown);
    return e;
}

// One form only, matching the single form PipeWireScreen::working puts into its case.
std::vector<Form> forms() { return {pipeWireForm()}; }

}  // namespace

const CalculatorDescription pipeWireDescription{
    .name = "pipewire",
    .summary = "wire and pipe size for a load",
    .manual =
        "Which wire and conduit a load needs after the ambient-temperature and conductor-count derating, with an "
        "optional voltage-drop limit.",
    .forms = forms,
    .inputs = inputs,
    .figures = pipeWireFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
