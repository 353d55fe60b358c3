// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace ampworks {

// What the command line asks of the full screen.
struct StartOptions {
    bool ascii = false;    // boxes and arrows in ASCII, for terminals that cannot show UTF-8
    bool noMouse = false;  // the mouse left to the terminal's own selection
    // --palette: "terminal" (the terminal's own sixteen colours) or "text" (the text-mode
    // palette where the terminal can show it, the default); empty when not given.
    std::string palette;
    std::string settings;  // --settings FILE: the settings file; empty when not given
};

// The outcome of reading the command line: either start the full screen with these options,
// or leave at once with this exit status (after --help, --version or a wrong option).
struct CommandLine {
    bool runFullScreen = false;
    int exitStatus = 0;
    StartOptions options;
};

// Reads argv[1..argc-1]. Help and version go to out; a wrong option is one line and a usage
// hint on err, status 2. A failed write of the help or version text is status 1. Touches
// nothing but the two streams, so it is safe before, and without, a terminal.
CommandLine readCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

// AMPWORKS_ASCII asks for ASCII boxes when set to anything but empty or "0".
bool asciiWanted(const char* environmentValue);
// AMPWORKS_NO_MOUSE leaves the mouse to the terminal, set the same way.
bool noMouseWanted(const char* environmentValue);

// Whether to keep the terminal's own sixteen colours: --palette terminal, or without
// --palette, AMPWORKS_PALETTE=terminal.
bool terminalPaletteWanted(const std::string& option, const char* environmentValue);

// The settings file: --settings FILE, or without it AMPWORKS_SETTINGS when set to a name, or
// the one in the current folder.
std::filesystem::path settingsFile(const std::string& option, const char* environmentValue);

// The line to give when the full screen cannot start because standard input or output is
// not a terminal; nothing when both are.
std::optional<std::string> notATerminalMessage(bool inputIsTerminal, bool outputIsTerminal);

}  // namespace ampworks
