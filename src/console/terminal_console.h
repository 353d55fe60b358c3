#pragma once
#include "console/console.h"

namespace ampworks {

// The real terminal through ncursesw. Construction takes over the terminal; destruction
// (and every way out of the program) gives it back as it was.
class TerminalConsole : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void present(const Screen& screen) override;
    Key readKey() override;
    void beep() override;
};

}  // namespace ampworks
