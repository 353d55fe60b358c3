// SPDX-License-Identifier: MIT
#include "motor/motor_calc.h"

#include <array>
#include <vector>

#include "console/glyph.h"
#include "console/key.h"
#include "tables/table_names.h"
#include "ui/case_working.h"
#include "ui/calculator.h"
#include "ui/colour_scheme.h"
#include "ui/format.h"
#include "ui/pick_list.h"
#include "ui/screen_helpers.h"
#include "ui/table_layout.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

// Sizes the conductors, overcurrent device and overload of a single-phase motor and runs the
// screen that asks for its data. Pick list numbers become MotorChoice values, parseMotor joins
// them with the form into a MotorInput or gives none, computeMotor turns that into a MotorResult,
// and motorResultLines words it for the screen and the printed lines. The lists' order is shared
// state in effect: an item's 1-based place is also the enum value or table index the calculation
// uses. MotorScreen keeps the selections and works everything out anew before each call of the
// form.
const std::string_view motorRangeError = "    ERROR: Required Wire Size Is Out Of Program Range";

namespace {

// voltageChoice reads the volts out of these texts, so they are data as well as display. A voltage
// added here also needs a case in motorVoltageGroup, or parseMotor turns it down.
const std::vector<std::string> voltageItems{"     110     ", "     115", "     120", "     208",
                                            "     220",      "     230", "     240"};
// The place in this list is the index handed to motorFullLoadCurrent, so the order has to stay
// that of the current table.
const std::vector<std::string> horsepowerItems{" .17 (1/6)", " .25 (1/4)",  " .3  (1/3)", " .5  (1/2)",
                                               " .75 (3/4)", " 1         ", " 1.5",       " 2",
                                               " 3",         " 5",          " 7.5",       " 10"};
// Same order as CodeLetterGroup and the rows of devicePercents; the item number is cast to the
// enum.
const std::vector<std::string> codeLetterItems{"No Code Letter", "F To V", "B To E", "A"};
// Same order as OvercurrentType and the columns of devicePercents.
const std::vector<std::string> overcurrentItems{"Non Timedelay Fuse", "Time Delay Fuse", "Instantaneous Trip Breaker",
                                                "Inverse Time Cct. Breaker"};

// A further fraction has to go in among these items and raise this count, because horsepowerChoice
// cuts them by position.
constexpr int fractionalRatings = 5;  // items 1/6 .. 3/4 show the fraction in their parentheses

// Items count from 1, so 0 (a list left without a pick) fails here, and a number that passes may
// be used as k - 1.
bool isItem(const std::vector<std::string>& items, int k) { return k >= 1 && k <= int(items.size()); }

// The multiplier is 100 / percent to two decimals: 100 / 70 = 1.4286 is kept as 1.43, 100 / 85 =
// 1.1765 as 1.18.
struct PowerFactorRow {
    int percent;
    float multiplier;
};
// The form accepts exactly these percentages.
constexpr std::array<PowerFactorRow, 7> powerFactorRows{{
    {70, 1.43f},
    {75, 1.33f},
    {80, 1.25f},
    {85, 1.18f},
    {90, 1.11f},
    {95, 1.05f},
    {100, 1.0f},
}};

// Matches the percentage exactly, with no interpolation between rows.
float powerFactorMultiplier(int percent) {
    for (const PowerFactorRow& row : powerFactorRows)
        if (row.percent == percent) return row.multiplier;
    // A percentage without a row leaves the current as it is, the same as 100 %.
    return 1.0f;
}

std::string powerFactorChoices() {
    std::string list;
    for (const PowerFactorRow& row : powerFactorRows) list += std::to_string(row.percent) + '\\';
    return list;
}

// Percent of the full-load current, as a fraction, by code letter group (rows) and device
// type (columns).
constexpr float devicePercents[4][4] = {
    {3.0f, 1.75f, 7.0f, 2.5f},
    {3.0f, 1.75f, 7.0f, 2.5f},
    {2.5f, 1.75f, 7.0f, 2.0f},
    {1.5f, 1.5f, 7.0f, 1.5f},
};

// Either condition is enough for 125 %. A rise of 0 counts as not given: with a service factor of
// 1.0, a rise of 40 gives 1.25, while 41 or 0 gives 1.15.
float overloadMultiplierFor(float serviceFactor, float temperatureRise) {
    if (serviceFactor >= 1.15f || (temperatureRise > 0.0f && temperatureRise <= 40.0f)) return 1.25f;
    return 1.15f;
}

// A multiplier as a whole percent (1.15 gives 115, not 114.99999).
std::string percentText(float fraction) { return formatNumber(float(roundHalfEven(fraction * 100.0f))); }

}  // namespace

// The number kept is the volts and not the place in the list, so motorVoltageGroup can switch on
// it; MotorScreen::working has to search for the place again.
MotorChoice voltageChoice(int k) {
    if (!isItem(voltageItems, k)) return {};
    const int volts = roundHalfEven(readNumber(voltageItems[size_t(k - 1)]));
    return {std::to_string(volts), volts};
}

MotorChoice horsepowerChoice(int k) {
    if (!isItem(horsepowerItems, k)) return {};
    const std::string& item = horsepowerItems[size_t(k - 1)];
    // The last four characters are the fraction and its closing parenthesis: " .17 (1/6)" has 10,
    // so 3 characters from place 6 give "1/6". The item must not have trailing blanks.
    if (k <= fractionalRatings) return {item.substr(item.size() - 4, 3), k};
    return {std::string(trimBlanks(item)), k};
}

// An unknown number gives the empty choice, which parseMotor takes as not chosen.
MotorChoice codeLetterChoice(int k) {
    if (!isItem(codeLetterItems, k)) return {};
    return {codeLetterItems[size_t(k - 1)], k};
}

MotorChoice overcurrentChoice(int k) {
    if (!isItem(overcurrentItems, k)) return {};
    return {overcurrentItems[size_t(k - 1)], k};
}

// None makes an empty choice, so a chooser that returns nothing clears the wire type chosen
// before.
MotorChoice wireTypeChoice(const std::optional<WireTypeChoice>& chosen) {
    if (!chosen) return {};
    return {chosen->text, chosen->code};
}

// The fields stand in the order of MotorField, which parseMotor uses to fetch them; moving one
// here without the enum would swap nameplate values unnoticed.
Form motorForm() {
    return Form(
        {.top = 5,
         .left = 3,
         .bottom = 6,
         .right = 78,
         .number = 1,
         .style = BorderStyle::single,
         .title = "[ Motor Nameplate Data ]",
         .tabStep = 0},
        {
            {.label = "Nameplate Full Load Amperage :", .row = 1, .col = 2, .width = 4, .type = FieldType::decimal},
            {.label = "Nameplate Service Factor     :", .row = 2, .col = 2, .width = 4, .type = FieldType::decimal},
            {.label = "Nameplate Temperature Rise   :", .row = 1, .col = 41, .width = 2, .type = FieldType::digits},
            {.label = "Percent Motor Power Factor   :",
             .row = 2,
             .col = 41,
             .width = 3,
             .type = FieldType::digits,
             .choices = powerFactorChoices()},
        });
}

// The seven listed voltages share three columns of the full-load current table: 110, 115 and 120
// read the same one, as do 220, 230 and 240.
std::optional<VoltageGroup> motorVoltageGroup(int volts) {
    switch (volts) {
    case 110:
    case 115:
    case 120: return VoltageGroup::v115;
    case 208: return VoltageGroup::v208;
    case 220:
    case 230:
    case 240: return VoltageGroup::v230;
    default: return std::nullopt;
    }
}

std::optional<MotorInput> parseMotor(const Form& form, const MotorSelections& sel) {
    using F = MotorField;
    // Checked before any value is read, so an empty field ends here and does not count as a
    // number.
    if (!form.allFilled()) return std::nullopt;
    for (const MotorChoice* c : {&sel.voltage, &sel.horsepower, &sel.codeLetter, &sel.wireType, &sel.overcurrent})
        if (c->text.empty()) return std::nullopt;
    // The numbers are checked apart from the texts because computeMotor indexes its tables with
    // them and does no range check of its own.
    if (!motorVoltageGroup(sel.voltage.number) || !isItem(horsepowerItems, sel.horsepower.number) ||
        !isItem(codeLetterItems, sel.codeLetter.number) || !wireType(sel.wireType.number) ||
        !isItem(overcurrentItems, sel.overcurrent.number))
        return std::nullopt;
    // The power factor becomes a whole number because its table is searched by equality. The enum
    // casts rely on the item checks above.
    return MotorInput{
        .nameplateAmps = form.field(F::fullLoadAmps).value(),
        .serviceFactor = form.field(F::serviceFactor).value(),
        .temperatureRise = form.field(F::temperatureRise).value(),
        .powerFactor = roundHalfEven(form.field(F::powerFactor).value()),
        .volts = sel.voltage.number,
        .horsepowerIndex = sel.horsepower.number,
        .codeLetter = CodeLetterGroup(sel.codeLetter.number),
        .device = OvercurrentType(sel.overcurrent.number),
        .wireTypeCode = sel.wireType.number,
    };
}

// Tries the sizes in index order and stops at the first that carries the current; an ampacity
// equal to the need is enough.
std::optional<int> conductorSizeFor(AmpacityColumn column, float amperes) {
    for (int j = 1; j <= wireSizeCount; ++j)
        if (float(ampacity(column, j)) >= amperes) return j;
    return std::nullopt;
}

namespace {

// Indexed by the group's number less one, so the order is that of VoltageGroup.
const char* const voltageGroupNames[] = {"115 V", "208 V", "230 V"};

// lastAwgIndex is the last size counted in AWG; the sizes after it are in kcmil. motorResultLines
// splits the units at the same place.
std::string sizeName(int j) { return std::string(trimmedWireSizeLabel(j)) + (j <= lastAwgIndex ? " AWG" : " kcmil"); }

// The steps of computeMotor, from its own values.
void explainMotor(Working& w, const MotorInput& in, VoltageGroup group, AmpacityColumn column, const MotorResult& r) {
    // The figures come from r, already computed, so the working shows the same numbers as the
    // result.
    const std::string hp = horsepowerChoice(in.horsepowerIndex).text;
    w.table(motorCurrentTable, hp + " hp, " + voltageGroupNames[int(group) - 1] + " column", r.fullLoadAmps, "amps");
    w.table(powerFactorTable, std::to_string(in.powerFactor) + " % power factor", r.multiplier, "");
    w.formula("Conductor ampacity = " + valueText(r.fullLoadAmps) + " x " + valueText(r.multiplier) + " x 1.25",
              r.requiredAmpacity, "amps");
    w.rule("The first size whose ampacity is at least " + valueText(r.requiredAmpacity) + " amps:");
    // Repeats the search of conductorSizeFor to list the sizes it passed over. Which one is enough
    // is taken from r.wireSize and not compared again; with no size the whole column is listed as
    // too small.
    for (int j = 1; j <= wireSizeCount; ++j) {
        const int a = ampacity(column, j);
        const bool holds = r.wireSize && *r.wireSize == j;
        w.candidate(sizeName(j) + ": " + std::to_string(a) + " amps" + (holds ? ", enough" : ", too small"), float(a),
                    "amps", conductorAmpacityTable);
        if (holds) break;
    }
    // Stops here as the result lines do: with no conductor size they leave the overcurrent and
    // overload lines empty.
    if (!r.wireSize) {
        w.rule("No size is large enough: the wire size is out of the program's range.");
        return;
    }
    // The percent is kept as a fraction; 2.5 is shown as 250.
    w.table(devicePercentTable,
            std::string(codeLetterItems[size_t(int(in.codeLetter) - 1)]) + ", " +
                overcurrentItems[size_t(int(in.device) - 1)],
            float(roundHalfEven(r.devicePercent * 100.0f)), "percent");
    w.formula("Overcurrent device = " + valueText(r.fullLoadAmps) + " x " + valueText(r.multiplier) + " x " +
                  valueText(r.devicePercent),
              r.deviceAmps, "amps");
    // computeMotor leaves nextSize empty in both cases the other branch names.
    if (r.nextSize)
        w.table(standardSizesTable,
                std::string("next ") + (isFuse(in.device) ? "fuse" : "breaker") + " size above " +
                    valueText(r.deviceAmps) + " amps",
                float(*r.nextSize), "amps");
    else
        w.rule(valueText(r.deviceAmps) + " amps is itself a standard size, or above the largest: no next size.");
    // The exact comparison holds because overloadMultiplierFor returns this same constant.
    // Changing it there and not here would give the wrong reason in the text.
    w.rule(std::string("Overload: ") +
           (r.overloadMultiplier == 1.25f
                ? "a service factor of 1.15 or more, or a temperature rise of 40 C or less, allows 125 %"
                : "a service factor below 1.15 and a temperature rise above 40 C (or none) allow 115 %") +
           " (service factor " + valueText(in.serviceFactor) + ", rise " + valueText(in.temperatureRise) + " C)");
    w.formula("Overload = " + valueText(r.nameplateAmps) + " x " + valueText(r.overloadMultiplier), r.overloadAmps,
              "amps");
}

}  // namespace

// Needs codeLetter and device within their enums, as parseMotor ensures. Without a wire size it
// still fills in the device and overload values; leaving them out is up to the callers that show
// them.
MotorResult computeMotor(const MotorInput& in, Working* working) {
    MotorResult r;
    // parseMotor only passes voltages of the list and wire types that exist
    const VoltageGroup group = motorVoltageGroup(in.volts).value_or(VoltageGroup::v115);
    r.fullLoadAmps = motorFullLoadCurrent(group, in.horsepowerIndex);
    r.multiplier = powerFactorMultiplier(in.powerFactor);
    // With a table current of 16 A and 80 % power factor: 16 x 1.25 x 1.25 = 25 A.
    r.requiredAmpacity = r.fullLoadAmps * r.multiplier * 1.25f;
    const auto type = wireType(in.wireTypeCode);
    const AmpacityColumn column = type ? type->ampacity : AmpacityColumn::copper75;
    r.wireSize = conductorSizeFor(column, r.requiredAmpacity);

    // Both enums start at 1 and the table at 0.
    r.devicePercent = devicePercents[int(in.codeLetter) - 1][int(in.device) - 1];
    // The 1.25 of the conductor does not enter here: the same 16 A motor with no code letter and a
    // non-time-delay fuse gives 16 x 1.25 x 3.0 = 60 A.
    r.deviceAmps = r.fullLoadAmps * r.multiplier * r.devicePercent;
    const auto rating = nextStandardRating(r.deviceAmps, isFuse(in.device));
    // A rating equal to the computed amperes is dropped, so nextSize means a step up and is empty
    // when the value is itself standard.
    if (rating && float(*rating) > r.deviceAmps) r.nextSize = rating;

    r.nameplateAmps = in.nameplateAmps;
    r.overloadMultiplier = overloadMultiplierFor(in.serviceFactor, in.temperatureRise);
    // The overload is based on the nameplate current, without the power factor multiplier; the
    // conductor and the device use the table current.
    r.overloadAmps = in.nameplateAmps * r.overloadMultiplier;
    // Comes last because explainMotor reads the finished result.
    if (working) explainMotor(*working, in, group, column, r);
    return r;
}

// The "125 %" is fixed text for the 1.25 in computeMotor; the two have to change together.
MotorResultLines motorResultLines(const MotorResult& r) {
    if (!r.wireSize) return {std::string(motorRangeError), "", ""};
    // The conductor and overcurrent lines both begin with this product, table current times
    // multiplier.
    const std::string current = formatNumber(r.fullLoadAmps) + "x" + formatPicture("##.##", r.multiplier);
    MotorResultLines lines;
    lines.conductor = current + " x 125 % = " + formatPicture("###.##", r.requiredAmpacity) +
                      " Amps    =    SIZE: " + std::string(wireSizeLabel(*r.wireSize)) +
                      (*r.wireSize <= lastAwgIndex ? " Awg." : " Mcm");
    lines.overcurrent =
        current + " x" + percentText(r.devicePercent) + "% = " + formatPicture("####.##", r.deviceAmps) + " Amps";
    if (r.nextSize) lines.overcurrent += ":   Next Std. Size =" + formatNumber(float(*r.nextSize)) + "Amps";
    lines.overload = formatNumber(r.nameplateAmps) + "Amps x" + percentText(r.overloadMultiplier) +
                     "% = " + formatPicture("###.##", r.overloadAmps) + " Amps";
    return lines;
}

namespace {

// The width is the number of columns showAt blanks before it prints.
struct Place {
    int row, col, width;
};

struct FixedText {
    int row, col;
    std::string_view text;
};
constexpr std::array<FixedText, 8> fixedTexts{{
    {9, 4, "MOTOR TYPE: Squirrel Cage"},
    {9, 38, "START METHOD: Full Voltage"},
    {11, 4, "PHASE: 1"},
    {11, 17, "VOLTAGE:"},
    {11, 36, "HP:"},
    {11, 50, "CODE LETTER:"},
    {13, 4, "WIRE TYPE:"},
    {13, 34, "OVERCURRENT TYPE:"},
}};

// The member pointer ties a place to its selection, so one loop can show them all.
struct SelectionPlace {
    Place place;
    MotorChoice MotorSelections::*slot;
};
// The widths hold the longest text of their list: "No Code Letter" is 14 characters,
// "Instantaneous Trip Breaker" 26.
constexpr std::array<SelectionPlace, 5> selectionPlaces{{
    {{11, 26, 3}, &MotorSelections::voltage},
    {{11, 40, 5}, &MotorSelections::horsepower},
    {{11, 63, 14}, &MotorSelections::codeLetter},
    {{13, 15, 13}, &MotorSelections::wireType},
    {{13, 52, 26}, &MotorSelections::overcurrent},
}};

// The motor's own pick lists, by the function key that opens them; F7 is the wire type chooser.
struct MotorList {
    int key;
    std::string_view title;
    int row;
    // A reference to one of the lists at the top, which live as long as this table.
    const std::vector<std::string>& items;
    MotorChoice (*choice)(int);
    MotorChoice MotorSelections::*slot;
};
const std::array<MotorList, 4> motorLists{{
    {keys::f4, "Select Volts", 15, voltageItems, voltageChoice, &MotorSelections::voltage},
    {keys::f5, "Select HP", 9, horsepowerItems, horsepowerChoice, &MotorSelections::horsepower},
    {keys::f6, "Code Letter", 15, codeLetterItems, codeLetterChoice, &MotorSelections::codeLetter},
    {keys::f8, "Overcurrent Type", 15, overcurrentItems, overcurrentChoice, &MotorSelections::overcurrent},
}};

// Blanks the place first, or "A" after "No Code Letter" would leave the old tail standing. A text
// longer than the width is not cut here.
void showAt(Ui& ui, const Place& p, std::string_view text) {
    ui.textColour();
    ui.screen.printAt(p.row, p.col, std::string(size_t(p.width), ' '));
    ui.screen.printAt(p.row, p.col, text);
}

// Meant for the three result lines; the wire size and next standard size have no place of their
// own in the table.
void showAt(Ui& ui, MotorFigure name, std::string_view text) {
    const Figure& f = motorFigureTable[name];
    showAt(ui, {f.row, f.col, f.width}, text);
}

}  // namespace

// Draws the parts that stay the same; the selections and results are filled in by beforeForm. The
// keys in the hints are those afterForm answers to.
void drawMotorScreen(Ui& ui) {
    const ColourScheme& c = ui.scheme;
    drawFrame(ui, 1, 1, 25, 80, c.textFore, c.textBack, 0);
    showTitle(ui, "MOTOR CALCS");
    printDividerRow(ui, 3);
    printDividerRow(ui, 22);
    showHint(ui, 23, "ESC = Quit    F4 = Voltage");
    centreLine(ui, 24, "F5 = Horsepower   F6 = Code Letter   F7 = Wire Type   F8 = Overcurrent Type");
    drawBox(ui, 8, 2, 14, 79, c.textFore, c.textBack, singleBorder, false);
    ui.textColour();
    for (const FixedText& t : fixedTexts) ui.screen.printAt(t.row, t.col, t.text);
    printFigureLabels(ui, motorFigureTable);
}

void showMotorSelections(Ui& ui, const MotorSelections& selections) {
    for (const SelectionPlace& s : selectionPlaces) showAt(ui, s.place, (selections.*s.slot).text);
}

// The labels are listed even when the range error leaves the last two lines empty.
std::vector<PlacedText> motorResultTexts(const MotorResult& r) {
    const MotorResultLines lines = motorResultLines(r);
    std::vector<PlacedText> texts;
    auto shown = [&](MotorFigure name, const std::string& line) {
        const Figure& f = motorFigureTable[name];
        texts.push_back({f.row, f.labelCol, std::string(f.label)});
        texts.push_back({f.row, f.col, line});
    };
    shown(MotorFigure::conductor, lines.conductor);
    shown(MotorFigure::overcurrent, lines.overcurrent);
    shown(MotorFigure::overload, lines.overload);
    return texts;
}

void showMotorResults(Ui& ui, const std::optional<MotorResult>& result) {
    // With no result the default lines are empty, so showing them wipes the figures of the
    // previous input.
    const MotorResultLines lines = result ? motorResultLines(*result) : MotorResultLines{};
    showAt(ui, MotorFigure::conductor, lines.conductor);
    showAt(ui, MotorFigure::overcurrent, lines.overcurrent);
    showAt(ui, MotorFigure::overload, lines.overload);
    // Rings at every refresh while the size stays out of range, as beforeForm calls this each
    // time.
    if (result && !result->wireSize) ui.beep();
}

namespace {

class MotorScreen : public Calculator {
public:
    MotorScreen() : Calculator(motorForm()) {}

    void drawScreen(Ui& ui) override { drawMotorScreen(ui); }

    // Selections and results are brought up to date before every call of the form.
    void beforeForm(Ui& ui) override {
        // afterForm changes a selection without drawing it; it appears here, before the form takes
        // over again.
        showMotorSelections(ui, selections_);
        const auto input = parseMotor(form_, selections_);
        showMotorResults(ui, input ? std::optional(computeMotor(*input)) : std::nullopt);
    }

    void afterForm(Ui& ui, const FormResult& result) override {
        // Handled apart from motorLists because the wire type chooser returns a WireTypeChoice and
        // not an item number.
        if (result.exitKey == keys::f7) {
            selections_.wireType = wireTypeChoice(selectWireType(ui, 12, 0));
            return;
        }
        for (const MotorList& list : motorLists) {
            if (list.key != result.exitKey) continue;
            const auto pick = pickList(ui, list.items, {.row = list.row, .title = std::string(list.title)});
            // Leaving the list gives 0, which makes the choice empty: the earlier selection is
            // cleared and the results go blank.
            selections_.*list.slot = list.choice(pick.value_or(0));
        }
    }

    Working working() override {
        CalculatorCase c = motorDescription.emptyCase();
        c.forms = {form_};
        // each pick list's number is its item's, but the voltage's (its volts) and the wire
        // type's (its code, which is its item's too)
        int volts = 0;
        // Ends at the first number past the list, where the text is empty. A choice of 230 V gives
        // 6; with no voltage chosen volts stays 0.
        for (int k = 1; !voltageChoice(k).text.empty(); ++k)
            if (voltageChoice(k) == selections_.voltage) volts = k;
        // In the order of MotorSelection, by which evaluate reads them back.
        c.chosen = {volts, selections_.horsepower.number, selections_.codeLetter.number, selections_.wireType.number,
                    selections_.overcurrent.number};
        return caseWorking(motorDescription, std::move(c));
    }

private:
    // All start empty, so parseMotor gives none until the five are chosen.
    MotorSelections selections_;
};

}  // namespace

void runMotorCalculator(Ui& ui) { runCalculator<MotorScreen>(ui); }

}  // namespace ampworks
