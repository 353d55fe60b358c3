#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>

#include "console/headless_console.h"
#include "shell/shell.h"
#include "ui/ui.h"

using namespace ampworks;
namespace fs = std::filesystem;

// Bounded runs of random keys through the whole program: nothing may crash, hang or leave
// a window open when the program gets back to its menu.
TEST(RandomKeys, NoKeySequenceBreaksTheProgram) {
    const fs::path dir = fs::temp_directory_path() / ("ampworks-random-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const int extendedCodes[] = {15, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 117};
    const std::string ordinary = "0123456789.-/ abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ{|}~*\b\t\r\x1b";
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        HeadlessConsole console;
        for (int i = 0; i < 400; ++i) {
            const unsigned pick = rng() % 100;
            if (pick < 25) console.ext(extendedCodes[rng() % std::size(extendedCodes)]);
            else if (pick < 30) console.key(keys::esc);
            else console.key(static_cast<unsigned char>(ordinary[rng() % ordinary.size()]));
        }
        Ui ui(console);
        int quits = 0;
        for (;;) {
            try {
                runShell(ui, dir);
                ++quits;
                EXPECT_TRUE(ui.windows.open.empty()) << "seed " << seed;
            } catch (const InputClosed&) {
                break;
            }
        }
        EXPECT_EQ(console.pending(), 0) << "seed " << seed;
    }
    fs::remove_all(dir);
}
