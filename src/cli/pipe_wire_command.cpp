/*
 * Describes the pipe and wire selector as a command: its options, the names of its results, and a
 * function that runs one case. The run fills the same form the options were made from, takes the
 * three choices, checks them, computes, and then builds the answer twice over: as placed lines of
 * text and as named results. An option's name must be spelt alike in the table and in the run, and
 * so must a result's. Input that makes no case ends with status 2, a case without an answer with
 * status 1.
 */
#include "cli/commands.h"
#include "pipewire/pipe_wire_selector.h"
#include "pipewire/selection_popups.h"

namespace ampworks::cli {

// `blank` only serves to make the options; the run captures nothing and starts from a fresh form,
// so no value is carried from one case to the next.
CalcCommand pipeWireCommand() {
    using F = PipeWireField;
    const Form blank = pipeWireForm();
    return {
        .name = "pipewire",
        .summary = "wire and pipe size for a load (Pipe & Wire > Pipe & Wire Selector)",
        .options = {fieldOption("percent", blank, F::percent, "largest voltage drop in percent, 0 for none"),
                    fieldOption("amps", blank, F::amperes, "full-load current of the load in amperes"),
                    fieldOption("volts", blank, F::volts, "source voltage"),
                    fieldOption("length", blank, F::length, "length of the run in feet"),
                    choiceOption("circuit", circuitItems(), "circuit type"),
                    choiceOption("wire-type", wireTypeItems(), "wire type"),
                    choiceOption("ambient", ambientItems(), "ambient temperature")},
        .resultNames = {"ambient_factor", "derating", "conductors", "wire_ampacity", "adjusted_ampacity", "wire_size",
                        "pipe_size", "volts_dropped", "volts_at_load", "percent_drop"},
        .run = [](CaseReader& read) -> Outcome {
            Form form = pipeWireForm();
            read.field(form, F::percent, "percent");
            read.field(form, F::amperes, "amps");
            read.field(form, F::volts, "volts");
            read.field(form, F::length, "length");
            PipeWireSelections chosen{circuitChoice(read.choice("circuit")), wireTypeChoice(read.choice("wire-type")),
                                      ambientChoice(read.choice("ambient"))};
            // One check covers all seven reads, and it comes before any value of the form is used.
            if (!read.ok()) return read.failure();
            // The limit itself is accepted, only more is refused. The message has the number
            // written out, so it must change together with `maxLoadAmperes`.
            if (form.field(F::amperes).value > maxLoadAmperes)
                return Failure{2, "--amps: " + form.field(F::amperes).text + " is above 750"};
            if (checkConsistency(chosen) == Consistency::unsuitable)
                return Failure{1, std::string(unsuitableWireMessage)};
            const auto input = parsePipeWire(form, chosen);
            if (!input) return Failure{2, "the inputs do not make a case"};
            const PipeWireResult r = computePipeWire(*input);
            // Without a wire size there is nothing to lay out, so the run ends before any figure
            // is looked up.
            if (!r.wireSize) return Failure{1, std::string(outOfRangeMessage)};

            std::vector<PlacedText> shown(pipeWireLabels.begin(), pipeWireLabels.end());
            shown.push_back({11, 18, chosen.circuit->text});
            shown.push_back({12, 18, chosen.ambient->text});
            shown.push_back({12, 59, chosen.wire->text});
            // Kept apart from `shown`, so that the lookup below finds computed figures only, never
            // a label or a chosen item's text.
            const std::vector<PlacedText> figures = pipeWireFigures(r);
            shown.insert(shown.end(), figures.begin(), figures.end());
            Answer a;
            a.lines = placedLines(shown);
            // The figures by their places on the screen.
            auto at = [&](int row, int col) {
                // Row and column must be exactly those `pipeWireFigures` gives; a figure moved
                // there without a change here yields an empty text, not an error.
                for (const PlacedText& f : figures)
                    if (f.row == row && f.col == col) return f.text;
                return std::string();
            };
            a.results["ambient_factor"] = result(r.ambientFactor, at(16, 37));
            a.results["derating"] = result(r.derating, at(17, 37));
            a.results["conductors"] = result(float(r.conductors), at(21, 19));
            a.results["wire_ampacity"] = result(float(r.ampacity), at(14, 37));
            a.results["adjusted_ampacity"] = result(r.adjustedAmpacity, at(19, 37));
            // The two sizes are given as text alone, with no number beside it.
            a.results["wire_size"] = textResult(at(21, 41));
            a.results["pipe_size"] = textResult(at(21, 66));
            // Without a drop test these three are left out of the results, though `resultNames`
            // still lists them.
            if (r.dropTest) {
                a.results["volts_dropped"] = result(r.drop, at(15, 69));
                a.results["volts_at_load"] = result(r.voltsAtLoad, at(16, 69));
                a.results["percent_drop"] = result(r.percentDrop, at(17, 69));
            }
            return a;
        },
    };
}

}  // namespace ampworks::cli
