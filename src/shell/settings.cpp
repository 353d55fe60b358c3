// SPDX-License-Identifier: MIT
#include "shell/settings.h"

#include <array>
#include <cerrno>
#include <cstdlib>

namespace ampworks {

namespace {

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool inRange(int index, long v) {
    // Roles 2, 4 and 8 (textBack, menuBack, cursorBack) are backgrounds.
    const bool background = index == 1 || index == 3 || index == 7;
    return v >= 0 && v <= (background ? 7 : 15);
}

}  // namespace

std::optional<ColourScheme> parseSettings(const std::string& contents) {
    // The first nine values are the scheme; whatever follows them is not read.
    std::array<int, 9> values{};
    int count = 0;
    // Editors on Windows start a UTF-8 file with a byte order mark.
    size_t i = contents.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < contents.size() && count < 9) {
        if (isSeparator(contents[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        if (contents[j] == '-' || contents[j] == '+') ++j;
        size_t digitsStart = j;
        while (j < contents.size() && contents[j] >= '0' && contents[j] <= '9') ++j;
        if (j == digitsStart || (j < contents.size() && !isSeparator(contents[j]))) return std::nullopt;
        std::string token = contents.substr(i, j - i);
        errno = 0;
        long v = std::strtol(token.c_str(), nullptr, 10);
        if (errno != 0 || !inRange(count, v)) return std::nullopt;
        values[size_t(count++)] = int(v);
        i = j;
    }
    if (count != 9) return std::nullopt;
    return ColourScheme::fromValues(values);
}

std::optional<ColourScheme> parseSettingsStart(const std::string& start) {
    // Values end at a separator: whatever comes after the last one may be cut short.
    const size_t cut = start.find_last_of(", \t\r\n");
    if (cut == std::string::npos) return std::nullopt;
    return parseSettings(start.substr(0, cut));
}

std::optional<ColourScheme> loadSettings(Console& console) {
    // A settings file is one short line: one far longer is read no further than this.
    constexpr size_t limit = 64 * 1024;
    const auto contents = console.loadSettings(limit + 1);
    if (!contents) return std::nullopt;
    return contents->size() <= limit ? parseSettings(*contents) : parseSettingsStart(*contents);
}

std::string settingsLine(const ColourScheme& scheme) {
    std::string line;
    for (int v : scheme.values()) {
        if (!line.empty()) line += ',';
        line += std::to_string(v);
    }
    return line + "\r\n";
}

bool saveSettings(Console& console, const ColourScheme& scheme) { return console.keepSettings(settingsLine(scheme)); }

}  // namespace ampworks
