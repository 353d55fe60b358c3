// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <memory>

#include "console/console.h"
#include "console/terminal_files.h"

namespace ampworks {

struct TerminalOptions {
    // Draw boxes, arrows and the other code page 437 glyphs with plain ASCII stand-ins
    // (+ - | ^ v o), for terminals that cannot show UTF-8 (--ascii, AMPWORKS_ASCII=1).
    bool ascii = false;
    // Report the mouse's presses and wheel as pointer keys (off with --no-mouse or
    // AMPWORKS_NO_MOUSE=1, which leave the mouse to the terminal's own selection).
    bool mouse = true;
    // Keep the terminal's own sixteen colours rather than the text-mode palette drawn with
    // 256 or direct colours (--palette terminal, AMPWORKS_PALETTE=terminal).
    bool terminalPalette = false;
    // The settings file (none: no settings are read or kept) and the folder Ctrl+P saves
    // screens to.
    std::filesystem::path settingsFile;
    std::filesystem::path saveDir = ".";
};

// The real terminal through ncursesw, which reads the terminal description and the keys;
// the changed cells are written with the description's sequences. Construction takes over
// the terminal; destruction (and every way out of the program) gives it back as it was.
//
// Signals: SIGTERM, SIGHUP, SIGINT and every other whose default is to end the process
// (SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,
// SIGPWR, SIGSTKFLT, SIGRTMIN to SIGRTMAX) make readKey or present throw InputClosed, even
// while the terminal does not read what is written; Ctrl+C does the same as SIGINT. After
// the console is gone, raiseEndingSignal() ends the process by that signal. A crash
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) gives the terminal back before
// the process dies. A signal ignored when the console is made stays ignored; the SIGXFSZ a
// write over the file-size limit brings is not an end (the write fails with EFBIG). Ctrl+Z
// and SIGTSTP suspend the program with the terminal given back, and the screen is drawn
// again on return; told to end while suspended, the process ends at once without touching
// the terminal, and nothing is written to a terminal the shell has taken back.
// A terminal left non-blocking is read blocking, and its flags are put back at the end.
class TerminalConsole : public Console {
public:
    // Throws std::runtime_error when the terminal cannot be driven (unknown TERM, or one
    // that cannot move the cursor, such as TERM=dumb).
    explicit TerminalConsole(TerminalOptions options = {});
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void present(const Screen& screen) override;
    Key readKey() override;
    void beep() override;
    void tone(int hz, int ms) override;
    bool saveText(const std::string& text) override { return files_.saveText(text).has_value(); }
    std::optional<std::string> loadSettings(std::size_t limit) override { return files_.loadSettings(limit); }
    bool keepSettings(const std::string& text) override { return files_.keepSettings(text); }
    // Whether the glyphs go out as their ASCII stand-ins: asked for, or no UTF-8 locale.
    bool asciiGlyphs() const;
    // After InputClosed: whether it came from the terminal (end of input, a read error, a
    // hang-up without SIGHUP) rather than from a signal or Ctrl+C.
    bool terminalLost() const;

    struct State;

private:
    std::unique_ptr<State> state_;
    FileStore files_;
};

// If a signal (or Ctrl+C) ended the last console, ends the process by that signal with its
// default action, so the parent sees how the program ended. Call it once the console is
// gone; it returns when no signal came.
void raiseEndingSignal();

}  // namespace ampworks
