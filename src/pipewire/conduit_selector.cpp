// SPDX-License-Identifier: MIT
#include "pipewire/conduit_selector.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/glyph.h"
#include "console/key.h"
#include "pipewire/trade_size_working.h"
#include "tables/table_names.h"
#include "ui/case_working.h"
#include "ui/working_window.h"
#include "ui/calculator.h"
#include "ui/format.h"
#include "ui/saved_screen.h"
#include "ui/screen_helpers.h"
#include "ui/scroll_list.h"
#include "ui/ui.h"

namespace ampworks {

namespace {

// Turns a grid of conductor quantities, one box per wire size and insulation, into a conduit trade
// size and its percent fill. A box is known by its field number, and the grid helpers derive its
// size, insulation and screen position from that number alone. A filled form goes through
// parseConduit to computeConduit, whose result conduitEntryLines and conduitSummary turn into text
// for showResult to draw. Sizes an insulation is not made in are recognised in one place,
// gridNotAvailable, which the form, the parser and the sum share.
constexpr std::string_view insulationNames[4] = {"TW, THW      ", "THWN, THHN   ", "RHW, RHN, USE", "XHHW         "};
constexpr InsulationGroup areaTables[4] = {InsulationGroup::twThwRhw, InsulationGroup::thwnThhn,
                                           InsulationGroup::twThwRhw, InsulationGroup::xhhw};
constexpr std::string_view notAvailableText = " *";

constexpr std::string_view listedEntryPicture =
    "    ####         \\  \\         \\             \\    #.####        ##.####";

bool isGridField(int field) { return field >= 1 && field <= gridFieldCount; }

}  // namespace

// Fields run down a column before moving to the next, so the division gives the column and the
// remainder the row: field 47 is (46 / 15, 46 % 15), group 3, row 1. Field numbers begin at 1,
// hence the subtraction.
GridPlace gridPlaceOf(int field) { return {(field - 1) / gridRows, (field - 1) % gridRows}; }

// Inverse of gridPlaceOf: group 3, row 1 gives 3 * 15 + 1 + 1 = 47.
int gridField(GridPlace place) { return place.group * gridRows + place.row + 1; }

// Size indexes begin at 1 and run on from the AWG sizes into the kcmil sizes, so the right half of
// the grid starts just past lastAwgIndex: field 61 is group 4, row 0 and yields lastAwgIndex + 1.
int gridWireSizeIndex(int field) {
    const GridPlace p = gridPlaceOf(field);
    return p.row + 1 + (p.group >= 4 ? lastAwgIndex : 0);
}

// The low two bits fold the kcmil groups 4 to 7 onto the insulations of groups 0 to 3; group 6
// reads entry 2, as group 2 does.
InsulationGroup gridAreaTable(int group) { return areaTables[group & 3]; }

std::string_view gridInsulationName(int group) { return insulationNames[group & 3]; }

ScreenPos gridBoxPosition(int field) {
    const GridPlace p = gridPlaceOf(field);
    return {6 + p.row, 10 + 8 * p.group};
}

// Depends only on the row and the half, so the four fields of a row in one half share a label:
// fields 1, 16, 31 and 46 all give row 6, column 2.
ScreenPos gridSizeLabelPosition(int field) {
    const GridPlace p = gridPlaceOf(field);
    return {6 + p.row, p.group < 4 ? 2 : 74};
}

// The tables say which sizes an insulation is not made in (an area of 0), so the grid and
// the fill sum can never disagree about them.
bool gridNotAvailable(int field) {
    // Built once, on the first call, and only read after that.
    static const std::array<bool, gridFieldCount> notMade = [] {
        std::array<bool, gridFieldCount> table{};
        for (int f = 1; f <= gridFieldCount; ++f)
            table[size_t(f - 1)] = conductorArea(gridAreaTable(gridPlaceOf(f).group), gridWireSizeIndex(f)) == 0;
        return table;
    }();
    // The range test has to come first: field 0 would otherwise become the largest size_t and
    // index far past the end of the array.
    return isGridField(field) && notMade[size_t(field - 1)];
}

Form conduitSelectorForm() {
    std::vector<FormField> fields;
    fields.reserve(gridFieldCount);
    for (int f = 1; f <= gridFieldCount; ++f) {
        const GridPlace p = gridPlaceOf(f);
        FormField field{.row = p.row, .col = 8 * p.group, .width = 3, .type = FieldType::digits};
        if (gridNotAvailable(f)) {
            field.type = FieldType::any;
            field.choices = choiceListOf({notAvailableText});
            field.text = std::string(notAvailableText);
        }
        fields.push_back(std::move(field));
    }
    // Fields are numbered down the columns, so a step of gridRows leads to the same row of the
    // next column, as from field 3 to field 18.
    return Form({.top = 7,
                 .left = 10,
                 .bottom = 19,
                 .right = 69,
                 .number = 1,
                 .style = BorderStyle::blank,
                 .tabStep = gridRows},
                std::move(fields));
}

std::optional<ConduitInput> parseConduit(const Form& form) {
    ConduitInput in;
    bool any = false;
    const std::vector<FormField>& fields = form.fields();
    // A form with fewer boxes than the grid is read as far as it goes; the quantities beyond keep
    // their initial 0, which computeConduit passes over.
    const int count = std::min(gridFieldCount, int(fields.size()));
    for (int f = 1; f <= count; ++f) {
        const FormField& box = fields[size_t(f - 1)];
        // most of the grid, in a batch row after row; a not-available box, whatever its text holds
        if (box.text.empty() || gridNotAvailable(f)) continue;
        const float value = box.value();
        // Written as a negation so that a value that is not a number is skipped too; a test for
        // value <= 0 would let it through.
        if (!(value > 0)) continue;
        in.quantities[size_t(f - 1)] = roundHalfEven(value);
        any = true;
    }
    if (!any) return std::nullopt;
    return in;
}

// Visits the boxes in field order, adding up count and area, then sizes the conduit from the two
// totals. The Working, when given, only records the steps: the figures come out the same without
// it.
ConduitResult computeConduit(const ConduitInput& in, Working* working) {
    ConduitResult r;
    r.entries.reserve(8);
    std::string sum;
    for (int f = 1; f <= gridFieldCount; ++f) {
        const int q = in.quantities[size_t(f - 1)];
        if (q <= 0 || gridNotAvailable(f)) continue;
        const int group = gridPlaceOf(f).group;
        const int size = gridWireSizeIndex(f);
        const float area = conductorArea(gridAreaTable(group), size);
        r.entries.push_back({f, q, wireSizeLabel(size), gridInsulationName(group), area});
        r.conductorCount += q;
        r.totalArea += float(q) * area;
        if (!working) continue;
        const std::string what = std::string(trimmedWireSizeLabel(size)) +
                                 (size <= lastAwgIndex ? " AWG " : " kcmil ") +
                                 std::string(trimBlanks(gridInsulationName(group)));
        working->input(what, float(q), "conductors");
        working->table(conductorAreaTable, what, area, "square inches");
        working->formula(what + ": " + std::to_string(q) + " x " + valueText(area), float(q) * area, "square inches");
        sum += (sum.empty() ? "" : " + ") + valueText(float(q) * area);
    }
    // A conductor without an area would make the smallest pipe look sufficient: no size then.
    if (r.conductorCount > 0 && r.totalArea > 0) r.tradeSize = selectTradeSize(r.conductorCount, r.totalArea);
    // Without a trade size both figures keep their 0 and nothing is divided by an empty conduit
    // area. A total of 0.2 in a conduit of 0.5 gives 40 percent.
    if (r.tradeSize) {
        r.conduitArea = tradeSizeArea(*r.tradeSize);
        r.percentFill = r.totalArea / r.conduitArea * 100.0f;
    }
    if (working) {
        working->formula("Conductors in all", float(r.conductorCount), "");
        working->formula("Total area = " + sum, r.totalArea, "square inches");
        if (r.conductorCount > 0 && r.totalArea > 0)
            explainTradeSize(*working, r.conductorCount, r.totalArea, r.tradeSize);
        if (r.tradeSize) {
            working->table(conduitAreaTable, std::string(tradeSizeLabel(*r.tradeSize)) + " inch", r.conduitArea,
                           "square inches");
            working->formula("Percent fill = " + valueText(r.totalArea) + " / " + valueText(r.conduitArea) + " x 100",
                             r.percentFill, "percent");
        }
    }
    return r;
}

namespace {

// The standard number format without its trailing blank, right-aligned in width characters.
std::string standardRight(float value, size_t width) {
    // The format ends in a blank, which has to go before the padding so that the last digit lands
    // on the column edge. A text already as wide as the column is returned whole, never cut.
    std::string t = formatNumber(value);
    t.pop_back();
    return t.size() >= width ? t : std::string(width - t.size(), ' ') + t;
}

}  // namespace

std::vector<std::string> conduitEntryLines(const ConduitResult& r) {
    // Decided once for the whole list, so the lines of a result share one layout. showResult
    // chooses between printing and scrolling by the same limit, and the two have to stay in step.
    const bool scrolled = r.entries.size() > size_t(listedEntriesMax);
    std::vector<std::string> lines;
    lines.reserve(r.entries.size());
    for (const ConduitEntry& e : r.entries) {
        const float entryArea = float(e.quantity) * e.area;
        if (!scrolled) {
            lines.push_back(
                formatPicture(listedEntryPicture, {double(e.quantity), std::string(e.sizeLabel),
                                                   std::string(e.insulation), double(e.area), double(entryArea)}));
            continue;
        }
        // The insulation needs no padding here because its names are all 13 characters long; a
        // shorter name would shift the two area columns.
        lines.push_back(standardRight(float(e.quantity), 8) + std::string(8, ' ') + std::string(e.sizeLabel) +
                        std::string(9, ' ') + std::string(e.insulation) + standardRight(e.area, 12) +
                        standardRight(entryArea, 15));
    }
    return lines;
}

const char* const conduitListHeading = "QTY        SIZE           TYPE              AREA        TOTAL AREA ";

std::vector<PlacedText> conduitSummary(const ConduitResult& r) {
    const Figure &total = conduitFigureTable[ConduitFigure::totalArea],
                 &area = conduitFigureTable[ConduitFigure::conduitArea],
                 &fill = conduitFigureTable[ConduitFigure::percentFill];
    std::vector<PlacedText> lines{
        {total.row, total.col,
         "Total Conductor Cross Sectional Area       = " + formatPicture("##.####", r.totalArea) + " (Sq.in)"}};
    if (!r.tradeSize) {
        // Takes the row the percent fill would have used, since there is neither a conduit area
        // nor a fill to show.
        lines.push_back({19, 10, "Total Conductor Cross Sectional Area Too Large For 1 Conduit."});
        return lines;
    }
    const std::string label(tradeSizeLabel(*r.tradeSize));
    lines.push_back({area.row, area.col,
                     "Total " + label +
                         " Inch Conduit Cross Sectional Area = " + formatPicture("##.##", r.conduitArea) + " (Sq.in)"});
    lines.push_back({fill.row, fill.col,
                     "Percent Conduit Fill For This Calculation  = " + formatPicture("##.##", r.percentFill) + " %"});
    lines.push_back({21, 20, "REQUIRED TRADE SIZE CONDUIT = " + label + " Inch"});
    return lines;
}

namespace {

// The hex escape puts the divider between the AWG and the kcmil columns. Such an escape swallows
// any hex digits that follow it, so the blank after it has to stay.
const std::array<const char*, 3> gridHeader{
    " WIRE |      |       |  RHW  |       \xB3       |       |  RHW  |       |  WIRE",
    " SIZE | TW   |  THWN |  RHH  |       \xB3  TW   | THWN  |  RHH  |       |  SIZE",
    " Awg  | THW  |  THHN |  USE  |  XHHW \xB3  THW  | THHN  |  USE  | XHHW  | Kcmil",
};

void printSizeLabel(Ui& ui, int field, int fg) {
    const ScreenPos at = gridSizeLabelPosition(field);
    ui.screen.colour(fg, ui.scheme.textBack);
    ui.screen.printAt(at.row, at.col, wireSizeLabel(gridWireSizeIndex(field)));
    ui.textColour();
}

void showResult(Ui& ui, const ConduitResult& r, const Working& working) {
    // Named so that it lives until the function returns; an unnamed temporary would be gone before
    // the result is drawn.
    SavedScreen saved(ui);
    Screen& s = ui.screen;
    ui.textColour();
    s.clear();
    drawCalculatorFrame(ui);
    showTitle(ui, "CONDUIT SELECTOR");
    s.printAt(conduitHeadingRow, conduitHeadingCol, conduitListHeading);
    s.printAt(15, 2, std::string(78, glyph::singleHorizontal));
    const std::vector<PlacedText> summary = conduitSummary(r);
    if (!r.tradeSize) ui.beep();
    for (const PlacedText& t : summary) s.printAt(t.row, t.col, t.text);

    const std::vector<std::string> lines = conduitEntryLines(r);
    if (lines.size() <= size_t(listedEntriesMax)) {
        // At most eight entries fill rows 7 to 14, ending just above the rule on row 15.
        for (size_t i = 0; i < lines.size(); ++i) s.printAt(conduitEntryRow + int(i), conduitEntryCol, lines[i]);
        centreLine(ui, 24, "Press Any Key To Return");
        // F1 shows how these figures were found; any other key returns
        while (ui.readKey() == extendedKey(keys::f1)) showWorking(ui, working);
        return;
    }
    centreLine(ui, 24,
               std::string(1, glyph::upArrow) + ",  " + glyph::downArrow +
                   ",  Home,  End  To View Remaining Data         ESC To Return");
    scrollList(ui, conduitEntryRow, conduitEntryCol, ListBorder::none, lines, int(lines.size()), listedEntriesMax, 78,
               [&] { showWorking(ui, working); });
}

class ConduitSelectorScreen : public Calculator {
public:
    ConduitSelectorScreen() : Calculator(conduitSelectorForm()) {}

    void drawScreen(Ui& ui) override {
        Screen& s = ui.screen;
        drawFrame(ui, 1, 1, 25, 80, ui.scheme.textFore, ui.scheme.textBack, 0);
        centreText(ui, 1, 2, 79, colour::brightWhite, ui.scheme.textBack, " CONDUIT SELECTOR ");
        ui.textColour();
        printDividerRow(ui, 23);
        for (int i = 0; i < 3; ++i) s.printAt(2 + i, 2, gridHeader[size_t(i)]);
        s.printAt(5, 2, std::string(78, '-'));
        for (int r = 0; r < gridRows; ++r) {
            // Groups 0 and 4 stand for their halves here: fields 1 to 15 give the left labels, 61
            // to 75 the right ones.
            printSizeLabel(ui, gridField({0, r}), ui.scheme.textFore);
            printSizeLabel(ui, gridField({4, r}), ui.scheme.textFore);
        }
        s.printAt(21, 2, std::string(78, '-'));
        centreLine(ui, 22, " *  This Wire Size Not Available In This Insulation Type. Do Not Alter Field.");
        centreLine(ui, 24,
                   std::string(1, glyph::upArrow) + glyph::downArrow +
                       ", Tab, Shift+Tab To Move     ESC = Abort     F2 = Calculate");
        // afterForm only moves the highlight from the field left to the current one, so it has to
        // be set once at the start, on field 1.
        printSizeLabel(ui, 1, colour::brightWhite);
    }

    void afterForm(Ui& ui, const FormResult& result) override {
        // Dims before it lights: fields 1 and 16 share one label, and the other order would leave
        // it dim after a move between them.
        printSizeLabel(ui, result.fieldLeft, ui.scheme.textFore);
        printSizeLabel(ui, result.currentField, colour::brightWhite);
        if (result.exitKey != keys::f2) return;
        // With no quantity in the grid F2 has no effect. The result is computed without a Working;
        // working() makes the explanation separately from the same form.
        if (const auto input = parseConduit(form_)) showResult(ui, computeConduit(*input), working());
    }

    Working working() override { return formWorking(conduitDescription, form_); }

private:
};

}  // namespace

void runConduitSelector(Ui& ui) { runCalculator<ConduitSelectorScreen>(ui); }

}  // namespace ampworks
