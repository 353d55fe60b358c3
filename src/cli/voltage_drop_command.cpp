/*
 * Describes the voltage drop calculator as a command: five options made from the fields of its
 * form, three result names, and a function that runs one case. The run reads the options back into
 * a fresh form, parses and computes it, and gives each figure both as a labelled line and as a
 * named result. Option and result names are plain strings repeated in the table and the run, and
 * must agree.
 */
#include "cli/commands.h"
#include "pipewire/voltage_drop.h"

namespace ampworks::cli {

CalcCommand voltageDropCommand() {
    using F = VoltageDropField;
    const Form blank = voltageDropForm();
    return {
        .name = "vdrop",
        .summary = "voltage drop over a two-wire run (General > Voltage Drop Calcs)",
        .options = {fieldOption("length", blank, F::length, "length of the run in feet"),
                    fieldOption("volts", blank, F::volts, "source voltage"),
                    fieldOption("amps", blank, F::amps, "current of the load in amperes"),
                    fieldOption("size", blank, F::size, "wire size, AWG or kcmil"),
                    fieldOption("material", blank, F::material, "C copper or A aluminum")},
        .resultNames = {"drop", "volts_at_load", "percent_drop"},
        .run = [](CaseReader& read) -> Outcome {
            Form form = voltageDropForm();
            read.field(form, F::length, "length");
            read.field(form, F::volts, "volts");
            read.field(form, F::amps, "amps");
            read.field(form, F::size, "size");
            read.field(form, F::material, "material");
            // Failures of single fields end here, before the form is parsed as a whole.
            if (!read.ok()) return read.failure();
            const auto input = parseVoltageDrop(form);
            // Whatever makes the parse fail is put down to the wire size, so a new reason for it
            // to fail would need a message of its own.
            if (!input) return Failure{2, "--size: " + form.field(F::size).text + " is no wire size"};
            const VoltageDropResult r = computeVoltageDrop(*input);
            const auto figures = voltageDropFigures(r);
            Answer a;
            // Labels and figures are paired by index, so both must keep the same order.
            for (size_t i = 0; i < figures.size(); ++i)
                a.lines.push_back(std::string(voltageDropLabels[i]) + " " + figures[i]);
            // The figures are taken by position too: drop, volts at the load, percent.
            a.results["drop"] = result(r.drop, figures[0]);
            a.results["volts_at_load"] = result(r.voltsAtLoad, figures[1]);
            a.results["percent_drop"] = result(r.percentDrop, figures[2]);
            return a;
        },
    };
}

}  // namespace ampworks::cli
