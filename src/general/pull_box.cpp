// SPDX-License-Identifier: MIT
#include "general/pull_box.h"

#include <charconv>
#include <vector>

#include "reference/pull_box_table.h"
#include "tables/electrical.h"
#include "tables/table_names.h"
#include "ui/calculator.h"
#include "ui/case_working.h"
#include "ui/working_window.h"
#include "ui/format.h"
#include "ui/pick_list.h"
#include "ui/saved_screen.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

namespace {

// Sizes pull boxes for two kinds of pull from the table below: a straight pull reads the box
// length of one picked size, an angle or U pull sums the raceways of all sizes. Both have parse,
// compute and text steps that the description file shares, and a run function for the screen. The
// rows ascend in size, and their order links everything: list item i and form field i both mean
// row i - 1. A row holds the diameter, six times it, and eight times it as text, so 2 inch has 12
// and 16.
constexpr std::array<PullBoxTradeSize, pullBoxTradeSizes> tradeSizes{{
    {0.5f, 3.0f, "4"},
    {0.75f, 4.5f, "6"},
    {1.0f, 6.0f, "8"},
    {1.25f, 7.5f, "10"},
    {1.5f, 9.0f, "12"},
    {2.0f, 12.0f, "16"},
    {2.5f, 15.0f, "20"},
    {3.0f, 18.0f, "24"},
    {3.5f, 21.0f, "28"},
    {4.0f, 24.0f, "32"},
}};

}  // namespace

// The item must be 1 to 10, as the index is not checked here; runStraightPull gets its item
// through parseStraightPull, which ensures that.
const PullBoxTradeSize& pullBoxTradeSize(int item) { return tradeSizes[size_t(item - 1)]; }

std::optional<int> parseStraightPull(std::optional<int> item) {
    if (!item || *item < 1 || *item > pullBoxTradeSizes) return std::nullopt;
    return item;
}

StraightPullResult computeStraightPull(int item, Working* working) {
    const StraightPullResult r{.tradeSize = tradeSizeLabel(item), .boxLength = pullBoxTradeSize(item).boxLength};
    if (working) {
        working->input("Largest conduit in one end of the box", std::string(r.tradeSize) + " inch trade size");
        working->rule("A straight pull's box is at least eight times the trade size of the largest raceway long.");
        working->table(pullBoxSizesTable, std::string(r.tradeSize) + " inch, box length", readNumber(r.boxLength),
                       "inches");
    }
    return r;
}

std::array<std::string, 2> straightPullLines(const StraightPullResult& r) {
    return {"Largest Conduit In End Of Box = " + std::string(r.tradeSize) + " Inch Trade Size.",
            "Minimum Box Length For Straight Pull = " + std::string(r.boxLength) + " Inches."};
}

// The straight pull's prompt, then its two result lines, stand from the first row of this
// place, which is blanked whole before each result.
constexpr ScreenPlace straightPullLinesPlace{.top = 20, .bottom = 22, .left = 2, .right = 79};

void runStraightPull(Ui& ui) {
    std::vector<std::string> items;
    for (int i = 1; i <= pullBoxTradeSizes; ++i) items.emplace_back(tradeSizeLabel(i));
    for (;;) {
        showTitle(ui, "JUNCTION, PULL BOX CALCULATION - STRAIGHT PULL");
        centreLine(ui, straightPullLinesPlace.top, "Select Largest Conduit in one end of the box.");
        showHint(ui, "Press ARROW keys To Move Selection Bar     ENTER To Select     ESC To Quit");
        const auto item = parseStraightPull(pickList(
            ui, items, {.row = 6, .col = 33, .close = PickClose::keepShown, .border = BorderStyle::doubleLine}));
        if (!item) break;
        const auto lines = straightPullLines(computeStraightPull(*item));
        clearWorkArea(ui, {.hint = true});
        clearBlock(ui, straightPullLinesPlace);
        centreLine(ui, straightPullLinesPlace.top, lines[0]);
        centreLine(ui, straightPullLinesPlace.top + 1, lines[1]);
        showHint(ui, "ENTER For Another Calculation       ESC To Quit");
        int key = 0;
        while (key != keys::enter && key != keys::esc) {
            const Key k = ui.readKey();
            if (k == extendedKey(keys::f1)) {
                CalculatorCase c = straightPullDescription.emptyCase();
                c.chosen[0] = *item;
                showWorking(ui, caseWorking(straightPullDescription, std::move(c)));
                continue;
            }
            key = k.code;
        }
        if (key == keys::esc) break;
        closeWindow(ui, 1);
        clearWorkArea(ui, {.body = true, .hint = true});
    }
    closeWindow(ui, 0);
}

namespace {

FormField quantityField(const char* label, int row) {
    return {.label = label, .row = row, .col = 2, .width = 2, .type = FieldType::digits};
}

}  // namespace

Form anglePullForm() {
    return Form({.top = 7, .left = 32, .bottom = 16, .right = 46, .number = 1, .style = BorderStyle::doubleLine},
                {
                    quantityField("1/2 ----:", 1),
                    quantityField("3/4 ----:", 2),
                    quantityField("1 ------:", 3),
                    quantityField("1 1/4 --:", 4),
                    quantityField("1 1/2 --:", 5),
                    quantityField("2 ------:", 6),
                    quantityField("2 1/2 --:", 7),
                    quantityField("3 ------:", 8),
                    quantityField("3 1/2 --:", 9),
                    quantityField("4 ------:", 10),
                });
}

std::optional<AnglePullInput> parseAnglePull(const Form& form) {
    AnglePullInput in;
    // The enumerators run on from half = 1 in table order, so i = 0 reads field 1 and i = 9 reads
    // field 10.
    for (int i = 0; i < pullBoxTradeSizes; ++i)
        in.quantities[size_t(i)] = form.field(int(AnglePullField::half) + i).value();
    return in;
}

AnglePullResult computeAnglePull(const AnglePullInput& in, Working* working) {
    std::array<float, pullBoxTradeSizes> sizes{};
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = in.quantities[i] * tradeSizes[i].diameter;
    size_t k = sizes.size();
    while (k > 0 && !(sizes[k - 1] > 0)) --k;
    if (k == 0) {
        if (working) working->rule("No raceway entered: there is no box size.");
        return std::nullopt;
    }
    const PullBoxTradeSize& largest = tradeSizes[k - 1];
    // One raceway of the largest size counts six times its trade size, each further one once.
    sizes[k - 1] = (in.quantities[k - 1] - 1) * largest.diameter + largest.sixDiameters;
    float total = 0;
    for (float s : sizes) total += s;
    if (working) {
        Working& w = *working;
        std::string sum;
        for (size_t i = 0; i < k; ++i) {
            if (!(in.quantities[i] > 0) && i + 1 != k) continue;
            const std::string size = std::string(tradeSizeLabel(int(i) + 1)) + " inch";
            w.input(size + " raceways on one side", in.quantities[i], "");
            w.table(pullBoxSizesTable, size, tradeSizes[i].diameter, "inches");
            if (i + 1 == k) {
                w.rule("The largest raceway, " + size + ", counts six times its trade size (" +
                       valueText(largest.sixDiameters) + " inches); each further raceway counts its trade size once.");
                w.formula(size + ": (" + valueText(in.quantities[i]) + " - 1) x " + valueText(largest.diameter) +
                              " + " + valueText(largest.sixDiameters),
                          sizes[i], "inches");
            } else {
                w.formula(size + ": " + valueText(in.quantities[i]) + " x " + valueText(tradeSizes[i].diameter),
                          sizes[i], "inches");
            }
            sum += (sum.empty() ? "" : " + ") + valueText(sizes[i]);
        }
        w.formula("Side of the box = " + sum, total, "inches");
    }
    return total;
}

std::string anglePullFigure(const AnglePullResult& r) {
    // The empty text lets afterForm print it like any other and leave the place blank.
    if (!r) return {};
    return formatNumber(*r) + "x" + formatNumber(*r);
}

namespace {

constexpr const Figure& boxSizeFigure = anglePullFigureTable[AnglePullFigure::boxSize];

class AnglePullScreen : public Calculator {
public:
    AnglePullScreen() : Calculator(anglePullForm()) {}

    void drawScreen(Ui& ui) override {
        showTitle(ui, "JUNCTION, PULL BOX CALCULATION - ANGLE OR U PULL");
        printFigureLabels(ui, anglePullFigureTable);
        centreLine(ui, 22, "Enter The Quantity Of Each Size Conduit On One Side Of Box.");
        showHint(ui, "ESC To Quit     F2 To View Standard Pull & Junction Boxes");
    }

    // Every return recomputes from the whole form, whether or not a field changed.
    void afterForm(Ui& ui, const FormResult& result) override {
        clearFigures(ui, anglePullFigureTable);
        if (const auto input = parseAnglePull(form_))
            ui.screen.printAt(boxSizeFigure.row, boxSizeFigure.col, anglePullFigure(computeAnglePull(*input)));
        if (result.exitKey == keys::f2) showTableOverScreen(ui, showPullBoxTable);
    }

    Working working() override { return formWorking(anglePullDescription, form_); }

private:
};

}  // namespace

void runAnglePull(Ui& ui) { runCalculator<AnglePullScreen>(ui); }

}  // namespace ampworks
