// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/manual.h"
#include "shell/shell.h"

using namespace ampworks;

// The manual page's list of screens is the one the menu tree gives, every title and item in
// its order; UPDATE_GOLDEN=1 writes it into the page.
TEST(Manual, TheScreensAreTheMenuTreesEveryItem) {
    const std::string path = std::string(GOLDEN_DIR) + "/../../man/ampworks.1.in";
    std::ifstream file(path);
    std::stringstream whole;
    whole << file.rdbuf();
    std::string page = whole.str();
    const std::string from = "written from the menu tree.\n", to = ".\\\" end of the screens\n";
    const size_t begin = page.find(from), end = page.find(to);
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end) << path;
    const size_t at = begin + from.size();
    const std::vector<Menu> menus = mainMenu();
    const std::string generated = manPageScreens(menus);
    if (std::getenv("UPDATE_GOLDEN")) {
        page.replace(at, end - at, generated);
        std::ofstream(path) << page;
        return;
    }
    const std::string section = page.substr(at, end - at);
    EXPECT_EQ(section, generated);
    size_t next = 0;
    for (const Menu& menu : menus) {
        for (const MenuItem& item : menu.items) {
            if (item.separator()) continue;
            std::string bold;
            for (char c : item.text) bold += c == '-' ? std::string("\\-") : std::string(1, c);
            if (bold.find(' ') != std::string::npos) bold = "\"" + bold + "\"";
            const size_t found = section.find(".B " + bold + "\n", next);
            EXPECT_NE(found, std::string::npos) << menu.title << " > " << item.text;
            EXPECT_FALSE(item.about.empty()) << menu.title << " > " << item.text;
            if (found != std::string::npos) next = found;
        }
    }
}
