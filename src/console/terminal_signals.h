// SPDX-License-Identifier: MIT
#pragma once
// The signals of the terminal console: what ends the program, what suspends it, and how
// the terminal is given back from a signal handler with no help from curses. Everything
// here that a handler calls is async-signal-safe.
#include <csignal>
#include <string>

struct termios;

namespace ampworks::terminal_signals {

// Handlers for every signal whose default action ends the process (set a flag, without
// SA_RESTART, so that a blocked read or write returns at once), for the faults (give the
// terminal back, then die as the fault would) and for SIGTSTP (set a flag). A signal
// ignored when they are installed stays ignored.
void install();
void restore();

// The first ending signal that came (or SIGINT for Ctrl+C), 0 while none has.
int ending();
void setEnding(int sig);
bool suspendAsked();
void clearSuspendAsked();

// While set, an ending signal gives the terminal back and ends the process from its
// handler: around writes that do not give up on a signal (curses'), and while leaving.
void setNoReturn(bool on);

// What leaveInHaste() needs: the terminal's modes as found and the bytes that end
// attributes, show the cursor and leave the alternate screen. Disarmed, it does nothing.
void arm(const struct termios& modes, const std::string& resetBytes);
void disarm();
// Gives the terminal back now, if it is still this program's (not where the shell has
// taken it back), throwing away what it has not read yet.
void leaveInHaste();

// The default action of sig, now.
[[noreturn]] void dieBy(int sig);

// A terminal left non-blocking by an earlier program is read blocking here; the flags go
// back as found at the end (and while the program is suspended).
void readBlocking();
void putBackFlags();

// Whether the terminal is this program's to change: a job the shell has put in the
// background would be stopped (SIGTTOU) by the first change.
bool ownTerminal();

}  // namespace ampworks::terminal_signals
