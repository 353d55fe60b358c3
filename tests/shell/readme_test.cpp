// SPDX-License-Identifier: MIT
// The README names the menu's screens by hand: each path it writes is one of the menu tree,
// and its lists hold every calculator of the tree.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "ui/calculator_description.h"

using namespace ampworks;

namespace {

// The README with every run of blanks and line breaks read as one space.
std::string readme() {
    std::ifstream file(std::string(GOLDEN_DIR) + "/../../README.md");
    std::stringstream whole;
    whole << file.rdbuf();
    std::string text;
    for (const char c : whole.str()) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || (!text.empty() && text.back() != ' ')) text += blank ? ' ' : c;
    }
    return text;
}

// The part from a heading to the next heading.
std::string part(const std::string& text, const std::string& heading) {
    const size_t at = text.find(heading);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find(" ## ", at + heading.size()) - at);
}

}  // namespace

// "Title › Item", as the README writes a path after one of the menu bar's titles, stands for
// an item of that menu. (Other paths it writes are the browsers'.)
TEST(Readme, EveryMenuPathItWritesIsOneOfTheTree) {
    const std::string text = readme();
    int paths = 0;
    for (const Menu& menu : mainMenu()) {
        const std::string path = menu.title + " \u203a ";
        for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + 1)) {
            const std::string after = text.substr(at + path.size());
            bool found = false;
            for (const MenuItem& item : menu.items)
                found = found || (!item.separator() && after.starts_with(item.text));
            EXPECT_TRUE(found) << text.substr(at, 60);
            ++paths;
        }
    }
    EXPECT_GT(paths, 0);
}

// "What works" gives every title of the menu bar a line of its own, and each calculator's
// item in its title's line; the command line's list has every calculator's name in order.
TEST(Readme, ItsListsHoldEveryCalculatorOfTheTree) {
    const std::vector<Menu> menus = mainMenu();
    const std::string text = readme(), works = part(text, "## What works");
    for (const Menu& menu : menus) {
        const size_t line = works.find(" - " + menu.title);
        ASSERT_NE(line, std::string::npos) << menu.title;
        const std::string entry = works.substr(line, works.find(" - ", line + 3) - line);
        for (const MenuItem& item : menu.items) {
            if (item.calculator) { EXPECT_NE(entry.find(item.text), std::string::npos) << menuPath(menu, item); }
        }
    }
    std::string names;
    const std::vector<MenuCalculator> calculators = menuCalculators(menus);
    for (size_t i = 0; i < calculators.size(); ++i) {
        if (i > 0) names += i + 1 < calculators.size() ? ", " : " and ";
        names += "`" + std::string(calculators[i].description.name) + "`";
    }
    EXPECT_NE(part(text, "## Without the full screen").find("The calculators are " + names + ";"), std::string::npos)
        << names;
}
