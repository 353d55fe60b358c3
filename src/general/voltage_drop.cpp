// SPDX-License-Identifier: MIT
#include "general/voltage_drop.h"

#include <cctype>
#include <string>

#include "console/glyph.h"
#include "tables/electrical.h"
#include "ui/calculator.h"
#include "ui/case_working.h"
#include "ui/format.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

// Each label is followed by a backslash, the last one included.
std::string wireSizeChoices() {
    std::string list;
    for (int i = 1; i <= wireSizeCount; ++i) list += std::string(trimmedWireSizeLabel(i)) + '\\';
    return list;
}

}  // namespace

// The fields must stay in the order of VoltageDropField, which counts from 1, because
// parseVoltageDrop and the calculator's inputs reach them by that number. The widths also bound
// the input: three places for the length allow at most 999 feet.
Form voltageDropForm() {
    return Form({.top = 6, .left = 16, .bottom = 14, .right = 65, .number = 1, .style = BorderStyle::doubleLine},
                {
                    {.label = "Enter Length Of Run in FEET ........... :",
                     .row = 1,
                     .col = 2,
                     .width = 3,
                     .type = FieldType::digits},
                    {.label = "Enter The Source Voltage .............. :",
                     .row = 3,
                     .col = 2,
                     .width = 3,
                     .type = FieldType::digits,
                     .choices = choiceListOf(
                         {"12", "24", "110", "115", "120", "208", "220", "230", "240", "277", "440", "460", "480"})},
                    {.label = "Enter Amperage of Load ................ :",
                     .row = 5,
                     .col = 2,
                     .width = 3,
                     .type = FieldType::digits},
                    {.label = "Enter Wire Size [18 - 4/0, 250 to 2000] :",
                     .row = 7,
                     .col = 2,
                     .width = 4,
                     .type = FieldType::any,
                     .choices = wireSizeChoices()},
                    {.label = "Enter [C] Copper or [A] Aluminum ...... :",
                     .row = 9,
                     .col = 2,
                     .width = 1,
                     .type = FieldType::letters,
                     .choices = choiceListOf({"C", "A"})},
                });
}

std::optional<VoltageDropInput> parseVoltageDrop(const Form& form) {
    using F = VoltageDropField;
    // This check has to come first: the material is read below as the first character of its text,
    // which must not be empty.
    if (!form.allFilled()) return std::nullopt;
    const auto index = wireSizeIndexOf(form.field(F::size).text);
    if (!index) return std::nullopt;
    // Either case of the letter is accepted. The cast is needed because toupper is undefined for a
    // negative char value.
    const char material = char(std::toupper(static_cast<unsigned char>(form.field(F::material).text[0])));
    if (material != 'C' && material != 'A') return std::nullopt;
    // The material and size are not carried on; they survive only as the resistance looked up
    // here. A caller that wants to name them must read the form again.
    return VoltageDropInput{
        .lengthFeet = form.field(F::length).value(),
        .sourceVolts = form.field(F::volts).value(),
        .loadAmperes = form.field(F::amps).value(),
        .ohmsPer1000Feet = conductorResistance(material == 'C' ? Material::copper : Material::aluminium, *index),
    };
}

VoltageDropResult computeVoltageDrop(const VoltageDropInput& in, Working* working) {
    const float x = in.ohmsPer1000Feet / 1000.0f;
    VoltageDropResult r;
    // The factor 2 covers the way out and back, since the length is that of the run and the
    // resistance that of one conductor.
    r.drop = in.lengthFeet * in.loadAmperes * x * 2.0f;
    r.voltsAtLoad = in.sourceVolts - r.drop;
    r.percentDrop = r.drop / in.sourceVolts * 100.0f;
    // The steps quote the values already computed above, so asking for a working cannot change the
    // result. Their order follows the calculation: each line uses only inputs and figures from
    // earlier lines.
    if (working) {
        working->formula("Ohms per foot of one conductor = " + valueText(in.ohmsPer1000Feet) + " / 1000", x, "ohms");
        working->formula("Voltage drop (both conductors) = " + valueText(in.lengthFeet) + " x " +
                             valueText(in.loadAmperes) + " x " + valueText(x) + " x 2",
                         r.drop, "volts");
        working->formula("Volts at load = " + valueText(in.sourceVolts) + " - " + valueText(r.drop), r.voltsAtLoad,
                         "volts");
        working->formula("Percent drop = " + valueText(r.drop) + " / " + valueText(in.sourceVolts) + " x 100",
                         r.percentDrop, "percent");
    }
    return r;
}

FigureValue voltageDropFigure(const VoltageDropResult& r, VoltageDropFigure name, bool withText) {
    using G = VoltageDropFigure;
    // Whatever is neither the drop nor the volts at load is taken as the percentage, so a new
    // enumerator would need its own case here.
    const float value = name == G::drop ? r.drop : name == G::voltsAtLoad ? r.voltsAtLoad : r.percentDrop;
    if (!withText) return {value};
    // The picture gives two decimals; evaluate in the description quotes the same two places as
    // its rounding step.
    return {value, formatPicture("####.##", value) + (name == G::percentDrop ? " Percent" : " Volts")};
}

namespace {

class VoltageDropScreen : public Calculator {
public:
    VoltageDropScreen() : Calculator(voltageDropForm()) {}

    void drawScreen(Ui& ui) override {
        drawCalculatorFrame(ui);
        showTitle(ui, "VOLTAGE DROP CALCULATOR");
        // The box spans rows 18 to 22 and columns 20 to 60, which leaves rows 19 to 21 inside it
        // for the three figures of voltageDropFigureTable. Moving one means moving the other.
        drawFrame(ui, 18, 20, 22, 60, ui.scheme.textFore, ui.scheme.textBack, 0);
        printFigureLabels(ui, voltageDropFigureTable);
        // The first piece is made a std::string so that the following + operators join text
        // instead of doing pointer or character arithmetic.
        showHint(ui, std::string(1, glyph::upArrow) + "  " + glyph::downArrow + "  To Move," + "       ESC To Quit");
    }

    // Once every field holds a value: a size that is no wire size beeps and keeps the last
    // results; otherwise the results are written afresh.
    void afterForm(Ui& ui, const FormResult&) override {
        if (!form_.allFilled()) return;
        const auto input = parseVoltageDrop(form_);
        // The parse also fails on a material other than C or A, so that letter beeps in the same
        // way as an unknown wire size.
        if (!input) {
            ui.beep();
            return;
        }
        const VoltageDropResult r = computeVoltageDrop(*input);
        clearFigures(ui, voltageDropFigureTable);
        // the widest percentage runs onto the box's right side
        for (const VoltageDropFigure name : voltageDropFigureTable.names()) {
            // Passes the last column the table allows: column 43 with a width of 17 ends at column
            // 59, one short of the box's side at column 60.
            const Figure& f = voltageDropFigureTable[name];
            figures_.print(ui, f.row, f.col, f.lastCol(), voltageDropFigure(r, name).text);
        }
    }

    // Built from the form as it stands now, not from the figures on the screen, which may still
    // belong to an earlier input after a beep.
    Working working() override { return formWorking(voltageDropDescription, form_); }

private:
    FigurePlaces figures_;
};

}  // namespace

void runVoltageDrop(Ui& ui) { runCalculator<VoltageDropScreen>(ui); }

}  // namespace ampworks
