// SPDX-License-Identifier: MIT
#include "shell/manual.h"

#include <string_view>

#include "ui/calculator_description.h"

namespace ampworks {

namespace {

// Text for roff: backslashes escaped (and hyphens, which are minus signs in a name such as
// "Junction, Pull Box -Straight", where asked), no line starting with a control character.
std::string roff(std::string_view text, bool minus = false) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && minus)
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// A macro's one argument, quoted where it holds a blank.
std::string argument(std::string_view text) {
    const std::string escaped = roff(text, true);
    return escaped.find(' ') == std::string::npos ? escaped : "\"" + escaped + "\"";
}

}  // namespace

std::string manPageScreens(const std::vector<Menu>& menus) {
    std::string page;
    for (const Menu& menu : menus) {
        page += ".SS " + argument(menu.title) + "\n";
        if (!menu.about.empty()) page += roff(menu.about) + "\n";
        for (const MenuItem& item : menu.items) {
            if (item.separator()) continue;
            page += ".TP\n.B " + argument(item.text) + "\n" + roff(item.about) + "\n";
        }
    }
    return page;
}

std::string manPageCalculatorNames(const std::vector<Menu>& menus) {
    const std::vector<MenuCalculator> calculators = menuCalculators(menus);
    const size_t count = calculators.size();
    std::string page, line = ".BR";
    for (size_t i = 0; i < count; ++i) {
        std::string_view after = ";";
        if (i + 2 < count)
            after = "\", \"";
        else if (i + 1 < count)
            after = "\" and \"";
        const std::string word = " " + argument(calculators[i].description.name) + " " + std::string(after);
        if (line.size() + word.size() > 80) {
            page += line + "\n";
            line = ".BR";
        }
        line += word;
    }
    return page + line + "\n";
}

}  // namespace ampworks
