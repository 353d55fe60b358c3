/*
 * Describes four general calculators as commands: device box fill, straight pull, angle pull and
 * cost to operate. Each function returns the command's options and result names with a run
 * callback, which reads one case, stops if an option was refused, and calls the calculator's
 * compute function. Three of them fill the calculator's form first, while the straight pull passes
 * its chosen item directly. The figures come back as text and are paired with their numbers by
 * position, so the arrays of names, values and labels must keep the same order.
 */
#include <string>

#include "cli/commands.h"
#include "general/box_fill.h"
#include "general/cost_to_operate.h"
#include "general/pull_box.h"
#include "tables/electrical.h"
#include "ui/format.h"

namespace ampworks::cli {

// Options are generated in loops from the two name tables, and run walks the same tables to read
// them back, so an option's name and its form field cannot drift apart.
CalcCommand boxFillCommand() {
    using F = BoxFillField;
    // This form only supplies the field details for the option descriptions; run makes a fresh one
    // for each case, so no answers carry over.
    const Form blank = boxFillForm();
    // Static, because the run callback captures nothing and is called after this function has
    // returned. The order follows the form's fields from 1: wires-18 is field 1 and wires-14 is
    // field 3.
    static const char* const sizes[] = {"18", "16", "14", "12", "10", "8", "6"};
    static const char* const answers[] = {"hickeys", "clamps", "studs", "grounding", "isolated"};
    CalcCommand c{
        .name = "boxfill",
        .summary = "smallest device box for its conductors and devices (General > Device Box Fill)",
        .resultNames = {"conductors", "straps", "fittings", "grounding", "minimum"},
    };
    for (int i = 0; i < boxFillWireSizes; ++i) {
        OptionSpec o = fieldOption(std::string("wires-") + sizes[i], blank, i + 1,
                                   std::string("number of # ") + sizes[i] + " conductors");
        // Leaving out a wire size is allowed, so a user names only the sizes present in the box.
        o.required = false;
        c.options.push_back(o);
    }
    const char* const answerHelp[] = {"any hickeys", "any cable clamps", "any fixture studs",
                                      "any grounding conductors", "any isolated ground conductors"};
    OptionSpec straps = fieldOption("straps", blank, F::straps, "number of device straps");
    straps.required = false;
    c.options.push_back(straps);
    // The five answers are reached by counting up from hickeys, so the fields must stay
    // consecutive and in the order of the answers table: clamps is hickeys + 1 and isolated is
    // hickeys + 4.
    for (int i = 0; i < 5; ++i) {
        OptionSpec o = fieldOption(answers[i], blank, int(F::hickeys) + i, std::string(answerHelp[i]) + ", y or n");
        o.required = false;
        c.options.push_back(o);
    }
    c.run = [](CaseReader& read) -> Outcome {
        Form form = boxFillForm();
        for (int i = 0; i < boxFillWireSizes; ++i) read.field(form, i + 1, std::string("wires-") + sizes[i]);
        read.field(form, F::straps, "straps");
        for (int i = 0; i < 5; ++i) read.field(form, int(F::hickeys) + i, answers[i]);
        if (!read.ok()) return read.failure();
        // A form that does not parse at this point is reported as a wrong y or n answer, with
        // status 2.
        const auto input = parseBoxFill(form);
        if (!input) return Failure{2, "the answers are y or n"};
        const BoxFillResult r = computeBoxFill(*input);
        const auto figures = boxFillFigures(r);
        // Values, names and figures run in parallel: entry i of each must describe the same
        // quantity, or a number is published under another's name.
        const float values[] = {r.conductors, r.straps, r.fittings, r.grounding, r.minimum};
        const char* const names[] = {"conductors", "straps", "fittings", "grounding", "minimum"};
        Answer a;
        for (size_t i = 0; i < figures.size(); ++i) {
            a.lines.push_back(labelled(boxFillLabels[i], boxFillLabelCol, figures[i], boxFillFigureCol));
            a.results[names[i]] = result(values[i], figures[i]);
        }
        return a;
    };
    return c;
}

CalcCommand straightPullCommand() {
    // Labels are listed from trade size 1 up, because the tables number the sizes from 1 and not
    // 0.
    std::vector<std::string> sizes;
    for (int i = 1; i <= pullBoxTradeSizes; ++i) sizes.emplace_back(tradeSizeLabel(i));
    return {
        .name = "straightpull",
        .summary = "box length for a straight pull (General > Junction, Pull Box -Straight)",
        .options = {choiceOption("conduit", sizes, "largest conduit in one end of the box, trade size in inches")},
        .resultNames = {"trade_size", "box_length"},
        .run = [](CaseReader& read) -> Outcome {
            const int item = read.choice("conduit");
            // Must come before the computation, since item means nothing once the choice was
            // refused.
            if (!read.ok()) return read.failure();
            const StraightPullResult r = computeStraightPull(item);
            Answer a;
            for (const std::string& line : straightPullLines(r)) a.lines.push_back(line);
            a.results["trade_size"] = textResult(std::string(r.tradeSize));
            // The length is held as text, so the number is read from it and the text is kept as
            // the displayed form.
            a.results["box_length"] = result(readNumber(r.boxLength), std::string(r.boxLength));
            return a;
        },
    };
}

// Each QTY:SIZE value fills one field of the form, where the number of the trade size is also the
// number of its field.
CalcCommand anglePullCommand() {
    return {
        .name = "anglepull",
        .summary = "box size for an angle or U pull (General > Junction, Pull Box -Angle Or U)",
        .options = {{.name = "raceways",
                     .help = "QTY:SIZE, raceways of one trade size on one side of the box (3:2, \"1:1 1/4\" or "
                             "1:1-1/4); repeat for each size",
                     .repeated = true}},
        .resultNames = {"box_size"},
        .run = [](CaseReader& read) -> Outcome {
            Form form = anglePullForm();
            for (const std::string& given : read.all("raceways")) {
                const auto colon = given.find(':');
                // Without a colon the size is left empty, matches no label and is refused below
                // with the other unknown sizes.
                std::string size = colon == std::string::npos ? "" : given.substr(colon + 1);
                // A dash stands in for the blank, which spares the user quoting in the shell:
                // 1:1-1/4 gives the size "1 1/4", the spelling compared with the labels.
                for (char& ch : size)
                    if (ch == '-') ch = ' ';
                size = normalisedSpacing(size);
                int item = 0;
                for (int i = 1; i <= pullBoxTradeSizes; ++i)
                    if (size == tradeSizeLabel(i)) item = i;
                if (item == 0) {
                    read.refuse("raceways", given + " is not QTY:SIZE with a size from 1/2 to 4 inch");
                    break;
                }
                // A second quantity for a size is refused, not added: 3:2 and then 1:2 is an
                // error, not four raceways.
                if (!form.field(item).text.empty()) {
                    read.refuse("raceways", "the size " + size + " is given more than once");
                    break;
                }
                read.put(form, item, "raceways", given.substr(0, colon));
            }
            if (!read.ok()) return read.failure();
            const AnglePullResult r = computeAnglePull(*parseAnglePull(form));
            const std::string figure = anglePullFigure(r);
            Answer a;
            a.lines.push_back(labelled(anglePullLabel, anglePullLabelCol, figure, anglePullFigureCol));
            // The result may hold no box size; the line is still printed with the figure's text,
            // but box_size becomes an empty text instead of a number.
            a.results["box_size"] = r ? result(*r, figure) : textResult("");
            return a;
        },
    };
}

// Reads four answers into the form and reports the energy, the price used and the cost, each as a
// labelled line and a named result.
CalcCommand costToOperateCommand() {
    using F = CostToOperateField;
    const Form blank = costToOperateForm();
    // Takes a copy of the option and returns it changed, so that the flag can be cleared inside
    // the braced list below.
    auto optional = [](OptionSpec o) {
        o.required = false;
        return o;
    };
    return {
        .name = "cost",
        .summary = "energy and cost of running a load (General > Cost To Operate)",
        .options = {optional(fieldOption("watts", blank, F::watts, "power of the load in watts")),
                    optional(fieldOption("hours", blank, F::hoursPerDay, "hours of use per day")),
                    optional(fieldOption("days", blank, F::days, "number of days")),
                    optional(fieldOption("price", blank, F::pricePerKwh, "price per kilowatt-hour in dollars"))},
        .resultNames = {"kilowatt_hours", "price_per_kwh", "cost"},
        .run = [](CaseReader& read) -> Outcome {
            Form form = costToOperateForm();
            read.field(form, F::watts, "watts");
            read.field(form, F::hoursPerDay, "hours");
            read.field(form, F::days, "days");
            read.field(form, F::pricePerKwh, "price");
            if (!read.ok()) return read.failure();
            const CostToOperateResult r = computeCostToOperate(*parseCostToOperate(form));
            const auto figures = costToOperateFigures(r);
            // The order must match the figures and labels: energy, price, then cost.
            const float values[] = {r.kilowattHours, r.pricePerKwh, r.cost};
            const char* const names[] = {"kilowatt_hours", "price_per_kwh", "cost"};
            Answer a;
            for (size_t i = 0; i < figures.size(); ++i) {
                a.lines.push_back(labelled(costToOperateLabels[i], costLabelCol, figures[i], costFigureCol));
                a.results[names[i]] = result(values[i], figures[i]);
            }
            return a;
        },
    };
}

}  // namespace ampworks::cli
