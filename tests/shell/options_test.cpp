// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shell/options.h"

using namespace ampworks;

namespace {

// The parsed line together with what went to each stream, so a test can check that help and
// version text lands in out, errors land in err, and the other stream stays empty.
struct Outcome {
    CommandLine line;
    std::string out, err;
};

// Parses args as if they had followed the program name on a command line. When the caller passes
// its own out stream the text goes there and the result's out stays empty, so only err and line
// can be checked then. The list is taken by value, so the insertion below leaves the caller's
// table as it was.
Outcome readArgs(std::vector<const char*> args, std::ostream* out = nullptr) {
    // The parser skips the first entry as the program name. With {"--help"} it gets a count of 2
    // and the option at index 1.
    args.insert(args.begin(), "ampworks");
    std::ostringstream o, e;
    Outcome r;
    // Unlike the argv of main, this array has no null pointer after its last entry, so the parser
    // must go by the count alone.
    r.line = readCommandLine(int(args.size()), args.data(), out ? *out : o, e);
    r.out = o.str();
    r.err = e.str();
    return r;
}

// Splits at line feeds and drops them, so the size of a line counts its text only. A line feed at
// the very end gives no extra empty line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace

TEST(Options, WithoutOptionsTheFullScreenStarts) {
    struct Case {
        std::vector<const char*> args;
        bool ascii;
    };
    // Repeating --ascii changes nothing, and a -- with nothing after it is accepted.
    const Case cases[] = {
        {{}, false}, {{"--ascii"}, true}, {{"--ascii", "--ascii"}, true}, {{"--"}, false}, {{"--ascii", "--"}, true},
    };
    for (const Case& c : cases) {
        Outcome r = readArgs(c.args);
        EXPECT_TRUE(r.line.runFullScreen) << r.err;
        EXPECT_EQ(r.line.exitStatus, 0);
        EXPECT_EQ(r.line.options.ascii, c.ascii);
        EXPECT_EQ(r.out + r.err, "");
    }
}

TEST(Options, HelpNamesTheKeysTheSettingsFileAndCtrlP) {
    // The bundle -hV must give the help text although the version option follows in the same word.
    const std::vector<std::vector<const char*>> asks = {{"--help"}, {"-h"}, {"-hV"}, {"--ascii", "--help"}};
    for (const auto& args : asks) {
        // Serves only as the label of a failure: {"--ascii", "--help"} is reported as --help.
        const std::string flag = args.back();
        Outcome r = readArgs(args);
        EXPECT_FALSE(r.line.runFullScreen) << flag;
        EXPECT_EQ(r.line.exitStatus, 0) << flag;
        EXPECT_EQ(r.err, "") << flag;
        for (const char* needed :
             {"Usage: ampworks", "--version", "--ascii", "AMPWORKS_ASCII=1", "Esc", "Ctrl+End", "Ctrl+P",
              "ampworks-NNN.txt", "ampworks.ini", "current folder", "TERM", "Exit status"})
            EXPECT_NE(r.out.find(needed), std::string::npos) << flag << " lacks " << needed;
    }
    // Read on an 80-column terminal without wrapping.
    for (const std::string& line : lines(readArgs({"--help"}).out)) EXPECT_LE(line.size(), 79u) << line;
}

TEST(Options, VersionIsTheNameAndTheVersionOnOneLine) {
    for (const char* flag : {"--version", "-V"}) {
        Outcome r = readArgs({flag});
        EXPECT_FALSE(r.line.runFullScreen);
        EXPECT_EQ(r.line.exitStatus, 0);
        // The whole output has to match, so the closing line feed is required and a second line
        // would fail. "ampworks 1.2" and "ampworks 1.2.3" fit, a lone "ampworks 1" does not.
        EXPECT_TRUE(std::regex_match(r.out, std::regex("ampworks [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST(Options, AWrongOptionIsOneLineAndAHintOnStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        // The message without the program name before it and the hint line after it, which the
        // loop adds.
        const char* error;
    };
    // Names must be complete, so --asc is not taken for --ascii. An unknown option is reported
    // without its value, --foo=3 as --foo. After -- even --help is a plain word, and plain words
    // are refused.
    const Case cases[] = {
        {{"--foo"}, "no option --foo"},
        {{"-x"}, "no option -x"},
        {{"-Vx"}, "no option -x"},
        {{"--foo=3"}, "no option --foo"},
        {{"--help=1"}, "--help takes no value"},
        {{"--ascii=yes"}, "--ascii takes no value"},
        {{"--ascii="}, "--ascii takes no value"},
        {{"--asc"}, "no option --asc"},
        {{"help"}, "stray word 'help'"},
        {{"-"}, "stray word '-'"},
        {{""}, "stray word ''"},
        {{"--", "--help"}, "stray word '--help'"},
        {{"--ascii", "ampworks.ini"}, "stray word 'ampworks.ini'"},
        // A wrong option wins over help and version: nothing goes to standard output.
        {{"--help", "--foo"}, "no option --foo"},
        {{"--version", "extra"}, "stray word 'extra'"},
        // Control characters never reach the terminal as they are.
        {{"--\x1b[2J"}, "no option --?[2J"},
        {{"\x1b[2J"}, "stray word '?[2J'"},
        {{"--palette", "\x1b[2J"}, "--palette: ?[2J is not one of text, terminal"},
        {{"--palette"}, "--palette needs a value"},
        {{"--palette", "--ascii"},
         "--palette needs a value (--ascii is an option; a value that begins with -- is given as --palette=VALUE)"},
        {{"--settings", ""}, "--settings needs a file name"},
    };
    for (const Case& c : cases) {
        Outcome r = readArgs(c.args);
        EXPECT_FALSE(r.line.runFullScreen) << c.error;
        EXPECT_EQ(r.line.exitStatus, 2) << c.error;
        EXPECT_EQ(r.out, "") << c.error;
        // Compared in full, so any change to the wording or to the hint line has to be made here
        // too.
        EXPECT_EQ(r.err, std::string("ampworks: ") + c.error + "\nTry 'ampworks --help' for more information.\n");
    }
}

TEST(Options, AFailedWriteOfHelpOrVersionIsStatusOne) {
    // As with `ampworks --help > /dev/full`.
    for (const char* flag : {"--help", "--version"}) {
        std::ostringstream broken;
        // With this bit set every write to the stream fails, so the parser can notice the loss
        // only by looking at the stream's state.
        broken.setstate(std::ios::badbit);
        Outcome r = readArgs({flag}, &broken);
        EXPECT_FALSE(r.line.runFullScreen);
        EXPECT_EQ(r.line.exitStatus, 1) << flag;
        EXPECT_EQ(r.err, "ampworks: could not write to standard output\n");
    }
}

TEST(Options, AsciiFromTheEnvironment) {
    struct Case {
        const char* value;
        bool wanted;
    };
    // A null value stands for a variable that is not set. An empty value and "0" also leave ASCII
    // off.
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const Case& c : cases) EXPECT_EQ(asciiWanted(c.value), c.wanted) << (c.value ? c.value : "unset");
}

TEST(Options, NoMouseFromTheCommandLineOrTheEnvironment) {
    struct Case {
        std::vector<const char*> args;
        bool ascii, noMouse;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--no-mouse"}, false, true},
        {{"--ascii", "--no-mouse"}, true, true},
        {{"--no-mouse", "--no-mouse", "--"}, false, true},
    };
    for (const Case& c : cases) {
        Outcome r = readArgs(c.args);
        EXPECT_TRUE(r.line.runFullScreen) << r.err;
        EXPECT_EQ(r.line.options.ascii, c.ascii);
        EXPECT_EQ(r.line.options.noMouse, c.noMouse);
    }
    EXPECT_EQ(readArgs({"--no-mouse=1"}).line.exitStatus, 2);
    // The list takes its element type from the first pair, which is why only that one spells it
    // out.
    for (auto [value, wanted] : {std::pair<const char*, bool>{nullptr, false}, {"", false}, {"0", false}, {"1", true}})
        EXPECT_EQ(noMouseWanted(value), wanted) << (value ? value : "unset");
    const std::string help = readArgs({"--help"}).out;
    for (const char* needed : {"--no-mouse", "AMPWORKS_NO_MOUSE=1", "Shift+drag selects"})
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
}

// --palette takes "text" or "terminal"; without it AMPWORKS_PALETTE=terminal keeps the
// terminal's own colours.
TEST(Options, PaletteFromTheCommandLineOrTheEnvironment) {
    struct Case {
        std::vector<const char*> args;
        // A status of 0 also means that the full screen starts, so this one column settles both
        // checks.
        int status;
        std::string palette;
    };
    const Case cases[] = {
        {{}, 0, ""},
        {{"--palette", "terminal"}, 0, "terminal"},
        {{"--palette=text"}, 0, "text"},
        {{"--palette", "dos"}, 2, ""},
        {{"--palette"}, 2, ""},
    };
    for (const Case& c : cases) {
        Outcome r = readArgs(c.args);
        EXPECT_EQ(r.line.exitStatus, c.status) << r.err;
        EXPECT_EQ(r.line.runFullScreen, c.status == 0);
        if (c.status == 0) {
            EXPECT_EQ(r.line.options.palette, c.palette);
        } else {
            EXPECT_NE(r.err.find("--palette"), std::string::npos) << r.err;
        }
    }
    struct Wanted {
        const char* option;
        const char* environment;
        bool terminal;
    };
    // The option decides when it is given: "text" beats "terminal" in the environment, and the
    // reverse. An empty option leaves the choice to the environment, where only "terminal" among
    // these values turns it on.
    const Wanted wanted[] = {
        {"", nullptr, false},        {"", "terminal", true},      {"", "text", false},        {"", "", false},
        {"text", "terminal", false}, {"terminal", nullptr, true}, {"terminal", "text", true},
    };
    for (const Wanted& w : wanted)
        EXPECT_EQ(terminalPaletteWanted(w.option, w.environment), w.terminal)
            << w.option << " / " << (w.environment ? w.environment : "unset");
}

TEST(Options, SaysWhichStreamIsNotATerminal) {
    EXPECT_FALSE(notATerminalMessage(true, true).has_value());
    struct Case {
        bool in, out;
        const char* says;
    };
    const Case cases[] = {
        {false, true, "ampworks: standard input is not a terminal"},
        {true, false, "ampworks: standard output is not a terminal"},
        {false, false, "ampworks: standard input and output are not terminals"},
    };
    for (const Case& c : cases) {
        auto m = notATerminalMessage(c.in, c.out);
        // Stops the test here when there is no message, because the lines below dereference it.
        ASSERT_TRUE(m.has_value());
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning and leaves the rest of the wording free.
        EXPECT_EQ(m->rfind(c.says, 0), 0u) << *m;
        EXPECT_EQ(m->find('\n'), std::string::npos);
    }
}

TEST(Options, TheSettingsFileFromTheCommandLineOrTheEnvironment) {
    EXPECT_EQ(readArgs({"--settings", "/tmp/mine.ini"}).line.options.settings, "/tmp/mine.ini");
    // The value may follow an equals sign as well as stand in the next argument, and the option
    // after it is still read.
    EXPECT_EQ(readArgs({"--settings=kept.ini", "--ascii"}).line.options.settings, "kept.ini");
    EXPECT_EQ(readArgs({}).line.options.settings, "");
    struct Case {
        const char* option;
        const char* environment;
        const char* file;
    };
    // The option comes first, then the environment, then ampworks.ini in the current folder. An
    // empty string counts as not given in both places.
    const Case cases[] = {
        {"", nullptr, "ampworks.ini"},
        {"", "", "ampworks.ini"},
        {"", "/home/me/.ampworks.ini", "/home/me/.ampworks.ini"},
        {"here.ini", "/home/me/.ampworks.ini", "here.ini"},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsFile(c.option, c.environment), c.file) << c.option;
    const std::string help = readArgs({"--help"}).out;
    for (const char* needed : {"--settings FILE", "AMPWORKS_SETTINGS"})
        EXPECT_NE(help.find(needed), std::string::npos) << needed;
}
