// SPDX-License-Identifier: MIT
#include "shell/options.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string_view>
#include <vector>

#include "shell/settings.h"

#ifndef AMPWORKS_VERSION
// Used when the build does not define the macro. The value is appended to a std::string for
// --version, so a definition from the build must be a quoted string.
#define AMPWORKS_VERSION "unknown"
#endif

namespace ampworks {

namespace {

// Turns the command line and a few environment values into a decision: start the full screen with
// certain options, or leave with an exit status. readCommandLine() first checks the raw words for
// "--flag=value", then lets CLI11 parse them, then reports what CLI11 left over, and only then
// answers help or version. Each early return leaves runFullScreen false. The small functions at
// the end take the environment values and terminal tests as arguments, so nothing here reads the
// environment or the terminal itself.
constexpr const char* programName = "ampworks";

constexpr const char* description =
    "ampworks - an electrical calculator for building wiring: conduit fill, wire and\n"
    "pipe for a load, voltage drop, motor branch circuits, box fill, pull boxes,\n"
    "cost to operate, luminaires for a room, and the reference tables of the trade,\n"
    "on a full 80x25 terminal screen.\n"
    "Without options it starts the full screen, which needs a terminal of 80x25\n"
    "(80x24 works) on standard input and standard output.\n";

// The keys, the settings file and the environment, after the options.
std::string helpFooter() {
    // The one '@' below stands for the settings file name and is filled in at the return. Another
    // '@' placed earlier in the text would be replaced instead of it.
    std::string text =
        "Keys:\n"
        "  Menu bar   Left/Right: title; Down or Enter: open it; Up/Down: item;\n"
        "             Enter or the highlighted letter: choose; Esc: close\n"
        "  Forms      type into the highlighted box; Enter or Down: next field;\n"
        "             Up: previous field; Left, Right, Home, End, Backspace, Del;\n"
        "             Ctrl+End: delete to the end; Insert: insert or overwrite;\n"
        "             Esc: leave the screen\n"
        "  Tables     any key returns, or as the bottom line says (PgUp/PgDn)\n"
        "  Mouse      click a title, an item, a box or a list entry to go there,\n"
        "             a key named on the bottom line to press it; the wheel scrolls\n"
        "             lists and turns pages; Shift+drag selects text while the mouse\n"
        "             is on (--no-mouse leaves the mouse to the terminal)\n"
        "  Ctrl+P     on any screen: save the screen as UTF-8 text to ampworks-NNN.txt\n"
        "             in the current folder (one beep when saved, two when it could not)\n"
        "  Ctrl+Z     suspend (fg gives the screen back); Ctrl+C ends the program\n"
        "  Quit       Quit > Quit Ampworks ends the program\n"
        "\n"
        "Without the full screen:\n"
        "  ampworks calc NAME [options]   a calculator's figures for the inputs given\n"
        "             as options, --json for an object, --csv FILE for many cases;\n"
        "             `ampworks calc --help` lists the calculators and\n"
        "             `ampworks calc NAME --help` the options of one\n"
        "\n"
        "Settings file:\n"
        "  The colours chosen under Setup are kept in @ in the current\n"
        "  folder: one line of nine numbers (7,1,0,7,4,8,15,0,12 for Color Display).\n"
        "  A missing or unreadable file means the monochrome colours; a failed save\n"
        "  keeps the colours for this run and beeps once.\n"
        "\n"
        "Environment:\n"
        "  AMPWORKS_ASCII=1         the same as --ascii\n"
        "  AMPWORKS_NO_MOUSE=1      the same as --no-mouse\n"
        "  AMPWORKS_PALETTE=terminal\n"
        "                           the same as --palette terminal\n"
        "  COLORTERM=truecolor      the text-mode colours exactly, in direct colour\n"
        "  TERM                     the terminal type (from the terminfo database)\n"
        "  LANG, LC_ALL, LC_CTYPE   the character set; UTF-8 shows the box glyphs\n"
        "\n"
        "Exit status: 0 after Quit, 1 when the full screen cannot run (no terminal,\n"
        "an unknown TERM), 2 for a wrong option, 128+N when ended by signal N.\n"
        "See ampworks(1).";
    // With no '@' in the text, find() gives npos and replace() throws std::out_of_range, so the
    // mark has to stay.
    return text.replace(text.find('@'), 1, settingsFileName);
}

// CLI11 takes "--flag=value" for flags; none of ours takes a value.
std::optional<std::string> valueGivenToFlag(const CLI::App& app, std::string_view arg) {
    // The shortest word of interest has something after the two dashes. Short options and plain
    // words are left to the parser.
    if (arg.size() < 3 || arg.substr(0, 2) != "--") return std::nullopt;
    size_t eq = arg.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string name(arg.substr(0, eq));
    // The name keeps its dashes: "--ascii=1" is looked up as "--ascii". The lookup gives null for
    // an unknown name instead of throwing.
    const CLI::Option* opt = app.get_option_no_throw(name);
    if (opt == nullptr) return "unknown option '" + name + "'";
    // A flag expects no values, so "--ascii=1" is refused here, while "--palette=text" passes and
    // has its value checked during the parse.
    if (opt->get_expected_max() == 0) return "option '" + name + "' takes no value";
    return std::nullopt;
}

int wrongOption(std::ostream& err, const std::string& what) {
    err << programName << ": " << what << "\n"
        << "Try '" << programName << " --help' for more information.\n";
    err.flush();
    return 2;
}

// Returns the exit status. The flush comes before the test because a full disk or a closed pipe
// may show only when the buffered text is really written.
int writeOut(std::ostream& out, std::ostream& err, const std::string& text) {
    out << text;
    out.flush();
    if (out) return 0;
    err << programName << ": could not write to standard output\n";
    return 1;
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
    CLI::App app{description, programName};
    app.set_help_flag();  // ours below: the text is written here, not by CLI11
    app.allow_extras();   // so a stray word is reported in our words
    app.get_formatter()->column_width(18);
    app.footer(helpFooter());

    // CLI11 keeps references to these variables and to the fields of result, and fills them during
    // parse(), so they must live until it is done.
    bool help = false, version = false;
    CommandLine result;
    // This name is free only because the built-in help flag was removed above; adding it twice
    // would make CLI11 throw.
    app.add_flag("-h,--help", help, "print this help and exit");
    app.add_flag("-V,--version", version, "print the name and version and exit");
    app.add_flag("--ascii", result.options.ascii, "boxes and arrows in ASCII, for a terminal without UTF-8");
    app.add_flag("--no-mouse", result.options.noMouse, "no pointing: the mouse selects text as the terminal does");
    // The value stays empty when the option is not given, which lets terminalPaletteWanted() turn
    // to the environment. Any word outside the set fails the parse and ends with status 2. The
    // check's own description is blanked so that the help shows just "text|terminal".
    app.add_option("--palette", result.options.palette,
                   "text: the text-mode colours, with 256 or direct colours (the\n"
                   "default); terminal: the terminal's own sixteen")
        ->check(CLI::IsMember({"text", "terminal"}).description(""))
        ->type_name("text|terminal");

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    for (const std::string& arg : args) {
        // Words after the separator are not options, so "-- --ascii=1" must not be reported as a
        // flag with a value.
        if (arg == "--") break;
        if (auto wrong = valueGivenToFlag(app, arg)) {
            result.exitStatus = wrongOption(err, *wrong);
            return result;
        }
    }

    // CLI11 wants the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // Runs before help is looked at, so a wrong --palette value next to --help gives the error and
    // not the help text.
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        result.exitStatus = wrongOption(err, e.what());
        return result;
    }

    // What CLI11 did not take, in order; words after "--" are arguments, never options.
    bool afterSeparator = false;
    // The first word found here ends the run, even if --help was also given. Only the first "--"
    // is a separator; a second one is reported as an unexpected argument.
    for (const std::string& word : app.remaining()) {
        if (word == "--" && !afterSeparator) {
            afterSeparator = true;
            continue;
        }
        // A lone "-" counts as an argument. "-x" is called an unknown option, but after "--" the
        // same word is called an unexpected argument.
        const bool option = !afterSeparator && word.size() > 1 && word[0] == '-';
        result.exitStatus = wrongOption(err, (option ? "unknown option '" : "unexpected argument '") + word + "'");
        return result;
    }

    // Help is tested first, so it wins when both flags are given.
    if (help) {
        result.exitStatus = writeOut(out, err, app.help());
        return result;
    }
    if (version) {
        result.exitStatus = writeOut(out, err, std::string(programName) + " " + AMPWORKS_VERSION + "\n");
        return result;
    }
    result.runFullScreen = true;
    return result;
}

bool asciiWanted(const char* environmentValue) {
    // The null test must come first, since a string_view cannot be made from a null pointer. Words
    // such as "no" or "00" count as a yes.
    return environmentValue != nullptr && *environmentValue != '\0' && std::string_view(environmentValue) != "0";
}

bool noMouseWanted(const char* environmentValue) { return asciiWanted(environmentValue); }
bool terminalPaletteWanted(const std::string& option, const char* environmentValue) {
    // An option given on the command line decides alone: --palette text gives false even when the
    // environment says "terminal".
    if (!option.empty()) return option == "terminal";
    return environmentValue != nullptr && std::string_view(environmentValue) == "terminal";
}

std::optional<std::string> notATerminalMessage(bool inputIsTerminal, bool outputIsTerminal) {
    if (inputIsTerminal && outputIsTerminal) return std::nullopt;
    // The case of both is tested first; after it, a failed input test means that input alone is at
    // fault.
    const char* which = !inputIsTerminal && !outputIsTerminal ? "standard input and output are not terminals"
                        : !inputIsTerminal                    ? "standard input is not a terminal"
                                                              : "standard output is not a terminal";
    return std::string(programName) + ": " + which + " (the full screen needs one; see --help)";
}

}  // namespace ampworks
