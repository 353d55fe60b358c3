#pragma once
#include <memory>
#include <string>
#include <vector>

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

// What a terminal of cols x rows, too small for the screen, shows instead: the size needed
// and the size found, wrapped to its width, at most rows lines.
std::vector<std::string> tooSmallMessage(int cols, int rows);

}  // namespace ampworks
