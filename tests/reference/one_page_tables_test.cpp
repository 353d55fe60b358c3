// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reference/device_box_table.h"
#include "reference/pull_box_table.h"
#include "reference/reference_tables.h"
#include "support/session.h"
#include "ui/ui.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

struct OnePageScreen {
    const char* name;
    std::function<void(Ui&)> show;
    int keys;         // keys the screen takes before it returns
    bool ownColours;  // sets the text colours itself rather than clearing in the caller's
};

const std::vector<OnePageScreen>& onePageScreens() {
    static const std::vector<OnePageScreen> screens = {
        {"device boxes", [](Ui& ui) { showDeviceBoxTable(ui); }, 1, false},
        {"pull boxes", [](Ui& ui) { showPullBoxTable(ui); }, 1, false},
        {"fuses and breakers", [](Ui& ui) { showReferenceTable(ui, showFuseBreakerSizes); }, 1, true},
        {"equipment grounding", [](Ui& ui) { showReferenceTable(ui, showEquipmentGrounding); }, 1, true},
        {"grounding electrode", [](Ui& ui) { showReferenceTable(ui, showElectrodeConductors); }, 1, true},
        {"no table", [](Ui& ui) { showReferenceTable(ui, nullptr); }, 0, true},
    };
    return screens;
}

// The screen as drawn on a cleared screen in the scheme's text colours.
Screen drawnClean(const OnePageScreen& screen, const ColourScheme& scheme) {
    Session s(scheme);
    s.press(ordinaryKey('z'));
    screen.show(s.ui);
    return s.ui.screen;
}

}  // namespace

// Whatever a caller left on the screen (text, other colours, a visible cursor) is gone:
// each screen paints all 2000 cells, shows the finished table before it waits, and hides
// the cursor. The fixed-code entry sets its own colours; the two box tables clear in the
// colours of the call, which both callers set to the text colours.
TEST(OnePageReferenceScreens, PaintTheWholeScreenOverAnEarlierOne) {
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        for (const OnePageScreen& screen : onePageScreens()) {
            SCOPED_TRACE(std::string(screen.name) + (scheme == colourPreset ? " colour" : " mono"));
            const Screen expected = drawnClean(screen, scheme);
            Session s;
            Ui& ui = s.ui;
            ui.scheme = scheme;
            ui.screen.colour(14, 4);
            for (int r = 1; r <= screenRows; ++r) ui.screen.printAt(r, 1, std::string(screenCols, '#'));
            ui.screen.showCursor(true);
            if (!screen.ownColours) ui.textColour();
            s.press({key::f10, ordinaryKey('z')});
            screen.show(ui);
            EXPECT_EQ(ui.screen.cells(), expected.cells());
            EXPECT_FALSE(ui.screen.cursorVisible());
            EXPECT_EQ(s.keysRead(), screen.keys);
            if (screen.keys > 0) { EXPECT_EQ(s.shown().cells(), expected.cells()); }
        }
    }
}

// The heading of the entry screen, the only thing an unknown code shows, is bright white
// on the background in both presets; the rest of the screen is in the text colours.
TEST(OnePageReferenceScreens, UnknownCodeHeadingColours) {
    for (const ColourScheme& scheme : {monoPreset, colourPreset}) {
        SCOPED_TRACE(scheme == colourPreset ? "colour" : "mono");
        const Screen screen = drawnClean(onePageScreens().back(), scheme);
        int wrong = 0;
        for (int r = 1; r <= screenRows; ++r)
            for (int col = 1; col <= screenCols; ++col) {
                const bool heading = r == 2 && col >= 30 && col <= 51;
                if (screen.at(r, col).attr != makeAttr(heading ? 15 : scheme.textFore, scheme.textBack) && wrong++ < 3)
                    ADD_FAILURE() << "attribute at row " << r << " column " << col;
            }
        EXPECT_EQ(wrong, 0);
    }
}
