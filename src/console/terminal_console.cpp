#include "console/terminal_console.h"

// Placeholder until the ncurses backend lands.
namespace ampworks {
TerminalConsole::TerminalConsole() = default;
TerminalConsole::~TerminalConsole() = default;
void TerminalConsole::present(const Screen&) {}
Key TerminalConsole::readKey() { throw InputClosed{}; }
void TerminalConsole::beep() {}
}  // namespace ampworks
