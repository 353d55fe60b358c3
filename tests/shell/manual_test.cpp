// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/manual.h"
#include "shell/shell.h"
#include "ui/calculator_description.h"

using namespace ampworks;

namespace {

// The text of a file of the source tree.
std::string sourceFile(const std::string& name) {
    std::ifstream file(std::string(GOLDEN_DIR) + "/../../" + name);
    std::stringstream whole;
    whole << file.rdbuf();
    return whole.str();
}

// The part of the manual page between the line ending in `from` and the mark `to`, which must
// be what the program generates; UPDATE_GOLDEN=1 writes it into the page. Gives the part.
std::string expectGeneratedSection(const std::string& from, const std::string& to, const std::string& generated) {
    const std::string path = std::string(GOLDEN_DIR) + "/../../man/ampworks.1.in";
    std::string page = sourceFile("man/ampworks.1.in");
    const size_t begin = page.find(from), end = page.find(to);
    EXPECT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end) << path << ": " << from;
    if (begin == std::string::npos || end == std::string::npos || begin >= end) return {};
    const size_t at = begin + from.size();
    if (std::getenv("UPDATE_GOLDEN")) {
        page.replace(at, end - at, generated);
        std::ofstream(path) << page;
        return generated;
    }
    const std::string section = page.substr(at, end - at);
    EXPECT_EQ(section, generated);
    return section;
}

}  // namespace

// The manual page's list of screens is the one the menu tree gives, every title and item in
// its order.
TEST(Manual, TheScreensAreTheMenuTreesEveryItem) {
    const std::vector<Menu> menus = mainMenu();
    const std::string section = expectGeneratedSection("screens is written from the menu tree.\n",
                                                       ".\\\" end of the screens\n", manPageScreens(menus));
    size_t next = 0;
    for (const Menu& menu : menus) {
        for (const MenuItem& item : menu.items) {
            if (item.separator()) continue;
            std::string bold;
            for (char c : item.text) bold += c == '-' ? std::string("\\-") : std::string(1, c);
            if (bold.find(' ') != std::string::npos) bold = "\"" + bold + "\"";
            const size_t found = section.find(".B " + bold + "\n", next);
            EXPECT_NE(found, std::string::npos) << menuPath(menu, item);
            EXPECT_FALSE(item.about.empty()) << menuPath(menu, item);
            if (found != std::string::npos) next = found;
        }
    }
}

// The names `ampworks calc` takes, as the page lists them, are every calculator of the menus.
TEST(Manual, TheCalculatorNamesAreTheMenuTrees) {
    const std::vector<Menu> menus = mainMenu();
    const std::string section = expectGeneratedSection("names are written from the menu tree.\n",
                                                       ".\\\" end of the names\n", manPageCalculatorNames(menus));
    for (const MenuCalculator& c : menuCalculators(menus))
        EXPECT_NE(section.find(" " + std::string(c.description.name) + " "), std::string::npos) << c.path;
}
