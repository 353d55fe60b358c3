#pragma once
#include <memory>

#include "console/console.h"

namespace ampworks {

// The real terminal through ncursesw. Construction takes over the terminal; destruction
// (and every way out of the program) gives it back as it was. SIGTERM, SIGHUP and SIGINT
// make a waiting readKey throw InputClosed, so the program unwinds and leaves cleanly.
class TerminalConsole : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void present(const Screen& screen) override;
    Key readKey() override;
    void beep() override;
    void tone(int hz, int ms) override;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace ampworks
