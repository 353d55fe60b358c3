// SPDX-License-Identifier: MIT
// Whole outputs of `ampworks calc`, pinned in calc_outputs.txt: each case is its words, the
// standard input it reads, and the status, standard output and standard error it must give.
// UPDATE_GOLDEN=1 writes the file afresh from what the program now prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "cli/man_page.h"
#include "support/calculators.h"

namespace {

struct PinnedCase {
    std::string words;  // as written after "$ "
    std::string in, out, err;
    int status = 0;
};

// Words split on blanks; a word in single quotes may hold blanks (and be empty).
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

const std::string pinnedFile = std::string(CLI_DIR) + "/calc_outputs.txt";

std::vector<PinnedCase> readCases() {
    std::ifstream file(pinnedFile);
    std::vector<PinnedCase> cases;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("$ ", 0) == 0) cases.push_back({.words = line.substr(2)});
        if (cases.empty() || line.size() < 2) continue;
        const std::string rest = line.substr(2);
        if (line[0] == '<') cases.back().in += rest + "\n";
        if (line[0] == '>') cases.back().out += rest + "\n";
        if (line[0] == '!') cases.back().err += rest + "\n";
        if (line.rfind("status ", 0) == 0) cases.back().status = std::atoi(line.c_str() + 7);
    }
    return cases;
}

void prefixed(std::ostream& to, char mark, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) to << mark << ' ' << line << '\n';
}

}  // namespace

TEST(CalcOutputs, EveryPinnedCaseGivesItsOutputExactly) {
    std::vector<PinnedCase> cases = readCases();
    ASSERT_FALSE(cases.empty()) << pinnedFile;
    const bool update = std::getenv("UPDATE_GOLDEN") != nullptr;
    for (PinnedCase& c : cases) {
        SCOPED_TRACE(c.words);
        std::istringstream in(c.in);
        std::ostringstream out, err;
        const int status = ampworks::cli::runCalc(ampworks::test::menuCalculators(), splitWords(c.words), in, out, err);
        if (update) {
            c.status = status;
            c.out = out.str();
            c.err = err.str();
            continue;
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
    if (!update) return;
    std::ofstream file(pinnedFile);
    for (const PinnedCase& c : cases) {
        file << "$ " << c.words << '\n';
        prefixed(file, '<', c.in);
        file << "status " << c.status << '\n';
        prefixed(file, '>', c.out);
        prefixed(file, '!', c.err);
        file << '\n';
    }
}

// The manual page's section on the calculators is the one their descriptions give;
// UPDATE_GOLDEN=1 writes it into the page.
TEST(CalcOutputs, TheManualPageListsEveryCalculatorAsDescribed) {
    const std::string path = std::string(CLI_DIR) + "/../../man/ampworks.1.in";
    std::ifstream file(path);
    std::stringstream whole;
    whole << file.rdbuf();
    std::string page = whole.str();
    const std::string from = "written from the calculators' own descriptions.\n", to = ".\\\" end of the calculators\n";
    const size_t begin = page.find(from), end = page.find(to);
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end) << path;
    const size_t at = begin + from.size();
    const std::string generated = ampworks::cli::manPageCalculators(ampworks::test::menuCalculators());
    if (std::getenv("UPDATE_GOLDEN")) {
        page.replace(at, end - at, generated);
        std::ofstream(path) << page;
        return;
    }
    EXPECT_EQ(page.substr(at, end - at), generated);
}
