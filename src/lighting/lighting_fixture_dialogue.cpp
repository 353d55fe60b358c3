// SPDX-License-Identifier: MIT
// The F2 dialogue of the lighting calculator: a built-in fixture through the pick lists, or
// one typed in the specify window.
#include <optional>
#include <string>
#include <vector>

#include "lighting/lighting_calc.h"
#include "lighting/lighting_tables.h"
#include "ui/format.h"
#include "ui/numeric_entry.h"
#include "ui/pick_list.h"
#include "ui/ui.h"
#include "ui/windows.h"

namespace ampworks {

namespace {

// Shared by the pick lists of the dialogue, so each step opens at the same corner.
constexpr int dialogueRow = 8, dialogueCol = 40;

// One pick list of the dialogue; none on Esc.
std::optional<int> pickFrom(Ui& ui, const std::vector<std::string>& items, std::string title = {}) {
    return pickList(ui, items,
                    {.row = dialogueRow, .col = dialogueCol, .border = BorderStyle::single, .title = std::move(title)});
}

// Clearing typeText is what makes chosen() false. The number and the CU are left as they are, so a
// caller that needs them reset has to do it itself.
void forgetFixture(LightingFixture& f) {
    f.typeText.clear();
    f.lampText.clear();
    f.lumensPerLamp = 0;
    f.lampsPerFixture = 0;
}

}  // namespace

// Tests the rounded count, the same one specifiedFixtureOf stores: 0.5 rounds to 0 and is refused,
// 0.6 rounds to 1 and is taken.
bool lampCountAccepted(float v) { return roundHalfEven(v) > 0; }
bool lumensAccepted(float v) { return v > 0; }
bool cuAccepted(float v) { return v > 0 && v <= 1; }

// The lamp is ignored for a fixture with its own lamp data. The CU stays 0, since it depends on
// the room.
std::optional<LightingFixture> builtInFixture(int number, int lamp) {
    if (number < 1 || number > catalogueFixtureCount) return std::nullopt;
    const CatalogueFixture& c = fixtureCatalogue[size_t(number - 1)];
    LightingFixture f{.typeText = std::string(c.text), .number = c.number, .lampsPerFixture = c.lampsPerFixture};
    if (!c.lampFromList()) {
        f.lampText = c.lampText;
        f.lumensPerLamp = c.lumensPerLamp;
        return f;
    }
    // The default lamp of 0 ends here, so a fixture that needs a lamp from the list is never
    // returned without one.
    if (lamp < 1 || lamp > incandescentLampCount) return std::nullopt;
    f.lampText = incandescentLamps[size_t(lamp - 1)].lampText;
    f.lumensPerLamp = incandescentLamps[size_t(lamp - 1)].lumens;
    return f;
}

// The rows and columns count from inside the window, not from the screen's corner.
Form specifyFixtureForm() {
    return Form(
        {}, {{.label = "Number Of Lamps Per Fixture :", .row = 1, .col = 2, .width = 1, .type = FieldType::decimal},
             {.label = "Quantity Of Lumens Per Lamp :", .row = 3, .col = 2, .width = 5, .type = FieldType::decimal},
             {.label = "CU Of Specified Fixture     :", .row = 5, .col = 2, .width = 3, .type = FieldType::decimal}});
}

// Checks the values again whatever the source, as both the window and a case's inputs come through
// here. The lamp count is rounded to a whole number, halves to even: 2.5 becomes 2.
std::optional<LightingFixture> specifiedFixtureOf(float lamps, float lumens, float cu) {
    if (!lampCountAccepted(lamps) || !lumensAccepted(lumens) || !cuAccepted(cu)) return std::nullopt;
    return LightingFixture{.typeText = "Specified Fixtures",
                           .lampText = "Specified Lamp",
                           .number = specifiedFixture,
                           .lampsPerFixture = roundHalfEven(lamps),
                           .lumensPerLamp = lumens,
                           .cu = cu};
}

namespace {

// Narrows the choice from group to fixture and, where needed, to lamp. Esc at any list leaves a
// fixture whose chosen() is false.
void chooseBuiltIn(Ui& ui, LightingFixture& f) {
    const auto group = pickFrom(ui, std::vector<std::string>(fixtureGroups.begin(), fixtureGroups.end()));
    if (!group) return forgetFixture(f);
    std::vector<const CatalogueFixture*> members;
    std::vector<std::string> texts;
    for (const CatalogueFixture& c : fixtureCatalogue)
        if (c.group == *group) {
            // Keeps the catalogue entry beside its text, because the pick counts within the group.
            // If the group holds the fourth and fifth entries, pick 2 is members[1], the fifth.
            members.push_back(&c);
            texts.emplace_back(c.text);
        }
    const auto item = pickFrom(ui, texts);
    if (!item) return forgetFixture(f);
    const CatalogueFixture& c = *members[size_t(*item - 1)];
    int lamp = 0;
    if (c.lampFromList()) {
        std::vector<std::string> lamps;
        for (const IncandescentLamp& l : incandescentLamps) lamps.emplace_back(l.pickText);
        const auto chosen = pickFrom(ui, lamps, "Select Lamp");
        if (!chosen) {
            // Unlike forgetFixture, Esc at the lamp list keeps the number and lamp count of the
            // fixture picked; the empty type text still marks it as not chosen.
            f.number = c.number;
            f.lampsPerFixture = c.lampsPerFixture;
            f.typeText.clear();
            f.lampText.clear();
            f.lumensPerLamp = 0;
            return;
        }
        lamp = *chosen;
    }
    f = *builtInFixture(c.number, lamp);  // no CU until one is looked up for this fixture
}

constexpr int specifyWindow = 2;

// Asks at one row of the specify window until accept takes the value; none on Esc.
template <typename Accept>
std::optional<float> askUntil(Ui& ui, int row, int width, Accept accept) {
    // A refused value just asks again at the same row, so Esc is the only way out without an
    // accepted value.
    for (;;) {
        const auto v = numericEntry(ui, row, 68, colour::grey, colour::black, "", width);
        if (!v) return std::nullopt;
        if (accept(*v)) return v;
    }
}

void specifyFixture(Ui& ui, LightingFixture& f) {
    f.typeText = "Specified Fixtures";
    f.lampText = "Specified Lamp";
    openWindow(ui, {.number = specifyWindow,
                    .top = 7,
                    .left = 38,
                    .bottom = 11,
                    .right = 75,
                    .textFore = colour::grey,
                    .textBack = colour::black,
                    .borderFore = colour::grey,
                    .borderBack = colour::black,
                    .highlight = colour::brightWhite,
                    .style = BorderStyle::single});
    const Form entries = specifyFixtureForm();
    for (const FormField& e : entries.fields()) {
        windowLocate(ui, e.row, e.col);
        windowPrint(ui, e.label);
    }
    // These are screen rows: the labels' window rows 1, 3 and 5 lie at 7, 9 and 11. Moving the
    // window or a label means changing them too.
    const auto lamps = askUntil(ui, 7, entries.field(1).width, lampCountAccepted);
    // Esc at one entry skips those after it, so a CU is present only if all three were accepted.
    const auto lumens = lamps ? askUntil(ui, 9, entries.field(2).width, lumensAccepted) : std::nullopt;
    const auto cu = lumens ? askUntil(ui, 11, entries.field(3).width, cuAccepted) : std::nullopt;
    closeWindow(ui, specifyWindow);
    if (!cu) {
        forgetFixture(f);
        // forgetFixture leaves the CU alone, so an earlier fixture's value is cleared here.
        f.cu = 0;
        return;
    }
    // The entries passed the same three tests that specifiedFixtureOf applies, so it returns a
    // fixture here.
    f = *specifiedFixtureOf(*lamps, *lumens, *cu);
}

}  // namespace

void selectFixture(Ui& ui, LightingFixture& fixture) {
    // Reset before the first list, so Esc there leaves 0. builtIn() is true for 0 as well, so it
    // says something about the fixture only once chosen() is true.
    fixture.number = 0;
    const auto kind = pickFrom(ui, {"Built-in Fixture Type", "Specify Fixture Type"});
    if (!kind)
        forgetFixture(fixture);
    else if (*kind == 1)
        chooseBuiltIn(ui, fixture);
    else
        specifyFixture(ui, fixture);
    ui.textColour();
}

}  // namespace ampworks
