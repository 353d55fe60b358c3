#include "console/terminal_console.h"

#include <fcntl.h>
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
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "console/terminal_colours.h"

// Last: its macros would clash with names in the headers above.
#include "console/curses.h"

namespace ampworks {

namespace {

// Signals whose default action ends the process, SIGKILL aside: each ends the program as
// SIGTERM does. The real-time signals join them at run time.
constexpr int endingSignals[] = {
    SIGTERM,   SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Faults (or signals sent as if one had happened): the terminal is given back from the handler.
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The first ending signal that came (or SIGINT for Ctrl+C), 0 while none has.
volatile std::sig_atomic_t endingSignal = 0;
volatile std::sig_atomic_t suspendAsked = 0;
// Set while curses itself writes (its write loop does not give up on a signal) and while
// the terminal is being given back: a signal then ends the process from the handler.
volatile std::sig_atomic_t noReturn = 0;

// What gives the terminal back from a signal handler, with no help from curses: the modes
// as found, and the bytes that end attributes, show the cursor and leave the alternate screen.
struct Haste {
    volatile std::sig_atomic_t armed = 0;
    struct termios modes {};
    char reset[512] = {};
    size_t length = 0;
};
Haste haste;

// The file status flags of standard input and output as found; -1 where they were not
// changed. A terminal left non-blocking by an earlier program is read blocking here.
volatile int foundInFlags = -1, foundOutFlags = -1;

void readBlocking() {
    const int in = fcntl(STDIN_FILENO, F_GETFL), out = fcntl(STDOUT_FILENO, F_GETFL);
    if (in != -1 && (in & O_NONBLOCK)) {
        foundInFlags = in;
        fcntl(STDIN_FILENO, F_SETFL, in & ~O_NONBLOCK);
    }
    if (out != -1 && (out & O_NONBLOCK)) {
        foundOutFlags = out;
        fcntl(STDOUT_FILENO, F_SETFL, out & ~O_NONBLOCK);
    }
}

// Async-signal-safe.
void putBackFlags() {
    if (foundOutFlags != -1) fcntl(STDOUT_FILENO, F_SETFL, foundOutFlags);
    if (foundInFlags != -1) fcntl(STDIN_FILENO, F_SETFL, foundInFlags);
    foundInFlags = -1;
    foundOutFlags = -1;
}

// Async-signal-safe. Whether the terminal is this program's to change: a job the shell has
// put in the background (or that it stopped) would be stopped again by the first change.
bool ownTerminal() {
    const pid_t group = tcgetpgrp(STDOUT_FILENO);
    return group == -1 || group == getpgrp();  // -1: not a controlling terminal, no job control
}

// What each signal did before the console took it over; `handled` marks those it did.
std::array<struct sigaction, NSIG> previousAction{};
std::array<bool, NSIG> handled{};

// Async-signal-safe. Whatever the terminal has not read yet is thrown away, so the
// reset cannot wait behind it.
void leaveInHaste() {
    if (!haste.armed) return;
    haste.armed = 0;
    if (!ownTerminal()) return;
    tcflush(STDOUT_FILENO, TCOFLUSH);
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags != -1) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    size_t done = 0;
    for (int tries = 0; done < haste.length && tries < 8; ++tries) {
        const ssize_t n = ::write(STDOUT_FILENO, haste.reset + done, haste.length - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno != EINTR)
            break;
    }
    if (flags != -1) fcntl(STDOUT_FILENO, F_SETFL, flags);
    tcsetattr(STDOUT_FILENO, TCSANOW, &haste.modes);
    putBackFlags();
}

// Async-signal-safe: the default action of sig, now.
[[noreturn]] void dieBy(int sig) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

extern "C" void onEndingSignal(int sig, siginfo_t* info, void*) {
    // Over a file-size limit the kernel sends SIGXFSZ to the writer itself and the write
    // fails with EFBIG: a save that failed, not an order to end.
    if (sig == SIGXFSZ && info && info->si_code == SI_USER && info->si_pid == getpid()) return;
    if (endingSignal == 0) endingSignal = sig;
    if (noReturn) {
        leaveInHaste();
        dieBy(endingSignal);
    }
}

extern "C" void onSuspendSignal(int) { suspendAsked = 1; }

extern "C" void onCrashSignal(int sig, siginfo_t* info, void* context) {
    leaveInHaste();
    // Whoever handled it before (a sanitizer's report) has its say.
    if (sig > 0 && sig < NSIG) {
        const struct sigaction& before = previousAction[size_t(sig)];
        if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction)
            before.sa_sigaction(sig, info, context);
        else if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN)
            before.sa_handler(sig);
    }
    // Blocked until this handler returns; a fault then happens again with the default action.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    raise(sig);
}

// Code for Ctrl+End where the terminal description has none, and after it the codes of
// other sequences taught here; outside the range curses hands out to named keys.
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

// Without the padding delays ("$<5>") of old descriptions: no terminal today needs them.
std::string withoutPadding(const char* s) {
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close) {
                p = close;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

std::string terminfoString(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return withoutPadding(s);
}

// A capability with numeric parameters, or "" where the terminal has none.
std::string terminfoParam(const std::string& cap, int a, int b = 0) {
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), a, b);
    return s ? withoutPadding(s) : "";
}

}  // namespace

void raiseEndingSignal() {
    const int sig = endingSignal;
    if (sig != 0) dieBy(sig);
}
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

namespace {
// The attributes and colours the terminal draws with.
struct Pen {
    int fore = -1, back = -1;  // curses colour numbers; -1 unknown or none
    bool bold = false, blink = false, reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};
}  // namespace

// curses reads the terminal description, sets the terminal's modes, takes it over and gives
// it back, and reads the keys. The cells that changed are written here, from the
// description's own sequences: curses ends every update by resetting the attributes
// (27 bytes after each key) and its write loop cannot be stopped by a signal.

struct TerminalConsole::State {
    SCREEN* term = nullptr;
    struct sigaction savedSuspend {};
    bool utf8 = true;
    bool ascii = false;
    bool modesSaved = false;  // the terminal's modes as found, for the signal handlers
    ColourDepth depth = ColourDepth::none;
    int ctrlEndCode = privateCtrlEnd;
    std::unordered_map<int, Key> moreCodes;
    KeyDecoder decoder;
    std::array<char32_t, 256> glyphs{};

    // Capabilities
    std::string cup, ech, sgr0, setaf, setab, setf, setb, bold, blink, rev, civis, cnorm, cvvis, clear, bel, op, smam,
        rmam, rmkx, rmcup;
    bool bce = false;
    bool lastCellScrolls = false;  // auto margins without the VT100's pending wrap
    std::string shapeUnderline, shapeBlock, shapeReset;

    // The latest screen the program asked for, and what the terminal shows of it.
    Screen wanted;
    bool haveWanted = false;
    Screen shown;
    bool haveShown = false;

    // Where the 80x25 screen sits on the terminal.
    int top = 0, left = 0, rows = screenRows;
    bool tooSmall = false;
    // Input ended or could not be read, with no signal to say why.
    bool lost = false;

    // The terminal's state as far as we know it: the bytes of the update being put
    // together go to `out`, written at once by flush().
    std::string out;
    int cursorRow = -1, cursorCol = -1;  // -1: unknown
    Pen pen;
    bool penKnown = false;
    int cursorMode = -1;  // 0 hidden, 1 normal, 2 very visible; -1 unknown
    bool shapeSent = false;
    CursorShape shapeShown = CursorShape::underline;

    void installSignals();
    void restoreSignals();
    void buildGlyphs();
    void setUpColours();
    void loadCapabilities();
    void teachKeys();
    void prepareHaste();
    void layout();
    void forget();
    void flush();
    void moveTo(int row, int col);
    void setPen(const Pen& want);
    Pen penOf(std::uint8_t attr) const;
    void clearScreen(const Pen* background);
    void drawCell(int row, int col, const Cell& cell);
    int blankRun(const Screen& screen, int row, int col) const;
    void draw(const Screen& screen);
    void setCursorMode(int mode);
    void show(const Screen& screen);
    void showTooSmall();
    void repaint();
    void onResize();
    void leavingBytes();
    void cursesUpdate();
    void suspend();
};

void TerminalConsole::State::installSignals() {
    endingSignal = 0;
    suspendAsked = 0;
    auto take = [](int sig, void (*handler)(int, siginfo_t*, void*)) {
        struct sigaction now {};
        // glibc keeps two real-time signals for itself and refuses them.
        if (sig <= 0 || sig >= NSIG || sigaction(sig, nullptr, &now) != 0) return;
        // A signal ignored when the program started stays ignored, as it would without us.
        if (!(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN) return;
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;  // no SA_RESTART: a blocked read or write must return at once
        action.sa_sigaction = handler;
        if (sigaction(sig, &action, &previousAction[size_t(sig)]) == 0) handled[size_t(sig)] = true;
    };
    for (int sig : endingSignals) take(sig, onEndingSignal);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take(sig, onEndingSignal);
    for (int sig : crashSignals) take(sig, onCrashSignal);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = onSuspendSignal;
    sigaction(SIGTSTP, &action, &savedSuspend);
}

void TerminalConsole::State::restoreSignals() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (handled[size_t(sig)]) {
            sigaction(sig, &previousAction[size_t(sig)], nullptr);
            handled[size_t(sig)] = false;
        }
    sigaction(SIGTSTP, &savedSuspend, nullptr);
}

void TerminalConsole::State::buildGlyphs() {
    for (int c = 0; c < 256; ++c) {
        const auto code = std::uint8_t(c);
        char32_t g = utf8 && !ascii ? cp437ToUnicode(code) : char32_t(cp437ToAscii(code));
        // A glyph the locale thinks is wide or unprintable would shift the rest of the row.
        if (g >= 0x80 && ::wcwidth(wchar_t(g)) != 1) g = char32_t(cp437ToAscii(code));
        glyphs[size_t(c)] = g;
    }
}

void TerminalConsole::State::setUpColours() {
    const bool hasColours = has_colors();
    if (hasColours) start_color();
    depth = chooseColourDepth(hasColours, COLORS, COLOR_PAIRS);
}

void TerminalConsole::State::loadCapabilities() {
    cup = terminfoString("cup");
    ech = terminfoString("ech");
    sgr0 = terminfoString("sgr0");
    setaf = terminfoString("setaf");
    setab = terminfoString("setab");
    setf = terminfoString("setf");
    setb = terminfoString("setb");
    bold = terminfoString("bold");
    blink = terminfoString("blink");
    rev = terminfoString("rev");
    civis = terminfoString("civis");
    cnorm = terminfoString("cnorm");
    cvvis = terminfoString("cvvis");
    clear = terminfoString("clear");
    bel = terminfoString("bel");
    if (bel.empty()) bel = "\a";
    op = terminfoString("op");
    smam = terminfoString("smam");
    rmam = terminfoString("rmam");
    rmkx = terminfoString("rmkx");
    rmcup = terminfoString("rmcup");
    bce = tigetflag("bce") > 0;
    lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    const std::string ss = terminfoString("Ss");
    if (!ss.empty()) {
        shapeUnderline = terminfoParam(ss, 4);
        shapeBlock = terminfoParam(ss, 2);
        shapeReset = terminfoString("Se");
        if (shapeReset.empty()) shapeReset = terminfoParam(ss, 0);
    }
}

void TerminalConsole::State::teachKeys() {
    // Ctrl+End has no fixed curses code: take the terminal's own if it has one.
    const int known = key_defined("\033[1;5F");
    ctrlEndCode = known > 0 ? known : privateCtrlEnd;

    // The modified cursor keys the terminal description names (kLFT5 for Ctrl+Left ...).
    static const char* const bases[] = {"kUP", "kDN", "kLFT", "kRIT", "kHOM", "kEND", "kPRV", "kNXT", "kIC", "kDC"};
    for (const char* base : bases)
        for (const char* suffix : {"", "2", "3", "4", "5", "6", "7", "8"}) {
            const std::string name = std::string(base) + suffix;
            const std::string sequence = terminfoString(name.c_str());
            const int code = sequence.empty() ? 0 : key_defined(sequence.c_str());
            auto key = keyOfCapability(name);
            if (code > 0 && key && !decodeKeyCode(code, ctrlEndCode)) moreCodes.emplace(code, *key);
        }

    int nextPrivate = privateCtrlEnd + 1;
    auto usable = [this](int code) { return moreCodes.count(code) > 0 || decodeKeyCode(code, ctrlEndCode); };
    auto teach = [&](const char* sequence, int code) {
        // 0: unknown; -1: a prefix of a longer known sequence, which must stay as it is. A
        // sequence bound to a key we cannot use (TERM=linux names Shift+Tab's "kcbt2") is
        // taken over.
        const int now = key_defined(sequence);
        if (now == 0 || (now > 0 && now != code && !usable(now))) define_key(sequence, code);
    };
    auto teachKey = [&](const std::string& sequence, Key key) {
        if (key_defined(sequence.c_str()) > 0 && usable(key_defined(sequence.c_str()))) return;
        const int code = nextPrivate++;
        moreCodes.emplace(code, key);
        teach(sequence.c_str(), code);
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

    // Shift, Alt and Ctrl with the cursor keys in xterm's form, which tmux sends whatever
    // TERM says: "\033[1;5D" is Ctrl+Left, "\033[3;5~" Ctrl+Del.
    struct Final {
        char ch;
        CursorKey key;
    };
    constexpr Final letters[] = {{'A', CursorKey::up},   {'B', CursorKey::down}, {'C', CursorKey::right},
                                 {'D', CursorKey::left}, {'H', CursorKey::home}, {'F', CursorKey::end}};
    constexpr Final tildes[] = {
        {'2', CursorKey::ins}, {'3', CursorKey::del}, {'5', CursorKey::pgUp}, {'6', CursorKey::pgDn}};
    for (int m = 2; m <= 8; ++m) {
        for (const Final& f : letters)
            teachKey(std::string("\033[1;") + char('0' + m) + f.ch, modifiedCursorKey(f.key, m));
        for (const Final& f : tildes)
            teachKey(std::string("\033[") + f.ch + ';' + char('0' + m) + '~', modifiedCursorKey(f.key, m));
    }
    decoder = KeyDecoder(ctrlEndCode, moreCodes);
}

// The bytes a signal handler writes to give the terminal back: attributes and colours
// reset, cursor shown at the bottom left, keypad and alternate screen left.
void TerminalConsole::State::prepareHaste() {
    haste.armed = 0;
    std::string bytes = sgr0 + op + terminfoParam(cup, std::max(LINES, 1) - 1, 0) + cnorm + shapeReset + rmkx + rmcup;
    if (bytes.size() > sizeof haste.reset) bytes.clear();
    std::memcpy(haste.reset, bytes.data(), bytes.size());
    haste.length = bytes.size();
    haste.armed = cursesActive && modesSaved ? 1 : 0;
}

void TerminalConsole::State::layout() {
    tooSmall = COLS < screenCols || LINES < screenRows - 1;
    rows = LINES >= screenRows ? screenRows : screenRows - 1;
    top = LINES > screenRows ? (LINES - screenRows) / 2 : 0;
    left = COLS > screenCols ? (COLS - screenCols) / 2 : 0;
    prepareHaste();
}

// After curses or another program wrote to the terminal, nothing of it is known.
void TerminalConsole::State::forget() {
    cursorRow = cursorCol = -1;
    penKnown = false;
    cursorMode = -1;
    shapeSent = false;
    haveShown = false;
}

// One write per update. A signal that ends the program stops it at once, even while the
// terminal does not read: readKey then throws.
void TerminalConsole::State::flush() {
    size_t done = 0;
    while (done < out.size() && !endingSignal) {
        const ssize_t n = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Made non-blocking behind our back (it shares the terminal with another program).
            struct pollfd p = {STDOUT_FILENO, POLLOUT, 0};
            poll(&p, 1, -1);
        } else
            break;  // the terminal is gone; the next read says so
    }
    out.clear();
}

void TerminalConsole::State::moveTo(int row, int col) {
    if (row == cursorRow && col == cursorCol) return;
    out += terminfoParam(cup, row, col);
    cursorRow = row;
    cursorCol = col;
}

Pen TerminalConsole::State::penOf(std::uint8_t attr) const {
    const TerminalStyle style = terminalStyleOf(attr, depth);
    Pen p;
    p.bold = style.bold;
    p.blink = style.blink;
    p.reverse = style.reverse;
    if (depth != ColourDepth::none) {
        const PairColours colours = pairColours(style.pair, depth);
        p.fore = colours.fore;
        p.back = colours.back;
    }
    return p;
}

void TerminalConsole::State::setPen(const Pen& want) {
    if (penKnown && pen == want) return;
    if (!penKnown || (pen.bold && !want.bold) || (pen.blink && !want.blink) || (pen.reverse && !want.reverse)) {
        // Attributes only go off all together, and colours may go with them.
        out += sgr0;
        pen = Pen{};
        penKnown = true;
    }
    if (want.bold && !pen.bold) out += bold;
    if (want.blink && !pen.blink) out += blink;
    if (want.reverse && !pen.reverse) out += rev;
    // setf and setb number the colours in the DOS order.
    if (want.fore >= 0 && want.fore != pen.fore)
        out += !setaf.empty() ? terminfoParam(setaf, want.fore) : terminfoParam(setf, cursesColourOf(want.fore));
    if (want.back >= 0 && want.back != pen.back)
        out += !setab.empty() ? terminfoParam(setab, want.back) : terminfoParam(setb, cursesColourOf(want.back));
    pen = want;
}

// Clears the terminal, in the background of `background` where the terminal fills with it.
void TerminalConsole::State::clearScreen(const Pen* background) {
    if (background)
        setPen(*background);
    else {
        out += sgr0;
        pen = Pen{};
        penKnown = true;
    }
    out += clear;
    cursorRow = cursorCol = 0;
}

void TerminalConsole::State::drawCell(int row, int col, const Cell& cell) {
    const int r = top + row - 1, c = left + col - 1;
    const bool lastCell = r == LINES - 1 && c == COLS - 1;
    if (lastCell && lastCellScrolls && rmam.empty()) return;  // it would scroll the screen
    moveTo(r, c);
    setPen(penOf(cell.attr));
    if (lastCell && lastCellScrolls) out += rmam;
    appendUtf8(out, glyphs[cell.ch]);
    if (lastCell && lastCellScrolls) out += smam;
    // At the right margin the terminal may or may not have moved on.
    if (++cursorCol >= COLS) cursorRow = cursorCol = -1;
}

// How many cells from (row, col) on to erase rather than write: blanks of one colour up to
// the last of them that changed, when erasing is the cheaper; 0 to write them.
int TerminalConsole::State::blankRun(const Screen& screen, int row, int col) const {
    const Cell first = screen.at(row, col);
    if (first.ch != ' ' || ech.empty() || !bce || depth == ColourDepth::none || penOf(first.attr).reverse) return 0;
    int end = col, lastChanged = col;
    while (end <= screenCols && screen.at(row, end) == first) {
        if (!haveShown || shown.at(row, end) != first) lastChanged = end;
        ++end;
    }
    const int n = lastChanged - col + 1;
    bool moreAfter = false;
    for (int c = lastChanged + 1; c <= screenCols && !moreAfter; ++c)
        moreAfter = !haveShown || shown.at(row, c) != screen.at(row, c);
    // The erase leaves the cursor where it was: more changes on the row need a move.
    if (n < (moreAfter ? 14 : 6)) return 0;
    return n;
}

void TerminalConsole::State::draw(const Screen& screen) {
    if (!haveShown) {
        // A fresh start: clear in the commonest colour, where the clear takes it and there is
        // nothing around the screen to colour, and draw what differs from that.
        std::array<int, 256> uses{};
        for (const Cell& cell : screen.cells())
            if (cell.ch == ' ') ++uses[cell.attr];
        const auto commonest = std::uint8_t(std::max_element(uses.begin(), uses.end()) - uses.begin());
        const Pen background = penOf(commonest);
        const bool fill = bce && depth != ColourDepth::none && !background.reverse && top == 0 && left == 0 &&
                          COLS == screenCols && LINES <= screenRows;
        clearScreen(fill ? &background : nullptr);
        if (fill) {
            for (int row = 1; row <= screenRows; ++row)
                for (int col = 1; col <= screenCols; ++col) shown.at(row, col) = Cell{' ', commonest};
            haveShown = true;
        }
    }
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= screenCols; ++col) {
            const Cell& cell = screen.at(row, col);
            if (haveShown && shown.at(row, col) == cell) continue;
            if (const int n = blankRun(screen, row, col); n > 0) {
                // A run of blanks costs a few bytes erased, where the erase takes the colour.
                moveTo(top + row - 1, left + col - 1);
                setPen(penOf(cell.attr));
                out += terminfoParam(ech, n);
                col += n - 1;
                continue;
            }
            drawCell(row, col, cell);
        }
    shown = screen;
    haveShown = true;
}

void TerminalConsole::State::setCursorMode(int mode) {
    if (mode == cursorMode) return;
    if (mode == 0)
        out += civis;
    else if (mode == 2 && !cvvis.empty())
        out += cnorm + cvvis;
    else
        out += cnorm;
    cursorMode = mode;
}

void TerminalConsole::State::show(const Screen& screen) {
    const int col = std::min(screen.col(), screenCols);
    const bool visible = screen.cursorVisible() && screen.row() >= 1 && screen.row() <= rows && col >= 1;
    if (!visible) setCursorMode(0);  // before drawing, so it is not seen hopping about
    draw(screen);
    if (visible) {
        moveTo(top + screen.row() - 1, left + col - 1);
        const CursorShape shape = screen.cursorShape();
        if (!shapeUnderline.empty()) {
            setCursorMode(1);
            if (!shapeSent || shape != shapeShown) {
                out += shape == CursorShape::block ? shapeBlock : shapeUnderline;
                shapeSent = true;
                shapeShown = shape;
            }
        } else {
            setCursorMode(shape == CursorShape::block ? 2 : 1);
        }
    }
    flush();
}

void TerminalConsole::State::showTooSmall() {
    setCursorMode(0);
    clearScreen(nullptr);
    const std::vector<std::string> lines = tooSmallMessage(COLS, LINES);
    const int first = std::max(0, (LINES - int(lines.size())) / 2);
    // In grey on black: with eight colours the terminal's default may be black on black.
    setPen(penOf(makeAttr(7, 0)));
    for (size_t i = 0; i < lines.size(); ++i) {
        moveTo(first + int(i), std::max(0, (COLS - int(lines[i].size())) / 2));
        out += lines[i];
        cursorRow = cursorCol = -1;
    }
    flush();
    haveShown = false;
}

void TerminalConsole::State::repaint() {
    haveShown = false;
    if (tooSmall)
        showTooSmall();
    else if (haveWanted)
        show(wanted);
    else {
        setCursorMode(0);
        clearScreen(nullptr);
        flush();
    }
}

// curses writes to the terminal itself only here (taking it over, after a resize, back
// from a suspend). Its write loop does not give up on a signal, so one then ends the
// program from the handler.
void TerminalConsole::State::cursesUpdate() {
    noReturn = 1;
    wnoutrefresh(stdscr);
    doupdate();
    noReturn = 0;
    if (endingSignal) {
        leaveInHaste();
        dieBy(endingSignal);
    }
    forget();
}

void TerminalConsole::State::onResize() {
    // curses has resized its own windows; its repaint of them must come before ours.
    cursesUpdate();
    layout();
    repaint();
}

// What the program writes before curses gives the terminal back.
void TerminalConsole::State::leavingBytes() {
    out += sgr0 + op;
    moveTo(std::max(LINES, 1) - 1, 0);
    out += cnorm;
    if (shapeSent) out += shapeReset;
    flush();
    forget();
}

// Ctrl+Z: the terminal is given back while the program is stopped, as the shell expects;
// on return the screen is drawn again, exactly as it was.
void TerminalConsole::State::suspend() {
    suspendAsked = 0;
    noReturn = 1;
    leavingBytes();
    endwin();
    haste.armed = 0;
    putBackFlags();
    noReturn = 0;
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
    suspendAsked = 0;
    // Told to end while stopped (kill %1 sends the signal and SIGCONT): the terminal is the
    // shell's again and was given back before the stop, so end without a byte to it.
    if (endingSignal) dieBy(endingSignal);
    readBlocking();
    cursesUpdate();  // curses takes the terminal back: its modes, keypad, alternate screen
    layout();
    repaint();
}

TerminalConsole::TerminalConsole(TerminalOptions options) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.ascii = options.ascii;
    s.utf8 = setUpLocale();
    const bool haveModes = tcgetattr(STDOUT_FILENO, &haste.modes) == 0;
    s.modesSaved = haveModes;
    s.installSignals();
    readBlocking();
    // The size comes from the terminal itself: LINES and COLUMNS left in the environment
    // by a shell would otherwise override it.
    use_env(TRUE);
    use_tioctl(TRUE);
    const char* termName = std::getenv("TERM");
    const std::string named = std::string("TERM=") + (termName ? termName : "");
    s.term = newterm(nullptr, stdout, stdin);
    if (s.term == nullptr) {
        putBackFlags();
        s.restoreSignals();
        throw std::runtime_error("cannot drive the terminal (" + named + ")");
    }
    set_term(s.term);
    if (terminfoString("cup").empty()) {
        // A terminal that cannot move the cursor (TERM=dumb) would have us run blind.
        delscreen(s.term);
        s.term = nullptr;
        if (haveModes) tcsetattr(STDOUT_FILENO, TCSANOW, &haste.modes);
        putBackFlags();
        s.restoreSignals();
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
    s.setUpColours();
    s.buildGlyphs();
    s.loadCapabilities();
    s.teachKeys();
    s.prepareHaste();
    s.cursesUpdate();  // curses takes over: alternate screen, keypad, a cleared screen
    s.layout();
    s.repaint();
}

TerminalConsole::~TerminalConsole() {
    State& s = *state_;
    if (cursesActive) {
        // From here on a signal ends the program from its handler: leaving must not wait
        // on a terminal that does not read.
        noReturn = 1;
        if (endingSignal || !ownTerminal()) {
            // The terminal may not be reading at all, and curses would wait for it to take
            // every byte. Give it back the way the signal handlers do (not at all where the
            // shell has it).
            leaveInHaste();
        } else {
            s.leavingBytes();
            endwin();
        }
        noReturn = 0;
        cursesActive = false;
    }
    haste.armed = 0;
    putBackFlags();
    if (s.term) delscreen(s.term);
    s.restoreSignals();
}

void TerminalConsole::present(const Screen& screen) {
    State& s = *state_;
    s.wanted = screen;
    s.haveWanted = true;
    if (s.tooSmall || endingSignal) return;
    s.show(screen);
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
                if (endingSignal == 0) endingSignal = SIGINT;
                throw InputClosed{};
            }
            if (*key == ordinaryKey(26)) {
                s.suspend();
                continue;
            }
            if (s.tooSmall) continue;
            return *key;
        }
        if (endingSignal) throw InputClosed{};
        if (suspendAsked) {
            s.suspend();
            continue;
        }
        const int wait = s.decoder.pauseAfterMs();
        wtimeout(stdscr, wait);
        errno = 0;
        const int c = wgetch(stdscr);
        if (c == ERR) {
            if (endingSignal) throw InputClosed{};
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
            s.decoder.keyCode(c);
        else
            s.decoder.byte(std::uint8_t(c));
    }
}

bool TerminalConsole::asciiGlyphs() const { return state_->ascii || !state_->utf8; }

bool TerminalConsole::terminalLost() const { return state_->lost && endingSignal == 0; }

void TerminalConsole::beep() {
    State& s = *state_;
    s.out += s.bel;
    s.flush();
}

void TerminalConsole::tone(int, int) { beep(); }

}  // namespace ampworks
