/*
 * Describes the motor calculator to the command line and works out one case of it. The choice
 * functions that name the options are the ones that later turn the chosen numbers back into
 * selections, which keeps the two in step. The run function reads four fields and five choices,
 * stops if the reader refused one, then parses, computes and pairs each figure with its text.
 */
#include "cli/commands.h"
#include "motor/motor_calc.h"
#include "pipewire/selection_popups.h"

namespace ampworks::cli {

namespace {

// The texts a selection shows, item by item, as the names it is chosen by.
std::vector<std::string> shownTexts(MotorChoice (*choice)(int)) {
    // Items count from 1 and the first empty text ends the list, so the choice function must
    // return one past its last item. The name at index 0 is item 1, which lets a position in the
    // list serve as the item number.
    std::vector<std::string> names;
    for (int k = 1; !choice(k).text.empty(); ++k) names.push_back(choice(k).text);
    return names;
}

}  // namespace

CalcCommand motorCommand() {
    using F = MotorField;
    const Form blank = motorForm();
    return {
        .name = "motor",
        .summary = "single-phase motor conductor, overcurrent device and overload (Motor > Motor Calcs)",
        .options = {fieldOption("amps", blank, F::fullLoadAmps, "nameplate full-load amperes"),
                    fieldOption("service-factor", blank, F::serviceFactor, "nameplate service factor"),
                    fieldOption("temperature-rise", blank, F::temperatureRise, "nameplate temperature rise, C"),
                    fieldOption("power-factor", blank, F::powerFactor, "motor power factor in percent"),
                    choiceOption("volts", shownTexts(voltageChoice), "voltage"),
                    choiceOption("hp", shownTexts(horsepowerChoice), "horsepower"),
                    choiceOption("code-letter", shownTexts(codeLetterChoice), "locked-rotor code letter"),
                    choiceOption("wire-type", wireTypeItems(), "wire type"),
                    choiceOption("device", shownTexts(overcurrentChoice), "overcurrent device type")},
        .resultNames = {"conductor", "wire_size", "overcurrent", "next_standard_size", "overload"},
        .run = [](CaseReader& read) -> Outcome {
            Form form = motorForm();
            read.field(form, F::fullLoadAmps, "amps");
            read.field(form, F::serviceFactor, "service-factor");
            read.field(form, F::temperatureRise, "temperature-rise");
            read.field(form, F::powerFactor, "power-factor");
            MotorSelections chosen;
            chosen.voltage = voltageChoice(read.choice("volts"));
            chosen.horsepower = horsepowerChoice(read.choice("hp"));
            chosen.codeLetter = codeLetterChoice(read.choice("code-letter"));
            // The wire type takes two steps, since its options come from wireTypeItems: the number
            // read is converted by ampworks::wireTypeChoice before the selection is looked up.
            chosen.wireType = wireTypeChoice(ampworks::wireTypeChoice(read.choice("wire-type")));
            chosen.overcurrent = overcurrentChoice(read.choice("device"));
            // The lookups above run before this check, so what they selected counts only once it
            // has passed.
            if (!read.ok()) return read.failure();
            const auto input = parseMotor(form, chosen);
            if (!input) return Failure{2, "the inputs do not make a case"};
            const MotorResult r = computeMotor(*input);
            const MotorResultLines lines = motorResultLines(r);
            // Without a wire size the conductor line is the message. The results below dereference
            // r.wireSize and depend on this return.
            if (!r.wireSize) return Failure{1, normalisedSpacing(lines.conductor)};
            Answer a;
            a.lines = placedLines(motorResultTexts(r));
            // Each figure with the line the screen shows it in.
            a.results["conductor"] = result(r.requiredAmpacity, lines.conductor);
            a.results["wire_size"] = textResult(std::string(wireSizeLabel(*r.wireSize)));
            a.results["overcurrent"] = result(r.deviceAmps, lines.overcurrent);
            // Left out of the results when there is no next size, so a reader of them must allow
            // for a missing key.
            if (r.nextSize) a.results["next_standard_size"] = result(float(*r.nextSize), std::to_string(*r.nextSize));
            a.results["overload"] = result(r.overloadAmps, lines.overload);
            return a;
        },
    };
}

}  // namespace ampworks::cli
