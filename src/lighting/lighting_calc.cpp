// SPDX-License-Identifier: MIT
#include "lighting/lighting_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "console/glyph.h"
#include "ui/case_working.h"
#include "lighting/lighting_tables.h"
#include "ui/calculator.h"
#include "ui/format.h"
#include "ui/screen_helpers.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

// Builds the room form. The fields are listed in the order in which parseLighting and checkRoom
// expect to find them by LightingField. The maintenance factor starts as .8, so the form counts as
// filled once the other nine hold a value.
Form lightingForm() {
    const std::string reflectances = choiceListOf(
        {"10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60", "65", "70", "75", "80", "85", "90"});
    // The parts shared by all the fields are set here, so the list below gives only what differs.
    // Choices and starting text are optional.
    auto field = [](const char* label, int row, int width, FieldType type, std::string choices = {},
                    std::string text = {}) {
        return FormField{.label = label,
                         .row = row,
                         .col = 2,
                         .width = width,
                         .type = type,
                         .choices = std::move(choices),
                         .text = text};
    };
    using T = FieldType;
    return Form({.top = 5, .left = 3, .bottom = 17, .right = 29, .number = 1, .style = BorderStyle::single},
                {
                    field("Room Length   (ft):", 1, 4, T::decimal),
                    field("Room Width    (ft):", 2, 4, T::decimal),
                    field("Ceiling Height(ft):", 3, 4, T::decimal),
                    field("Fixture Height(ft):", 4, 4, T::decimal),
                    field("Work Height   (ft):", 5, 4, T::decimal),
                    field("Footcandle Level  :", 6, 3, T::digits),
                    field("% Clg. Reflectance:", 8, 2, T::digits, reflectances),
                    field("% Wall Reflectance:", 9, 2, T::digits, reflectances),
                    field("% Floor Reflectnce:", 10, 2, T::digits, reflectances),
                    field("Maintenance Factor:", 12, 2, T::decimal,
                          choiceListOf({".4", ".5", ".6", ".7", ".8", ".9", "1"}), ".8"),
                });
}

// Tests the pairs of values that depend on each other. Each outcome stays empty until both of its
// texts are filled, which lets the screen warn early in a half-filled form without judging missing
// values.
RoomChecks checkRoom(const Form& form) {
    using F = LightingField;
    auto both = [&](F a, F b) { return !form.field(a).text.empty() && !form.field(b).text.empty(); };
    auto value = [&](F f) { return form.field(f).value(); };
    RoomChecks c;
    if (both(F::length, F::width)) c.noFloor = value(F::length) <= 0 || value(F::width) <= 0;
    // Equal heights pass here: a fixture mounted on the ceiling is a valid room, whose ceiling
    // cavity has no depth.
    if (both(F::ceilingHeight, F::fixtureHeight))
        c.fixtureAboveCeiling = value(F::fixtureHeight) > value(F::ceilingHeight);
    // Equal heights fail here, so the room cavity of an accepted input has a depth above zero.
    if (both(F::fixtureHeight, F::workHeight)) c.workNotBelowFixture = value(F::workHeight) >= value(F::fixtureHeight);
    return c;
}

std::optional<LightingInput> parseLighting(const Form& form) {
    using F = LightingField;
    // Must precede the checks below: only with every text filled does each outcome hold a value
    // that may be dereferenced.
    if (!form.allFilled()) return std::nullopt;
    const RoomChecks c = checkRoom(form);
    if (*c.noFloor || *c.fixtureAboveCeiling || *c.workNotBelowFixture) return std::nullopt;
    auto value = [&](F f) { return form.field(f).value(); };
    return LightingInput{
        .length = value(F::length),
        .width = value(F::width),
        .ceilingHeight = value(F::ceilingHeight),
        .fixtureHeight = value(F::fixtureHeight),
        .workHeight = value(F::workHeight),
        .footcandles = value(F::footcandles),
        .ceilingReflectance = value(F::ceilingReflectance),
        .wallReflectance = value(F::wallReflectance),
        .floorReflectance = value(F::floorReflectance),
        .maintenanceFactor = value(F::maintenanceFactor),
    };
}

// Five times the depth times the sum of the sides, over the floor area. A room of 20 by 30 feet
// with a cavity 6 feet deep gives 6 x 50 / 600 x 5 = 2.5. Both sides must be above zero, which
// parseLighting ensures through checkRoom.
double cavityRatio(double depth, float length, float width) {
    return depth * (double(length) + double(width)) / (double(width) * double(length)) * 5.0;
}

namespace {

// A cavity with no depth reflects as its own surface; otherwise the table gives it.
int effectiveReflectance(float ratio, float base, float wall, int kept, std::string_view cavity, Working* w) {
    // The exact comparison works because equal heights subtract to exactly zero. The result is the
    // surface's own reflectance as a whole percent, without touching the table or the wall value.
    if (ratio == 0) {
        if (w)
            w->rule(std::string(cavity) + " cavity has no depth: it reflects as its surface, " + valueText(base) +
                    " %");
        return roundHalfEven(base);
    }
    // The table is asked with whole percents, so typed fractions are rounded before the lookup and
    // not after it.
    const auto looked = lookupEffectiveReflectance(ratio, roundHalfEven(base), roundHalfEven(wall));
    if (w) {
        std::string entry = "ratio " + valueText(ratio) + ", " + std::string(cavity) + " " +
                            std::to_string(roundHalfEven(base)) + " %, wall " + std::to_string(roundHalfEven(wall)) +
                            " %";
        // Names the row and bands the lookup landed on, since these can differ from the ratio and
        // percentages asked for. It serves the working only and does not influence the value
        // returned.
        if (const auto cell = effectiveReflectanceCell(ratio, roundHalfEven(base), roundHalfEven(wall)))
            entry += " (row " + valueText(cell->ratioRow) + ", " + std::string(cavity) + " " +
                     std::to_string(cell->baseBand) + " %, wall " + std::to_string(cell->wallBand) + " %)";
        if (looked)
            w->table(effectiveReflectanceTableName, entry, float(*looked), "percent");
        else
            w->rule(std::string(effectiveReflectanceTableName) + " has no value for " + entry + ": " +
                    std::to_string(kept) + " % stands from an earlier pass.");
    }
    // When the table has no value, the one handed in by the caller stands.
    return looked.value_or(kept);
}

// Spells out cavityRatio with its numbers. The 5 stands in front here but last in the calculation;
// a change to one formula must be made in the other as well.
std::string ratioFormula(std::string_view name, float depthFrom, float depthTo, const LightingInput& in) {
    return std::string(name) + " = 5 x (" + valueText(depthFrom) + " - " + valueText(depthTo) + ") x (" +
           valueText(in.length) + " + " + valueText(in.width) + ") / (" + valueText(in.width) + " x " +
           valueText(in.length) + ")";
}

}  // namespace

// Works down the room from ceiling to floor, each reflectance following from its cavity's ratio. A
// room of 20 by 30 feet with ceiling and fixture at 10 and work at 2.5 feet gives a ceiling ratio
// of 0, a room ratio of 3.125 and a floor ratio of about 1.04.
CavityResult computeCavities(const LightingInput& in, const CavityResult& kept, Working* w) {
    // Starting from the earlier result means that whatever this pass does not reach keeps its old
    // value. The stop alone is reset, and it tells a caller which fields belong to this room.
    CavityResult r = kept;
    r.stop = CavityStop::none;
    r.area = in.length * in.width;
    if (w) w->formula("Room area = " + valueText(in.length) + " x " + valueText(in.width), r.area, "square feet");
    r.ccr = float(cavityRatio(double(in.ceilingHeight) - double(in.fixtureHeight), in.length, in.width));
    if (w) w->formula(ratioFormula("Ceiling cavity ratio", in.ceilingHeight, in.fixtureHeight, in), r.ccr, "");
    // Exactly 10 still goes on. A 4 by 4 foot room gains 2.5 for each foot of depth, so 4 feet
    // pass and 5 feet, at 12.5, stop. After this return only the area, the ceiling ratio and the
    // stop are new.
    if (r.ccr > 10) {
        r.stop = CavityStop::ceiling;
        if (w) w->rule("A ceiling cavity ratio above 10 is beyond the tables: the pass stops here.");
        return r;
    }
    // The last value handed in is still the earlier pass's reflectance at this point, and it is
    // replaced only by what comes back.
    r.pcc = effectiveReflectance(r.ccr, in.ceilingReflectance, in.wallReflectance, r.pcc, "ceiling", w);
    r.rcr = float(cavityRatio(double(in.fixtureHeight) - double(in.workHeight), in.length, in.width));
    if (w) w->formula(ratioFormula("Room cavity ratio", in.fixtureHeight, in.workHeight, in), r.rcr, "");
    // The floor cavity reaches from the work height down to the floor, so its depth is the work
    // height itself. Work at floor level gives ratio 0 and the floor's own reflectance.
    r.fcr = float(cavityRatio(in.workHeight, in.length, in.width));
    if (w) w->formula(ratioFormula("Floor cavity ratio", in.workHeight, 0, in), r.fcr, "");
    // By now the ceiling reflectance and the room ratio are this room's own, so a fixture's CU can
    // still be looked up after this stop. Only the floor reflectance is left from before.
    if (r.fcr > 10) {
        r.stop = CavityStop::floor;
        if (w) w->rule("A floor cavity ratio above 10 is beyond the tables: the pass stops here.");
        return r;
    }
    r.pfc = effectiveReflectance(r.fcr, in.floorReflectance, in.wallReflectance, r.pfc, "floor", w);
    return r;
}

// Lumens needed on the work plane divided by the lumens one fixture delivers there. For 20 by 30
// feet at 50 footcandles, with 4 lamps of 3000 lumens, a factor of 0.8 and a CU of 0.5, that is
// 30000 / 4800 = 6.25, so 6.
double fixtureCount(const LightingInput& in, int lampsPerFixture, float lumensPerLamp, float cu) {
    const double n = double(in.length) * double(in.width) * double(in.footcandles) /
                     (double(lampsPerFixture) * double(in.maintenanceFactor) * double(cu) * double(lumensPerLamp));
    // Rounds to the nearest whole number, not upwards. In the default rounding mode a half goes to
    // the even neighbour, so 6.5 becomes 6 and 7.5 becomes 8.
    return std::nearbyint(n);
}

// Settles the CU first and the count second, so the CU comes back even when no count can be made.
// A built-in fixture's CU is looked up for this room; a specified fixture brings its own.
CountResult countFixtures(const LightingInput& in, const CavityResult& cavities, const LightingFixture& fixture,
                          Working* w) {
    CountResult r;
    r.cu = fixture.cu;
    if (!fixture.chosen()) return r;
    bool beyondTable = false;
    if (fixture.builtIn()) {
        // Fixture numbers count from 1 and the catalogue from 0. The clamp keeps the index inside
        // the catalogue for any number.
        const auto& entry = fixtureCatalogue[size_t(std::clamp(fixture.number, 1, catalogueFixtureCount) - 1)];
        const auto cu = lookupCu(entry.cuTable, cavities.pcc, in.wallReflectance, cavities.rcr);
        // Remembered separately because a missing row becomes a CU of 0 on the next line, which
        // could no longer be told from a 0 found in the table.
        beyondTable = !cu;
        r.cu = cu.value_or(0.0f);
        if (w) {
            std::string at = std::string(entry.text) + " (table " + std::to_string(entry.cuTable) + "), ceiling " +
                             std::to_string(cavities.pcc) + " %, wall " + valueText(in.wallReflectance) + " %, RCR " +
                             valueText(cavities.rcr);
            if (const auto cell = cuCell(cavities.pcc, in.wallReflectance, cavities.rcr))
                at += " (row RCR " + std::to_string(cell->rcrRow) + ", ceiling " + std::string(cell->ceilingBand) +
                      " %, wall " + std::string(cell->wallBand) + " %)";
            if (cu)
                w->table(cuTableName, at, r.cu, "");
            else
                w->rule(std::string(cuTableName) + " has no row for " + at + ".");
        }
    } else if (w) {
        w->input("CU of the specified fixture", fixture.cu, "");
    }
    // Placed after the lookup on purpose: a floor cavity above 10 rules out the count but not the
    // CU.
    if (cavities.ccr > 10 || cavities.fcr > 10) return r;
    // Has to be tested before the CU, since a missing row also leaves it at 0. The CU must be
    // above 0 to be used, because fixtureCount divides by it.
    if (beyondTable) {
        r.outcome = CountOutcome::rcrBeyondTable;
    } else if (r.cu > 0) {
        r.fixtures = fixtureCount(in, fixture.lampsPerFixture, fixture.lumensPerLamp, r.cu);
        // Judged after rounding: 0.6 has become 1 and counts as a fixture, while 0.5 has gone to 0
        // and is reported as less than one.
        r.outcome = r.fixtures >= 1 ? CountOutcome::fixtures : CountOutcome::lessThanOne;
        if (w) {
            // The unrounded quotient is worked out again because fixtureCount returns only the
            // rounded one. The two expressions must stay alike, or the working would explain a
            // different number from the one shown.
            const double n = double(in.length) * double(in.width) * double(in.footcandles) /
                             (double(fixture.lampsPerFixture) * double(in.maintenanceFactor) * double(r.cu) *
                              double(fixture.lumensPerLamp));
            char exact[64];
            std::snprintf(exact, sizeof exact, "%.6f", n);
            // Added as a step by hand so that the text can show the double with six decimals; the
            // step's value itself is only a float.
            w->steps.push_back({.kind = StepKind::formula,
                                .text = "Fixtures = " + valueText(in.length) + " x " + valueText(in.width) + " x " +
                                        valueText(in.footcandles) + " / (" + std::to_string(fixture.lampsPerFixture) +
                                        " x " + valueText(in.maintenanceFactor) + " x " + valueText(r.cu) + " x " +
                                        valueText(fixture.lumensPerLamp) + ") = " + exact + " (double precision)",
                                .value = float(n)});
            // The remark appears only for an exact half, the one case where the rounding rule
            // decides the result.
            w->rule(std::string(exact) + " rounds to " + valueText(float(r.fixtures)) +
                    (n - std::floor(n) == 0.5 ? " (a half goes to the even neighbour)" : ""));
        }
    }
    return r;
}

// The evaluation of one room on its own: an empty earlier result goes in, so nothing from another
// room can stand in for a missing table value. LightingScreen instead hands each pass the result
// of the one before.
LightingResult computeLighting(const LightingInput& in, const LightingFixture& fixture, Working* w) {
    LightingResult r;
    r.cavities = computeCavities(in, {}, w);
    // Past a floor cavity above 10 the room still has its RCR, and the fixture its CU in it;
    // past a ceiling cavity above 10 a built-in fixture has none.
    if (r.cavities.stop != CavityStop::ceiling)
        r.count = countFixtures(in, r.cavities, fixture, w);
    else
        r.count.cu = fixture.builtIn() ? 0 : fixture.cu;
    return r;
}

// Puts the word ERROR in place of the ratio that stopped the pass. The fields after a stop are
// still formatted, though they hold no value of this room, so a caller has to leave them out as
// cavityTexts does.
CavityFigures cavityFigures(const CavityResult& r) {
    const std::string error = " ERROR ";
    return {
        .area = formatPicture("########.#", r.area),
        .ccr = r.stop == CavityStop::ceiling ? error : formatPicture("##.##", r.ccr),
        .pcc = formatPicture("##", r.pcc),
        .rcr = formatPicture("##.#", r.rcr),
        .fcr = r.stop == CavityStop::floor ? error : formatPicture("##.##", r.fcr),
        .pfc = formatPicture("##", r.pfc),
    };
}

namespace {

using G = LightingFigure;
constexpr const Figure& placeOf(G name) { return lightingFigureTable[name]; }
// Where each of the fixture's texts stands, after its label; the place is blanked from the
// column before the type and the lamp. The CU is a figure, with its own label.
struct FixturePlace {
    // The blanked stretch runs from blankCol for blanks columns, so 45 and 34 cover columns 45 to
    // 78. The text may start further right than the stretch, but it must end within it.
    int row, blankCol, blanks, col;
    // A pointer to a member, which lets one table drive both the drawing and fixtureTexts without
    // a case for each text.
    std::string FixtureFigures::*text;
    std::string_view label = {};
    int labelCol = 0;
};
constexpr const Figure& cuFigure = placeOf(G::cu);
// The CU takes its place from the figure table and carries no label here; lightingLabelTexts would
// otherwise list that label twice.
constexpr FixturePlace fixturePlaces[] = {
    {15, 45, 34, 46, &FixtureFigures::type, "Fixture Type:", 32},
    {cuFigure.row, cuFigure.col, cuFigure.width, cuFigure.col, &FixtureFigures::cu},
    {16, 71, 8, 71, &FixtureFigures::lamps, "Lamps/Fixture  :", 55},
    {17, 45, 9, 45, &FixtureFigures::lumensPerLamp, "Lumens/Lamp :", 32},
    {17, 71, 8, 71, &FixtureFigures::lumensPerFixture, "Lumens/Fixture :", 55},
    {18, 45, 34, 46, &FixtureFigures::lamp, "Lamp Type   :", 32},
};

}  // namespace

// Lists only the figures that are valid for the room: two after a ceiling stop, five after a floor
// stop, and six otherwise.
std::vector<PlacedText> cavityTexts(const CavityFigures& f) {
    std::vector<PlacedText> texts;
    auto add = [&](G name, const std::string& text) { texts.push_back({placeOf(name).row, placeOf(name).col, text}); };
    add(G::area, f.area);
    add(G::ccr, f.ccr);
    // The stop is recognised by its text, so this must match the string in cavityFigures exactly,
    // spaces included.
    if (f.ccr == " ERROR ") return texts;
    add(G::pcc, f.pcc);
    add(G::rcr, f.rcr);
    add(G::fcr, f.fcr);
    if (f.fcr != " ERROR ") add(G::pfc, f.pfc);
    return texts;
}

std::vector<PlacedText> lightingLabelTexts() {
    std::vector<PlacedText> labels;
    // Labels come from two tables, the figures and the fixture places. An empty label means that
    // there is nothing to print or that the other table holds it.
    for (const Figure& f : lightingFigureTable)
        if (!f.label.empty()) labels.push_back({f.row, f.labelCol, std::string(f.label)});
    for (const FixturePlace& p : fixturePlaces)
        if (!p.label.empty()) labels.push_back({p.row, p.labelCol, std::string(p.label)});
    return labels;
}

std::vector<PlacedText> fixtureTexts(const FixtureFigures& f) {
    std::vector<PlacedText> placed;
    for (const FixturePlace& p : fixturePlaces) placed.push_back({p.row, p.col, f.*p.text});
    return placed;
}

// The lumens of the whole fixture are not stored but derived here: 4 lamps of 3000 lumens give
// 12000.
FixtureFigures fixtureFigures(const LightingFixture& f) {
    return {
        .type = f.typeText,
        .cu = formatNumber(f.cu),
        .lamps = formatNumber(float(f.lampsPerFixture)),
        .lumensPerLamp = formatNumber(f.lumensPerLamp),
        .lumensPerFixture = formatNumber(float(f.lampsPerFixture) * f.lumensPerLamp),
        .lamp = f.lampText,
    };
}

std::string countMessage(const CountResult& r) {
    switch (r.outcome) {
    case CountOutcome::fixtures: {
        // A count of fixtures, printed whole however large it is.
        char digits[32];
        // The count is already whole, so no decimals are lost. Staying with a double avoids a
        // conversion to int, which a huge count would overflow.
        std::snprintf(digits, sizeof digits, "%.0f", r.fixtures);
        return std::string("Calculated Number Of Fixtures Required: ") + " " + digits;
    }
    case CountOutcome::lessThanOne: return std::string(lessThanOneMessage);
    case CountOutcome::rcrBeyondTable: return std::string(rcrBeyondTableMessage);
    case CountOutcome::none: break;
    }
    // No outcome gives an empty message; the screen tests for that case before it shows anything.
    return {};
}

namespace {

// The message row, blanked across the frame before each message.
constexpr ScreenPlace messagePlace{.top = 21, .bottom = 21, .left = 2, .right = 79};

// Keeps the chosen fixture and the last cavity result between passes, so a new fixture can be
// counted without working out the room again. Each return from the form runs afterForm, which
// settles the checks, then the results, then the fixture's texts.
class LightingScreen : public Calculator {
public:
    LightingScreen() : Calculator(lightingForm()) {}

    void drawScreen(Ui& ui) override {
        drawCalculatorFrame(ui);
        showTitle(ui, "LIGHTING CALCS - ZONAL CAVITY METHOD");
        for (const PlacedText& l : lightingLabelTexts()) ui.screen.printAt(l.row, l.col, l.text);
        showHint(ui, std::string(1, glyph::upArrow) + "  " + glyph::downArrow + "  To Move" +
                         "       ESC To Quit       F2 To Select Fixture Type");
    }

    void afterForm(Ui& ui, const FormResult& result) override {
        if (result.exitKey == keys::f2) {
            selectFixture(ui, fixture_);
            // The CU held so far may belong to another fixture, so drawFixture hides a built-in
            // one's until resultPass has looked it up again.
            cuLookedUp_ = false;
        }
        const RoomChecks checks = checkRoom(form_);
        // All three checks write to the same message row, so when several fail the last one's
        // message is the one left standing.
        check(ui, checks.noFloor, noFloor_, noFloorMessage);
        check(ui, checks.fixtureAboveCeiling, fixtureAboveCeiling_, fixtureAboveCeilingMessage);
        check(ui, checks.workNotBelowFixture, workNotBelowFixture_, workNotBelowFixtureMessage);
        const bool flagged = noFloor_ || fixtureAboveCeiling_ || workNotBelowFixture_;
        const auto input = parseLighting(form_);
        if (input && !flagged) {
            // With no changed field, as after F2 alone, the cavities already worked out are reused
            // and only the count is made again.
            resultPass(ui, *input, result.changedField != 0);
        } else {
            blankResults(ui);
            // While a check fails, its message has to stay on the row, so the row is cleared only
            // when nothing is flagged.
            if (!flagged) blankMessage(ui);
        }
        // Comes after the result pass because that pass stores the CU that is drawn here.
        drawFixture(ui);
        if (!fixture_.chosen() && !flagged) blankMessage(ui);
    }

private:
    // A check keeps its last outcome while one of its texts is empty.
    static void check(Ui& ui, std::optional<bool> outcome, bool& flag, std::string_view message) {
        // Leaving the flag alone means a warning outlives the erased text: clear a bad height, and
        // the room stays flagged until both heights are filled and compared again.
        if (!outcome) return;
        flag = *outcome;
        if (flag) showMessage(ui, message, true);
    }

    static void blankMessage(Ui& ui) { clearBlock(ui, messagePlace); }
    static void showMessage(Ui& ui, std::string_view text, bool beep) {
        if (beep) ui.beep();
        blankMessage(ui);
        centreLine(ui, messagePlace.top, text);
    }

    // Blanks a value's place, then prints it whole.
    void printValue(Ui& ui, int row, int col, int blanks, std::string_view text) {
        ui.textColour();
        ui.screen.printAt(row, col, std::string(size_t(blanks), ' '));
        figures_.print(ui, row, col, col + blanks - 1, text);
    }

    // The lookup is shown running: a blinking "Wait..." in the value's place.
    static void showWait(Ui& ui, int row) {
        ui.screen.colour(colour::grey + colour::blink, ui.scheme.textBack);
        ui.screen.printAt(row, 72, "Wait...");
        ui.textColour();
        // Sends the screen out at once; the value printed next goes to the same place and would
        // otherwise overwrite the notice before it was seen.
        ui.console.present(ui.screen);
    }

    void printValue(Ui& ui, G name, std::string_view text) {
        const Figure& f = placeOf(name);
        printValue(ui, f.row, f.col, f.width, text);
    }

    void blankResults(Ui& ui) {
        // Clears the screen only. The cavity result itself is kept and still serves as the earlier
        // result of the next pass.
        for (const G name : {G::area, G::ccr, G::pcc, G::rcr, G::fcr, G::pfc}) printValue(ui, name, "");
        rcrShown_ = false;
    }

    // Writes the figures of an accepted room and then counts the fixtures. The cavities are worked
    // out only after a change; both stops blank the old message, beep and leave before the count.
    void resultPass(Ui& ui, const LightingInput& in, bool changed) {
        if (changed) {
            // The old result goes in as the one to keep, so a reflectance missing from the table
            // stays at the earlier pass's value.
            cavities_ = computeCavities(in, cavities_);
            const CavityFigures fig = cavityFigures(cavities_);
            printValue(ui, G::area, fig.area);
            printValue(ui, G::ccr, fig.ccr);
            // A ratio above 10 ends the pass; what an earlier room left after it would be
            // read as this room's, so it goes.
            if (cavities_.stop == CavityStop::ceiling) {
                for (const G name : {G::pcc, G::rcr, G::fcr, G::pfc}) printValue(ui, name, "");
                rcrShown_ = false;
                blankMessage(ui);
                ui.beep();
                return;
            }
            // Set before the floor stop is considered, because the room ratio is valid even when
            // the floor cavity is too deep.
            rcrShown_ = true;
            // A ratio of 0 takes the surface's own reflectance without a table lookup, so there is
            // no wait to show.
            if (cavities_.ccr > 0) showWait(ui, placeOf(G::pcc).row);
            printValue(ui, G::pcc, fig.pcc);
            printValue(ui, G::rcr, fig.rcr);
            printValue(ui, G::fcr, fig.fcr);
            if (cavities_.stop == CavityStop::floor) {
                // The figure formatted for this place is an earlier room's, so the place is
                // blanked instead.
                printValue(ui, G::pfc, "");
                blankMessage(ui);
                ui.beep();
                return;
            }
            if (cavities_.fcr > 0) showWait(ui, placeOf(G::pfc).row);
            printValue(ui, G::pfc, fig.pfc);
        }
        // Above a ceiling cavity deeper than 10 this room has no RCR, and one kept from an
        // earlier room would give that room's CU. A floor cavity stops only the count.
        if (!rcrShown_) return;
        const CountResult count = countFixtures(in, cavities_, fixture_);
        // Stored in the fixture so that drawFixture can show it. For a specified fixture this
        // writes back the same CU it came with.
        fixture_.cu = count.cu;
        cuLookedUp_ = true;
        if (count.outcome != CountOutcome::none)
            showMessage(ui, countMessage(count), count.outcome != CountOutcome::fixtures);
    }

    void drawFixture(Ui& ui) {
        ui.textColour();
        // Every place is blanked first, so that changing to a fixture with shorter texts, or to
        // none, leaves nothing of the old one behind.
        for (const FixturePlace& p : fixturePlaces)
            ui.screen.printAt(p.row, p.blankCol, std::string(size_t(p.blanks), ' '));
        FixtureFigures figures = fixtureFigures(fixture_);
        // A built-in fixture's CU belongs to the room on screen, so it shows only beside that
        // room's RCR and once it has been looked up for it.
        if (fixture_.builtIn() && !(rcrShown_ && cuLookedUp_)) figures.cu.clear();
        for (const FixturePlace& p : fixturePlaces)
            figures_.print(ui, p.row, p.col, p.blankCol + p.blanks - 1, fixture_.chosen() ? figures.*p.text : "");
    }

    // The case the screen holds, evaluated afresh: the room as typed and the fixture chosen.
    Working working() override {
        CalculatorCase c = lightingDescription.emptyCase();
        c.forms[0] = form_;
        if (fixture_.chosen() && fixture_.builtIn()) {
            // A built-in fixture is passed as its catalogue number, so the evaluation looks its CU
            // up again for the typed room instead of taking over the one held here.
            c.chosen[0] = fixture_.number;
            // The fixture remembers its lamp by text, while the case wants a number, so the list
            // is searched for the matching text. Numbers count from 1, and the choice is set only
            // for catalogue entries whose lamp comes from that list.
            for (int k = 1; k <= incandescentLampCount; ++k)
                if (incandescentLamps[size_t(k - 1)].lampText == fixture_.lampText &&
                    fixtureCatalogue[size_t(fixture_.number - 1)].lampFromList())
                    c.chosen[1] = k;
        } else if (fixture_.chosen()) {
            // The second form describes a specified fixture, with lamps, lumens per lamp and CU in
            // fields 1 to 3. It stays as emptyCase made it when a built-in fixture is chosen.
            Form& own = c.forms[1];
            own.field(1).text = valueText(float(fixture_.lampsPerFixture));
            own.field(2).text = valueText(fixture_.lumensPerLamp);
            own.field(3).text = valueText(fixture_.cu);
        }
        Working w = caseWorking(lightingDescription, std::move(c));
        // Added after the evaluation, so the note stands at the end of the working.
        if (!fixture_.chosen()) w.note("No fixture chosen yet: F2 chooses one.");
        return w;
    }

    LightingFixture fixture_;
    // The result of the last pass that recalculated, which may be of an earlier room. Whether its
    // room ratio may be used is told by rcrShown_, not by the values themselves.
    CavityResult cavities_;
    bool rcrShown_ = false;    // an RCR of the room on screen stands
    bool cuLookedUp_ = false;  // the fixture's CU has been looked up since it was chosen
    // The last known outcome of each check; any one of them holds back the results.
    bool noFloor_ = false, fixtureAboveCeiling_ = false, workNotBelowFixture_ = false;
    FigurePlaces figures_;
};

}  // namespace

void runLightingCalc(Ui& ui) { runCalculator<LightingScreen>(ui); }

}  // namespace ampworks
