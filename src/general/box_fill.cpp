// SPDX-License-Identifier: MIT
#include "general/box_fill.h"

#include <cctype>
#include <initializer_list>
#include <utility>
#include <string>

#include "console/glyph.h"
#include "reference/device_box_table.h"
#include "tables/table_names.h"
#include "ui/calculator.h"
#include "ui/case_working.h"
#include "ui/format.h"
#include "ui/saved_screen.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

// Works out the smallest volume a device box may have, in cubic inches, from counts of conductors,
// straps and fittings typed into a form. The form's fields are parsed into a BoxFillInput,
// computeBoxFill turns that into a BoxFillResult, and the screen prints its figures after each
// return from the form. The same calculation can also write out its steps when given a Working.
// The wire sizes share one index throughout: this table, the size names, the quantities and the
// first seven form fields run from # 18 to # 6, so they must be reordered together.
const std::array<float, boxFillWireSizes> unitConductorVolumes{1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 3.0f, 5.0f};

namespace {

constexpr int ruleRow = 20, ruleCol = 6;

// Two digits wide, so a quantity runs from 0 to 99.
FormField quantityField(const char* label, int row) {
    return {.label = label, .row = row, .col = 2, .width = 2, .type = FieldType::digits};
}

FormField yesNoField(const char* label, int row) {
    return {.label = label,
            .row = row,
            .col = 29,
            .width = 2,
            .type = FieldType::letters,
            .choices = choiceListOf({"n", "y"})};
}

// 1 for a yes, 0 for a no or nothing, none for anything else.
std::optional<int> yesNo(const std::string& text) {
    // An untouched field counts as no, so a form with only quantities filled in can be computed.
    if (text.empty()) return 0;
    if (text.size() != 1) return std::nullopt;
    // The cast matters: toupper is undefined for a negative char, which a character above 127 can
    // be.
    switch (std::toupper(static_cast<unsigned char>(text[0]))) {
    case 'Y': return 1;
    case 'N': return 0;
    default: return std::nullopt;
    }
}

}  // namespace

// Field order is a contract with parseBoxFill, which finds the quantities by offset from
// quantity18 and the five answers by offset from hickeys. A field moved or inserted here must be
// matched in BoxFillField and in the answers array there.
Form boxFillForm() {
    return Form({.top = 6, .left = 3, .bottom = 12, .right = 78, .number = 1, .style = BorderStyle::single},
                {
                    quantityField("Quantity of # 18:", 1),
                    quantityField("Quantity of # 16:", 2),
                    quantityField("Quantity of # 14:", 3),
                    quantityField("Quantity of # 12:", 4),
                    quantityField("Quantity of # 10:", 5),
                    quantityField("Quantity of #  8:", 6),
                    quantityField("Quantity of #  6:", 7),
                    {.label = "How Many Device Straps .............. [Qty]",
                     .row = 2,
                     .col = 29,
                     .width = 2,
                     .type = FieldType::digits},
                    yesNoField("Are there any Hickeys ............... [Y/N]", 3),
                    yesNoField("Are there any Cable Clamps .......... [Y/N]", 4),
                    yesNoField("Are there any Fixture Studs ......... [Y/N]", 5),
                    yesNoField("Are there any Grounding Conductors .. [Y/N]", 6),
                    yesNoField("Any Isolated Ground Conductors ...... [Y/N]", 7),
                });
}

std::optional<BoxFillInput> parseBoxFill(const Form& form) {
    using F = BoxFillField;
    BoxFillInput in;
    for (int i = 0; i < boxFillWireSizes; ++i) in.quantities[size_t(i)] = form.field(int(F::quantity18) + i).value();
    in.straps = form.field(F::straps).value();
    // In the order of the yes/no fields on the form, since the loop pairs entry i with field
    // hickeys + i.
    int* answers[] = {&in.hickeys, &in.clamps, &in.studs, &in.grounding, &in.isolated};
    for (int i = 0; i < 5; ++i) {
        const auto answer = yesNo(form.field(int(F::hickeys) + i).text);
        // One unreadable answer rejects the whole form, so no result is ever computed from part of
        // it.
        if (!answer) return std::nullopt;
        *answers[i] = *answer;
    }
    return in;
}

namespace {

constexpr std::array<const char*, boxFillWireSizes> boxFillSizeNames{"18", "16", "14", "12", "10", "8", "6"};

// The steps of computeBoxFill, from its own values.
void writeBoxFillWorking(Working& w, const BoxFillInput& in, const std::array<float, boxFillWireSizes>& volumes,
                         const BoxFillResult& r) {
    std::string sum;
    for (size_t i = 0; i < volumes.size(); ++i) {
        // The same test as in computeBoxFill, so the sizes listed are exactly those that entered
        // the sum.
        if (!(in.quantities[i] >= 1)) continue;
        const std::string size = std::string("# ") + boxFillSizeNames[i];
        w.input(size + " conductors", in.quantities[i], "");
        w.table(conductorVolumeTable, size, unitConductorVolumes[i], "cubic inches each");
        w.formula(size + ": " + valueText(in.quantities[i]) + " x " + valueText(unitConductorVolumes[i]), volumes[i],
                  "cubic inches");
        // Doubles as the record of whether any size was listed: still empty after the loop means
        // no conductors.
        sum += (sum.empty() ? "" : " + ") + valueText(volumes[i]);
    }
    if (sum.empty()) {
        w.rule("No conductors entered: every volume counts 0 cubic inches.");
    } else {
        w.formula("Conductors = " + sum, r.conductors, "cubic inches");
        w.rule(
            "Each strap counts two, and each kind of fitting or grounding conductor present one, of the largest "
            "conductor entered: " +
            valueText(r.largestUnitVolume) + " cubic inches");
    }
    const float largest = r.largestUnitVolume;
    w.input("Device straps", in.straps, "");
    // Joins the names whose answer is nonzero with commas: hickeys 1, clamps 0, studs 1 gives
    // "hickeys, fixture studs".
    auto present = [](std::initializer_list<std::pair<int, const char*>> answers) {
        std::string list;
        for (const auto& [yes, name] : answers)
            if (yes) list += (list.empty() ? "" : ", ") + std::string(name);
        return list.empty() ? std::string("none") : list;
    };
    w.input("Fittings present",
            present({{in.hickeys, "hickeys"}, {in.clamps, "cable clamps"}, {in.studs, "fixture studs"}}));
    w.input("Grounding conductors present",
            present({{in.grounding, "grounding conductors"}, {in.isolated, "isolated ground conductors"}}));
    w.formula("Straps = " + valueText(in.straps) + " x " + valueText(largest) + " x 2", r.straps, "cubic inches");
    w.formula("Fittings = " + std::to_string(in.clamps + in.hickeys + in.studs) + " x " + valueText(largest),
              r.fittings, "cubic inches");
    w.formula("Grounding = " + std::to_string(in.isolated + in.grounding) + " x " + valueText(largest), r.grounding,
              "cubic inches");
    w.formula("Minimum = " + valueText(r.conductors) + " + (" + valueText(in.straps) + " x 2 + " +
                  std::to_string(in.hickeys + in.clamps + in.studs + in.grounding + in.isolated) + ") x " +
                  valueText(largest),
              r.minimum, "cubic inches");
}

}  // namespace

// Example: two # 14, three # 12, one strap, clamps and grounding conductors present. Conductors
// are 2 x 2.0 + 3 x 2.25 = 10.75 and the largest unit volume is 2.25. The allowance is (1 x 2 + 2)
// x 2.25 = 9, so the minimum is 19.75, of which straps are 4.5, fittings 2.25 and grounding 2.25.
BoxFillResult computeBoxFill(const BoxFillInput& in, Working* working) {
    std::array<float, boxFillWireSizes> volumes{};
    std::array<bool, boxFillWireSizes> present{};
    for (size_t i = 0; i < volumes.size(); ++i) {
        if (in.quantities[i] >= 1) {
            volumes[i] = in.quantities[i] * unitConductorVolumes[i];
            present[i] = true;
        }
    }
    BoxFillResult r;
    // Unit volumes rise with the index, so the first size present from the top end is the largest.
    // The test comes before the decrement because an unsigned i could never fall below 0 to end
    // the loop.
    for (size_t i = volumes.size(); i-- > 0;) {
        if (present[i]) {
            r.largestUnitVolume = unitConductorVolumes[i];
            break;
        }
    }
    for (float v : volumes) r.conductors += v;
    const float largest = r.largestUnitVolume;
    const float allowance =
        (in.straps * 2 + float(in.hickeys + in.clamps + in.studs + in.grounding + in.isolated)) * largest;
    r.minimum = r.conductors + allowance;
    r.straps = in.straps * largest * 2;
    r.fittings = float(in.clamps + in.hickeys + in.studs) * largest;
    r.grounding = float(in.isolated + in.grounding) * largest;
    // Last, because the working quotes the finished result rather than computing its own.
    if (working) writeBoxFillWorking(*working, in, volumes, r);
    return r;
}

// Without withText the formatting is skipped and only the number is filled in.
FigureValue boxFillFigure(const BoxFillResult& r, BoxFillFigure name, bool withText) {
    float value = 0;
    switch (name) {
    case BoxFillFigure::conductors: value = r.conductors; break;
    case BoxFillFigure::straps: value = r.straps; break;
    case BoxFillFigure::fittings: value = r.fittings; break;
    case BoxFillFigure::grounding: value = r.grounding; break;
    case BoxFillFigure::minimum: value = r.minimum; break;
    }
    if (!withText) return {value};
    return {value, formatPicture("###.##", value)};
}

namespace {

class BoxFillScreen : public Calculator {
public:
    BoxFillScreen() : Calculator(boxFillForm()) {}

    void drawScreen(Ui& ui) override {
        showTitle(ui, "DEVICE BOX FILL CALCULATION");
        printFigureLabels(ui, boxFillFigureTable);
        ui.screen.printAt(ruleRow, ruleCol, std::string(69, '-'));
        showHint(ui, std::string(1, glyph::upArrow) + "  " + glyph::downArrow + "  To Move" +
                         "       ESC To Quit       F2 To View Device Box Table");
    }

    // Every return recomputes from the whole form, whether or not a field changed.
    void afterForm(Ui& ui, const FormResult& result) override {
        // When an answer cannot be read, the figures already on the screen stay as they are.
        if (const auto input = parseBoxFill(form_)) {
            const BoxFillResult r = computeBoxFill(*input);
            clearFigures(ui, boxFillFigureTable);
            for (const BoxFillFigure name : boxFillFigureTable.names()) {
                const Figure& f = boxFillFigureTable[name];
                ui.screen.printAt(f.row, f.col, boxFillFigure(r, name).text);
            }
        }
        // Outside the parse check, so the table opens even when the form cannot be computed.
        if (result.exitKey == keys::f2) showTableOverScreen(ui, showDeviceBoxTable);
    }

    // Built from the form as it stands now; the screen keeps no result between calls.
    Working working() override { return formWorking(boxFillDescription, form_); }

private:
};

}  // namespace

void runBoxFill(Ui& ui) { runCalculator<BoxFillScreen>(ui); }

}  // namespace ampworks
