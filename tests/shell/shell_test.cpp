// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "shell/settings.h"
#include "shell/shell.h"
#include "support/golden.h"
#include "support/session.h"
#include "ui/ui.h"

using namespace ampworks;

namespace {

// A session whose console keeps the settings text in memory.
struct ShellSession : test::Session {
    explicit ShellSession(std::optional<std::string> settings = std::nullopt) { console.settings(std::move(settings)); }

    // Runs the program; true when it ended by Quit, false when the key script was used up.
    bool runProgram() {
        return run([](Ui& shellUi) { runShell(shellUi); });
    }
    std::string file() const { return console.settings().value_or(""); }
    bool hasFile() const { return console.settings().has_value(); }
};

}  // namespace

TEST(Shell, FirstRunIsMonoAndWritesNothing) {
    ShellSession s;
    s.type("qq");
    EXPECT_TRUE(s.runProgram());
    EXPECT_EQ(s.ui.scheme, monoPreset);
    EXPECT_FALSE(s.hasFile());
    // Quit leaves a cleared screen and grey on black.
    EXPECT_EQ(s.ui.screen.attr(), makeAttr(7, 0));
    EXPECT_EQ(test::rowText(s.ui.screen, 12), std::string(80, ' '));
}

TEST(Shell, ColorDisplayRedrawsAtOnceAndIsRememberedNextStart) {
    {
        ShellSession s;
        s.type("sc");
        s.runProgram();
        EXPECT_EQ(s.file(), "7,1,0,7,4,8,15,0,12\r\n");
        // The menu came back in the new colours: grey on blue inside the frame.
        EXPECT_EQ(s.attr(12, 40), makeAttr(7, 1));
        EXPECT_EQ(s.attr(1, 3), makeAttr(12, 0));  // cursor access key, light red

        ShellSession next(s.file());
        next.runProgram();
        EXPECT_EQ(next.ui.scheme, colourPreset);
        EXPECT_EQ(next.attr(12, 40), makeAttr(7, 1));
    }
    ShellSession m("7,1,0,7,4,8,15,0,12");
    m.type("sm");
    m.runProgram();
    EXPECT_EQ(m.file(), "7,0,0,7,15,8,7,0,15\r\n");
    EXPECT_EQ(m.attr(12, 40), makeAttr(7, 0));
}

TEST(Shell, HandEditedAndBadSettingsFiles) {
    struct Case {
        const char* contents;
        ColourScheme scheme;
    };
    const Case cases[] = {
        {"7, 1, 0, 7, 4, 8, 15, 0, 12\n", colourPreset},
        {"7\r\n1\r\n0\r\n7\r\n4\r\n8\r\n15\r\n0\r\n12\r\n", colourPreset},
        {"7,1,0", monoPreset},
        {"garbage", monoPreset},
        {"7,1,0,7,4,8,15,0,99", monoPreset},
    };
    for (const Case& c : cases) {
        ShellSession s(c.contents);
        s.runProgram();
        EXPECT_EQ(s.ui.scheme, c.scheme) << c.contents;
        // A bad file is left as it was.
        EXPECT_EQ(s.file(), c.contents);
    }
}

TEST(Shell, AFailedSaveKeepsTheNewColoursForThisRun) {
    ShellSession s("7,0,0,7,15,8,7,0,15\r\n");
    s.console.refuseToKeep();
    s.type("sc");
    s.runProgram();
    EXPECT_EQ(s.ui.scheme, colourPreset);
    EXPECT_EQ(s.beeps(), 1);
    EXPECT_EQ(s.file(), "7,0,0,7,15,8,7,0,15\r\n");
    EXPECT_EQ(s.attr(12, 40), makeAttr(7, 1));
}

TEST(Shell, TheMenuReopensOnLightingAfterAChoice) {
    ShellSession s;
    // Pipe & Wire > Conduit Selector, left at once with Esc.
    s.type("pc").press(test::key::esc);
    s.runProgram();
    const Screen& shown = s.shown();
    EXPECT_EQ(shown.at(1, 3).attr, makeAttr(15, 0));   // cursor on Lighting
    EXPECT_EQ(shown.at(1, 40).attr, makeAttr(15, 7));  // Pipe & Wire is back to normal
    EXPECT_TRUE(test::matchesGolden("main_mono", shown));
}

TEST(Shell, MainMenuDefinition) {
    const std::vector<Menu> menus = mainMenu();
    const std::vector<std::pair<std::string, std::size_t>> shape = {
        {"Lighting", 1},    {"Motor", 1}, {"General", 7}, {"Reference", 11},
        {"Pipe & Wire", 2}, {"Setup", 2}, {"Quit", 1}};
    // Stops the test on a mismatch, since the loop below indexes shape by the menu's position.
    ASSERT_EQ(menus.size(), shape.size());
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(menus[m].title, shape[m].first);
        EXPECT_EQ(menus[m].items.size(), shape[m].second) << menus[m].title;
        // An entry must have an action exactly when it is not a separator. Separators count in the
        // sizes above, as items.size() takes in each entry.
        for (const MenuItem& item : menus[m].items) EXPECT_EQ(bool(item.action), !item.separator()) << item.text;
    }
}

// Each item runs its own screen: what the screen shows once it waits for a key.
TEST(Shell, EveryItemRunsItsScreen) {
    struct Case {
        const char* keys;
        const char* shows;
    };
    const Case cases[] = {
        {"ll", "LIGHTING CALCS - ZONAL CAVITY METHOD"},
        {"mm", "MOTOR CALCS"},
        {"gb", "DEVICE BOX FILL CALCULATION"},
        {"gs", "JUNCTION, PULL BOX CALCULATION - STRAIGHT PULL"},
        {"gu", "JUNCTION, PULL BOX CALCULATION - ANGLE OR U PULL"},
        {"go", "COST TO OPERATE"},
        {"gd", "VOLTAGE DROP CALCULATOR"},
        {"rm", "DEVICE BOX CAPACITIES"},
        {"rp", "STANDARD PULL & JUNCTION BOXES"},
        {"rf", "STANDARD FUSE & BREAKER SIZES"},
        {"re", "MINIMUM SIZE EQUIPMENT GROUNDING CONDUCTOR"},
        {"rg", "GROUNDING ELECTRODE CONDUCTOR FOR AC SYSTEMS"},
        {"rk", "KW TO AMPERE TABLE"},
        {"rt", "TRANSFORMER KVA - AMPERES"},
        {"ru", "Space Bar For Help"},
        {"pc", "CONDUIT SELECTOR"},
        {"pp", "PIPE & WIRE SELECTOR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ShellSession s;
        s.type(c.keys);
        EXPECT_FALSE(s.runProgram());
        std::string shown;
        for (int r = 1; r <= screenRows; ++r) shown += test::rowText(s.shown(), r);
        EXPECT_NE(shown.find(c.shows), std::string::npos);
        EXPECT_FALSE(s.hasFile());
    }
}
