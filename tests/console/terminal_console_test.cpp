// SPDX-License-Identifier: MIT
// The terminal backend: colours, curses' key codes, and the real TerminalConsole driven through a
// pseudo-terminal (keys as terminals send them, signals, hang-up, bytes per update).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <clocale>

#include "console/glyph.h"
#include "console/key_decoder.h"
#include "console/terminal_colours.h"
#include "console/terminal_console.h"
#include "console/terminal_keys.h"

#include "console/curses.h"

namespace ampworks {
namespace {

TEST(TerminalColours, DosColoursMapToCursesOrder) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(cursesColourOf(dos), expected[dos]) << dos;
}

TEST(TerminalColours, StylesPerDepth) {
    struct Case {
        int fg, bg;
        ColourDepth depth;
        Palette palette;
        TerminalStyle style;
        PairColours colours;
    };
    constexpr Palette own = Palette::terminal, textMode = Palette::indexed;
    const Case cases[] = {
        // 16 colours of the text-mode palette: every fg/bg combination has its own pair, 1 to 128
        {0, 0, ColourDepth::sixteen, textMode, {1}, {0, 0}},
        {7, 1, ColourDepth::sixteen, textMode, {1 + 7 * 8 + 1}, {7, 4}},
        {15, 7, ColourDepth::sixteen, textMode, {128}, {15, 7}},
        {12, 0, ColourDepth::sixteen, textMode, {1 + 12 * 8}, {9, 0}},
        {8, 0, ColourDepth::sixteen, textMode, {1 + 8 * 8}, {8, 0}},
        {15, 7, ColourDepth::sixteen, Palette::direct, {128}, {15, 7}},
        // the terminal's own sixteen: bright foregrounds in bold as well, and a bright one
        // on its own colour in black or bright white, underlined
        {15, 0, ColourDepth::sixteen, own, {1 + 15 * 8, true}, {15, 0}},
        {7, 0, ColourDepth::sixteen, own, {1 + 7 * 8}, {7, 0}},
        {8, 0, ColourDepth::sixteen, own, {1 + 8 * 8, true}, {8, 0}},
        {15, 7, ColourDepth::sixteen, own, {1 + 7, false, false, false, true}, {0, 7}},
        {9, 1, ColourDepth::sixteen, own, {1 + 15 * 8 + 1, true, false, false, true}, {15, 4}},
        {14, 6, ColourDepth::sixteen, own, {1 + 6, false, false, false, true}, {0, 3}},
        {4, 7, ColourDepth::sixteen, own, {1 + 4 * 8 + 7}, {1, 7}},
        // 8 colours: pairs 0-63, bright foregrounds in bold, the same stand-ins
        {0, 0, ColourDepth::eight, own, {0}, {0, 0}},
        {15, 1, ColourDepth::eight, own, {7 * 8 + 1, true}, {7, 4}},
        {4, 7, ColourDepth::eight, own, {4 * 8 + 7}, {1, 7}},
        {7, 7, ColourDepth::eight, own, {63}, {7, 7}},
        {15, 7, ColourDepth::eight, own, {7, false, false, false, true}, {0, 7}},
        {12, 4, ColourDepth::eight, own, {7 * 8 + 4, true, false, false, true}, {7, 1}},
        {8, 0, ColourDepth::eight, own, {0, true}, {0, 0}},
        {8, 7, ColourDepth::eight, own, {7, true}, {0, 7}},
        // no colours: light or coloured backgrounds behind dark text show reversed, and what
        // colour alone told apart is underlined
        {0, 7, ColourDepth::none, own, {0, false, false, true}, {0, 0}},
        {7, 0, ColourDepth::none, own, {0, false, false, false}, {0, 0}},
        {15, 7, ColourDepth::none, own, {0, true, false, true, true}, {0, 0}},
        {4, 7, ColourDepth::none, own, {0, false, false, true, true}, {0, 0}},
        {7, 1, ColourDepth::none, own, {0, false, false, false}, {0, 0}},
        {15, 0, ColourDepth::none, own, {0, true, false, false}, {0, 0}},
        {12, 0, ColourDepth::none, own, {0, true, false, false, true}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fg " << c.fg << " bg " << c.bg << " depth " << int(c.depth) << " palette "
                                        << int(c.palette));
        const TerminalStyle style = terminalStyleOf(makeAttr(c.fg, c.bg), c.depth, c.palette);
        EXPECT_EQ(style, c.style);
        if (c.depth != ColourDepth::none) { EXPECT_EQ(pairColours(style.pair, c.depth), c.colours); }
    }
}

TEST(TerminalColours, BlinkBitBlinksInEveryDepth) {
    for (ColourDepth depth : {ColourDepth::none, ColourDepth::eight, ColourDepth::sixteen}) {
        const TerminalStyle plain = terminalStyleOf(makeAttr(14, 1), depth, Palette::terminal);
        TerminalStyle blinking = terminalStyleOf(makeAttr(14 + 16, 1), depth, Palette::terminal);
        EXPECT_TRUE(blinking.blink);
        blinking.blink = false;
        EXPECT_EQ(blinking, plain);
    }
}

TEST(TerminalColours, DepthFollowsWhatTheTerminalOffers) {
    EXPECT_EQ(chooseColourDepth(true, 256, 65536), ColourDepth::sixteen);
    EXPECT_EQ(chooseColourDepth(true, 16, 256), ColourDepth::sixteen);
    // 16 colours but too few pairs for fg 0-15 by bg 0-7
    EXPECT_EQ(chooseColourDepth(true, 16, 128), ColourDepth::eight);
    EXPECT_EQ(chooseColourDepth(true, 8, 64), ColourDepth::eight);
    EXPECT_EQ(chooseColourDepth(true, 8, 63), ColourDepth::none);
    EXPECT_EQ(chooseColourDepth(false, 256, 65536), ColourDepth::none);
}

TEST(KeyDecoder, CursesCodesAsDosKeys) {
    constexpr int ctrlEnd = 535;
    struct Case {
        int curses;
        Key key;
    };
    const Case cases[] = {
        {KEY_UP, extendedKey(keys::up)},
        {KEY_DOWN, extendedKey(keys::down)},
        {KEY_LEFT, extendedKey(keys::left)},
        {KEY_RIGHT, extendedKey(keys::right)},
        {KEY_HOME, extendedKey(keys::home)},
        {KEY_END, extendedKey(keys::end)},
        {KEY_A1, extendedKey(keys::home)},
        {KEY_C1, extendedKey(keys::end)},
        {KEY_FIND, extendedKey(keys::home)},
        {KEY_SELECT, extendedKey(keys::end)},
        {KEY_PPAGE, extendedKey(keys::pgUp)},
        {KEY_NPAGE, extendedKey(keys::pgDn)},
        {KEY_IC, extendedKey(keys::ins)},
        {KEY_DC, extendedKey(keys::del)},
        {KEY_BTAB, extendedKey(keys::shiftTab)},
        {KEY_F(1), extendedKey(keys::f1)},
        {KEY_F(2), extendedKey(keys::f2)},
        {KEY_F(10), extendedKey(keys::f10)},
        {ctrlEnd, extendedKey(keys::ctrlEnd)},
        {KEY_BACKSPACE, ordinaryKey(keys::backspace)},
        {KEY_ENTER, ordinaryKey(keys::enter)},
        // F11/F12 and the shifted rows of function keys, with their DOS codes
        {KEY_F(11), extendedKey(133)},
        {KEY_F(12), extendedKey(134)},
        {KEY_F(13), extendedKey(84)},
        {KEY_F(22), extendedKey(93)},  // Shift+F1, Shift+F10
        {KEY_F(24), extendedKey(136)},
        {KEY_F(25), extendedKey(94)},  // Shift+F12, Ctrl+F1
        {KEY_F(36), extendedKey(138)},
        {KEY_F(49), extendedKey(104)},  // Ctrl+F12, Alt+F1
        {KEY_F(58), extendedKey(113)},
        {KEY_F(60), extendedKey(140)},  // Alt+F10, Alt+F12
    };
    for (const Case& c : cases) {
        auto key = decodeKeyCode(c.curses, ctrlEnd);
        ASSERT_TRUE(key) << c.curses;
        EXPECT_EQ(*key, c.key) << c.curses;
    }
    EXPECT_FALSE(decodeKeyCode(KEY_F(37), ctrlEnd));  // Ctrl+Shift: DOS has no code
    EXPECT_FALSE(decodeKeyCode(KEY_MOUSE, ctrlEnd));
    EXPECT_FALSE(decodeKeyCode(KEY_B2, ctrlEnd));
}

TEST(KeyDecoder, ShiftedCursorCodesAreThePlainKeys) {
    struct Case {
        int curses;
        int code;
    };
    const Case cases[] = {
        {KEY_SLEFT, keys::left}, {KEY_SRIGHT, keys::right}, {KEY_SR, keys::up},          {KEY_SF, keys::down},
        {KEY_SHOME, keys::home}, {KEY_SEND, keys::end},     {KEY_SPREVIOUS, keys::pgUp}, {KEY_SNEXT, keys::pgDn},
        {KEY_SIC, keys::ins},    {KEY_SDC, keys::del},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeKeyCode(c.curses, 535), extendedKey(c.code)) << c.curses;
}

// Input to the decoder: bytes, a curses key code, or a pause longer than the escape delay.
struct Input {
    std::string bytes;
    int code = 0;
    bool pause = false;
};
Input pause() { return {"", 0, true}; }
Input code(int c) { return {"", c, false}; }

std::vector<Key> decodeAll(const std::vector<Input>& inputs) {
    const TerminalKeyCodes codes{535, {{600, extendedKey(keys::ctrlLeft)}}};
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const Input& in : inputs) {
        if (in.pause)
            decoder.pause();
        else if (in.code)
            decoder.key(codes.keyOf(in.code));
        for (char b : in.bytes) decoder.byte(std::uint8_t(b));
        while (auto k = decoder.next()) keys.push_back(*k);
    }
    return keys;
}

TEST(KeyDecoder, BytesAsKeys) {
    const Key esc = ordinaryKey(27);
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"UTF-8", {{"\xc3\xa9\xe2\x94\x80"}}, {ordinaryKey(130), ordinaryKey(196)}},
        {"UTF-8 over two reads", {{"\xe2\x94"}, pause(), {"\x80"}}, {ordinaryKey(196)}},
        {"Latin-1 e acute", {{"\xe9z"}}, {ordinaryKey('z')}},
        {"bytes that never start a character",
         {{"\xff\xfe\xf8\xc0\xc1\x80\xbf"
           "a"}},
         {ordinaryKey('a')}},
        {"overlong slash", {{"\xc0\xaf/"}}, {ordinaryKey('/')}},
        {"overlong three bytes", {{"\xe0\x80\xafx"}}, {ordinaryKey('x')}},
        {"surrogate", {{"\xed\xa0\x80x"}}, {ordinaryKey('x')}},
        {"beyond U+10FFFF", {{"\xf4\x90\x80\x80x"}}, {ordinaryKey('x')}},
        {"valid but not in code page 437", {{"\xf0\x9f\x98\x80\xe2\x82\xacx"}}, {ordinaryKey('x')}},
        {"a cut character and a new one", {{"\xe2\x94\xc3\xa9"}}, {ordinaryKey(130)}},
        {"a cut character and a key code", {{"\xc3"}, code(KEY_DOWN)}, {extendedKey(keys::down)}},
        {"lone Esc", {{"\x1b"}, pause()}, {esc}},
        {"Esc and a letter at once is Alt with it",
         {{"\x1b"
           "d"}},
         {extendedKey(32)}},
        {"Esc, a pause, a letter", {{"\x1b"}, pause(), {"d"}}, {esc, ordinaryKey('d')}},
        {"Alt+Shift+O, Alt+[", {{"\x1bO"}, pause(), {"\x1b["}, pause()}, {extendedKey(24), extendedKey(keys::other)}},
        {"Alt+O then a sequence", {{"\x1bO"}, pause(), {"\x1bOA"}}, {extendedKey(24)}},
        {"Esc and a control byte stay two keys", {{"\x1b\x04"}}, {esc, ordinaryKey(4)}},
        {"Esc Esc", {{"\x1b\x1b"}, pause()}, {esc, esc}},
        {"Esc and a character", {{"\x1b\xc3\xa9"}}, {esc, ordinaryKey(130)}},
        {"Esc and a character split over two reads", {{"\x1b\xc3"}, pause(), {"\xa9"}}, {esc, ordinaryKey(130)}},
        {"Esc and a key code", {{"\x1b"}, code(KEY_UP)}, {esc, extendedKey(keys::up)}},
        {"Esc and the Backspace curses names", {{"\x1b"}, code(KEY_BACKSPACE)}, {extendedKey(keys::altBackspace)}},
        {"unknown CSI sequences", {{"\x1b[99~\x1b[200~\x1b[1;2;3;4Xz"}}, {ordinaryKey('z')}},
        {"unknown SS3 sequence", {{"\x1bOxz"}}, {ordinaryKey('z')}},
        {"a sequence cut short", {{"\x1b[12"}, pause(), {"z"}}, {ordinaryKey('z')}},
        {"a control byte ends a sequence", {{"\x1b[1\x7f"}}, {ordinaryKey(keys::backspace)}},
        {"key codes",
         {code(KEY_UP), code(535), code(600)},
         {extendedKey(keys::up), extendedKey(keys::ctrlEnd), extendedKey(keys::ctrlLeft)}},
        {"keys the terminal names without a DOS code",
         {code(KEY_B2), code(KEY_F(37)), code(KEY_HELP)},
         {extendedKey(keys::other), extendedKey(keys::other), extendedKey(keys::other)}},
        {"NUL", {{std::string(1, '\0') + "a"}}, {ordinaryKey('a')}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.inputs), c.keys) << c.what;
}

// ---- the real console in a pseudo-terminal --------------------------------------------

using Clock = std::chrono::steady_clock;

// A child process running a TerminalConsole on a pty. It reports on a pipe, one line per
// event; the parent keeps reading the pty so the child never blocks writing to it.
class PtyChild {
public:
    template <typename Body>
    PtyChild(const char* term, Body body, int rows = 25, int cols = 80) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        struct winsize ws {};
        ws.ws_row = (unsigned short)rows;
        ws.ws_col = (unsigned short)cols;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            close(fds[0]);
            // As a shell starts a program: nothing ignored, whatever ran this test did.
            for (int sig = 1; sig < NSIG; ++sig) {
                struct sigaction now {};
                if (sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN)
                    signal(sig, SIG_DFL);
            }
            setenv("TERM", term, 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("LC_ALL");
            int status = 0;
            try {
                body(fds[1]);
            } catch (...) { status = 3; }
            _exit(status);
        }
        close(fds[1]);
        report_ = fds[0];
    }
    ~PtyChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        close(report_);
    }

    void send(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void hangUp() {
        close(master_);
        master_ = -1;
    }
    pid_t pid() const { return pid_; }
    // The terminal's modes as the program sees them.
    struct termios modes() const {
        struct termios t {};
        tcgetattr(master_, &t);
        return t;
    }
    // Bytes the child wrote to the terminal so far.
    const std::string& output() const { return output_; }

    // The next report line, or "" after the timeout.
    std::string nextLine(int timeoutMs = 3000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto nl = pending_.find('\n');
            if (nl != std::string::npos) {
                std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                return line;
            }
            const int left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (left <= 0 || !pump(left)) return "";
        }
    }
    // Keeps draining the terminal until it has been quiet for quietMs.
    void drain(int quietMs = 100) {
        while (pumpTerminalOnly(quietMs)) {}
    }
    // The exit status, or -1 if the child does not end in time.
    int waitExit(int timeoutMs = 3000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                // What it wrote last may still wait in the terminal.
                while (pumpTerminalOnly(0)) {}
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pumpTerminalOnly(10);
        }
        return -1;
    }

private:
    bool pump(int timeoutMs) {
        struct pollfd p[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
        const int n = poll(p, master_ >= 0 ? 2 : 1, timeoutMs);
        if (n <= 0) return false;
        char buf[4096];
        if (master_ >= 0 && (p[1].revents & POLLIN)) {
            ssize_t r = read(master_, buf, sizeof buf);
            if (r > 0) output_.append(buf, size_t(r));
        }
        if (p[0].revents & (POLLIN | POLLHUP)) {
            ssize_t r = read(report_, buf, sizeof buf);
            if (r <= 0) return false;
            pending_.append(buf, size_t(r));
        }
        return true;
    }
    bool pumpTerminalOnly(int timeoutMs) {
        if (master_ < 0) return false;
        struct pollfd p = {master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return false;
        char buf[4096];
        ssize_t r = read(master_, buf, sizeof buf);
        if (r <= 0) return false;
        output_.append(buf, size_t(r));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int report_ = -1;
    bool reaped_ = false;
    std::string pending_;
    std::string output_;
};

void report(int fd, const std::string& line) {
    std::string l = line + "\n";
    if (write(fd, l.data(), l.size()) < 0) _exit(4);
}

std::string describe(Key k) { return (k.extended ? "x" : "") + std::to_string(k.code); }

// Reads keys until the input closes, reporting each; presents a framed screen first.
void echoKeys(int fd) {
    TerminalConsole console;
    Screen screen;
    screen.printAt(1, 1, "ready");
    console.present(screen);
    report(fd, "ready");
    try {
        for (;;) report(fd, describe(console.readKey()));
    } catch (const InputClosed&) { report(fd, "closed"); }
}

class TerminalKeys : public testing::TestWithParam<const char*> {};

TEST_P(TerminalKeys, SequencesArriveAsDosKeys) {
    PtyChild child(GetParam(), echoKeys);
    ASSERT_EQ(child.nextLine(), "ready");
    struct Case {
        const char* bytes;
        const char* key;
    };
    const Case cases[] = {
        {"\033[A", "x72"},
        {"\033OA", "x72"},
        {"\033[B", "x80"},
        {"\033OB", "x80"},
        {"\033[D", "x75"},
        {"\033OC", "x77"},
        {"\033[1~", "x71"},
        {"\033OH", "x71"},
        {"\033[H", "x71"},
        {"\033[4~", "x79"},
        {"\033OF", "x79"},
        {"\033[F", "x79"},
        {"\033[5~", "x73"},
        {"\033[6~", "x81"},
        {"\033[2~", "x82"},
        {"\033[3~", "x83"},
        {"\033OP", "x59"},
        {"\033OQ", "x60"},
        {"\033[11~", "x59"},
        {"\033[15~", "x63"},
        {"\033[21~", "x68"},
        {"\033[Z", "x15"},
        {"\033[1;5F", "x117"},
        {"\033OM", "13"},
        {"\r", "13"},
        {"\n", "13"},
        {"\x7f", "8"},
        {"\b", "8"},
        {"\t", "9"},
        {"\x04", "4"},
        {"\x13", "19"},
        {"a", "97"},
        {"H", "72"},
        {"\xc3\xa9", "130"},
        {"\xc2\xb0", "248"},
        {"\033[24~", "x134"},  // F12
        // Alt with a key: Esc and the key at once
        {"\033d", "x32"},
        {"\033X", "x45"},
        {"\0331", "x120"},
        {"\033\x7f", "x14"},
        {"\033\r", "x28"},
        {"\033/", "x255"},
    };
    for (const Case& c : cases) {
        child.send(c.bytes);
        EXPECT_EQ(child.nextLine(), c.key) << "sent " << testing::PrintToString(std::string(c.bytes));
    }
    // A lone Esc arrives after the short escape delay, not a second later.
    const auto start = Clock::now();
    child.send("\033");
    EXPECT_EQ(child.nextLine(), "27");
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    // Sequences nobody knows, and characters outside code page 437, are dropped whole.
    for (const char* ignored : {"\033[99~", "\033[200~", "\xe2\x82\xac"}) {
        child.send(std::string(ignored) + "z");
        EXPECT_EQ(child.nextLine(), "122") << testing::PrintToString(std::string(ignored));
    }
    child.hangUp();
    EXPECT_EQ(child.nextLine(), "closed");
    EXPECT_EQ(child.waitExit(), 0);
}

TEST_P(TerminalKeys, ModifiedKeysAndBadBytes) {
    PtyChild child(GetParam(), echoKeys);
    ASSERT_EQ(child.nextLine(), "ready");
    struct Case {
        std::string bytes;
        const char* key;
    };
    const Case cases[] = {
        // xterm's modified cursor keys, which tmux sends whatever TERM says
        {"\033[1;5D", "x115"},
        {"\033[1;5C", "x116"},
        {"\033[1;5H", "x119"},
        {"\033[6;5~", "x118"},
        {"\033[5;5~", "x132"},
        {"\033[1;5A", "x141"},
        {"\033[1;5B", "x145"},
        {"\033[2;5~", "x146"},
        {"\033[3;5~", "x147"},
        {"\033[1;2A", "x72"},
        {"\033[1;2D", "x75"},
        {"\033[1;3D", "x155"},
        {"\033[1;3A", "x152"},
        {"\033[1;6C", "x116"},
        {"\033[1;5F", "x117"},
        // bytes that cannot be UTF-8 are dropped, and the next key counts
        {"\xff"
         "a",
         "97"},
        {"\xe9"
         "b",
         "98"},
        {"\x80\xc0\xaf"
         "c",
         "99"},
        {"\xed\xa0\x80"
         "d",
         "100"},
        {"\xc3", ""},
        {"\xa9", "130"},  // one character over two writes
    };
    for (const Case& c : cases) {
        child.send(c.bytes);
        if (*c.key) { EXPECT_EQ(child.nextLine(), c.key) << "sent " << testing::PrintToString(c.bytes); }
    }
    // Esc and a character split over two reads: both arrive.
    child.send("\033\xc3");
    EXPECT_EQ(child.nextLine(), "27");
    usleep(30 * 1000);
    child.send("\xa9");
    EXPECT_EQ(child.nextLine(), "130");
    child.hangUp();
    EXPECT_EQ(child.nextLine(), "closed");
    EXPECT_EQ(child.waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalKeys,
                         testing::Values("xterm-256color", "screen", "tmux-256color", "vt100", "vt220", "linux",
                                         "xterm"),
                         [](const testing::TestParamInfo<const char*>& term) {
                             std::string n = term.param;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

TEST(TerminalConsoleSignals, StopSignalEndsABlockedRead) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        PtyChild child("xterm-256color", echoKeys);
        ASSERT_EQ(child.nextLine(), "ready");
        child.drain(50);
        kill(child.pid(), sig);
        EXPECT_EQ(child.nextLine(1000), "closed");
        EXPECT_EQ(child.waitExit(), 0);
    }
}

// Every signal whose default action ends a process (the real-time ones too) ends a blocked
// read; once the console is gone, raiseEndingSignal ends the process by it, with the
// terminal's modes back as found. Ctrl+C counts as SIGINT.
TEST(TerminalConsoleSignals, EndingSignalsEndTheProcessByThemselves) {
    std::vector<int> signals = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM,
                                SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,   SIGPWR,  SIGSTKFLT, 0};
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
    for (int sig : signals) {
        SCOPED_TRACE(sig);
        PtyChild child("xterm-256color", [](int fd) {
            echoKeys(fd);
            raiseEndingSignal();
        });
        ASSERT_EQ(child.nextLine(), "ready");
        child.drain(50);
        if (sig)
            kill(child.pid(), sig);
        else
            child.send("\x03");
        EXPECT_EQ(child.nextLine(1000), "closed");
        EXPECT_EQ(child.waitExit(), 128 + (sig ? sig : SIGINT));
        const struct termios modes = child.modes();
        EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO));
    }
}

// Faults, or signals sent as if one had happened: the terminal is given back from the
// handler, then the fault's own end (a sanitizer reports SIGSEGV, SIGBUS, SIGFPE and exits 1).
TEST(TerminalConsoleSignals, CrashSignalsGiveTheTerminalBackFirst) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool sanitized = true;
#else
    constexpr bool sanitized = false;
#endif
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
        SCOPED_TRACE(sig);
        PtyChild child("xterm-256color", echoKeys);
        ASSERT_EQ(child.nextLine(), "ready");
        child.drain(50);
        const size_t before = child.output().size();
        kill(child.pid(), sig);
        const int status = child.waitExit();
        if (sanitized && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE))
            EXPECT_EQ(status, 1);
        else
            EXPECT_EQ(status, 128 + sig);
        child.drain(50);
        EXPECT_NE(child.output().find("\033[?1049l", before), std::string::npos) << "normal screen back";
        const struct termios modes = child.modes();
        EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO));
    }
}

// A signal ignored before the program started stays ignored, as without the console; and
// the SIGXFSZ of a write over the file-size limit is a failed write, not an end.
TEST(TerminalConsoleSignals, IgnoredSignalsAndTheFileSizeLimit) {
    PtyChild child("xterm-256color", [](int fd) {
        signal(SIGUSR1, SIG_IGN);
        TerminalConsole console;
        console.present(Screen{});
        report(fd, "ready");
        console.readKey();
        struct rlimit none = {0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        char name[] = "/tmp/ampworks-fsize-XXXXXX";
        const int file = mkstemp(name);
        const bool refused = write(file, "x", 1) < 0 && errno == EFBIG;
        close(file);
        unlink(name);
        report(fd, refused ? "EFBIG" : "written");
        report(fd, describe(console.readKey()));
    });
    ASSERT_EQ(child.nextLine(), "ready");
    child.drain(50);
    kill(child.pid(), SIGUSR1);
    child.send("a");
    EXPECT_EQ(child.nextLine(), "EFBIG");
    child.send("b");
    EXPECT_EQ(child.nextLine(), "98");
    EXPECT_EQ(child.waitExit(), 0);
}

// Started on a terminal left non-blocking, the console waits for keys all the same, and
// the flag is back when it is gone. Input that ends says the terminal was lost; a signal
// does not.
TEST(TerminalConsoleInput, NonBlockingStartAndALostTerminal) {
    auto body = [](bool ignoreHangUp) {
        return [ignoreHangUp](int fd) {
            // Without SIGHUP a closed terminal is only seen in the read.
            if (ignoreHangUp) signal(SIGHUP, SIG_IGN);
            fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
            bool lost = false;
            {
                TerminalConsole console;
                console.present(Screen{});
                report(fd, "ready");
                try {
                    for (;;) report(fd, describe(console.readKey()));
                } catch (const InputClosed&) { lost = console.terminalLost(); }
            }
            const bool nonBlocking = fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK;
            report(fd, std::string(lost ? "lost" : "told") + (nonBlocking ? " non-blocking" : " blocking"));
        };
    };
    for (bool hangUp : {true, false}) {
        SCOPED_TRACE(hangUp ? "hang-up" : "SIGTERM");
        PtyChild child("xterm-256color", body(hangUp));
        ASSERT_EQ(child.nextLine(), "ready");
        usleep(100 * 1000);  // a read that does not wait would have ended by now
        child.send("z");
        EXPECT_EQ(child.nextLine(), "122");
        if (hangUp) {
            child.hangUp();
            EXPECT_EQ(child.nextLine(), "lost non-blocking");
        } else {
            kill(child.pid(), SIGTERM);
            EXPECT_EQ(child.nextLine(), "told non-blocking");
        }
        EXPECT_EQ(child.waitExit(), 0);
    }
}

TEST(TerminalConsoleSignals, NoSignalNoRaise) {
    PtyChild child("xterm-256color", [](int fd) {
        {
            TerminalConsole console;
            console.present(Screen{});
        }
        raiseEndingSignal();
        report(fd, "returned");
    });
    EXPECT_EQ(child.nextLine(), "returned");
    EXPECT_EQ(child.waitExit(), 0);
}

TEST(TerminalConsoleSignals, LeavesTheTerminalModesAsFound) {
    // The child compares the tty modes before the console and after it is gone.
    PtyChild child("xterm-256color", [](int fd) {
        struct termios before {
        }, after{};
        tcgetattr(STDIN_FILENO, &before);
        {
            TerminalConsole console;
            Screen screen;
            console.present(screen);
        }
        tcgetattr(STDIN_FILENO, &after);
        const bool same =
            before.c_lflag == after.c_lflag && before.c_iflag == after.c_iflag && before.c_oflag == after.c_oflag;
        report(fd, same && (after.c_lflag & ECHO) && (after.c_lflag & ICANON) ? "restored" : "changed");
    });
    EXPECT_EQ(child.nextLine(), "restored");
    EXPECT_EQ(child.waitExit(), 0);
    // Cursor shown again and the normal screen back, as the last things written.
    const std::string& out = child.output();
    EXPECT_NE(out.find("\033[?25h"), std::string::npos);
    EXPECT_NE(out.rfind("\033[?1049l"), std::string::npos);
}

TEST(TerminalConsoleOutput, CursorFollowsThePrintPositionAndShape) {
    PtyChild child("xterm-256color", [](int fd) {
        TerminalConsole console;
        Screen screen;
        screen.locate(5, 10);
        screen.showCursor(true);
        console.present(screen);
        report(fd, "underline");
        console.readKey();
        screen.setCursorShape(CursorShape::block);
        screen.locate(25, 81);  // just past the last column: stays on the screen
        console.present(screen);
        report(fd, "block");
        console.readKey();
        screen.showCursor(false);
        console.present(screen);
        report(fd, "hidden");
        console.readKey();
    });
    auto segment = [&](const char* expected) {
        const size_t from = child.output().size();
        EXPECT_EQ(child.nextLine(), expected);
        child.drain(50);
        return child.output().substr(from);
    };
    const std::string underline = segment("underline");
    EXPECT_NE(underline.find("\033[5;10H"), std::string::npos) << testing::PrintToString(underline);
    EXPECT_NE(underline.find("\033[?25h"), std::string::npos);
    EXPECT_NE(underline.find("\033[4 q"), std::string::npos);
    child.send("x");
    const std::string block = segment("block");
    EXPECT_NE(block.find("\033[25;80H"), std::string::npos) << testing::PrintToString(block);
    EXPECT_NE(block.find("\033[2 q"), std::string::npos);
    child.send("x");
    const std::string hidden = segment("hidden");
    EXPECT_NE(hidden.find("\033[?25l"), std::string::npos) << testing::PrintToString(hidden);
    child.send("x");
    EXPECT_EQ(child.waitExit(), 0);
}

TEST(TerminalConsoleOutput, OneChangedCellCostsFewBytes) {
    PtyChild child("xterm-256color", [](int fd) {
        TerminalConsole console;
        Screen screen;
        screen.colour(7, 1);
        screen.clear();
        for (int col = 1; col <= 80; ++col) {
            screen.put(1, col, glyph::doubleHorizontal, screen.attr());
            screen.put(25, col, glyph::doubleHorizontal, screen.attr());
        }
        screen.printAt(12, 30, "Metal Device Box Table");
        try {
            for (int i = 0;; ++i) {
                console.present(screen);
                report(fd, "shown");
                console.readKey();
                screen.put(12, 30 + i % 20, char('a' + i % 26), makeAttr(15, 0));
            }
        } catch (const InputClosed&) {}
    });
    ASSERT_EQ(child.nextLine(), "shown");
    child.drain();
    const size_t fullFrame = child.output().size();
    EXPECT_GT(fullFrame, 500u);
    for (int i = 0; i < 3; ++i) {
        const size_t before = child.output().size();
        child.send("x");
        ASSERT_EQ(child.nextLine(), "shown");
        child.drain();
        EXPECT_LT(child.output().size() - before, 64u)
            << "update " << i << testing::PrintToString(child.output().substr(before));
    }
    child.hangUp();
    EXPECT_EQ(child.waitExit(), 0);
}

// An update ends with its last cell or the cursor: the attributes stay as they are until
// the next update needs others, so no resets trail behind every key.
TEST(TerminalConsoleOutput, UpdatesEndWithoutAttributeResets) {
    PtyChild child("xterm-256color", [](int fd) {
        TerminalConsole console;
        Screen screen;
        screen.colour(0, 7);
        screen.printAt(3, 19, " Device Box Fill ");
        try {
            for (int i = 0;; ++i) {
                console.present(screen);
                report(fd, "shown");
                console.readKey();
                screen.put(3, 20 + i % 10, 'x', makeAttr(15, 7));
            }
        } catch (const InputClosed&) {}
    });
    ASSERT_EQ(child.nextLine(), "shown");
    child.drain();
    for (int i = 0; i < 3; ++i) {
        const size_t before = child.output().size();
        child.send("x");
        ASSERT_EQ(child.nextLine(), "shown");
        child.drain();
        const std::string update = child.output().substr(before);
        EXPECT_NE(update.find('x'), std::string::npos);
        for (const char* reset : {"\033[m", "\033(B", "\033[39;49m", "\033[0m"})
            EXPECT_EQ(update.find(reset), std::string::npos) << testing::PrintToString(update);
    }
    child.hangUp();
    child.waitExit();
}

// Keys typed ahead (a paste) are all read before a frame is drawn: one frame for the lot,
// drawn before the program waits again, not one per key.
TEST(TerminalConsoleOutput, NoFrameWhileKeysAreWaiting) {
    PtyChild child("xterm-256color", [](int fd) {
        TerminalConsole console;
        Screen screen;
        try {
            for (int keys = 0;; ++keys) {
                screen.printAt(12, 30, "keys read: " + std::to_string(keys) + " ");
                console.present(screen);
                if (keys == 0) report(fd, "ready");
                console.readKey();
            }
        } catch (const InputClosed&) {}
    });
    ASSERT_EQ(child.nextLine(), "ready");
    child.drain();
    const size_t before = child.output().size();
    child.send(std::string(300, 'x'));
    child.drain(300);
    const std::string update = child.output().substr(before);
    EXPECT_NE(update.find("300"), std::string::npos) << "the last frame is drawn";
    // One frame is about a dozen bytes; drawn for every key they would be thousands.
    EXPECT_LT(update.size(), 400u) << update.size();
    child.hangUp();
    child.waitExit();
}

// The user's language decides the character set only: numbers keep their decimal point.
TEST(TerminalConsoleLocale, OnlyTheCharacterTypeComesFromTheEnvironment) {
    PtyChild child("xterm-256color", [](int fd) {
        setenv("LC_ALL", "C.UTF-8", 1);
        TerminalConsole console;
        const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        report(fd, std::string(numeric ? numeric : "?") + " " + (ctype ? ctype : "?"));
    });
    EXPECT_EQ(child.nextLine(), "C C.UTF-8");
}

}  // namespace
}  // namespace ampworks
