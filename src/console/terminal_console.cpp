#include "console/terminal_console.h"

#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "console/terminal_colours.h"

// Last, and without the function-like macros, which would clash with names like clear().
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace ampworks {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void onStopSignal(int) { stopRequested = 1; }

constexpr std::array<int, 3> stopSignals = {SIGTERM, SIGHUP, SIGINT};

// Code for Ctrl+End where the terminal description has none; outside the range curses
// hands out to named keys.
constexpr int privateCtrlEnd = 0x3000;

// Set while curses owns the terminal, so exit() and std::terminate can still give it back.
bool cursesActive = false;

void leaveCurses() {
    if (cursesActive && !isendwin()) {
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

void writeAll(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

std::string terminfoString(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

}  // namespace

std::vector<std::string> tooSmallMessage(int cols, int rows) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    auto wrap = [cols](const std::vector<std::string>& sentences) {
        std::vector<std::string> out;
        for (const std::string& sentence : sentences) {
            std::string line;
            size_t at = 0;
            while (at < sentence.size()) {
                size_t end = sentence.find(' ', at);
                if (end == std::string::npos) end = sentence.size();
                std::string word = sentence.substr(at, end - at).substr(0, size_t(cols));
                at = end + 1;
                if (!line.empty() && int(line.size() + 1 + word.size()) > cols) {
                    out.push_back(line);
                    line.clear();
                }
                line += (line.empty() ? "" : " ") + word;
            }
            out.push_back(line);
        }
        return out;
    };
    const std::string found = std::to_string(cols) + "x" + std::to_string(rows);
    // The longest wording that fits; the sizes needed and found matter most.
    const std::vector<std::vector<std::string>> wordings = {
        {"Ampworks needs a terminal of 80x25 (80x24 at least).", "This one is " + found + ".",
         "Please enlarge the window."},
        {"Ampworks needs a terminal of 80x25 (80x24 at least).", "This one is " + found + "."},
        {"Needs 80x25,", "has " + found + "."},
    };
    std::vector<std::string> lines;
    for (const auto& wording : wordings) {
        lines = wrap(wording);
        if (int(lines.size()) <= rows) return lines;
    }
    lines.resize(size_t(rows));
    return lines;
}

struct TerminalConsole::State {
    SCREEN* term = nullptr;
    std::array<struct sigaction, stopSignals.size()> savedActions{};
    bool utf8 = true;
    ColourDepth depth = ColourDepth::none;
    int ctrlEndCode = privateCtrlEnd;
    std::array<wchar_t, 256> glyphs{};

    // The latest screen the program asked for, and what stdscr holds of it.
    Screen wanted;
    bool haveWanted = false;
    Screen shown;
    bool haveShown = false;

    // Where the 80x25 screen sits on the terminal.
    int top = 0, left = 0, rows = screenRows;
    bool tooSmall = false;

    int cursorMode = -1;  // as last given to curs_set
    std::string shapeUnderline, shapeBlock, shapeReset;
    bool shapeSent = false;
    CursorShape shapeShown = CursorShape::underline;

    void installSignals();
    void restoreSignals();
    void buildGlyphs();
    void setUpColours();
    void teachKeys();
    void layout();
    void drawCell(int row, int col, const Cell& cell);
    void draw(const Screen& screen);
    void setCursorMode(int mode);
    void placeCursor(const Screen& screen);
    void showTooSmall();
    void onResize();
    bool swallowUnknownSequence();
};

void TerminalConsole::State::installSignals() {
    stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the blocked read must return at once
    for (size_t i = 0; i < stopSignals.size(); ++i) sigaction(stopSignals[i], &action, &savedActions[i]);
}

void TerminalConsole::State::restoreSignals() {
    for (size_t i = 0; i < stopSignals.size(); ++i) sigaction(stopSignals[i], &savedActions[i], nullptr);
}

void TerminalConsole::State::buildGlyphs() {
    for (int c = 0; c < 256; ++c) {
        wchar_t w = utf8 ? wchar_t(cp437ToUnicode(std::uint8_t(c))) : wchar_t(cp437ToAscii(std::uint8_t(c)));
        // A glyph the locale thinks is wide or unprintable would shift the rest of the row.
        if (utf8 && ::wcwidth(w) != 1) w = wchar_t(cp437ToAscii(std::uint8_t(c)));
        glyphs[size_t(c)] = w;
    }
}

void TerminalConsole::State::setUpColours() {
    const bool hasColours = has_colors();
    if (hasColours) start_color();
    depth = chooseColourDepth(hasColours, COLORS, COLOR_PAIRS);
    if (depth == ColourDepth::eight) assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    // Sixteen colours use pairs 1-128; eight use 0-63, pair 0 being black on black.
    const int last = depth == ColourDepth::sixteen ? colourPairsUsed(depth) : colourPairsUsed(depth) - 1;
    for (int pair = 1; pair <= last; ++pair) {
        PairColours pc = pairColours(pair, depth);
        init_pair(short(pair), short(pc.fore), short(pc.back));
    }
}

void TerminalConsole::State::teachKeys() {
    // Ctrl+End has no fixed curses code: take the terminal's own if it has one.
    const int known = key_defined("\033[1;5F");
    ctrlEndCode = known > 0 ? known : privateCtrlEnd;

    auto teach = [this](const char* sequence, int code) {
        // 0: unknown; -1: a prefix of a longer known sequence, which must stay as it is. A
        // sequence bound to a key we cannot use (TERM=linux names Shift+Tab's "kcbt2") is
        // taken over.
        const int now = key_defined(sequence);
        if (now == 0 || (now > 0 && now != code && !decodeKeyCode(now, ctrlEndCode))) define_key(sequence, code);
    };
    // Inside tmux and screen these arrive in VT220 form whatever TERM says, and the
    // terminal description may only know the xterm form (or the other way round).
    for (const char* s : {"\033[1~", "\033OH", "\033[H", "\033[7~"}) teach(s, KEY_HOME);
    for (const char* s : {"\033[4~", "\033OF", "\033[F", "\033[8~"}) teach(s, KEY_END);
    for (const char* s : {"\033[A", "\033OA"}) teach(s, KEY_UP);
    for (const char* s : {"\033[B", "\033OB"}) teach(s, KEY_DOWN);
    for (const char* s : {"\033[C", "\033OC"}) teach(s, KEY_RIGHT);
    for (const char* s : {"\033[D", "\033OD"}) teach(s, KEY_LEFT);
    teach("\033[5~", KEY_PPAGE);
    teach("\033[6~", KEY_NPAGE);
    teach("\033[2~", KEY_IC);
    teach("\033[3~", KEY_DC);
    teach("\033[Z", KEY_BTAB);
    teach("\033OM", KEY_ENTER);
    const char* vt220F1to4[] = {"\033[11~", "\033[12~", "\033[13~", "\033[14~"};
    const char* xtermF1to4[] = {"\033OP", "\033OQ", "\033OR", "\033OS"};
    for (int i = 0; i < 4; ++i) {
        teach(vt220F1to4[i], KEY_F(1 + i));
        teach(xtermF1to4[i], KEY_F(1 + i));
    }
    const char* f5to12[] = {"\033[15~", "\033[17~", "\033[18~", "\033[19~",
                            "\033[20~", "\033[21~", "\033[23~", "\033[24~"};
    for (int i = 0; i < 8; ++i) teach(f5to12[i], KEY_F(5 + i));

    for (const char* s : {"\033[1;5F", "\033[4;5~", "\033[8^"}) teach(s, ctrlEndCode);
}

void TerminalConsole::State::layout() {
    tooSmall = COLS < screenCols || LINES < screenRows - 1;
    rows = LINES >= screenRows ? screenRows : screenRows - 1;
    top = LINES > screenRows ? (LINES - screenRows) / 2 : 0;
    left = COLS > screenCols ? (COLS - screenCols) / 2 : 0;
}

void TerminalConsole::State::drawCell(int row, int col, const Cell& cell) {
    const TerminalStyle style = terminalStyleOf(cell.attr, depth);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.blink) attrs |= A_BLINK;
    if (style.reverse) attrs |= A_REVERSE;
    const wchar_t text[2] = {glyphs[cell.ch], L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, short(style.pair), nullptr);
    // The bottom-right cell of the terminal reports ERR (the cursor cannot move past it)
    // but is drawn all the same.
    mvwadd_wch(stdscr, top + row - 1, left + col - 1, &cc);
}

void TerminalConsole::State::draw(const Screen& screen) {
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= screenCols; ++col) {
            const Cell& cell = screen.at(row, col);
            if (!haveShown || shown.at(row, col) != cell) drawCell(row, col, cell);
        }
    shown = screen;
    haveShown = true;
}

void TerminalConsole::State::setCursorMode(int mode) {
    if (mode == cursorMode) return;
    if (curs_set(mode) == ERR && mode == 2) curs_set(1);
    cursorMode = mode;
}

void TerminalConsole::State::placeCursor(const Screen& screen) {
    const int col = std::min(screen.col(), screenCols);
    const bool visible = screen.cursorVisible() && screen.row() >= 1 && screen.row() <= rows && col >= 1;
    if (!visible) {
        setCursorMode(0);
        wnoutrefresh(stdscr);
        doupdate();
        return;
    }
    wmove(stdscr, top + screen.row() - 1, left + col - 1);
    wnoutrefresh(stdscr);
    doupdate();
    const CursorShape shape = screen.cursorShape();
    if (!shapeUnderline.empty()) {
        setCursorMode(1);
        if (!shapeSent || shape != shapeShown) {
            writeAll(shape == CursorShape::block ? shapeBlock : shapeUnderline);
            shapeSent = true;
            shapeShown = shape;
        }
    } else {
        setCursorMode(shape == CursorShape::block ? 2 : 1);
    }
}

void TerminalConsole::State::showTooSmall() {
    setCursorMode(0);
    werase(stdscr);
    const std::vector<std::string> lines = tooSmallMessage(COLS, LINES);
    const int first = std::max(0, (LINES - int(lines.size())) / 2);
    // In grey on black: with eight colours the terminal's own pair 0 is black on black.
    const TerminalStyle style = terminalStyleOf(makeAttr(7, 0), depth);
    wattr_set(stdscr, style.bold ? A_BOLD : A_NORMAL, short(style.pair), nullptr);
    for (size_t i = 0; i < lines.size(); ++i)
        mvwaddstr(stdscr, first + int(i), std::max(0, (COLS - int(lines[i].size())) / 2), lines[i].c_str());
    wattr_set(stdscr, A_NORMAL, 0, nullptr);
    wnoutrefresh(stdscr);
    doupdate();
    haveShown = false;
}

void TerminalConsole::State::onResize() {
    layout();
    if (tooSmall) {
        showTooSmall();
        return;
    }
    werase(stdscr);
    haveShown = false;
    if (haveWanted) {
        draw(wanted);
        placeCursor(wanted);
    } else {
        wnoutrefresh(stdscr);
        doupdate();
    }
}

// An escape sequence the terminal description does not know reaches us as Esc followed by
// loose characters; Esc means "leave" to every screen, so such a sequence is dropped whole.
// An Esc followed by anything else stays two keys: keys typed ahead quickly (or sent by a
// script) must all arrive, so Alt+letter is not told from Esc and a letter.
bool TerminalConsole::State::swallowUnknownSequence() {
    wtimeout(stdscr, 0);
    wint_t ch = 0;
    int r = wget_wch(stdscr, &ch);
    bool swallowed = false;
    if (r == OK && (ch == '[' || ch == 'O')) {
        swallowed = true;
        const bool csi = ch == '[';
        // CSI: parameter and intermediate bytes up to one final byte; SS3: one byte.
        for (int n = 0; n < 32; ++n) {
            r = wget_wch(stdscr, &ch);
            if (r != OK || !csi || (ch >= 0x40 && ch <= 0x7E)) break;
        }
    } else if (r == OK) {
        unget_wch(wchar_t(ch));
    } else if (r == KEY_CODE_YES) {
        ungetch(int(ch));
    }
    wtimeout(stdscr, -1);
    return swallowed;
}

TerminalConsole::TerminalConsole() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.utf8 = setUpLocale();
    s.installSignals();
    // The size comes from the terminal itself: LINES and COLUMNS left in the environment
    // by a shell would otherwise override it.
    use_env(TRUE);
    use_tioctl(TRUE);
    s.term = newterm(nullptr, stdout, stdin);
    if (s.term == nullptr) {
        s.restoreSignals();
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot drive the terminal (TERM=") + (term ? term : "") + ")");
    }
    set_term(s.term);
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
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    s.setUpColours();
    s.buildGlyphs();
    s.teachKeys();
    const std::string ss = terminfoString("Ss");
    if (!ss.empty()) {
        s.shapeUnderline = tiparm(ss.c_str(), 4);
        s.shapeBlock = tiparm(ss.c_str(), 2);
        s.shapeReset = terminfoString("Se");
        if (s.shapeReset.empty()) s.shapeReset = tiparm(ss.c_str(), 0);
    }
    s.setCursorMode(0);
    s.layout();
    if (s.tooSmall) s.showTooSmall();
}

TerminalConsole::~TerminalConsole() {
    State& s = *state_;
    if (cursesActive) {
        s.setCursorMode(1);
        if (s.shapeSent) writeAll(s.shapeReset);
        endwin();
        cursesActive = false;
    }
    delscreen(s.term);
    s.restoreSignals();
}

void TerminalConsole::present(const Screen& screen) {
    State& s = *state_;
    s.wanted = screen;
    s.haveWanted = true;
    if (s.tooSmall) return;
    s.draw(screen);
    s.placeCursor(screen);
}

Key TerminalConsole::readKey() {
    State& s = *state_;
    for (;;) {
        if (stopRequested) throw InputClosed{};
        wint_t ch = 0;
        errno = 0;
        const int r = wget_wch(stdscr, &ch);
        if (r == ERR) {
            // A stop signal, or the terminal is gone (end of file, EIO): never loop on ERR.
            if (stopRequested || errno != EINTR) throw InputClosed{};
            continue;
        }
        if (r == KEY_CODE_YES) {
            if (ch == KEY_RESIZE) {
                s.onResize();
                continue;
            }
            if (s.tooSmall) continue;
            if (auto key = decodeKeyCode(int(ch), s.ctrlEndCode)) return *key;
            continue;
        }
        if (s.tooSmall) continue;
        if (ch == 27 && s.swallowUnknownSequence()) continue;
        if (auto key = decodeCharacter(char32_t(ch))) return *key;
    }
}

void TerminalConsole::beep() { ::beep(); }

void TerminalConsole::tone(int, int) { ::beep(); }

}  // namespace ampworks
