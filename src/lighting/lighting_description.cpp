// SPDX-License-Identifier: MIT
#include <iterator>
#include <string>
#include <utility>

#include "lighting/lighting_calc.h"
#include "lighting/lighting_tables.h"
#include "ui/case_working.h"
#include "ui/format.h"

namespace ampworks {

namespace {

using F = LightingField;
using S = LightingSelection;

// The number a case chooses is the item's position counted from 1, and fixtureOf reads the
// catalogue at number - 1. The items therefore have to stay in catalogue order, with no entry
// skipped.
std::vector<SelectionItem> fixtureItems() {
    std::vector<SelectionItem> items;
    for (const CatalogueFixture& c : fixtureCatalogue) items.push_back({.text = std::string(c.text)});
    return items;
}

// Built in list order for the same reason: builtInFixture reads the chosen lamp at lamp - 1.
std::vector<SelectionItem> lampItems() {
    std::vector<SelectionItem> items;
    for (const IncandescentLamp& l : incandescentLamps) items.push_back({.text = std::string(l.lampText)});
    return items;
}

// An entry leads either to a form field or to a selection. Those with .form = 1 go to the specify
// window's form, the second one that forms() returns. The fixture can be given in two ways, so its
// five entries are not required one by one; fixtureOf checks which combination was given.
constexpr Input inputs[] = {
    {.name = "length", .help = "room length in feet", .unit = "feet", .field = int(F::length)},
    {.name = "width", .help = "room width in feet", .unit = "feet", .field = int(F::width)},
    {.name = "ceiling-height", .help = "ceiling height in feet", .unit = "feet", .field = int(F::ceilingHeight)},
    {.name = "fixture-height", .help = "fixture height in feet", .unit = "feet", .field = int(F::fixtureHeight)},
    {.name = "work-height", .help = "work plane height in feet", .unit = "feet", .field = int(F::workHeight)},
    {.name = "footcandles", .help = "footcandle level", .unit = "footcandles", .field = int(F::footcandles)},
    {.name = "ceiling-reflectance",
     .help = "ceiling reflectance, percent",
     .unit = "percent",
     .field = int(F::ceilingReflectance)},
    {.name = "wall-reflectance",
     .help = "wall reflectance, percent",
     .unit = "percent",
     .field = int(F::wallReflectance)},
    {.name = "floor-reflectance",
     .help = "floor reflectance, percent",
     .unit = "percent",
     .field = int(F::floorReflectance)},
    {.name = "maintenance-factor", .help = "maintenance factor", .field = int(F::maintenanceFactor)},
    {.name = "fixture",
     .help = "a built-in fixture",
     .selection = int(S::fixture),
     .items = fixtureItems,
     .required = false},
    {.name = "lamp",
     .help = "the lamp of an incandescent fixture (#1, #3, #4, #5)",
     .selection = int(S::lamp),
     .items = lampItems,
     .required = false},
    {.name = "lamps", .help = "a fixture of your own: lamps per fixture", .form = 1, .field = 1, .required = false},
    {.name = "lumens", .help = "a fixture of your own: lumens per lamp", .form = 1, .field = 2, .required = false},
    {.name = "cu",
     .help = "a fixture of your own: its CU, above 0 and at most 1",
     .form = 1,
     .field = 3,
     .required = false},
};

// Returns a fixture or sets refusal, and evaluate relies on that when it dereferences the refusal.
// The branches form one chain, so the first rule broken gives the message and the later ones are
// not tried.
std::optional<LightingFixture> fixtureOf(CalculatorCase& c, std::optional<Refusal>& refusal) {
    const Form& own = c.form(1);
    const int number = c.choice(S::fixture);
    std::optional<LightingFixture> fixture;
    // The test for number == 0 has to come first, since number - 1 would otherwise index outside
    // the catalogue. A lamp is refused here both without a built-in fixture and with one that has
    // its own lamp.
    if (c.choice(S::lamp) != 0 && (number == 0 || !fixtureCatalogue[size_t(number - 1)].lampFromList()))
        refusal = refusedInput(
            "lamp", number == 0 ? "takes a built-in fixture whose lamp is chosen (#1, #3, #4 or #5)"
                                : std::string(fixtureCatalogue[size_t(number - 1)].text) + " has lamps of its own");
    else if (number != 0 && own.filledCount() > 0)
        refusal = refusedInput("fixture", "a built-in fixture or --lamps, --lumens and --cu, not both");
    else if (number != 0 && !(fixture = builtInFixture(number, c.choice(S::lamp))))
        refusal = refusedInput(
            "lamp", "missing (" + std::string(fixtureCatalogue[size_t(number - 1)].text) + " takes a lamp: 1, 2 or 3)");
    else if (number == 0 && !own.allFilled())
        refusal = refusedInput("fixture", "missing (a built-in fixture, or --lamps, --lumens and --cu)");
    else if (number == 0 &&
             !(fixture = specifiedFixtureOf(own.field(1).value(), own.field(2).value(), own.field(3).value())))
        refusal = refusedInput(!lampCountAccepted(own.field(1).value()) ? "lamps"
                               : !lumensAccepted(own.field(2).value())  ? "lumens"
                                                                        : "cu",
                               "not a value the fixture can have");
    return fixture;
}

// evaluate calls this before the computation writes to the same working, so the inputs stand ahead
// of the ratios derived from them.
void explainRoom(Working& w, const LightingInput& in) {
    w.input("Room length", in.length, "feet")
        .input("Room width", in.width, "feet")
        .input("Ceiling height", in.ceilingHeight, "feet")
        .input("Fixture height", in.fixtureHeight, "feet")
        .input("Work plane height", in.workHeight, "feet")
        .input("Footcandles", in.footcandles, "")
        .input("Ceiling reflectance", in.ceilingReflectance, "percent")
        .input("Wall reflectance", in.wallReflectance, "percent")
        .input("Floor reflectance", in.floorReflectance, "percent")
        .input("Maintenance factor", in.maintenanceFactor, "");
}

void explainFigures(Working& w, const CavityFigures& f, CavityStop stop) {
    using G = LightingFigure;
    // Listed in the order the values are computed, because a stopped pass shows only the front
    // part of this list. A stop at the ceiling shows 2 entries, area and ccr; a stop at the floor
    // shows 5, up to fcr. The last one shown is then the " ERROR " text.
    const std::pair<G, const std::string&> room[] = {{G::area, f.area}, {G::ccr, f.ccr}, {G::pcc, f.pcc},
                                                     {G::rcr, f.rcr},   {G::fcr, f.fcr}, {G::pfc, f.pfc}};
    // up to the ratio that stopped the pass
    const size_t shown = stop == CavityStop::ceiling ? 2 : stop == CavityStop::floor ? 5 : 6;
    for (size_t i = 0; i < shown; ++i) figureAfterLabel(w, lightingFigureTable[room[i].first], room[i].second);
}

// Works through a series of gates: the fixture, the checks of the room, a complete input, the
// cavity ratios, then the count. The first gate that fails returns a refusal, and only a count of
// one or more fixtures gets as far as the lines and figures. A refusal after the computation keeps
// the working gathered so far.
Evaluation evaluate(CalculatorCase& c) {
    std::optional<Refusal> refusal;
    const auto fixture = fixtureOf(c, refusal);
    if (!fixture) {
        Evaluation none = refused(*refusal);
        // the screen shows the room's cavities before a fixture is chosen
        const auto room = c.wantWorking ? parseLighting(c.form()) : std::nullopt;
        if (room) {
            explainRoom(none.working, *room);
            const CavityResult cavities = computeCavities(*room, {}, &none.working);
            explainFigures(none.working, cavityFigures(cavities), cavities.stop);
        }
        return none;
    }

    const Form& form = c.form();
    const RoomChecks checks = checkRoom(form);
    std::string messages;
    // A check is empty while a text it reads is empty, and then it adds nothing. Failing checks
    // are gathered, not cut off at the first: with ceiling 8, fixture 9 and work height 9, both
    // height messages appear, joined by a line break.
    auto flag = [&](const std::optional<bool>& check, std::string_view text) {
        if (check && *check) messages += (messages.empty() ? "" : "\n") + std::string(text);
    };
    flag(checks.noFloor, noFloorMessage);
    flag(checks.fixtureAboveCeiling, fixtureAboveCeilingMessage);
    flag(checks.workNotBelowFixture, workNotBelowFixtureMessage);
    if (!messages.empty()) return refused(shownMessage(messages));
    const auto input = parseLighting(form);
    // Failed checks have already returned with their own texts, so this plainer refusal is left
    // for cases such as an empty field.
    if (!input) return refused({.what = "the inputs do not make a room"});
    Evaluation e;
    // Points into e, or is null when no working is wanted; the calculation takes the null as "do
    // not explain".
    Working* w = c.wantWorking ? &e.working : nullptr;
    if (w) {
        explainRoom(*w, *input);
        w->input("Fixture", fixture->typeText + ", " + fixture->lampText)
            .input("Lamps per fixture", float(fixture->lampsPerFixture), "")
            .input("Lumens per lamp", fixture->lumensPerLamp, "");
    }
    const LightingResult r = computeLighting(*input, *fixture, w);
    // Row 13, the lowest of the room's figures. It divides the labels below: the CU label in row
    // 16 belongs to the fixture.
    const int lastRoomRow = lightingFigureTable[LightingFigure::pfc].row;
    // The texts only where the case wants them, or its working, or where a message is made of
    // them: a run of many cases may take the numbers alone.
    const bool texts = c.wantLines || c.wantTexts || w || r.cavities.stop != CavityStop::none;
    const CavityFigures cavities = texts ? cavityFigures(r.cavities) : CavityFigures{};
    if (w) explainFigures(*w, cavities, r.cavities.stop);
    // Moves the working out of e, so a caller has to return the result at once and not write
    // through w again.
    auto refusedWithWorking = [&](Refusal why) {
        Evaluation none = refused(std::move(why));
        none.working = std::move(e.working);
        return none;
    };
    if (r.cavities.stop != CavityStop::none) {
        // The figures end at the ratio that stopped, so the last text is its " ERROR ". The label
        // in the same row is put on one line with it to make the message: for the ceiling ratio
        // that is row 7, "Ceiling Cavity Ratio".
        const std::vector<PlacedText> figures = cavityTexts(cavities);
        const PlacedText& error = figures.back();
        for (const PlacedText& l : lightingLabelTexts())
            if (l.row == error.row)
                return refusedWithWorking(shownMessage(std::string(trimBlanks(placedLines({l, error}).front()))));
    }
    // Takes in both a count below one fixture and a room cavity ratio beyond the CU table. The
    // blanks around the screen's message are trimmed off.
    if (r.count.outcome != CountOutcome::fixtures)
        return refusedWithWorking(shownMessage(std::string(trimBlanks(countMessage(r.count)))));

    // the fixture with the CU the count used, copied only for its texts
    auto shownFixture = [&] {
        // A built-in fixture arrives with a CU of 0, and the value looked up for this room is only
        // in the count's result. Without this step the fixture's texts would show the 0.
        LightingFixture used = *fixture;
        used.cu = r.count.cu;
        return fixtureFigures(used);
    };
    const FixtureFigures fixtureShown = texts ? shownFixture() : FixtureFigures{};
    const std::string count = texts ? std::string(trimBlanks(countMessage(r.count))) : "";
    if (c.wantLines) {
        // The room's labels are those in the rows of its figures, the fixture's those below.
        std::vector<PlacedText> shown;
        const std::vector<PlacedText> labels = lightingLabelTexts();
        const std::vector<PlacedText> room = cavityTexts(cavities), fixturePlaced = fixtureTexts(fixtureShown);
        for (const PlacedText& l : labels)
            if (l.row <= lastRoomRow) shown.push_back(l);
        shown.insert(shown.end(), room.begin(), room.end());
        for (const PlacedText& l : labels)
            if (l.row > lastRoomRow) shown.push_back(l);
        shown.insert(shown.end(), fixturePlaced.begin(), fixturePlaced.end());
        e.lines = placedLines(shown);
        // The count belongs to the message row and has no place in the table, so it follows the
        // placed lines as the last one.
        e.lines.push_back(count);
    }
    using G = LightingFigure;
    const CavityResult& v = r.cavities;
    // Each figure made in its place (its text copied only where there is one).
    e.figures.resize(std::size(lightingFigureTable.figures));
    // The enum value is the index, so LightingFigure and lightingFigureTable have to keep the same
    // order. When the texts were not made, text is empty and the figure carries its number alone.
    auto put = [&](G name, auto value, const std::string& text) {
        FigureValue& f = e.figures[size_t(name)].emplace();
        f.number = value;
        if (!text.empty()) f.text = text;
    };
    put(G::area, v.area, cavities.area);
    put(G::ccr, v.ccr, cavities.ccr);
    put(G::pcc, float(v.pcc), cavities.pcc);
    put(G::rcr, v.rcr, cavities.rcr);
    put(G::fcr, v.fcr, cavities.fcr);
    put(G::pfc, float(v.pfc), cavities.pfc);
    put(G::cu, r.count.cu, fixtureShown.cu);
    put(G::fixtures, r.count.fixtures, count);
    // A working also causes the texts to be made, so they are filled here. This has to follow the
    // put calls, since the rounding notes read the finished figures.
    if (w) {
        for (const G name : {G::area, G::ccr, G::pcc, G::rcr, G::fcr, G::pfc})
            noteFigureRounding(*w, *e.figures[size_t(name)]);
        figureAfterLabel(*w, lightingFigureTable[G::cu], fixtureShown.cu);
        // The count has no label in the table, so it cannot go through figureAfterLabel like the
        // CU; its whole message is passed instead.
        w->figureInLine(lightingFigureTable[G::fixtures].name, count, count);
    }
    return e;
}

// The order is fixed: c.form(1) in fixtureOf and .form = 1 in the inputs both mean the second
// form.
std::vector<Form> forms() { return {lightingForm(), specifyFixtureForm()}; }

}  // namespace

const CalculatorDescription lightingDescription{
    .name = "lighting",
    .summary = "number of luminaires for a room, zonal cavity method",
    .manual =
        "How many luminaires a room needs by the zonal cavity method, from the room's size, the cavity heights, the "
        "reflectances, the luminaire and its maintenance factors.",
    .forms = forms,
    .inputs = inputs,
    .figures = lightingFigureTable,
    .evaluate = evaluate,
};

}  // namespace ampworks
