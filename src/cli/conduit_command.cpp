/*
 * Describes the conduit calculator as a command and runs it. Each QTY:SIZE:INSULATION value is
 * split at its colons, mapped to one field of the selector's form and stored there. The filled
 * form then goes through the calculator's own parse, compute and summary functions, and their text
 * becomes the printed lines and the named results. A value that cannot be placed stops the loop
 * and turns the run into a failure.
 */
#include <algorithm>
#include <string>

#include "cli/commands.h"
#include "pipewire/conduit_selector.h"
#include "tables/electrical.h"

namespace ampworks::cli {

namespace {

// The insulation words of the grid's four columns.
int insulationColumn(std::string word) {
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (word == "TW" || word == "THW") return 0;
    if (word == "THWN" || word == "THHN") return 1;
    if (word == "RHW" || word == "RHN" || word == "RHH" || word == "USE") return 2;
    if (word == "XHHW") return 3;
    return -1;
}

// For a string of blanks alone, find_last_not_of gives npos, and adding 1 wraps to 0, so the whole
// string is erased.
std::string trimmedRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace

CalcCommand conduitCommand() {
    return {
        .name = "conduit",
        .summary = "conduit trade size for a mix of conductors (Pipe & Wire > Conduit Selector)",
        .options = {{.name = "conductors",
                     .help = "QTY:SIZE:INSULATION, conductors of one size and insulation (3:12:THW, 2:1/0:THHN, "
                             "1:500:XHHW; TW or THW, THWN or THHN, RHW RHH or USE, XHHW); repeat for each",
                     .repeated = true}},
        .resultNames = {"conductor_count", "total_area", "trade_size", "conduit_area", "percent_fill"},
        .run = [](CaseReader& read) -> Outcome {
            Form form = conduitSelectorForm();
            for (const std::string& given : read.all("conductors")) {
                const auto first = given.find(':'), second = given.find(':', first + 1);
                const bool split = first != std::string::npos && second != std::string::npos;
                // Index 0 stands for a missing colon and for an unknown size alike, so the one
                // test below refuses both.
                const int index = split ? wireSizeIndexOf(given.substr(first + 1, second - first - 1)).value_or(0) : 0;
                const int column = split ? insulationColumn(given.substr(second + 1)) : -1;
                if (index == 0 || column < 0) {
                    read.refuse("conductors", given + " is not QTY:SIZE:INSULATION (3:12:THW)");
                    break;
                }
                const bool kcmil = index > lastAwgIndex;
                // The grid has four insulation groups for AWG sizes, then four for kcmil, with
                // rows restarting at 0. The first kcmil size in THHN is thus group 5, row 0.
                const int field =
                    gridField({.group = column + (kcmil ? 4 : 0), .row = index - (kcmil ? lastAwgIndex + 1 : 1)});
                if (gridNotAvailable(field)) {
                    read.refuse("conductors", given + ": that size is not made in that insulation");
                    break;
                }
                // TW and THW share a column, so 3:12:THW followed by 2:12:TW meets the same field
                // and is refused instead of replacing the first quantity.
                if (!form.field(field).text.empty()) {
                    read.refuse("conductors", given + ": that size and insulation are given more than once");
                    break;
                }
                read.put(form, field, "conductors", given.substr(0, first));
            }
            if (!read.ok()) return read.failure();
            const auto input = parseConduit(form);
            if (!input) return Failure{2, "--conductors: no conductors given"};
            const ConduitResult r = computeConduit(*input);
            std::vector<PlacedText> summary = conduitSummary(r);
            // Without a trade size the last summary line serves as the message. It is taken before
            // the sort below, which may move it, and the later use of *r.tradeSize depends on this
            // return.
            if (!r.tradeSize) return Failure{1, summary.back().text};

            // As the result screen shows them, from its second column.
            Answer a;
            a.lines.push_back(trimmedRight(std::string(6, ' ') + conduitListHeading));
            for (const std::string& line : conduitEntryLines(r)) a.lines.push_back(trimmedRight(line));
            // Sorting by screen row also fixes the positions used below, where entries 0, 1 and 2
            // supply the texts of total area, conduit area and percent fill.
            std::sort(summary.begin(), summary.end(), [](const auto& x, const auto& y) { return x.row < y.row; });
            for (const PlacedText& t : summary) a.lines.push_back(std::string(size_t(t.col - 2), ' ') + t.text);
            a.results["conductor_count"] = result(float(r.conductorCount), std::to_string(r.conductorCount));
            a.results["total_area"] = result(r.totalArea, summary[0].text);
            a.results["trade_size"] = textResult(std::string(tradeSizeLabel(*r.tradeSize)) + " Inch");
            a.results["conduit_area"] = result(r.conduitArea, summary[1].text);
            a.results["percent_fill"] = result(r.percentFill, summary[2].text);
            return a;
        },
    };
}

}  // namespace ampworks::cli
