// SPDX-License-Identifier: MIT
#include "motor/motor_calc.h"
#include "ui/format.h"

namespace ampworks {

namespace {

using F = MotorField;
using S = MotorSelection;

// The texts a selection shows, item by item, as the names it is chosen by; volts and
// horsepower also by the number each stands for.
template <MotorChoice (*choice)(int), bool numbers = false>
std::vector<SelectionItem> shownTexts() {
    std::vector<std::string> names;
    // The choice functions return an empty text past their last item, which ends the loop without
    // a count. An item with an empty text would cut the list short.
    for (int k = 1; !choice(k).text.empty(); ++k) names.push_back(choice(k).text);
    return numbers ? numberItems(names) : textItems(names);
}

// An entry names either a form field or a selection. The selections' items are functions, so the
// names come from the same lists the screen offers and need no second copy here.
constexpr Input inputs[] = {
    {.name = "amps", .help = "nameplate full-load amperes", .unit = "amps", .field = int(F::fullLoadAmps)},
    {.name = "service-factor", .help = "nameplate service factor", .field = int(F::serviceFactor)},
    {.name = "temperature-rise",
     .help = "nameplate temperature rise, C",
     .unit = "degrees C",
     .field = int(F::temperatureRise)},
    {.name = "power-factor", .help = "motor power factor in percent", .unit = "percent", .field = int(F::powerFactor)},
    {.name = "volts",
     .help = "voltage",
     .unit = "volts",
     .selection = int(S::volts),
     .items = shownTexts<voltageChoice, true>},
    {.name = "hp",
     .help = "horsepower",
     .unit = "hp",
     .selection = int(S::horsepower),
     .items = shownTexts<horsepowerChoice, true>},
    {.name = "code-letter",
     .help = "locked-rotor code letter",
     .selection = int(S::codeLetter),
     .items = shownTexts<codeLetterChoice>},
    {.name = "wire-type",
     .help = "wire type",
     .selection = int(S::wireType),
     .items = [] { return textItems(wireTypeItems()); }},
    {.name = "device",
     .help = "overcurrent device type",
     .selection = int(S::device),
     .items = shownTexts<overcurrentChoice>},
};

// Takes the same path as the screen, choices to parseMotor to computeMotor, so a case and the
// screen give the same figures for the same data.
Evaluation evaluate(CalculatorCase& c) {
    MotorSelections chosen;
    chosen.voltage = voltageChoice(c.choice(S::volts));
    chosen.horsepower = horsepowerChoice(c.choice(S::horsepower));
    chosen.codeLetter = codeLetterChoice(c.choice(S::codeLetter));
    // The inner call turns the number into an optional wire type, the outer one turns that into a
    // MotorChoice.
    chosen.wireType = wireTypeChoice(ampworks::wireTypeChoice(c.choice(S::wireType)));
    chosen.overcurrent = overcurrentChoice(c.choice(S::device));
    const auto input = parseMotor(c.form(), chosen);
    // Covers an empty field as well as a missing selection; the message does not tell which.
    if (!input) return refused({.what = "the inputs do not make a case"});
    Evaluation e;
    // Points into e, so e.working must not be moved while w is still used. Null makes computeMotor
    // skip its explanation.
    Working* w = c.wantWorking ? &e.working : nullptr;
    // Written before the calculation so that the inputs stand ahead of the steps computeMotor
    // adds.
    if (w)
        w->input("Nameplate full-load current", input->nameplateAmps, "amps")
            .input("Service factor", input->serviceFactor, "")
            .input("Temperature rise", input->temperatureRise, "C")
            .input("Power factor", float(input->powerFactor), "percent")
            .input("Voltage", chosen.voltage.text + " V")
            .input("Horsepower", chosen.horsepower.text)
            .input("Code letter", chosen.codeLetter.text)
            .input("Wire type", chosen.wireType.text)
            .input("Overcurrent device", chosen.overcurrent.text);
    const MotorResult r = computeMotor(*input, w);
    const MotorResultLines lines = motorResultLines(r);
    // The conductor line now holds the range error, which becomes the refusal. The working moves
    // over with it, so the sizes tried can still be read.
    if (!r.wireSize) {
        Evaluation none = refused(shownMessage(singleSpaced(lines.conductor)));
        none.working = std::move(e.working);
        return none;
    }
    if (c.wantLines) e.lines = placedLines(motorResultTexts(r));
    // Each figure with the line the screen shows it in.
    using G = MotorFigure;
    // The number stays unrounded while the text is the complete screen line with its rounded
    // value.
    e.set(G::conductor, FigureValue{r.requiredAmpacity, lines.conductor});
    e.set(G::wireSize, FigureValue{.text = std::string(wireSizeLabel(*r.wireSize)),
                                   .label = std::string(trimmedWireSizeLabel(*r.wireSize))});
    e.set(G::overcurrent, FigureValue{r.deviceAmps, lines.overcurrent});
    // Left unset when there is no step up, so a reader has to allow for a missing figure.
    if (r.nextSize) e.set(G::nextStandardSize, FigureValue{float(*r.nextSize), std::to_string(*r.nextSize)});
    e.set(G::overload, FigureValue{r.overloadAmps, lines.overload});
    if (w) {
        const std::string size(wireSizeLabel(*r.wireSize));
        // The pictures are those motorResultLines uses, so the rounding explained is the one seen
        // in the lines: 15.625 amps is shown to two decimals.
        w->rounding(r.requiredAmpacity, 2, formatPicture("###.##", r.requiredAmpacity));
        w->rounding(r.deviceAmps, 2, formatPicture("####.##", r.deviceAmps));
        w->rounding(r.overloadAmps, 2, formatPicture("###.##", r.overloadAmps));
        auto line = [&](G name, const std::string& text) {
            w->figure(motorFigureTable[name].name, motorFigureTable[name].label, text, 0);
        };
        line(G::conductor, lines.conductor);
        // The wire size is part of the conductor line and has no label in the figure table, so it
        // gets a line worded here, with the size given again as the part that is the figure.
        w->figureInLine(motorFigureTable[G::wireSize].name,
                        "Wire size: " + size + (*r.wireSize <= lastAwgIndex ? " Awg." : " Mcm"), size);
        line(G::overcurrent, lines.overcurrent);
        if (r.nextSize)
            w->figureInLine(motorFigureTable[G::nextStandardSize].name,
                            "Next standard size: " + std::to_string(*r.nextSize) + " Amps",
                            std::to_string(*r.nextSize));
        line(G::overload, lines.overload);
    }
    return e;
}

// A single form, the one evaluate gets from c.form() and whose fields the inputs table numbers.
std::vector<Form> forms() { return {motorForm()}; }

}  // namespace

// The extern declaration in motor_calc.h gives this constant external linkage; without that
// include it would be private to this source and MotorScreen::working could not link to it.
const CalculatorDescription motorDescription{
    .name = "motor",
    .summary = "single-phase motor conductor, overcurrent device and overload",
    .manual =
        "The branch-circuit conductors, overcurrent device and overload of a single-phase motor from its nameplate "
        "data.",
    .forms = forms,
    .inputs = inputs,
    .figures = motorFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
