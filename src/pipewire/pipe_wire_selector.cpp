// SPDX-License-Identifier: MIT
#include "pipewire/pipe_wire_selector.h"

#include <algorithm>
#include <string>

#include "console/glyph.h"
#include "console/key.h"
#include "pipewire/trade_size_working.h"
#include "tables/electrical.h"
#include "tables/table_names.h"
#include "ui/calculator.h"
#include "ui/case_working.h"
#include "ui/format.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"

namespace ampworks {

// Finds the wire size for a load and the conduit for its wires, and shows both beside an input
// form. Four boxes and three chosen items pass through checkConsistency and parsePipeWire; only a
// complete, consistent set reaches computePipeWire, whose result pipeWireFigureValues turns into
// texts placed by pipeWireFigureTable. PipeWireScreen does this in beforeForm, while afterForm
// takes in new choices. The choices live in the screen object, apart from the form, and its
// message flag carries a warning from afterForm over the next redraw.
std::vector<PlacedText> pipeWireLabelTexts() {
    std::vector<PlacedText> labels{
        {11, 4, "CIRCUIT TYPE:"},     {12, 4, "AMBIENT TEMP:"},      {12, 48, "WIRE TYPE:"},
        {15, 4, "DERATING FACTORS:"}, {18, 4, std::string(39, '-')},
    };
    for (const Figure& f : pipeWireFigureTable) labels.push_back({f.row, f.labelCol, std::string(f.label)});
    return labels;
}

const std::string_view outOfRangeMessage = "ERROR: Required Wire Size Is Out Of Program Range";
const std::string_view unsuitableWireMessage = "ERROR: Chosen Wire Type Is Not Suitable For This Ambient Temperature.";

Consistency checkConsistency(const PipeWireSelections& s) {
    // Has to be first, as the next line reads through the choices. There a rating equal to the
    // upper bound passes: a 60 C wire suits a range ending at 60 but not one ending at 61.
    if (!s.circuit || !s.wire || !s.ambient) return Consistency::incomplete;
    if (s.wire->rating < s.ambient->upperBound) return Consistency::unsuitable;
    return Consistency::consistent;
}

Form pipeWireForm() {
    // Boxes are looked up through PipeWireField, so their order has to follow that enumeration:
    // percent, amperes, volts, length.
    return Form(
        {.top = 5, .left = 3, .bottom = 8, .right = 78, .number = 1, .style = BorderStyle::single},
        {
            {.label = "Maximum PERCENT Of Voltage Drop (0 = don't use voltdrop calc) :",
             .row = 1,
             .col = 1,
             .width = 1,
             .type = FieldType::digits,
             .choices = choiceListOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})},
            {.label = "Enter Full Load Amperage Of Load ............................ :",
             .row = 2,
             .col = 1,
             .width = 5,
             .type = FieldType::decimal},
            {.label = "Enter Source Voltage ........................................ :",
             .row = 3,
             .col = 1,
             .width = 3,
             .type = FieldType::digits,
             .choices = choiceListOf({"110", "115", "120", "208", "220", "230", "240", "277", "440", "460", "480"})},
            {.label = "Enter Length Of Wire Run in Feet ............................ :",
             .row = 4,
             .col = 1,
             .width = 4,
             .type = FieldType::decimal},
        });
}

std::optional<PipeWireInput> parsePipeWire(const Form& form, const PipeWireSelections& s) {
    using F = PipeWireField;
    // Past this line all three choices are known to be set, which lets the return read through
    // them. beforeForm calls this with forms still being filled in, so an empty answer is an
    // ordinary case, not an error.
    if (!form.allFilled() || checkConsistency(s) != Consistency::consistent) return std::nullopt;
    if (form.field(F::amperes).value() > maxLoadAmperes) return std::nullopt;
    return PipeWireInput{
        .percent = form.field(F::percent).value(),
        .amperes = form.field(F::amperes).value(),
        .volts = form.field(F::volts).value(),
        .lengthFeet = form.field(F::length).value(),
        .circuitCode = s.circuit->code,
        .derating = s.circuit->derating,
        .conductors = s.circuit->conductors,
        .wireTypeCode = s.wire->code,
        .ambientRange = s.ambient->range,
    };
}

// A lower limit by load current, whatever the ampacity table would allow. Above 40 amps it returns
// 0, which lies below every size index and so leaves the computed size alone.
int minimumWireSize(int wireTypeCode, float amperes) {
    if (amperes > 40.0f) return 0;
    // 14, 12, 10, 10, 8 AWG for copper; aluminium one step larger below 20 A and from 25 A
    constexpr int copper[] = {3, 4, 5, 5, 6};
    constexpr int aluminium[] = {4, 5, 5, 6, 6};
    // An upper limit belongs to its band: 20 amps is band 1, giving index 4 (12 AWG) for copper
    // and 5 (10 AWG) for aluminium, while 20.5 amps is band 2.
    const int band = amperes <= 15.0f ? 0 : amperes <= 20.0f ? 1 : amperes <= 25.0f ? 2 : amperes <= 30.0f ? 3 : 4;
    return wireTypeCode >= 5 ? aluminium[band] : copper[band];
}

// Tries the sizes upward for the first that meets both ampacity and drop, raises it to the minimum
// for the current, and derives the figures from the size finally taken. An empty wireSize in the
// result means that no size was enough or that the wire type is unknown.
PipeWireResult computePipeWire(const PipeWireInput& in, Working* working) {
    PipeWireResult r;
    const auto type = wireType(in.wireTypeCode);
    if (!type) return r;
    r.ambientFactor = ambientFactor(type->correction, in.ambientRange);
    r.derating = in.derating;
    r.conductors = in.conductors;
    r.dropTest = in.percent > 0.0f;
    // 3 percent of 240 volts allows 7.2 volts.
    const float allowed = in.percent * in.volts / 100.0f;
    // Single-phase current meets the wire's resistance on the way out and back, hence 2; for three
    // phases the factor is the square root of 3.
    const float k = in.circuitCode <= 3 ? 2.0f : 1.732f;
    auto dropAt = [&](int j) {
        // The resistance is in ohms per 1000 feet, hence the division: 0.5 ohms, 100 feet, 20 amps
        // and a factor of 2 give 2 volts.
        return conductorResistance(type->material, j) * in.lengthFeet * in.amperes * k / 1000.0f;
    };
    // A table value of 30 amps with factors of 0.9 and 0.8 carries 21.6 amps.
    auto adjustedAt = [&](int j) { return float(ampacity(type->ampacity, j)) * r.ambientFactor * r.derating; };
    auto sizeName = [](int j) {
        return std::string(trimmedWireSizeLabel(j)) + (j <= lastAwgIndex ? " AWG" : " kcmil");
    };

    Working* w = working;
    if (w) {
        w->table(
            ambientCorrectionTable,
            std::to_string(type->rating) + " C wire at " + std::to_string(ambientUpperBound(in.ambientRange)) + " C",
            r.ambientFactor, "");
        if (r.dropTest) {
            w->formula("Allowed drop = " + valueText(in.percent) + " x " + valueText(in.volts) + " / 100", allowed,
                       "volts");
            w->rule(std::string("Drop = ohms per 1000 ft x length x amps x ") + valueText(k) +
                    (k == 2.0f ? " (single phase)" : " (three phase)") + " / 1000");
        }
        w->rule("Each size from 18 AWG up is tried until its ampacity x " + valueText(r.ambientFactor) + " x " +
                valueText(r.derating) + " carries " + valueText(in.amperes) + " amps" +
                (r.dropTest ? " and its drop is within " + valueText(allowed) + " volts:" : ":"));
    }
    // Sizes are tried in rising order and the loop ends at the first success, so r.wireSize is the
    // smallest that fits. Success is tested in the loop head rather than by a break, which lets
    // the successful size be written to the working too.
    for (int j = 1; j <= wireSizeCount && !r.wireSize; ++j) {
        const bool carries = in.amperes <= adjustedAt(j);
        const bool within = !r.dropTest || dropAt(j) <= allowed;
        if (carries && within) r.wireSize = j;
        if (!w) continue;
        std::string t = sizeName(j) + ": " + std::to_string(ampacity(type->ampacity, j)) + " x " +
                        valueText(r.ambientFactor) + " x " + valueText(r.derating) + " = " + valueText(adjustedAt(j)) +
                        " amps" + (carries ? "" : ", too small");
        // The drop is spelled out only for a size that carries the current; the others are already
        // ruled out.
        if (carries && r.dropTest)
            t += ", drop " + valueText(conductorResistance(type->material, j)) + " x " + valueText(in.lengthFeet) +
                 " x " + valueText(in.amperes) + " x " + valueText(k) + " / 1000 = " + valueText(dropAt(j)) + " volts" +
                 (within ? "" : ", too much");
        if (carries && within) t += ": carries the load";
        w->candidate(t, float(ampacity(type->ampacity, j)), "amps", conductorAmpacityTable);
    }
    if (!r.wireSize) {
        if (w) w->rule("No size carries the load: the wire size is out of the program's range.");
        return r;
    }

    const int floor = minimumWireSize(in.wireTypeCode, in.amperes);
    // The floor can only raise the size. For 12 amps on copper it is index 3, so a found index of
    // 2 becomes 3, while 5 stays 5.
    const int index = std::max(*r.wireSize, floor);
    if (w && index != *r.wireSize)
        w->rule("The smallest size allowed for " + valueText(in.amperes) + " amps on this wire is " + sizeName(floor) +
                ": " + sizeName(floor) + " is taken.");
    r.wireSize = index;
    r.ampacity = ampacity(type->ampacity, index);
    // Worked out again for index, since the floor may have replaced the size the loop accepted.
    r.adjustedAmpacity = adjustedAt(index);
    if (w) {
        w->table(conductorAmpacityTable, sizeName(index), float(r.ampacity), "amps");
        w->formula("Adjusted ampacity = " + std::to_string(r.ampacity) + " x " + valueText(r.ambientFactor) + " x " +
                       valueText(r.derating),
                   r.adjustedAmpacity, "amps");
    }
    if (r.dropTest) {
        // A drop of 6 volts from 240 leaves 234 at the load and counts as 2.5 percent, measured
        // against the source voltage.
        r.drop = dropAt(index);
        r.voltsAtLoad = in.volts - r.drop;
        r.percentDrop = r.drop / in.volts * 100.0f;
        if (w) {
            w->table(conductorResistanceTable, sizeName(index), conductorResistance(type->material, index),
                     "ohms per 1000 feet");
            w->formula("Volts dropped = " + valueText(conductorResistance(type->material, index)) + " x " +
                           valueText(in.lengthFeet) + " x " + valueText(in.amperes) + " x " + valueText(k) + " / 1000",
                       r.drop, "volts");
            w->formula("Volts at load = " + valueText(in.volts) + " - " + valueText(r.drop), r.voltsAtLoad, "volts");
            w->formula("Percent drop = " + valueText(r.drop) + " / " + valueText(in.volts) + " x 100", r.percentDrop,
                       "percent");
        }
    }
    // A size not made in this insulation has no area; a fill of nothing would wrongly give 1/2 inch.
    const float area = conductorArea(type->insulation, index);
    if (area > 0.0f) r.tradeSize = selectTradeSize(in.conductors, float(in.conductors) * area);
    if (w) {
        if (area > 0.0f) {
            w->table(conductorAreaTable, sizeName(index), area, "square inches");
            w->formula("Conductor area = " + std::to_string(in.conductors) + " x " + valueText(area),
                       float(in.conductors) * area, "square inches");
            explainTradeSize(*w, in.conductors, float(in.conductors) * area, r.tradeSize);
        } else {
            w->rule(sizeName(index) + " is not made in this insulation: there is no pipe size.");
        }
    }
    return r;
}

// Sets only figures that exist: without a drop limit the three drop figures are left out rather
// than shown as zero, and without a wire size the list is empty.
std::vector<std::optional<FigureValue>> pipeWireFigureValues(const PipeWireResult& r) {
    if (!r.wireSize) return {};
    using G = PipeWireFigure;
    const int index = *r.wireSize;
    const std::string size = std::string(trimmedWireSizeLabel(index)) + (index <= lastAwgIndex ? " awg" : " kcmil");
    const std::string pipe = std::string(r.tradeSize ? tradeSizeLabel(*r.tradeSize) : "") + " Inch";
    auto picture = [](float v) { return FigureValue{v, formatPicture("###.##", v)}; };
    Evaluation e;
    e.set(G::ambientFactor, picture(r.ambientFactor));
    e.set(G::derating, picture(r.derating));
    e.set(G::conductors, FigureValue{float(r.conductors), formatNumber(float(r.conductors))});
    e.set(G::wireAmpacity, FigureValue{float(r.ampacity), formatPicture("   ###", r.ampacity)});
    e.set(G::adjustedAmpacity, picture(r.adjustedAmpacity));
    e.set(G::wireSize, FigureValue{.text = size, .label = std::string(trimmedWireSizeLabel(index))});
    e.set(G::pipeSize,
          r.tradeSize ? sizeFigure(std::string(tradeSizeLabel(*r.tradeSize)), pipe) : FigureValue{.text = pipe});
    if (r.dropTest) {
        e.set(G::voltsDropped, picture(r.drop));
        e.set(G::voltsAtLoad, picture(r.voltsAtLoad));
        e.set(G::percentDrop, picture(r.percentDrop));
    }
    return e.figures;
}

std::vector<PlacedText> pipeWireFigures(const PipeWireResult& r) {
    return placedFigures(pipeWireFigureTable, pipeWireFigureValues(r));
}

namespace {

class PipeWireScreen : public Calculator {
public:
    PipeWireScreen() : Calculator(pipeWireForm()) {}

    void drawScreen(Ui& ui) override {
        drawCalculatorFrame(ui);
        showTitle(ui, "PIPE & WIRE SELECTOR");
        drawFrame(ui, 10, 2, 23, 79, ui.scheme.textFore, ui.scheme.textBack, 0);
        // the inner box's bottom edge runs between the sides of the outer frame
        ui.screen.printAt(23, 1, std::string(1, glyph::doubleVertical));
        ui.screen.printAt(23, 80, std::string(1, glyph::doubleVertical));
        ui.textColour();
        // evaluate starts its lines from the same texts, so a label moved there moves in both.
        for (const PlacedText& t : pipeWireLabelTexts()) ui.screen.printAt(t.row, t.col, t.text);
        showHint(ui, "ESC = Quit    F2 = Circuit Type    F3 = Wire Type    F4 = Ambient Temp");
    }

    void beforeForm(Ui& ui) override {
        using S = PipeWireSelection;
        showSelection(ui, pipeWireSelectionPlace(S::circuit), choice_.circuit ? choice_.circuit->text : "");
        showSelection(ui, pipeWireSelectionPlace(S::ambient), choice_.ambient ? choice_.ambient->text : "");
        showSelection(ui, pipeWireSelectionPlace(S::wireType), choice_.wire ? choice_.wire->text : "");

        const auto input = parsePipeWire(form_, choice_);
        // The old figures go before the input is judged; otherwise they would remain beside a form
        // that no longer yields them.
        for (const Figure& f : pipeWireFigureTable) clearBlock(ui, f.row, f.row, f.col, f.col + f.width - 1);
        // After an unsuitable choice afterForm sets the flag; this pass then leaves the message
        // standing and drops the flag, and the next pass wipes the row.
        if (!messageShown_) clearMessageRow(ui);
        messageShown_ = false;
        if (!input) return;

        const PipeWireResult result = computePipeWire(*input);
        if (!result.wireSize) {
            // Leaves messageShown_ alone: the next pass wipes this message, computes again and
            // repeats it if it still applies.
            showMessage(ui, outOfRangeMessage);
            return;
        }
        for (const PlacedText& f : pipeWireFigures(result)) ui.screen.printAt(f.row, f.col, f.text);
    }

    void afterForm(Ui& ui, const FormResult& result) override {
        // Checked only on leaving the amperes box. Emptying the box makes allFilled fail, so
        // beforeForm shows no figures until a new load is entered.
        if (result.fieldLeft == int(PipeWireField::amperes) &&
            form_.field(PipeWireField::amperes).value() > maxLoadAmperes) {
            ui.beep();
            form_.setText(ui, PipeWireField::amperes, "");
        }
        // Only the three chooser keys go on to the check below; other keys leave the choices and
        // the message row untouched.
        if (result.exitKey == keys::f2)
            choice_.circuit = selectCircuitType(ui, 13, 2);
        else if (result.exitKey == keys::f3)
            choice_.wire = selectWireType(ui, 12, 0);
        else if (result.exitKey == keys::f4)
            choice_.ambient = selectAmbientTemperature(ui, 11, 0);
        else
            return;
        clearMessageRow(ui);
        // An incomplete set brings no message, as there may still be choices to make.
        if (checkConsistency(choice_) == Consistency::unsuitable) {
            showMessage(ui, unsuitableWireMessage);
            messageShown_ = true;
        }
    }

    Working working() override {
        CalculatorCase c = pipeWireDescription.emptyCase();
        c.forms = {form_};
        // each chooser's code is its item's number
        c.chosen = {choice_.circuit ? choice_.circuit->code : 0, choice_.wire ? choice_.wire->code : 0,
                    choice_.ambient ? choice_.ambient->range : 0};
        return caseWorking(pipeWireDescription, std::move(c));
    }

private:
    static void showSelection(Ui& ui, const PipeWireSelectionPlace& p, const std::string& text) {
        // Blanks the whole width first, or a shorter text would leave the tail of a longer one.
        // Width 10 at column 20 clears columns 20 to 29.
        clearBlock(ui, p.row, p.row, p.col, p.col + p.width - 1);
        ui.screen.printAt(p.row, p.col, text);
    }
    // The message row: blanked inside the frame's margin, the message centred across the frame.
    static constexpr ScreenPlace messagePlace{.top = 22, .bottom = 22, .left = 3, .right = 77};
    static void clearMessageRow(Ui& ui) { clearBlock(ui, messagePlace); }
    static void showMessage(Ui& ui, std::string_view text) {
        clearMessageRow(ui);
        // Foreground and background are swapped for the message, so textColour has to follow
        // before anything else is printed.
        centreText(ui, messagePlace.top, 2, 79, ui.scheme.textBack, ui.scheme.textFore, text);
        ui.beep();
        ui.textColour();
    }

    PipeWireSelections choice_;
    bool messageShown_ = false;  // the unsuitable-wire message stays for one pass
};

}  // namespace

void runPipeWireSelector(Ui& ui) { runCalculator<PipeWireScreen>(ui); }

}  // namespace ampworks
