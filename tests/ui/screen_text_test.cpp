// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "general/voltage_drop.h"
#include "shell/shell.h"
#include "support/session.h"
#include "ui/menu_bar.h"
#include "ui/screen_text.h"

using namespace ampworks;
using namespace ampworks::test;

namespace {

// Control characters are numbered by their letter, and P is the sixteenth.
constexpr Key ctrlP = ordinaryKey(16);

// The expected text from the golden dump: each row between its bars, trailing blanks cut.
std::string expectedText(const Screen& s) {
    // Built by way of the golden dump rather than screenText, so the two can be checked against
    // each other.
    std::istringstream dump(dumpText(s));
    std::string line, out;
    while (std::getline(dump, line)) {
        line = line.substr(1, line.size() - 2);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
        // is erased and only its newline remains.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    return out;
}

}  // namespace

TEST(ScreenText, CalculatorWithResultsAsUtf8Lines) {
    Session s;
    s.entry("250").entry("240").entry("30").entry("8").entry("a");
    s.run(runVoltageDrop);
    const std::string text = screenText(s.shown());
    EXPECT_EQ(text, expectedText(s.shown()));
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        EXPECT_TRUE(line.empty() || line.back() != ' ') << n;
    }
    // Blank rows keep their lines, so the text has one for each of the 25 screen rows.
    EXPECT_EQ(n, 25);
    EXPECT_NE(text.find("╔══"), std::string::npos);
    EXPECT_NE(text.find("Voltage Drop ..... :   18.90 Volts"), std::string::npos);
    EXPECT_EQ(screenText(s.shown(), true).find("╔"), std::string::npos);  // ASCII stand-ins
}

TEST(ScreenText, CtrlPSavesAPullDownWithItsShadowAndNoScreenSeesIt) {
    Session s;
    // The first save is taken with General open, the second after Right has moved on to Reference.
    s.type("g").press(ctrlP).press(key::right).press(ctrlP);
    s.run([](Ui& ui) { selectFromMenuBar(ui, mainMenu()); });
    // One beep for each save that worked; a failed one gives two.
    EXPECT_EQ(s.beeps(), 2);
    const auto& saved = s.console.savedTexts();
    ASSERT_EQ(saved.size(), 2u);
    // The second save shows the next pull-down: the Right after Ctrl+P still worked.
    EXPECT_EQ(saved[1], screenText(s.shown()));
    EXPECT_NE(saved[0].find("│ Device Box Fill"), std::string::npos);
    EXPECT_NE(saved[1].find("│ Metal Device Box Table"), std::string::npos);
}

TEST(ScreenText, CtrlPInAFormLeavesTheFieldAndCursorAsTheyWere) {
    // Both sessions type the same digits into the same field; the Ctrl+P between the 2 and the 3
    // is the only difference, so any unequal cell or cursor setting comes from the save.
    Session with, without;
    with.type("12").press(ctrlP).type("3");
    without.type("123");
    with.run(runVoltageDrop);
    without.run(runVoltageDrop);
    EXPECT_EQ(with.shown().cells(), without.shown().cells());
    EXPECT_EQ(with.shown().row(), without.shown().row());
    EXPECT_EQ(with.shown().col(), without.shown().col());
    EXPECT_EQ(with.shown().cursorVisible(), without.shown().cursorVisible());
    EXPECT_EQ(with.shown().cursorShape(), without.shown().cursorShape());
    EXPECT_EQ(with.beeps(), 1);
    ASSERT_EQ(with.console.savedTexts().size(), 1u);
    // The saved text ends at 12, as the 3 had not been typed yet.
    EXPECT_NE(with.console.savedTexts()[0].find("Enter Length Of Run in FEET ........... : 12"), std::string::npos);
}

TEST(ScreenText, NamesBeyond999SortByNumber) {
    // Numbers are padded to three digits, and each digit beyond three puts an x in front. As x
    // sorts after the digits, x1000 follows 999, and xx10000 follows x9999 because its second x is
    // compared with a 9. Without the prefix, 1000 would sort before 999.
    const std::pair<int, const char*> cases[] = {
        {1, "ampworks-001.txt"},         {42, "ampworks-042.txt"},     {999, "ampworks-999.txt"},
        {1000, "ampworks-x1000.txt"},    {9999, "ampworks-x9999.txt"}, {10000, "ampworks-xx10000.txt"},
        {99999, "ampworks-xx99999.txt"},
    };
    for (const auto& [n, name] : cases) EXPECT_EQ(screenFileName(n), name) << n;
    std::vector<std::string> names;
    for (int n = 1; n <= lastScreenFileNumber; ++n) names.push_back(screenFileName(n));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(ScreenText, AFailedSaveBeepsTwiceAndTheProgramGoesOn) {
    Session s;
    // Makes the console turn the save down, which the second beep reports.
    s.console.refuseToKeep();
    s.press(ctrlP).type("5");
    s.run(runVoltageDrop);
    EXPECT_EQ(s.beeps(), 2);
    EXPECT_TRUE(s.console.savedTexts().empty());
    EXPECT_EQ(s.text(6, 59, 2), "5 ");  // the program went on and took the next key
}
