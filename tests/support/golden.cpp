// SPDX-License-Identifier: MIT
#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "console/cp437.h"

namespace ampworks::test {

namespace {

// Turns a Screen into plain text and checks text against stored golden files. dumpScreen builds on
// dumpText, and matchesGolden passes that dump to matchesGoldenText, which either rewrites the
// golden or reads and compares it. Files are read and written in binary, so the comparison is byte
// for byte with no newline translation. A failed open is reported through ok, which lets a missing
// golden be told from one that differs.
std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

}  // namespace

std::string dumpText(const Screen& screen) {
    std::string out;
    for (int r = 1; r <= screenRows; ++r) {
        out += '|';
        for (int c = 1; c <= screenCols; ++c) appendUtf8(out, cp437ToUnicode(screen.at(r, c).ch));
        out += "|\n";
    }
    return out;
}

std::string dumpScreen(const Screen& screen) {
    std::string out = dumpText(screen);
    out += '\n';
    // Letters follow first appearance, not attribute value: if the top left cell is 1F and the
    // next new attribute is 07, the legend reads "A=1F B=07". A new colour early on the screen
    // therefore shifts the letters after it.
    std::map<int, char> letters;
    std::string legend;
    for (int r = 1; r <= screenRows; ++r) {
        out += '|';
        for (int c = 1; c <= screenCols; ++c) {
            int a = screen.at(r, c).attr;
            auto it = letters.find(a);
            if (it == letters.end()) {
                char letter = char('A' + letters.size());
                it = letters.emplace(a, letter).first;
                char buf[8];
                std::snprintf(buf, sizeof buf, "%c=%02X ", letter, a);
                legend += buf;
            }
            out += it->second;
        }
        out += "|\n";
    }
    if (!legend.empty()) legend.pop_back();
    out += legend + '\n';
    return out;
}

// Bytes are not converted to UTF-8 here, so each column gives exactly one char and offsets in the
// result match screen columns.
std::string rowText(const Screen& screen, int row, int firstCol, int lastCol) {
    std::string out;
    for (int c = firstCol; c <= lastCol; ++c) out += char(screen.at(row, c).ch);
    return out;
}

::testing::AssertionResult matchesGolden(const std::string& name, const Screen& screen) {
    return matchesGoldenText(name, dumpScreen(screen));
}

::testing::AssertionResult matchesGoldenText(const std::string& name, const std::string& actual) {
    const std::string path = std::string(GOLDEN_DIR) + "/" + name + ".txt";
    const char* update = std::getenv("UPDATE_GOLDEN");
    // Only the exact value "1" updates; the test then passes without comparing.
    if (update && std::string(update) == "1") {
        writeFile(path, actual);
        return ::testing::AssertionSuccess();
    }
    bool ok = false;
    const std::string expected = readFile(path, ok);
    if (ok && expected == actual) return ::testing::AssertionSuccess();
    const std::string actualPath = std::string(GOLDEN_DIR) + "/" + name + ".actual.txt";
    writeFile(actualPath, actual);
    return ::testing::AssertionFailure() << (ok ? "text differs from " : "no golden ") << path << "; actual written to "
                                         << actualPath << "\n"
                                         << actual;
}

}  // namespace ampworks::test
