// SPDX-License-Identifier: MIT
#include "console/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/cell_writer.h"
#include "console/cp437.h"
#include "console/terminal_files.h"
#include "console/key_decoder.h"
#include "console/terminal_colours.h"
#include "console/terminal_keys.h"
#include "console/terminal_signals.h"

// Last: its macros would clash with names in the headers above.
#include "console/curses.h"

namespace ampworks {

namespace sig = terminal_signals;

namespace {

// Set while curses owns the terminal, so exit() and std::terminate can still give it back.
bool cursesActive = false;
// Set while the terminal reports the mouse: curses knows nothing of it.
bool mouseReporting = false;

void leaveCurses() {
    if (cursesActive && !isendwin()) {
        if (mouseReporting) {
            const std::string_view off = mouseReportingOff;
            (void)!::write(STDOUT_FILENO, off.data(), off.size());
        }
        mouseReporting = false;
        curs_set(1);
        endwin();
    }
    cursesActive = false;
}

std::terminate_handler previousTerminate = nullptr;

void terminateLeavingCurses() {
    leaveCurses();
    if (previousTerminate) previousTerminate();
    std::abort();
}

bool codesetIsUtf8() {
    const char* cs = nl_langinfo(CODESET);
    return cs && (strcasecmp(cs, "UTF-8") == 0 || strcasecmp(cs, "utf8") == 0);
}

// Terminals today read UTF-8 even when the locale says C, so prefer a UTF-8 character type.
// Only the character type comes from the environment: numbers are read and printed with a
// decimal point whatever the user's language.
bool setUpLocale() {
    std::setlocale(LC_CTYPE, "");
    if (codesetIsUtf8()) return true;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) && codesetIsUtf8()) return true;
    std::setlocale(LC_CTYPE, "");
    return false;
}

// Without the padding delays ("$<5>") of old descriptions: no terminal today needs them.
std::string terminfoString(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* close = std::strchr(p, '>')) {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

TerminalCapabilities loadCapabilities(bool mouse) {
    TerminalCapabilities c;
    c.cup = terminfoString("cup");
    c.ech = terminfoString("ech");
    c.sgr0 = terminfoString("sgr0");
    c.setaf = terminfoString("setaf");
    c.setab = terminfoString("setab");
    c.setf = terminfoString("setf");
    c.setb = terminfoString("setb");
    c.bold = terminfoString("bold");
    c.blink = terminfoString("blink");
    c.rev = terminfoString("rev");
    c.smul = terminfoString("smul");
    c.civis = terminfoString("civis");
    c.cnorm = terminfoString("cnorm");
    c.cvvis = terminfoString("cvvis");
    c.clear = terminfoString("clear");
    c.bel = terminfoString("bel");
    c.op = terminfoString("op");
    c.smam = terminfoString("smam");
    c.rmam = terminfoString("rmam");
    c.rmkx = terminfoString("rmkx");
    c.rmcup = terminfoString("rmcup");
    c.cr = terminfoString("cr");
    c.cuf = terminfoString("cuf");
    c.cub = terminfoString("cub");
    c.cuu = terminfoString("cuu");
    c.cud = terminfoString("cud");
    // Not cud1, often a newline, which the terminal's output settings may turn into two.
    c.cuf1 = terminfoString("cuf1");
    c.cub1 = terminfoString("cub1");
    c.cuu1 = terminfoString("cuu1");
    c.hpa = terminfoString("hpa");
    c.vpa = terminfoString("vpa");
    c.csr = terminfoString("csr");
    c.ind = terminfoString("ind");
    c.ri = terminfoString("ri");
    c.bce = tigetflag("bce") > 0;
    c.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    const std::string ss = terminfoString("Ss");
    if (!ss.empty()) {
        auto shape = [&](int n) {
            const char* s = tiparm(ss.c_str(), n);
            return std::string(s ? s : "");
        };
        c.shapeUnderline = shape(4);
        c.shapeBlock = shape(2);
        c.shapeReset = terminfoString("Se");
        if (c.shapeReset.empty()) c.shapeReset = shape(0);
    }
    if (mouse) {
        c.mouseOn = mouseReportingOn;
        c.mouseOff = mouseReportingOff;
    }
    return c;
}

// What each code page 437 character is sent as.
std::array<char32_t, 256> glyphTable(bool utf8, bool ascii) {
    std::array<char32_t, 256> glyphs{};
    for (int c = 0; c < 256; ++c) {
        const auto code = std::uint8_t(c);
        char32_t g = utf8 && !ascii ? cp437ToUnicode(code) : char32_t(cp437ToAscii(code));
        // A glyph the locale thinks is wide or unprintable would shift the rest of the row.
        if (g >= 0x80 && ::wcwidth(wchar_t(g)) != 1) g = char32_t(cp437ToAscii(code));
        glyphs[size_t(c)] = g;
    }
    return glyphs;
}

}  // namespace

void raiseEndingSignal() {
    if (const int s = sig::ending(); s != 0) sig::dieBy(s);
}

// curses reads the terminal description, sets the terminal's modes, takes it over and gives
// it back, and reads the keys. The cells that changed are written by the cell writer, from
// the description's own sequences: curses ends every update by resetting the attributes
// (27 bytes after each key) and its write loop cannot be stopped by a signal.
struct TerminalConsole::State {
    SCREEN* term = nullptr;
    bool utf8 = true;
    bool ascii = false;
    bool modesSaved = false;  // the terminal's modes as found, for the signal handlers
    struct termios modes {};
    TerminalKeyCodes keyCodes;
    KeyDecoder decoder;
    CellWriter writer;

    // The latest screen the program asked for.
    Screen wanted;
    bool haveWanted = false;
    // Input ended or could not be read, with no signal to say why.
    bool lost = false;
    // A screen not drawn yet because keys were already waiting: drawn before the next wait.
    bool behind = false;

    bool inputWaiting() const;
    void layout();
    void flush();
    void repaint();
    void cursesUpdate();
    void onResize();
    void leave();
    void suspend();
};

// Keys typed ahead (a paste, a key held down): each would draw a frame only to be drawn over.
bool TerminalConsole::State::inputWaiting() const {
    if (decoder.pending()) return true;
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

void TerminalConsole::State::layout() {
    writer.resize(LINES, COLS);
    if (cursesActive && modesSaved) sig::arm(modes, writer.hasteBytes());
}

// One write per update. A signal that ends the program stops it at once, even while the
// terminal does not read: readKey then throws.
void TerminalConsole::State::flush() {
    // A terminal gone is told by the next read. The terminal may have been made non-blocking
    // behind our back (it is shared with another program): writeAll waits for it then.
    writeAll(STDOUT_FILENO, writer.take(), [] { return sig::ending() != 0; });
}

void TerminalConsole::State::repaint() {
    behind = false;
    writer.forget();
    if (writer.tooSmall())
        writer.showTooSmall();
    else if (haveWanted)
        writer.show(wanted);
    else
        writer.showBlank();
    flush();
}

// curses writes to the terminal itself only here (taking it over, after a resize, back
// from a suspend). Its write loop does not give up on a signal, so one then ends the
// program from the handler.
void TerminalConsole::State::cursesUpdate() {
    sig::setNoReturn(true);
    wnoutrefresh(stdscr);
    doupdate();
    sig::setNoReturn(false);
    if (sig::ending()) {
        sig::leaveInHaste();
        sig::dieBy(sig::ending());
    }
    writer.forget();
}

void TerminalConsole::State::onResize() {
    // curses has resized its own windows; its repaint of them must come before ours.
    cursesUpdate();
    layout();
    repaint();
}

// What the program writes before curses gives the terminal back.
void TerminalConsole::State::leave() {
    writer.leave();
    flush();
    writer.forget();
}

// Ctrl+Z: the terminal is given back while the program is stopped, as the shell expects;
// on return the screen is drawn again, exactly as it was.
void TerminalConsole::State::suspend() {
    sig::clearSuspendAsked();
    sig::setNoReturn(true);
    leave();
    endwin();
    sig::disarm();
    sig::putBackFlags();
    sig::setNoReturn(false);
    struct sigaction plain {
    }, mine{};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(SIGTSTP, &plain, &mine);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    // The whole job stops, as it does when the terminal sends the signal.
    kill(0, SIGTSTP);
    sigaction(SIGTSTP, &mine, nullptr);
    sig::clearSuspendAsked();
    // Told to end while stopped (kill %1 sends the signal and SIGCONT): the terminal is the
    // shell's again and was given back before the stop, so end without a byte to it.
    if (sig::ending()) sig::dieBy(sig::ending());
    sig::readBlocking();
    cursesUpdate();  // curses takes the terminal back: its modes, keypad, alternate screen
    layout();
    writer.enter();
    repaint();
}

TerminalConsole::TerminalConsole(TerminalOptions options)
    : state_(std::make_unique<State>()), files_{.settingsFile = options.settingsFile, .saveDir = options.saveDir} {
    State& s = *state_;
    s.ascii = options.ascii;
    s.utf8 = setUpLocale();
    s.modesSaved = tcgetattr(STDOUT_FILENO, &s.modes) == 0;
    sig::install();
    sig::readBlocking();
    // The size comes from the terminal itself: LINES and COLUMNS left in the environment
    // by a shell would otherwise override it.
    use_env(TRUE);
    use_tioctl(TRUE);
    const char* termName = std::getenv("TERM");
    const std::string named = std::string("TERM=") + (termName ? termName : "");
    s.term = newterm(nullptr, stdout, stdin);
    if (s.term == nullptr) {
        sig::putBackFlags();
        sig::restore();
        throw std::runtime_error("cannot drive the terminal (" + named + ")");
    }
    set_term(s.term);
    if (terminfoString("cup").empty()) {
        // A terminal that cannot move the cursor (TERM=dumb) would have us run blind.
        delscreen(s.term);
        s.term = nullptr;
        if (s.modesSaved) tcsetattr(STDOUT_FILENO, TCSANOW, &s.modes);
        sig::putBackFlags();
        sig::restore();
        throw std::runtime_error("cannot drive the terminal (" + named + "): it cannot move the cursor");
    }
    cursesActive = true;
    static bool hooksInstalled = false;
    if (!hooksInstalled) {
        std::atexit(leaveCurses);
        previousTerminate = std::set_terminate(terminateLeavingCurses);
        hooksInstalled = true;
    }
    set_escdelay(25);
    raw();  // under cbreak() Ctrl+S, Ctrl+C and Ctrl+Z never reach us
    noecho();
    nonl();  // else Enter arrives as 10
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);
    const bool hasColours = has_colors();
    if (hasColours) start_color();
    const ColourDepth depth = chooseColourDepth(hasColours, COLORS, COLOR_PAIRS);
    s.writer = CellWriter(loadCapabilities(options.mouse), depth, glyphTable(s.utf8, s.ascii),
                          choosePalette(depth, COLORS, std::getenv("COLORTERM"), options.terminalPalette));
    s.keyCodes = teachTerminalKeys();
    // The mouse reports are read by the key decoder: curses, which knows one of their forms
    // from the description (kmous), would take them as a key code of its own.
    keyok(KEY_MOUSE, FALSE);
    s.layout();
    s.cursesUpdate();  // curses takes over: alternate screen, keypad, a cleared screen
    s.layout();
    s.writer.enter();
    mouseReporting = options.mouse;
    s.repaint();
}

TerminalConsole::~TerminalConsole() {
    State& s = *state_;
    if (cursesActive) {
        // From here on a signal ends the program from its handler: leaving must not wait
        // on a terminal that does not read.
        sig::setNoReturn(true);
        if (sig::ending() || !sig::ownTerminal()) {
            // The terminal may not be reading at all, and curses would wait for it to take
            // every byte. Give it back the way the signal handlers do (not at all where the
            // shell has it).
            sig::leaveInHaste();
        } else {
            s.leave();
            endwin();
        }
        sig::setNoReturn(false);
        cursesActive = false;
    }
    sig::disarm();
    sig::putBackFlags();
    if (s.term) delscreen(s.term);
    sig::restore();
}

void TerminalConsole::present(const Screen& screen) {
    State& s = *state_;
    s.wanted = screen;
    s.haveWanted = true;
    if (s.writer.tooSmall() || sig::ending()) return;
    if (s.inputWaiting()) {
        s.behind = true;
        return;
    }
    s.behind = false;
    s.writer.show(screen);
    s.flush();
}

Key TerminalConsole::readKey() {
    State& s = *state_;
    // curses keeps a read cut short by a signal as an error to hand out later: one error with
    // nothing said is that; end of input gives them again and again.
    int silentErrors = 0;
    for (;;) {
        if (auto key = s.decoder.next()) {
            // Ctrl+C and Ctrl+Z do what they do in any terminal program; no screen sees them.
            if (*key == ordinaryKey(3)) {
                sig::setEnding(SIGINT);
                throw InputClosed{};
            }
            if (*key == ordinaryKey(26)) {
                s.suspend();
                continue;
            }
            if (s.writer.tooSmall()) continue;
            if (key->isPointer() && !s.writer.screenCell(key->point.row, key->point.col)) continue;
            return *key;
        }
        if (sig::ending()) throw InputClosed{};
        if (sig::suspendAsked()) {
            s.suspend();
            continue;
        }
        const int wait = s.decoder.pauseAfterMs();
        if (wait < 0 && s.behind && !s.writer.tooSmall() && !s.inputWaiting()) {
            s.behind = false;
            s.writer.show(s.wanted);
            s.flush();
        }
        wtimeout(stdscr, wait);
        errno = 0;
        const int c = wgetch(stdscr);
        if (c == ERR) {
            if (sig::ending()) throw InputClosed{};
            if (wait >= 0)
                s.decoder.pause();
            else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // Made non-blocking behind our back: wait for input as a blocking read would.
                struct pollfd p = {STDIN_FILENO, POLLIN, 0};
                poll(&p, 1, -1);
            } else if (errno == 0 && ++silentErrors < 2)
                continue;
            else if (errno != EINTR) {
                s.lost = true;  // end of input, or the terminal is gone
                throw InputClosed{};
            }
            continue;
        }
        silentErrors = 0;
        if (c == KEY_RESIZE)
            s.onResize();
        else if (c >= KEY_MIN)
            s.decoder.key(s.keyCodes.keyOf(c));
        else
            s.decoder.byte(std::uint8_t(c));
    }
}

bool TerminalConsole::asciiGlyphs() const { return state_->ascii || !state_->utf8; }

bool TerminalConsole::terminalLost() const { return state_->lost && sig::ending() == 0; }

void TerminalConsole::beep() {
    State& s = *state_;
    s.writer.bell();
    s.flush();
}

void TerminalConsole::tone(int, int) { beep(); }

}  // namespace ampworks
