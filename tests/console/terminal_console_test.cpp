// SPDX-License-Identifier: MIT
// The real TerminalConsole driven through a pseudo-terminal: keys as terminals send them,
// signals, hang-up, bytes per update.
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
#include "console/terminal_console.h"
#include "console/pty_child.h"

#include "console/curses.h"

namespace ampworks {
namespace {

using test::PtyChild;
using Clock = std::chrono::steady_clock;

void report(int fd, const std::string& line) {
    // Line and newline go out in a single write, so the parent does not get the text without its
    // end. If the pipe cannot be written the child ends with status 4.
    std::string l = line + "\n";
    if (write(fd, l.data(), l.size()) < 0) _exit(4);
}

// The x keeps extended keys apart from ordinary ones with the same number: "x72" is Up, "72" is
// the letter H.
std::string describe(Key k) { return (k.extended ? "x" : "") + std::to_string(k.code); }

// Reads keys until the input closes, reporting each; presents a framed screen first.
void echoKeys(int fd) {
    TerminalConsole console;
    Screen screen;
    screen.printAt(1, 1, "ready");
    console.present(screen);
    // The parent waits for this line before it sends anything. Bytes sent earlier could meet the
    // terminal while it still edits lines and echoes.
    report(fd, "ready");
    try {
        // readKey leaves the endless loop by throwing InputClosed. The "closed" report is written
        // while the console still exists, so a test must wait for the exit before it looks at the
        // restored modes.
        for (;;) report(fd, describe(console.readKey()));
    } catch (const InputClosed&) { report(fd, "closed"); }
}

// The parameter is the value of TERM the child starts with.
class TerminalKeys : public testing::TestWithParam<const char*> {};

TEST_P(TerminalKeys, SequencesArriveAsDosKeys) {
    PtyChild child(GetParam(), echoKeys);
    ASSERT_EQ(child.nextLine(), "ready");
    struct Case {
        const char* bytes;
        const char* key;
    };
    // The same key is sent in several forms, such as ESC [ A and ESC O A for Up, and each must
    // work under each TERM, whichever form its terminfo entry lists. Bytes 4 and 19, Ctrl+D and
    // Ctrl+S, must arrive as keys although a terminal in its usual modes takes them for end of
    // input and stopped output.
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
        // The next key goes out only after the answer to this one, so neighbouring sequences
        // cannot run together.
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
        // The z shows that nothing leaked: had any byte of the sequence become a key, its code
        // would come before 122.
        child.send(std::string(ignored) + "z");
        EXPECT_EQ(child.nextLine(), "122") << testing::PrintToString(std::string(ignored));
    }
    child.hangUp();
    // After a hang-up the loop must end through InputClosed and the console must close without a
    // terminal, still with status 0.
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
        // An empty key means that no report is due yet: the lone \xc3 is half a character, and the
        // next case sends the \xa9 that completes it to 130.
        if (*c.key) { EXPECT_EQ(child.nextLine(), c.key) << "sent " << testing::PrintToString(c.bytes); }
    }
    // Esc and a character split over two reads: both arrive.
    child.send("\033\xc3");
    // Esc is reported before the character is whole, since \xc3 cannot continue an escape
    // sequence.
    EXPECT_EQ(child.nextLine(), "27");
    // Longer than the 25 ms the decoder allows an unfinished sequence, so this shows that half a
    // character is not dropped on the same terms.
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
                             // Test names may hold only letters, digits and underscores, so
                             // "tmux-256color" becomes "tmux_256color".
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
        // The ready line can overtake the first frame. Waiting for quiet makes it likely that the
        // child is blocked in its read when the signal comes.
        child.drain(50);
        kill(child.pid(), sig);
        EXPECT_EQ(child.nextLine(1000), "closed");
        // echoKeys returns normally after the signal and nothing raises it again, so the status is
        // 0 and not 128 plus the signal.
        EXPECT_EQ(child.waitExit(), 0);
    }
}

// Every signal whose default action ends a process (the real-time ones too) ends a blocked
// read; once the console is gone, raiseEndingSignal ends the process by it, with the
// terminal's modes back as found. Ctrl+C counts as SIGINT.
TEST(TerminalConsoleSignals, EndingSignalsEndTheProcessByThemselves) {
    // The closing 0 is no signal: for it the test types Ctrl+C, byte 3, and expects SIGINT's end,
    // 128 + 2 = 130.
    std::vector<int> signals = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM,
                                SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,   SIGPWR,  SIGSTKFLT, 0};
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
    for (int sig : signals) {
        SCOPED_TRACE(sig);
        PtyChild child("xterm-256color", [](int fd) {
            // The console lives inside echoKeys and is gone when that returns, so the terminal has
            // its modes back before raiseEndingSignal ends the process.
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
        // ICANON and ECHO are the line editing and echo of an ordinary terminal. Both must be on
        // again even though the process died by a signal.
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
        // Marks where the first frame ends, so that the search below finds only what was written
        // after the signal.
        const size_t before = child.output().size();
        kill(child.pid(), sig);
        const int status = child.waitExit();
        if (sanitized && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE))
            EXPECT_EQ(status, 1);
        else
            EXPECT_EQ(status, 128 + sig);
        child.drain(50);
        // This sequence leaves the alternate screen. The handler has to write it, as a process
        // killed by a signal runs no destructors.
        EXPECT_NE(child.output().find("\033[?1049l", before), std::string::npos) << "normal screen back";
        const struct termios modes = child.modes();
        EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO));
    }
}

// A signal ignored before the program started stays ignored, as without the console; and
// the SIGXFSZ of a write over the file-size limit is a failed write, not an end.
TEST(TerminalConsoleSignals, IgnoredSignalsAndTheFileSizeLimit) {
    PtyChild child("xterm-256color", [](int fd) {
        // Has to come before the console is made, so that its constructor already finds the signal
        // ignored.
        signal(SIGUSR1, SIG_IGN);
        TerminalConsole console;
        console.present(Screen{});
        report(fd, "ready");
        // Waits for the a. SIGUSR1 was sent before it, so a console that had taken the signal over
        // would throw here, and the parent would get no "EFBIG" line.
        console.readKey();
        // The soft limit of 0 lets no regular file grow by even a byte. Making an empty file is
        // still allowed, so mkstemp works, and the report pipe is not a regular file, so reports
        // still go through.
        struct rlimit none = {0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        char name[] = "/tmp/ampworks-fsize-XXXXXX";
        const int file = mkstemp(name);
        const bool refused = write(file, "x", 1) < 0 && errno == EFBIG;
        close(file);
        unlink(name);
        report(fd, refused ? "EFBIG" : "written");
        // A second read shows that SIGXFSZ was not noted as an ending signal, which would have
        // closed the input.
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
        // Captured by value, because the returned lambda is used after the call that made it has
        // ended.
        return [ignoreHangUp](int fd) {
            // Without SIGHUP a closed terminal is only seen in the read.
            if (ignoreHangUp) signal(SIGHUP, SIG_IGN);
            // The flag belongs to the open terminal and not to the descriptor number, so it must
            // be set before the console is made for the console to find it and put it back.
            fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
            // Lives outside the console's scope: it is filled while the console can still be asked
            // and reported after its destructor has run.
            bool lost = false;
            {
                TerminalConsole console;
                console.present(Screen{});
                report(fd, "ready");
                try {
                    for (;;) report(fd, describe(console.readKey()));
                } catch (const InputClosed&) { lost = console.terminalLost(); }
            }
            // Read once the console is gone, so it shows what the destructor left behind.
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
            // SIGTERM also ends the read by InputClosed, so terminalLost is what tells a request
            // to stop from a terminal that went away.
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
        // With no ending signal noted this must simply return. If it ended the process, the
        // "returned" line would not come.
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
        // Comparing alone would also accept two equally changed states, so echo and line editing
        // must be on as well.
        report(fd, same && (after.c_lflag & ECHO) && (after.c_lflag & ICANON) ? "restored" : "changed");
    });
    EXPECT_EQ(child.nextLine(), "restored");
    // waitExit also reads what is left in the terminal, so the output below includes what the
    // console wrote while closing.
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
        // Each readKey holds its state until the parent has looked at it and sends a key, so the
        // three frames do not mix.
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
    // Returns what the terminal received for one state. The frame may come before or after its
    // report line, so the size is taken before waiting for the line and the terminal is drained
    // after it.
    auto segment = [&](const char* expected) {
        const size_t from = child.output().size();
        EXPECT_EQ(child.nextLine(), expected);
        child.drain(50);
        return child.output().substr(from);
    };
    const std::string underline = segment("underline");
    EXPECT_NE(underline.find("\033[5;10H"), std::string::npos) << testing::PrintToString(underline);
    EXPECT_NE(underline.find("\033[?25h"), std::string::npos);
    // Cursor shape 4 is the steady underline; shape 2, expected later, is the steady block.
    EXPECT_NE(underline.find("\033[4 q"), std::string::npos);
    child.send("x");
    const std::string block = segment("block");
    // Column 81 was asked for on a screen of 80, so the cursor must show at column 80 of the same
    // row.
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
        // Two full rows of line characters make the first frame large, which sets it well apart
        // from the updates that follow.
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
                // Each key changes one cell: the first puts a at column 30, the second b at column
                // 31. The modulo keeps the column between 30 and 49.
                screen.put(12, 30 + i % 20, char('a' + i % 26), makeAttr(15, 0));
            }
        } catch (const InputClosed&) {}
    });
    ASSERT_EQ(child.nextLine(), "shown");
    child.drain();
    const size_t fullFrame = child.output().size();
    // Makes sure the first frame has really been received; otherwise its bytes could count towards
    // the first update.
    EXPECT_GT(fullFrame, 500u);
    for (int i = 0; i < 3; ++i) {
        const size_t before = child.output().size();
        child.send("x");
        ASSERT_EQ(child.nextLine(), "shown");
        child.drain();
        // Room for a cursor move, a colour change and the character, but far less than a redrawn
        // row.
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
                // White on grey instead of black on grey, so the update has to change attributes,
                // and a reset afterwards would show.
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
        // Without this an update that never arrived would pass, since it holds no resets either.
        EXPECT_NE(update.find('x'), std::string::npos);
        // The two forms of the full attribute reset, the return to the plain character set, and
        // the default colours.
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
                // Reported once only: the parent reads no lines during the paste and judges by the
                // terminal output alone.
                if (keys == 0) report(fd, "ready");
                console.readKey();
            }
        } catch (const InputClosed&) {}
    });
    ASSERT_EQ(child.nextLine(), "ready");
    child.drain();
    const size_t before = child.output().size();
    // One write puts all 300 keys in the queue together, so the child finds more waiting after
    // nearly each key it reads.
    child.send(std::string(300, 'x'));
    child.drain(300);
    const std::string update = child.output().substr(before);
    // The count goes up by one per key, so 300 on the screen also shows that no key was lost.
    EXPECT_NE(update.find("300"), std::string::npos) << "the last frame is drawn";
    // One frame is about a dozen bytes; drawn for every key they would be thousands.
    EXPECT_LT(update.size(), 400u) << update.size();
    child.hangUp();
    child.waitExit();
}

// The user's language decides the character set only: numbers keep their decimal point.
TEST(TerminalConsoleLocale, OnlyTheCharacterTypeComesFromTheEnvironment) {
    PtyChild child("xterm-256color", [](int fd) {
        // Set here because PtyChild removes LC_ALL before it runs the body, and it must be in
        // place before the console is made.
        setenv("LC_ALL", "C.UTF-8", 1);
        TerminalConsole console;
        // A null locale only asks for the current setting. LC_NUMERIC must still be the "C" each
        // program starts with, while LC_CTYPE must follow the environment.
        const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        report(fd, std::string(numeric ? numeric : "?") + " " + (ctype ? ctype : "?"));
    });
    EXPECT_EQ(child.nextLine(), "C C.UTF-8");
}

}  // namespace
}  // namespace ampworks
