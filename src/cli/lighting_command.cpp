/*
 * Describes the lighting calculator to the command line and works out one case of it. The returned
 * CalcCommand holds the options, the result names and a run function, which fills two forms from
 * the reader, settles on one fixture, checks the room and only then computes. Each stage relies on
 * the one before having passed, and the first that fails ends the case with a Failure. A case that
 * gets through yields the screen's lines together with the named results.
 */
#include <string>

#include "cli/commands.h"
#include "lighting/lighting_calc.h"
#include "lighting/lighting_tables.h"
#include "ui/format.h"

namespace ampworks::cli {

namespace {

// The three values of the specify window, as wide as its entries.
Form specifyForm() {
    // Fields 1, 2 and 3 are lamps, lumens and CU. The options and the run function address them by
    // these numbers, so a change of order has to be made in all three places.
    return Form({}, {{.width = 1, .type = FieldType::decimal},
                     {.width = 5, .type = FieldType::decimal},
                     {.width = 3, .type = FieldType::decimal}});
}

}  // namespace

CalcCommand lightingCommand() {
    using F = LightingField;
    // These two forms only describe the fields to the options; the run function makes its own, so
    // no case sees the entries of another.
    const Form blank = lightingForm();
    const Form specify = specifyForm();
    // Kept in catalogue order, because the number chosen from this list is later used, less one,
    // as the index into fixtureCatalogue.
    std::vector<std::string> fixtures, lamps;
    for (const CatalogueFixture& c : fixtureCatalogue) fixtures.emplace_back(c.text);
    for (const IncandescentLamp& l : incandescentLamps) lamps.emplace_back(l.lampText);
    // The fixture can come from the catalogue or from three values, so none of these options can
    // be required by itself. The run function checks that one complete way was used.
    auto optional = [](OptionSpec o) {
        o.required = false;
        return o;
    };
    return {
        .name = "lighting",
        .summary = "number of luminaires for a room, zonal cavity method (Lighting > Lighting Calcs)",
        .options = {fieldOption("length", blank, F::length, "room length in feet"),
                    fieldOption("width", blank, F::width, "room width in feet"),
                    fieldOption("ceiling-height", blank, F::ceilingHeight, "ceiling height in feet"),
                    fieldOption("fixture-height", blank, F::fixtureHeight, "fixture height in feet"),
                    fieldOption("work-height", blank, F::workHeight, "work plane height in feet"),
                    fieldOption("footcandles", blank, F::footcandles, "footcandle level"),
                    fieldOption("ceiling-reflectance", blank, F::ceilingReflectance, "ceiling reflectance, percent"),
                    fieldOption("wall-reflectance", blank, F::wallReflectance, "wall reflectance, percent"),
                    fieldOption("floor-reflectance", blank, F::floorReflectance, "floor reflectance, percent"),
                    fieldOption("maintenance-factor", blank, F::maintenanceFactor, "maintenance factor"),
                    optional(choiceOption("fixture", fixtures, "a built-in fixture")),
                    optional(choiceOption("lamp", lamps, "the lamp of an incandescent fixture (1, 3, 4, 5)")),
                    optional(fieldOption("lamps", specify, 1, "a fixture of your own: lamps per fixture")),
                    optional(fieldOption("lumens", specify, 2, "a fixture of your own: lumens per lamp")),
                    optional(fieldOption("cu", specify, 3, "a fixture of your own: its CU, above 0 and at most 1"))},
        .resultNames = {"area", "ccr", "pcc", "rcr", "fcr", "pfc", "cu", "fixtures"},
        .run = [](CaseReader& read) -> Outcome {
            Form form = lightingForm();
            // The order has to be that of the form's fields: names[i] fills field i + 1, so
            // "length" goes to field 1 and "maintenance-factor" to field 10.
            const char* names[] = {"length",
                                   "width",
                                   "ceiling-height",
                                   "fixture-height",
                                   "work-height",
                                   "footcandles",
                                   "ceiling-reflectance",
                                   "wall-reflectance",
                                   "floor-reflectance",
                                   "maintenance-factor"};
            for (int i = 0; i < 10; ++i) read.field(form, i + 1, names[i]);
            Form own = specifyForm();
            read.field(own, 1, "lamps");
            read.field(own, 2, "lumens");
            read.field(own, 3, "cu");
            // Zero stands for an option that was not given, which the tests below use to tell a
            // catalogue fixture from one specified by its values.
            const int number = read.choice("fixture");
            const int lamp = read.choice("lamp");
            // Stops at entries that could not be read, so the choice of a fixture below works only
            // on accepted ones.
            if (!read.ok()) return read.failure();

            // Filled inside the conditions of the chain below. Each path that leaves it empty also
            // refuses an option, so once read.ok() holds after the chain it can be dereferenced.
            std::optional<LightingFixture> fixture;
            // One value is enough to clash with a built-in fixture, but all three are needed to do
            // without one. Lamps and lumens with no CU and no fixture are refused as missing.
            const bool ownGiven = own.filledCount() > 0;
            if (number != 0 && ownGiven)
                read.refuse("fixture", "a built-in fixture or --lamps, --lumens and --cu, not both");
            else if (number != 0 && !(fixture = builtInFixture(number, lamp)))
                read.refuse("lamp", "missing (" + std::string(fixtureCatalogue[size_t(number - 1)].text) +
                                        " takes a lamp: 1, 2 or 3)");
            else if (number == 0 && !own.allFilled())
                read.refuse("fixture", "missing (a built-in fixture, or --lamps, --lumens and --cu)");
            else if (number == 0 &&
                     !(fixture = specifiedFixtureOf(own.field(1).value, own.field(2).value, own.field(3).value)))
                read.refuse(!lampCountAccepted(own.field(1).value) ? "lamps"
                            : !lumensAccepted(own.field(2).value)  ? "lumens"
                                                                   : "cu",
                            "not a value the fixture can have");
            if (!read.ok()) return read.failure();

            const RoomChecks checks = checkRoom(form);
            std::string messages;
            // A check that is unset counts like one that is false. Messages are gathered with a
            // line break between them, so a room with two faults reports both at once.
            auto flag = [&](const std::optional<bool>& c, std::string_view text) {
                if (c && *c) messages += (messages.empty() ? "" : "\n") + std::string(text);
            };
            flag(checks.noFloor, noFloorMessage);
            flag(checks.fixtureAboveCeiling, fixtureAboveCeilingMessage);
            flag(checks.workNotBelowFixture, workNotBelowFixtureMessage);
            // A case turned down by the room checks, the cavities or the count carries 1; a form
            // that does not parse carries 2.
            if (!messages.empty()) return Failure{1, messages};
            const auto input = parseLighting(form);
            if (!input) return Failure{2, "the inputs do not make a room"};
            const LightingResult r = computeLighting(*input, *fixture);
            const CavityFigures cavities = cavityFigures(r.cavities);
            // The first six labels go with the cavity figures and the others with the fixture
            // figures. They are added in two steps because a case may end between them.
            std::vector<PlacedText> shown(lightingLabels.begin(), lightingLabels.begin() + 6);
            const std::vector<PlacedText> figures = cavityTexts(cavities);
            shown.insert(shown.end(), figures.begin(), figures.end());
            if (r.cavities.stop != CavityStop::none) {
                // When the cavities stop, the last cavity text is the error. It is laid out with
                // the label of its row, so the failure reads as the single line those two make.
                const PlacedText& error = figures.back();
                for (const PlacedText& l : lightingLabels)
                    if (l.row == error.row) return Failure{1, std::string(trimBlanks(placedLines({l, error}).front()))};
            }
            if (r.count.outcome != CountOutcome::fixtures)
                return Failure{1, std::string(trimBlanks(countMessage(r.count)))};

            // A copy that takes the CU from the count, so the fixture figures shown and the "cu"
            // result agree with the number of fixtures computed.
            LightingFixture used = *fixture;
            used.cu = r.count.cu;
            const std::vector<PlacedText> fixtureShown = fixtureTexts(fixtureFigures(used));
            shown.insert(shown.end(), lightingLabels.begin() + 6, lightingLabels.end());
            shown.insert(shown.end(), fixtureShown.begin(), fixtureShown.end());
            Answer a;
            a.lines = placedLines(shown);
            // Must be the last line added before the results are filled, since the text of
            // "fixtures" is taken from a.lines.back().
            a.lines.push_back(std::string(trimBlanks(countMessage(r.count))));
            a.results["area"] = result(r.cavities.area, cavities.area);
            a.results["ccr"] = result(r.cavities.ccr, cavities.ccr);
            a.results["pcc"] = result(float(r.cavities.pcc), cavities.pcc);
            a.results["rcr"] = result(r.cavities.rcr, cavities.rcr);
            a.results["fcr"] = result(r.cavities.fcr, cavities.fcr);
            a.results["pfc"] = result(float(r.cavities.pfc), cavities.pfc);
            a.results["cu"] = result(r.count.cu, fixtureFigures(used).cu);
            a.results["fixtures"] = {{"value", r.count.fixtures}, {"text", a.lines.back()}};
            return a;
        },
    };
}

}  // namespace ampworks::cli
