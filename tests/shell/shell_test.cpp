#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/headless_console.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "support/golden.h"
#include "ui/ui.h"

using namespace ampworks;
namespace fs = std::filesystem;

namespace {

struct ShellRun {
    fs::path dir;
    HeadlessConsole console;
    Ui ui{console};
    bool quit = false;

    explicit ShellRun(const std::string& name) {
        dir = fs::temp_directory_path() / ("ampworks-shell-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ShellRun() { fs::remove_all(dir); }

    // Runs the program until Quit or until the key script is used up.
    void run() {
        quit = false;
        try {
            runShell(ui, dir);
            quit = true;
        } catch (const InputClosed&) {}
    }
    std::string file() const {
        std::ifstream in(dir / settingsFileName, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool hasFile() const { return fs::exists(dir / settingsFileName); }
};

}  // namespace

TEST(Shell, FirstRunIsMonoAndWritesNothing) {
    ShellRun s("first");
    s.console.type("qq");
    s.run();
    EXPECT_TRUE(s.quit);
    EXPECT_EQ(s.ui.scheme, monoPreset);
    EXPECT_FALSE(s.hasFile());
    // Quit leaves a cleared screen and grey on black.
    EXPECT_EQ(s.ui.screen.attr(), makeAttr(7, 0));
    EXPECT_EQ(test::rowText(s.ui.screen, 12), std::string(80, ' '));
}

TEST(Shell, ColorDisplayRedrawsAtOnceAndIsRememberedNextStart) {
    {
        ShellRun s("colour");
        s.console.type("sc");
        s.run();
        EXPECT_EQ(s.file(), "7,1,0,7,4,8,15,0,12\r\n");
        // The menu came back in the new colours: grey on blue inside the frame.
        EXPECT_EQ(s.console.shown().at(12, 40).attr, makeAttr(7, 1));
        EXPECT_EQ(s.console.shown().at(1, 3).attr, makeAttr(12, 0));  // cursor access key, light red

        ShellRun next("colour-next");
        fs::copy_file(s.dir / settingsFileName, next.dir / settingsFileName);
        next.run();
        EXPECT_EQ(next.ui.scheme, colourPreset);
        EXPECT_EQ(next.console.shown().at(12, 40).attr, makeAttr(7, 1));
    }
    ShellRun m("mono");
    {
        std::ofstream f(m.dir / settingsFileName);
        f << "7,1,0,7,4,8,15,0,12";
    }
    m.console.type("sm");
    m.run();
    EXPECT_EQ(m.file(), "7,0,0,7,15,8,7,0,15\r\n");
    EXPECT_EQ(m.console.shown().at(12, 40).attr, makeAttr(7, 0));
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
        ShellRun s("edited");
        {
            std::ofstream f(s.dir / settingsFileName);
            f << c.contents;
        }
        s.run();
        EXPECT_EQ(s.ui.scheme, c.scheme) << c.contents;
        // A bad file is left as it was.
        EXPECT_EQ(s.file(), c.contents);
    }
}

TEST(Shell, AFailedSaveKeepsTheNewColoursForThisRun) {
    ShellRun s("fail");
    fs::create_directory(s.dir / settingsFileName);
    s.console.type("sc");
    s.run();
    EXPECT_EQ(s.ui.scheme, colourPreset);
    EXPECT_TRUE(fs::is_directory(s.dir / settingsFileName));
    EXPECT_EQ(s.console.shown().at(12, 40).attr, makeAttr(7, 1));
}

TEST(Shell, TheMenuReopensOnLightingAfterAChoice) {
    ShellRun s("reopen");
    // Pipe & Wire > Conduit Selector, left at once with Esc.
    s.console.type("pc").key(keys::esc);
    s.run();
    const Screen& shown = s.console.shown();
    EXPECT_EQ(shown.at(1, 3).attr, makeAttr(15, 0));   // cursor on Lighting
    EXPECT_EQ(shown.at(1, 40).attr, makeAttr(15, 7));  // Pipe & Wire is back to normal
    EXPECT_TRUE(test::matchesGolden("main_mono", shown));
}

TEST(Shell, MainMenuDefinition) {
    EXPECT_EQ(mainMenuTitles().size(), 7u);
    EXPECT_EQ(mainMenuItems().size(), 31u);
}
