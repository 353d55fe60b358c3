// SPDX-License-Identifier: MIT
#include "shell/options.h"

#include <ostream>
#include <string_view>
#include <vector>

#include "cli/program_options.h"
#include "cli/text.h"
#include "shell/settings.h"
#include "shell/shell.h"

#ifndef AMPWORKS_VERSION
// A build can define this itself, but as a quoted string, since it is appended to a std::string.
// Without it, --version prints "ampworks unknown".
#define AMPWORKS_VERSION "unknown"
#endif

namespace ampworks {

namespace {

// Turns the command line into a CommandLine that tells main either to start the full screen or to
// stop with an exit status. Help, the version and complaints are written here, to the streams the
// caller passes in. The remaining functions settle what an option and its environment variable say
// together, and word the refusal when a stream is not a terminal. They take the environment's
// values as arguments and do not read it themselves. main calls readCommandLine first, so that
// help and version work without a terminal.
constexpr const char* programName = "ampworks";
// The column where help texts begin. An option's head must leave two blanks before it, so heads of
// up to 16 characters share the line with their text.
constexpr std::size_t helpIndent = 18;

constexpr const char* description =
    "ampworks - an electrical calculator for building wiring: conduit fill, wire and\n"
    "pipe for a load, voltage drop, motor branch circuits, box fill, pull boxes,\n"
    "cost to operate, luminaires for a room, and the reference tables of the trade,\n"
    "on a full 80x25 terminal screen.\n"
    "Without options it starts the full screen, which needs a terminal of 80x25\n"
    "(80x24 works) on standard input and standard output.\n";

// The keys, the settings file and the environment, after the options.
std::string helpFooter() {
    std::string text =
        "Keys:\n"
        "  Menu bar   Left/Right: title; Down or Enter: open it; Up/Down: item;\n"
        "             Enter or the highlighted letter: choose; Esc: close\n"
        "  Forms      type into the highlighted box; Enter or Down: next field;\n"
        "             Up: previous field; Left, Right, Home, End, Backspace, Del;\n"
        "             Ctrl+End: delete to the end; Insert: insert or overwrite;\n"
        "             Esc: leave the screen\n"
        "  F1         on a calculator: how its figures were found, step by step\n"
        "             (arrows, PgUp/PgDn, Home/End: scroll; Ctrl+P: save; else: back)\n"
        "  Tables     any key returns, or as the bottom line says (PgUp/PgDn)\n"
        "  Mouse      click a title, an item, a box or a list entry to go there,\n"
        "             a key a hint line names to press it; the wheel scrolls\n"
        "             lists and turns pages; Shift+drag selects text while the mouse\n"
        "             is on (--no-mouse leaves the mouse to the terminal)\n"
        "  Ctrl+P     on any screen: save the screen as UTF-8 text to ampworks-NNN.txt\n"
        "             in the current folder (one beep when saved, two when it could not)\n"
        "  Ctrl+Z     suspend (fg gives the screen back); Ctrl+C ends the program\n"
        "  Quit       # ends the program\n"
        "\n"
        "Without the full screen:\n"
        "  ampworks calc NAME [options]   a calculator's figures for the inputs given\n"
        "             as options, --json for an object, --explain for the working,\n"
        "             --csv FILE for many cases;\n"
        "             `ampworks calc --help` lists the calculators and\n"
        "             `ampworks calc NAME --help` the options of one\n"
        "\n"
        "Settings file:\n"
        "  The colours chosen under Setup are kept in @ in the current\n"
        "  folder, or in the file --settings FILE (or AMPWORKS_SETTINGS) names: one\n"
        "  line of nine numbers (7,1,0,7,4,8,15,0,12 for Color Display).\n"
        "  A missing or unreadable file means the monochrome colours; a failed save\n"
        "  keeps the colours for this run and beeps once.\n"
        "\n"
        "Environment:\n"
        "  AMPWORKS_ASCII=1         the same as --ascii\n"
        "  AMPWORKS_NO_MOUSE=1      the same as --no-mouse\n"
        "  AMPWORKS_PALETTE=terminal\n"
        "                           the same as --palette terminal\n"
        "  AMPWORKS_SETTINGS=FILE   the same as --settings FILE\n"
        "  COLORTERM=truecolor      the text-mode colours exactly, in direct colour\n"
        "  TERM                     the terminal type (from the terminfo database)\n"
        "  LANG, LC_ALL, LC_CTYPE   the character set; UTF-8 shows the box glyphs\n"
        "\n"
        "Exit status: 0 after Quit, 1 when the full screen cannot run (no terminal,\n"
        "an unknown TERM), 2 for a wrong option, 128+N when ended by signal N.\n"
        "See ampworks(1).";
    // '#' and '@' are placeholders, and find takes the first of each. Another '#' or '@' earlier
    // in the text would be replaced in its stead, and a missing one makes replace throw
    // std::out_of_range. The '@' is looked up after the quit path has gone in, so that path must
    // not contain one.
    text.replace(text.find('#'), 1, quitPath());
    return text.replace(text.find('@'), 1, settingsFileName);
}

// Returns the status the help text promises for a wrong option, ready to be stored in exitStatus.
// The message goes out as given, so the caller makes user input printable first, as the stray-word
// case does.
int wrongOption(std::ostream& err, const std::string& what) {
    err << programName << ": " << what << "\n"
        << "Try '" << programName << " --help' for more information.\n";
    err.flush();
    return 2;
}

int writeOut(std::ostream& out, std::ostream& err, const std::string& text) {
    out << text;
    // Output may sit in a buffer, so a failure such as a full disk can show only at the flush;
    // testing the stream earlier would miss it.
    out.flush();
    if (out) return 0;
    err << programName << ": could not write to standard output\n";
    return 1;
}

std::string helpText() {
    std::string text = std::string(description) + "\nUsage: ampworks [OPTIONS]\n\nOptions:\n";
    for (const cli::OptionDef& o : cli::programOptions()) {
        // The letter, if there is one, is joined to the name without a blank: letter x and name
        // abc give "  -x,--abc". The value's name follows after one blank.
        std::string head = "  " + (o.letter ? std::string("-") + o.letter + "," : std::string()) + "--" +
                           std::string(o.name) + (o.takesValue() ? " " + std::string(o.value) : "");
        // A head of 17 characters or more gets a line of its own. Clearing it makes the resize
        // below yield 18 blanks, so the help text still starts in its column.
        if (head.size() + 2 > helpIndent) {
            text += head + "\n";
            head.clear();
        }
        head.resize(helpIndent, ' ');
        text += cli::wrapped(head, std::string(o.help), helpIndent);
    }
    return text + "\n" + helpFooter() + "\n";
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
    using cli::ProgramOption;
    std::vector<std::string> words;
    // Starts at 1 to skip the program's name. A null entry becomes an empty word, because a
    // std::string cannot be built from a null pointer.
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i] ? argv[i] : "");
    CommandLine result;
    const cli::Arguments arguments = cli::readArguments(words, cli::programOptions());
    // A reading error wins over everything else, even a --help on the same line.
    if (arguments.wrong) {
        result.exitStatus = wrongOption(err, *arguments.wrong);
        return result;
    }
    // Only noted in the loop and acted on after it, so every word is checked first: "--help foo"
    // reports the stray word and ends with 2 instead of printing help.
    bool help = false, version = false;
    for (const cli::Argument& a : arguments.read) {
        if (!a.option) {
            result.exitStatus = wrongOption(err, "stray word '" + cli::printable(a.value) + "'");
            return result;
        }
        switch (ProgramOption(*a.option)) {
        case ProgramOption::help: help = true; break;
        case ProgramOption::version: version = true; break;
        case ProgramOption::ascii: result.options.ascii = true; break;
        case ProgramOption::noMouse: result.options.noMouse = true; break;
        // A repeated option overwrites the earlier value, so the last one counts; the same holds
        // for --settings.
        case ProgramOption::palette: result.options.palette = a.value; break;
        case ProgramOption::settings:
            // settingsFile takes an empty string to mean that the option was not given, so an
            // empty name would silently fall through to the environment or the default.
            if (a.value.empty()) {
                result.exitStatus = wrongOption(err, "--settings needs a file name");
                return result;
            }
            result.options.settings = a.value;
            break;
        }
    }
    // Tested before version, so help is what appears when both are given.
    if (help) {
        result.exitStatus = writeOut(out, err, helpText());
        return result;
    }
    if (version) {
        result.exitStatus = writeOut(out, err, std::string(programName) + " " + AMPWORKS_VERSION + "\n");
        return result;
    }
    // Reached only when no word was wrong and neither help nor version was asked for.
    result.runFullScreen = true;
    return result;
}

// Unset, empty and exactly "0" mean no; anything else means yes, including "no" and "00".
bool asciiWanted(const char* environmentValue) {
    return environmentValue != nullptr && *environmentValue != '\0' && std::string_view(environmentValue) != "0";
}

bool noMouseWanted(const char* environmentValue) { return asciiWanted(environmentValue); }
// The option beats the environment, which beats the default name. An empty variable counts as
// unset. The default is a bare file name and so resolves against the current folder.
std::filesystem::path settingsFile(const std::string& option, const char* environmentValue) {
    if (!option.empty()) return option;
    if (environmentValue != nullptr && *environmentValue != '\0') return environmentValue;
    return settingsFileName;
}

// A given option decides alone: any value but "terminal" gives false even when the environment
// says "terminal". The match is exact, so "Terminal" does not count, and the null test must come
// before the string_view is built.
bool terminalPaletteWanted(const std::string& option, const char* environmentValue) {
    if (!option.empty()) return option == "terminal";
    return environmentValue != nullptr && std::string_view(environmentValue) == "terminal";
}

std::optional<std::string> notATerminalMessage(bool inputIsTerminal, bool outputIsTerminal) {
    if (inputIsTerminal && outputIsTerminal) return std::nullopt;
    // The case of both is tested first, so the later branches mean exactly one stream fails. With
    // piped input and a terminal for output, the text reads "standard input is not a terminal".
    const char* which = !inputIsTerminal && !outputIsTerminal ? "standard input and output are not terminals"
                        : !inputIsTerminal                    ? "standard input is not a terminal"
                                                              : "standard output is not a terminal";
    return std::string(programName) + ": " + which + " (the full screen needs one; see --help)";
}

}  // namespace ampworks
