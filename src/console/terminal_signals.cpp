// SPDX-License-Identifier: MIT
#include "console/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace ampworks::terminal_signals {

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

volatile std::sig_atomic_t endingSignal = 0;
volatile std::sig_atomic_t suspend = 0;
volatile std::sig_atomic_t noReturn = 0;

struct Haste {
    volatile std::sig_atomic_t armed = 0;
    struct termios modes {};
    char reset[512] = {};
    size_t length = 0;
};
Haste haste;

// The file status flags of standard input and output as found; -1 where they were not changed.
volatile int foundInFlags = -1, foundOutFlags = -1;

// What each signal did before; `handled` marks those taken over.
std::array<struct sigaction, NSIG> previousAction{};
std::array<bool, NSIG> handled{};
struct sigaction previousSuspend {};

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

extern "C" void onSuspendSignal(int) { suspend = 1; }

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

void take(int sig, void (*handler)(int, siginfo_t*, void*)) {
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
}

}  // namespace

void install() {
    endingSignal = 0;
    suspend = 0;
    for (int sig : endingSignals) take(sig, onEndingSignal);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take(sig, onEndingSignal);
    for (int sig : crashSignals) take(sig, onCrashSignal);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = onSuspendSignal;
    sigaction(SIGTSTP, &action, &previousSuspend);
}

void restore() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (handled[size_t(sig)]) {
            sigaction(sig, &previousAction[size_t(sig)], nullptr);
            handled[size_t(sig)] = false;
        }
    sigaction(SIGTSTP, &previousSuspend, nullptr);
}

int ending() { return endingSignal; }
void setEnding(int sig) {
    if (endingSignal == 0) endingSignal = sig;
}
bool suspendAsked() { return suspend != 0; }
void clearSuspendAsked() { suspend = 0; }
void setNoReturn(bool on) { noReturn = on ? 1 : 0; }

void arm(const struct termios& modes, const std::string& resetBytes) {
    haste.armed = 0;
    haste.modes = modes;
    const size_t n = resetBytes.size() <= sizeof haste.reset ? resetBytes.size() : 0;
    std::memcpy(haste.reset, resetBytes.data(), n);
    haste.length = n;
    haste.armed = 1;
}

void disarm() { haste.armed = 0; }

void leaveInHaste() {
    if (!haste.armed) return;
    haste.armed = 0;
    if (!ownTerminal()) return;
    // Non-blocking for the reset alone, so it cannot wait behind a terminal that does not read.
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

void dieBy(int sig) {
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

void putBackFlags() {
    if (foundOutFlags != -1) fcntl(STDOUT_FILENO, F_SETFL, foundOutFlags);
    if (foundInFlags != -1) fcntl(STDIN_FILENO, F_SETFL, foundInFlags);
    foundInFlags = -1;
    foundOutFlags = -1;
}

bool ownTerminal() {
    const pid_t group = tcgetpgrp(STDOUT_FILENO);
    return group == -1 || group == getpgrp();  // -1: not a controlling terminal, no job control
}

}  // namespace ampworks::terminal_signals
